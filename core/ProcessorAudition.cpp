#include "core/SylvorProcessor.h"
#include "generator/AuditionPattern.h"

// The message side of the audition feed: phrases are staged under the spin lock, which the audio
// callback only ever tries, and taken over at the start of a later block.

void SylvorProcessor::startAudition (const juce::String& categoryOrRole)
{
    const double rate = getSampleRate() > 0.0 ? getSampleRate() : 48000.0;
    const auto events = buildAuditionEvents (sv::auditionPattern (categoryOrRole), rate, maxAuditionEvents);

    const juce::SpinLock::ScopedLockType lock (auditionLock);
    auditionStagedCount = (int) events.size();
    std::copy (events.begin(), events.end(), auditionStaged);
    auditionPending = true;
}

void SylvorProcessor::stopAudition()
{
    const juce::SpinLock::ScopedLockType lock (auditionLock);
    auditionStagedCount = 0;
    auditionPending = true;
}
