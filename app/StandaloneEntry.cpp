// The app's two entry points into the framework's standalone plug-in client: the processor the
// plug-in holder hosts, and the application, which the app brings itself (the window and the
// device upkeep around the holder are its own, see MainWindow).

#include "app/OrblithApplication.h"
#include "processor/SylvorProcessor.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new SylvorProcessor();
}

juce::JUCEApplicationBase* juce_CreateApplication()
{
    return new app::OrblithApplication();
}
