#include "presets/PresetListing.h"
#include "presets/DocumentInput.h"
#include "presets/DocumentScan.h"
#include "presets/PresetDocument.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// The head of a document our own writer makes holds the listed members within a few hundred
// bytes; a generous head still costs one read.
constexpr size_t headBytes = 16384;

struct HeadScan
{
    const char* p;
    const char* end;

    void skipSpace() noexcept
    {
        while (p < end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r'))
            ++p;
    }

    // A quoted string (either quote, as the framework's parser reads them) with its quotes; false
    // when it does not end within the head.
    bool skipString() noexcept
    {
        const char quote = *p++;
        while (p < end)
        {
            const char c = *p++;
            if (c == '\\')
            {
                if (p >= end)
                    return false;
                ++p;
            }
            else if (c == quote)
                return true;
        }
        return false;
    }

    // Any value; nested ones are walked by depth alone, strings inside them skipped whole.
    bool skipValue() noexcept
    {
        if (p >= end)
            return false;
        if (*p == '"' || *p == '\'')
            return skipString();
        if (*p == '{' || *p == '[')
        {
            int depth = 0;
            while (p < end)
            {
                const char c = *p;
                if (c == '"' || c == '\'')
                {
                    if (! skipString())
                        return false;
                    continue;
                }
                ++p;
                if (c == '{' || c == '[')
                    ++depth;
                else if ((c == '}' || c == ']') && --depth == 0)
                    return true;
            }
            return false;
        }
        while (p < end && *p != ',' && *p != '}' && *p != ']' && *p != ' ' && *p != '\t' && *p != '\n' && *p != '\r')
            ++p;
        return p < end;
    }
};

// A string token (quotes included) read as the framework's parser reads it.
bool decodeString (const char* first, const char* last, juce::String& out)
{
    if (! isValidUtf8 (first, (size_t) (last - first)))
        return false;
    const auto value = juce::JSON::fromString (juce::String::fromUTF8 (first, (int) (last - first)));
    if (! value.isString())
        return false;
    out = value.toString();
    return true;
}
} // namespace

bool readPresetHead (const char* bytes, size_t size, PresetEntry& out)
{
    HeadScan scan { bytes, bytes + size };
    scan.skipSpace();
    if (scan.p >= scan.end || *scan.p != '{')
        return false;
    ++scan.p;

    enum { format, name, genre, category, author, numListed };
    static const char* const keys[numListed] { "format", "name", "genre", "category", "author" };
    juce::String values[numListed];
    bool seen[numListed] {};
    int seenCount = 0;

    while (seenCount < numListed)
    {
        scan.skipSpace();
        if (scan.p >= scan.end || *scan.p != '"')
            return false;   // the end of the object, or anything but a member, before the listing
        const char* keyStart = scan.p;
        if (! scan.skipString())
            return false;
        juce::String key;
        if (! decodeString (keyStart, scan.p, key))
            return false;
        scan.skipSpace();
        if (scan.p >= scan.end || *scan.p != ':')
            return false;
        ++scan.p;
        scan.skipSpace();

        int listed = -1;
        for (int k = 0; k < numListed; ++k)
            if (key == keys[k])
                listed = k;
        // A member listed twice: the whole parse decides which one counts.
        if (listed >= 0 && seen[listed])
            return false;

        const char* valueStart = scan.p;
        if (! scan.skipValue())
            return false;
        if (listed >= 0)
        {
            if (! decodeString (valueStart, scan.p, values[listed]))
                return false;   // not a string: the whole parse says what it shows
            seen[listed] = true;
            ++seenCount;
        }

        scan.skipSpace();
        if (scan.p >= scan.end || (*scan.p != ',' && *scan.p != '}'))
            return false;
        if (*scan.p == '}' && seenCount < numListed)
            return false;
        ++scan.p;
    }

    if (values[format] != presetDocumentFormat)
        return false;
    out.name = values[name];
    out.genre = values[genre];
    out.category = values[category];
    out.author = values[author];
    out.isFactory = false;
    out.json = {};
    return true;
}

bool readPresetListing (const juce::String& text, PresetEntry& out)
{
    const char* utf8 = text.toRawUTF8();
    const size_t size = text.getNumBytesAsUTF8();
    if (readPresetHead (utf8, std::min (size, headBytes), out))
        return true;
    if (! parsePresetEntry (text, out))
        return false;
    out.json = {};
    return true;
}

namespace
{
// Reads up to `size` bytes at `offset` (or from where the file stands when offset is negative);
// the number read.
size_t readUpTo (int fd, char* dest, size_t size, off_t offset)
{
    size_t got = 0;
    while (got < size)
    {
        const auto n = offset < 0 ? ::read (fd, dest + got, size - got)
                                  : ::pread (fd, dest + got, size - got, offset + (off_t) got);
        if (n == 0)
            break;
        if (n < 0)
        {
            if (errno == EINTR)
                continue;
            break;
        }
        got += (size_t) n;
    }
    return got;
}

bool isSpace (char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Whether a document whose head was listed also ends: a file cut short (a copy or a save broken
// off) lists from its head like a whole one but cannot be loaded. A document held wholly in the
// head is walked to the end of its outermost object; of a longer one, the last character must
// close it. Only a document that fails this is read whole, to let the full parse decide.
bool looksWhole (const char* head, size_t headSize, bool headIsWholeFile, const char* tail, size_t tailSize)
{
    if (headIsWholeFile)
    {
        HeadScan scan { head, head + headSize };
        scan.skipSpace();
        return scan.skipValue();
    }
    while (tailSize > 0 && isSpace (tail[tailSize - 1]))
        --tailSize;
    return tailSize > 0 && tail[tailSize - 1] == '}';
}
} // namespace

bool readPresetListing (const juce::File& file, PresetEntry& out)
{
    // Opened as readRegularFile opens a document: a FIFO or a device is refused without a wait.
    const int fd = ::open (file.getFullPathName().toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    const bool regular = ::fstat (fd, &info) == 0 && S_ISREG (info.st_mode)
                         && (juce::uint64) info.st_size <= (juce::uint64) documentLimits.maxBytes;
    char head[headBytes];
    char tail[64];
    size_t got = 0, tailGot = 0;
    if (regular)
    {
        got = readUpTo (fd, head, sizeof (head), -1);
        if (got == sizeof (head) && info.st_size > (off_t) sizeof (head))
            tailGot = readUpTo (fd, tail, sizeof (tail), juce::jmax ((off_t) sizeof (head), info.st_size - (off_t) sizeof (tail)));
    }
    ::close (fd);
    if (! regular)
        return false;
    const bool headIsWholeFile = got < sizeof (head) || info.st_size == (off_t) got;
    if (readPresetHead (head, got, out) && looksWhole (head, got, headIsWholeFile, tail, tailGot))
        return true;

    // Read whole and parsed in full, as the load will: what that refuses is left out of the list.
    juce::String text;
    if (! loadDocumentFile (file, text) || ! parsePresetEntry (text, out))
        return false;
    out.json = {};
    return true;
}
