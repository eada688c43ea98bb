// Reads the processor state that the standalone app keeps in its settings file:
//   orblith-state SETTINGS_FILE            prints the state document
//   orblith-state SETTINGS_FILE --params   prints one "id value" line per parameter the state lists
//   orblith-state --encode DOCUMENT        prints the "filterState" value that makes the app start
//                                          with a state or preset document
// The app writes the state (key "filterState") when its window is closed. Exit code 1 when the
// file or the key is missing or the state cannot be read.

#include <juce_core/juce_core.h>

#include <iostream>

namespace
{
int fail (const juce::String& problem)
{
    std::cerr << "orblith-state: " << problem << "\nusage: orblith-state SETTINGS_FILE [--params] | --encode DOCUMENT\n";
    return 1;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc == 3 && juce::String (argv[1]) == "--encode")
    {
        const juce::File document = juce::File::getCurrentWorkingDirectory().getChildFile (juce::String (argv[2]));
        juce::MemoryBlock text;
        if (! document.loadFileAsData (text) || text.isEmpty())
            return fail ("cannot read " + document.getFullPathName());
        // The wrapper keeps the state's bytes in the framework's own base-64 form.
        std::cout << text.toBase64Encoding() << "\n";
        return 0;
    }

    if (argc < 2 || argc > 3 || (argc == 3 && juce::String (argv[2]) != "--params"))
        return fail ("expected a settings file and optionally --params");

    const juce::File file = juce::File::getCurrentWorkingDirectory().getChildFile (juce::String (argv[1]));
    const auto xml = juce::XmlDocument::parse (file);
    if (xml == nullptr)
        return fail ("cannot read " + file.getFullPathName());

    juce::String encoded;
    for (auto* value : xml->getChildWithTagNameIterator ("VALUE"))
        if (value->getStringAttribute ("name") == "filterState")
            encoded = value->getStringAttribute ("val");
    if (encoded.isEmpty())
        return fail ("no filterState in " + file.getFullPathName());

    // The wrapper stores the state in the framework's own base-64 form.
    juce::MemoryBlock state;
    if (! state.fromBase64Encoding (encoded))
        return fail ("filterState is not readable");
    const auto text = juce::String::fromUTF8 (static_cast<const char*> (state.getData()), (int) state.getSize());

    if (argc == 2)
    {
        std::cout << text << "\n";
        return 0;
    }

    const auto document = juce::JSON::parse (text);
    const auto paramsValue = document.getProperty ("params", {});
    auto* params = paramsValue.getDynamicObject();
    if (params == nullptr)
        return fail ("the state has no parameters");
    for (const auto& member : params->getProperties())
        std::cout << member.name.toString() << " " << member.value.toString() << "\n";
    return 0;
}
