/*
 * Finds the first "clm " tag at or after byte 12 of the first 64 KiB whose next 32 bytes, counted
 * from 8 past the tag, contain "<!>", then parses an optional sign and decimal digits after any
 * whitespace.
 */
#include "core/WavetableImport.h"

#include <cstring>

int readClmFrameSize (const juce::File& file)
{
    constexpr int searchLimit = 65536;
    juce::FileInputStream stream (file);
    if (! stream.openedOk())
        return 0;
    juce::HeapBlock<char> bytes (searchLimit);
    // A short file fills less than the block; limit is the number of bytes actually read.
    const int limit = stream.read (bytes.get(), searchLimit);

    // Requiring 16 bytes past the tag keeps textLength above 8, so the text window never starts
    // past the data read.
    for (int i = 12; i + 16 < limit; ++i)
    {
        if (std::memcmp (bytes.get() + i, "clm ", 4) != 0)
            continue;
        const int textStart = i + 8;
        const int textLength = juce::jmin (limit - i - 8, 32);
        const char* text = bytes.get() + textStart;
        for (int k = 0; k + 3 <= textLength; ++k)
        {
            if (std::memcmp (text + k, "<!>", 3) != 0)
                continue;
            int pos = k + 3;
            while (pos < textLength && (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\r' || text[pos] == '\n'))
                ++pos;
            bool negative = false;
            if (pos < textLength && (text[pos] == '+' || text[pos] == '-'))
                negative = text[pos++] == '-';
            int64_t value = 0;
            // Digits stop once the value reaches 100000000, so the largest result is 999999999 and
            // the cast to int cannot overflow.
            while (pos < textLength && text[pos] >= '0' && text[pos] <= '9' && value < 100000000)
                value = value * 10 + (text[pos++] - '0');
            // The first "<!>" ends the search even when no digits follow, in which case 0 is
            // returned.
            return (int) (negative ? -value : value);
        }
    }
    return 0;
}
