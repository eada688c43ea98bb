#include "presets/FactoryDocumentText.h"

const juce::String factoryPresetAuthor { "Sylvor Factory" };

std::string factoryDocumentText (const juce::var& document)
{
    // The framework indents by two spaces per level and escapes everything outside printable
    // ASCII; a line starts with its indentation and then a quote, brace, bracket or number, so
    // halving the leading spaces gives one space per level.
    const auto framework = juce::JSON::toString (document, false).toStdString();

    std::string text;
    text.reserve (framework.size());
    size_t start = 0;
    while (start < framework.size())
    {
        auto end = framework.find ('\n', start);
        if (end == std::string::npos)
            end = framework.size();
        auto line = framework.substr (start, end - start);
        if (! line.empty() && line.back() == '\r')
            line.pop_back();
        const auto indent = line.find_first_not_of (' ');
        if (indent == std::string::npos)
            line.clear();
        else
            line.erase (0, indent / 2);

        if (! text.empty())
            text += "\r\n";
        text += line;
        start = end + 1;
    }

    while (! text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}
