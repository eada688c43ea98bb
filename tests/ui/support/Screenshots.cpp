/*
 * Writes the image as a PNG in the build's screenshots folder, returning an empty File when the
 * folder, stream or encoding fails.
 */
#include "tests/ui/support/Screenshots.h"

namespace uitest
{
juce::File saveScreenshot (const juce::Image& image, const juce::String& name)
{
    const juce::File folder = juce::File (ORBLITH_BINARY_DIR).getChildFile ("screenshots");
    if (! folder.createDirectory())
        return {};
    const auto file = folder.getChildFile (name + ".png");
    // An existing file is deleted first; a FileOutputStream writes at the end of an existing file.
    file.deleteFile();
    juce::FileOutputStream stream (file);
    juce::PNGImageFormat png;
    if (! stream.openedOk() || ! png.writeImageToStream (image, stream))
        return {};
    return file;
}
} // namespace uitest
