// The one seam between the instrument and its editor: the processor knows the editor only here, so
// everything else below the editor builds and tests without it.
#include "processor/SylvorProcessor.h"
#include "ui/shell/SylvorEditor.h"

juce::AudioProcessorEditor* SylvorProcessor::createEditor()
{
    return new SylvorEditor (*this);
}

bool SylvorProcessor::hasEditor() const { return true; }
