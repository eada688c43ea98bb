#include "processor/SettingsFileWrite.h"
#include "presets/SafeTextFile.h"

bool writeSettingsFileWhole (juce::PropertiesFile& settings)
{
    const juce::ScopedLock lock (settings.getLock());

    // As juce::PropertiesFile::saveAsXml builds it: one VALUE per key, a value that is itself XML
    // (the audio device setup) as a child element, any other as an attribute.
    juce::XmlElement document ("PROPERTIES");
    const auto& properties = settings.getAllProperties();
    for (int i = 0; i < properties.size(); ++i)
    {
        auto* value = document.createNewChildElement ("VALUE");
        value->setAttribute ("name", properties.getAllKeys()[i]);
        if (auto child = juce::parseXML (properties.getAllValues()[i]))
            value->addChildElement (child.release());
        else
            value->setAttribute ("val", properties.getAllValues()[i]);
    }
    const auto text = document.toString();

    settings.setNeedsToBeSaved (false);
    const auto file = settings.getFile();
    return file != juce::File() && file.getParentDirectory().createDirectory().wasOk()
           && writeFileSafely (file, text.toRawUTF8(), text.getNumBytesAsUTF8());
}
