/*
 * Decodes the embedded PNG through the framework's image cache, which keeps the decoded image.
 */
#include "ui/shell/SignatureImage.h"

#include "SignatureImageData.h"

namespace ui
{
juce::Image signatureImage()
{
    return juce::ImageCache::getFromMemory (SignatureImageData::signature_white_png, SignatureImageData::signature_white_pngSize);
}
} // namespace ui
