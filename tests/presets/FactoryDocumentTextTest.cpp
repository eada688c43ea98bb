#include "presets/FactoryDocumentText.h"
#include "presets/PresetDocument.h"

#include <gtest/gtest.h>

TEST (FactoryDocumentText, OneSpacePerLevelCrlfAsciiAndNoFinalLineBreak)
{
    // The é and the double quotes exercise both kinds of escaping; empty macro names must still be
    // written.
    const auto root = newPresetDocument (juce::String (juce::CharPointer_UTF8 ("Caf\xc3\xa9 \"Pad\"")), "House", "Pad",
                                         factoryPresetAuthor, { "Tone", "", "", "" }, factoryDocumentVersion);
    auto* params = new juce::DynamicObject();
    params->setProperty ("glide", 0.25);
    params->setProperty ("voice_mode", "mono");
    params->setProperty ("master", -6.5);
    root->setProperty ("params", juce::var (params));

    const std::string expected = "{\r\n"
                                 " \"format\": \"sylvor-preset\",\r\n"
                                 " \"version\": 1,\r\n"
                                 " \"name\": \"Caf\\u00e9 \\\"Pad\\\"\",\r\n"
                                 " \"genre\": \"House\",\r\n"
                                 " \"category\": \"Pad\",\r\n"
                                 " \"author\": \"Sylvor Factory\",\r\n"
                                 " \"macros\": [\r\n"
                                 "  \"Tone\",\r\n"
                                 "  \"\",\r\n"
                                 "  \"\",\r\n"
                                 "  \"\"\r\n"
                                 " ],\r\n"
                                 " \"params\": {\r\n"
                                 "  \"glide\": 0.25,\r\n"
                                 "  \"voice_mode\": \"mono\",\r\n"
                                 "  \"master\": -6.5\r\n"
                                 " }\r\n"
                                 "}";
    const auto text = factoryDocumentText (juce::var (root.get()));
    EXPECT_EQ (text, expected);

    // It reads back as the same document.
    juce::var parsed;
    ASSERT_TRUE (juce::JSON::parse (juce::String (text), parsed).wasOk());
    EXPECT_EQ (parsed["name"].toString(), juce::String (juce::CharPointer_UTF8 ("Caf\xc3\xa9 \"Pad\"")));
    // Writing the parsed copy again gives identical text, so the output is stable under a read and
    // write cycle.
    EXPECT_EQ (factoryDocumentText (parsed), text);
}
