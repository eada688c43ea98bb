#pragma once

#include <juce_core/juce_core.h>

// ui/render: the code that knows how the framework draws
// ========================================================
//
// The editor repaints parts of itself up to 60 times a second. Where the framework's own drawing
// cost too much, the editor takes a shortcut past it that relies on how the framework renders in
// software; all of that code lives in this folder, and nothing outside it reaches into the
// framework's renderer or copies its pixel arithmetic. Each piece below says what it assumes of
// the framework and which test fails when the assumption no longer holds. The assumptions were
// checked on JUCE 7.0.5 (the static_assert below stops the build on any other version: run the
// tests named here on the new one, then move the check).
//
// One switch sends every shortcut back to the framework's own drawing, to tell whether a fault is
// a shortcut's: the environment variable ORBLITH_PLAIN_DRAWING=1 (read once, when the editor first
// draws), or the CMake option ORBLITH_PLAIN_DRAWING=ON for a build that draws plainly by default
// (ORBLITH_PLAIN_DRAWING=0 then turns the shortcuts on again). Plain drawing looks the same to
// the pixel or, where noted, within one level of a channel; the pixel tests run both ways.
//
// OpaqueImage (drawOpaqueImage): puts an opaque RGB image down by copying its rows into the
//     window's pixels. Assumes: the software renderer (LowLevelGraphicsSoftwareRenderer) keeps its
//     state on a protected `stack` of RenderingHelpers::SoftwareRendererSavedState, whose `clip`,
//     `transform`, `fillType`, `transparencyLayerAlpha` and `image` mean what they mean in 7.0.5;
//     a rectangle-list clip is a RectangleListRegionType; the framework draws an image untransformed
//     when its transform is a translation within 1/8 of a pixel of a whole one (rounding it), and
//     an RGB pixel is three bytes blue, green, red. Guarded by DrawOpaqueImage.* (OpaqueImageTest).
//     Pays for itself: every cached layer of the editor reaches the screen this way.
// PixelRows (expandRgbToArgb): the row kernel of that copy, RGB to ARGB in the framework's byte
//     orders (PixelRGB: b, g, r; PixelARGB: b, g, r, a on little-endian machines). Guarded by
//     OpaqueImageTest.
// LayerStack: flattens an opaque ground and premultiplied layers at whole pixels into one RGB
//     image, blending each channel as the framework blends an image drawn at whole pixels
//     (d = s + d (256 - a) / 256, clamped), and shades rows as a fill of translucent black does.
//     Guarded by LayerStack.* (LayerStackTest). Used by the header (Header, HeaderCompositor).
// OverlayImage: a control's cached image (the framework's CachedComponentImage) that the header
//     blends into its flattened image. Assumes: the framework paints a control through its cached
//     image's paint() from within its parent's pass, and calls invalidate() on every repaint of
//     it. Guarded by HeaderOverlays.* and HeaderScanLines.*.
// ScanLines: the faint lines over the whole editor, drawn as framework fills; the header shades
//     them into its own image (LayerStack's row shade) where nothing else paints over it.
// FrameClock, FrameSchedule, FrameTimer: every display ticks on the frames of the window's
//     display (the framework's VBlankAttachment, which calls on the message thread once per
//     frame), or on a plain timer while no frames arrive. Not a drawing shortcut: plain drawing
//     leaves it as it is. Guarded by FrameSchedule.* and FrameTimer.* (FrameTimerTest).
//
// Elsewhere the editor keeps images of what holds still and lets the framework draw into them and
// blit them; those caches use only the framework's public drawing calls.

static_assert (JUCE_MAJOR_VERSION == 7 && JUCE_MINOR_VERSION == 0 && JUCE_BUILDNUMBER == 5,
               "ui/render was checked against JUCE 7.0.5: run its tests on this version, then update this check");

namespace ui
{
// True when every shortcut of this folder is to leave the drawing to the framework.
bool plainDrawing() noexcept;
// Switches the shortcuts off (true) or on for the whole process, from the next paint on; for
// the tests and tools that draw both ways.
void setPlainDrawing (bool plain) noexcept;
} // namespace ui
