#include "presets/DocumentScan.h"

#include <cstdint>
#include <cstring>

namespace
{
// The framework's white space for these characters (it may take more, which then fails here).
bool isSpace (uint8_t c) { return c == ' ' || (c >= 9 && c <= 13); }
bool isDigit (uint8_t c) { return c >= '0' && c <= '9'; }

int hexValue (uint8_t c)
{
    if (isDigit (c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

class Scanner
{
public:
    Scanner (const uint8_t* textToScan, size_t length, const DocumentLimits& limitsToUse)
        : s (textToScan), n (length), limits (limitsToUse)
    {
    }

    bool run()
    {
        skipSpace();
        if (i == n)
            return true;   // the parser reads an empty text as no document
        if (s[i] != '{' && s[i] != '[')
            return false;

        // Containers still open, innermost last; the parser holds one call per level.
        std::vector<uint8_t> open;
        open.reserve ((size_t) limits.maxDepth);
        if (! enter (open))
            return false;

        for (;;)
        {
            const bool inObject = open.back() == '{';
            skipSpace();
            if (i == n)
                return false;
            // Right after the opening bracket or a comma: the end, or the next member or element.
            if (s[i] == (inObject ? '}' : ']'))
            {
                ++i;
                open.pop_back();
                if (open.empty())
                    return true;   // anything after the outermost container is never read
                if (! afterValue (open))
                    return false;
                if (open.empty())
                    return true;
                continue;
            }
            if (inObject)
            {
                if (s[i] != '"' || ++members > limits.maxMembers)
                    return false;
                const size_t keyStart = i;
                if (! string ('"') || i - keyStart <= 2)   // an empty name is no property name
                    return false;
                skipSpace();
                if (i == n || s[i] != ':')
                    return false;
                ++i;
                skipSpace();
            }
            if (i == n)
                return false;
            if (s[i] == '{' || s[i] == '[')
            {
                if (! enter (open))
                    return false;
                continue;
            }
            if (! scalar() || ! afterValue (open))
                return false;
            if (open.empty())
                return true;
        }
    }

private:
    const uint8_t* s;
    size_t n;
    size_t i = 0;
    DocumentLimits limits;
    int members = 0, values = 0;

    void skipSpace()
    {
        while (i < n && isSpace (s[i]))
            ++i;
    }

    bool enter (std::vector<uint8_t>& open)
    {
        if ((int) open.size() >= limits.maxDepth || ++values > limits.maxValues)
            return false;
        open.push_back (s[i++]);
        return true;
    }

    // After a value: a comma (a closing bracket may follow it) or the container's end. Closing
    // brackets that follow one another are taken here too.
    bool afterValue (std::vector<uint8_t>& open)
    {
        for (;;)
        {
            skipSpace();
            if (i == n)
                return false;
            if (s[i] == ',')
            {
                ++i;
                return true;
            }
            if (s[i] != (open.back() == '{' ? '}' : ']'))
                return false;
            ++i;
            open.pop_back();
            if (open.empty())
                return true;
        }
    }

    bool scalar()
    {
        if (++values > limits.maxValues)
            return false;
        const uint8_t c = s[i];
        if (c == '"' || c == '\'')
            return string (c);
        if (c == '-')
        {
            ++i;
            skipSpace();   // the parser allows white space after the sign
            return i < n && isDigit (s[i]) && number();
        }
        if (isDigit (c))
            return number();
        return literal ("true") || literal ("false") || literal ("null");
    }

    bool literal (const char* word)
    {
        const size_t length = std::strlen (word);
        if (n - i < length || std::memcmp (s + i, word, length) != 0)
            return false;
        i += length;
        return true;
    }

    // From the opening quote to just past the closing one.
    bool string (uint8_t quote)
    {
        for (++i; i < n; ++i)
        {
            const uint8_t c = s[i];
            if (c == quote)
            {
                ++i;
                return true;
            }
            if (c != '\\')
                continue;
            if (++i == n)
                return false;
            if (s[i] != 'u')
                continue;   // any other escaped character stands for itself
            if (n - i < 5)
                return false;
            int code = 0;
            for (int k = 1; k <= 4; ++k)
            {
                const int digit = hexValue (s[i + (size_t) k]);
                if (digit < 0)
                    return false;
                code = code * 16 + digit;
            }
            if (code == 0)
                return false;   // the parser takes a zero character for the end of the text
            i += 4;
        }
        return false;
    }

    // Digits with an optional fraction and exponent, as the parser reads them.
    bool number()
    {
        uint64_t whole = 0;
        for (; i < n && isDigit (s[i]); ++i)
        {
            const uint64_t digit = (uint64_t) (s[i] - '0');
            if (whole > ((uint64_t) INT64_MAX - digit) / 10)
                return false;
            whole = whole * 10 + digit;
        }
        if (i < n && s[i] == '.')
            for (++i; i < n && isDigit (s[i]); ++i) {}
        if (i < n && (s[i] == 'e' || s[i] == 'E'))
        {
            ++i;
            if (i < n && (s[i] == '+' || s[i] == '-'))
                ++i;
            if (i == n || ! isDigit (s[i]))
                return false;
            int significant = 0;
            for (; i < n && isDigit (s[i]); ++i)
                if ((s[i] != '0' || significant > 0) && ++significant > 9)
                    return false;
        }
        return true;
    }
};
} // namespace

bool isValidUtf8 (const char* text, size_t bytes)
{
    const auto* s = reinterpret_cast<const uint8_t*> (text);
    for (size_t i = 0; i < bytes;)
    {
        const uint8_t c = s[i];
        if (c < 0x80)
        {
            ++i;
            continue;
        }
        size_t length;
        uint32_t code;
        if (c >= 0xc2 && c <= 0xdf)
            length = 2, code = c & 0x1fu;
        else if (c >= 0xe0 && c <= 0xef)
            length = 3, code = c & 0x0fu;
        else if (c >= 0xf0 && c <= 0xf4)
            length = 4, code = c & 0x07u;
        else
            return false;
        if (bytes - i < length)
            return false;
        for (size_t k = 1; k < length; ++k)
        {
            if ((s[i + k] & 0xc0) != 0x80)
                return false;
            code = (code << 6) | (s[i + k] & 0x3fu);
        }
        const uint32_t smallest = length == 2 ? 0x80 : (length == 3 ? 0x800 : 0x10000);
        if (code < smallest || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
            return false;
        i += length;
    }
    return true;
}

bool documentTextIsSafe (const juce::String& text, const DocumentLimits& limits)
{
    // The raw bytes up to the terminator: counting characters would already step through them.
    const char* raw = text.toRawUTF8();
    const size_t bytes = std::strlen (raw);
    if (bytes > limits.maxBytes || ! isValidUtf8 (raw, bytes))
        return false;
    return Scanner (reinterpret_cast<const uint8_t*> (raw), bytes, limits).run();
}
