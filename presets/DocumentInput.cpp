/*
 * Reads preset documents from disk and turns their JSON members into parameter values.
 * loadDocumentFile reads through readRegularFile, which takes only a regular file within a byte
 * limit. parseDocument screens the text with documentTextIsSafe before parsing the JSON, and gives
 * a void var on either failure. documentParamValue reads one parameter from the parsed params
 * object and falls back to its default whenever the member is missing or unusable.
 */
#include "presets/DocumentInput.h"
#include "presets/DocumentScan.h"

#include <cerrno>
#include <cmath>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

juce::var parseDocument (const juce::String& text, const DocumentLimits& limits)
{
    // Text that the limits check rejects never reaches the JSON parser. The caller cannot tell
    // this case from a parse failure, since both return a void var.
    if (! documentTextIsSafe (text, limits))
        return {};

    juce::var result;
    if (juce::JSON::parse (text, result).failed())
        return {};
    return result;
}

bool loadDocumentFile (const juce::File& file, juce::String& text)
{
    // text is cleared first, so it is empty after any failure.
    text = {};
    juce::MemoryBlock bytes;
    if (! readRegularFile (file, documentLimits.maxBytes, bytes))
        return false;
    text = juce::String::createStringFromData (bytes.getData(), (int) bytes.getSize());
    return true;
}

bool readRegularFile (const juce::File& file, size_t maxBytes, juce::MemoryBlock& bytes)
{
    bytes.reset();
    // Opening without blocking: a FIFO would otherwise wait in open() for a writer forever.
    const int fd = ::open (file.getFullPathName().toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;

    struct stat info {};
    // fstat runs on the descriptor that is then read, so the type and size checks apply to the
    // file that is actually read. Directories, devices and FIFOs fail S_ISREG.
    bool ok = ::fstat (fd, &info) == 0 && S_ISREG (info.st_mode) && (juce::uint64) info.st_size <= (juce::uint64) maxBytes;
    char chunk[65536];
    while (ok)
    {
        const auto got = ::read (fd, chunk, sizeof (chunk));
        if (got == 0)
            break;
        if (got < 0)
        {
            // An interrupted read is retried; any other error ends the loop as a failure.
            ok = errno == EINTR;
            continue;
        }
        // The stated size is only what the file said when it was opened; it may have grown since.
        ok = bytes.getSize() + (size_t) got <= maxBytes;
        if (ok)
            bytes.append (chunk, (size_t) got);
    }
    ::close (fd);
    // On failure no partial content is left in bytes.
    if (! ok)
        bytes.reset();
    return ok;
}

bool isRegularFile (const juce::File& file)
{
    struct stat info {};
    // stat follows symbolic links, so a link to a regular file counts as one.
    return ::stat (file.getFullPathName().toRawUTF8(), &info) == 0 && S_ISREG (info.st_mode);
}

bool readFiniteNumber (const juce::var& value, double& result)
{
    double number = 0.0;

    // A bool reads as 0 or 1.
    if (value.isInt() || value.isInt64() || value.isDouble() || value.isBool())
        number = (double) value;
    else if (value.isString())
    {
        const auto text = value.toString().trim();
        if (text.isEmpty())
            return false;
        auto p = text.getCharPointer();
        // readDoubleValue moves p past the number it read, so text left over, as in "1.5x", makes
        // the read fail.
        number = juce::CharacterFunctions::readDoubleValue (p);
        if (! p.isEmpty())
            return false;
    }
    else
        return false;

    // NaN and infinities are rejected, including a value too large for a double.
    if (! std::isfinite (number))
        return false;
    result = number;
    return true;
}

float documentParamValue (const ParamInfo& info, const juce::var& params)
{
    const auto* object = params.getDynamicObject();
    if (object == nullptr || ! object->hasProperty (info.id))
        return info.defaultValue;

    const auto& member = object->getProperty (info.id);
    // Only a choice given as text is matched by id; a choice given as a number takes the numeric
    // path below.
    if (info.kind == ParamKind::Choice && member.isString())
    {
        const auto text = member.toString();
        for (size_t k = 0; k < info.choices.size(); ++k)
            if (info.choices[k].id == text)
                return (float) k;
        // An unknown choice id gives the default, not index 0.
        return info.defaultValue;
    }

    double number = 0.0;
    // Numeric strings such as " 2.5 " are accepted after trimming.
    if (! readFiniteNumber (member, number))
        return info.defaultValue;
    // Anything beyond float's range would become infinite; the range clamps it anyway.
    return (float) juce::jlimit (-1.0e30, 1.0e30, number);
}
