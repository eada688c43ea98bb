#pragma once

#include <juce_core/juce_core.h>

// ui/render: the code that knows how the framework draws
// ========================================================
//
// The editor repaints parts of itself up to 60 times a second. Where the framework's own drawing
// cost too much, the editor takes a shortcut past it that relies on how the framework renders in
// software; all of that code lives in this folder, and nothing outside it reaches into the
// framework's renderer or copies its pixel arithmetic. Each piece below says what it assumes of
// the framework, who uses it and which tests fail when an assumption no longer holds. They were
// checked on JUCE 7.0.5: the check after this comment stops the build on any other version (run
// the tests named here against the new one, then move the check). bench/DrawingShortcutsBench.cpp
// times what they save against plain drawing.
//
// One switch sends every shortcut back to the framework's own drawing, to tell whether a fault is
// a shortcut's: the environment variable ORBLITH_PLAIN_DRAWING=1 (read once, when the editor first
// draws), or the CMake option ORBLITH_PLAIN_DRAWING=ON for a build that draws plainly by default
// (ORBLITH_PLAIN_DRAWING=0 in the environment then turns the shortcuts on again). Plain drawing
// looks the same to the pixel, except where a piece below says "within a level"; the pixel tests
// run both ways (tests/ui/support/Drawings.h).
//
// OpaqueImage (drawOpaqueImage): puts an opaque RGB image down by copying its rows into the
//     window's pixels. Assumes: the software renderer (LowLevelGraphicsSoftwareRenderer) keeps its
//     state on a protected `stack` of RenderingHelpers::SoftwareRendererSavedState, whose `clip`,
//     `transform`, `fillType`, `transparencyLayerAlpha` and `image` mean what they mean in 7.0.5;
//     a clip of rectangles is a RectangleListRegionType; the framework draws an image untransformed
//     when its transform is a translation within 1/8 of a pixel of a whole one (rounding it).
//     Used by every kept layer of the editor (background, pages, header, visualizer, displays).
//     Guarded by DrawOpaqueImage.* (tests/ui/render/OpaqueImageTest.cpp).
// PixelRows (expandRgbToArgb): that copy's row kernel. Assumes the framework's byte orders:
//     PixelRGB blue, green, red; PixelARGB blue, green, red, alpha (little-endian machines).
//     Guarded by DrawOpaqueImage.*.
// LayerStack: flattens an opaque ground and premultiplied layers at whole pixels into one RGB
//     image. Assumes the framework blends an image drawn at whole pixels channel by channel as
//     d = s + d (256 - a) / 256 (clamped), and a fill of translucent black over opaque pixels as
//     d = d (256 - a) / 256. Used by the header (its glows, marks, the controls over it and the
//     scan lines). Guarded by LayerStack.* (LayerStackTest.cpp), HeaderOverlays.*, HeaderScanLines.*.
// OverlayImage: a control's kept image (the framework's CachedComponentImage) that the header
//     blends into its flattened image (HeaderCompositor). Assumes: within a parent's paint pass the
//     framework paints the parent, then its children in order, each through its cached image's
//     paint(), then the parent's paintOverChildren; and it calls invalidate() on every repaint of
//     the control. With plain drawing each control draws its image through the framework.
//     Guarded by HeaderOverlays.*, HeaderScanLines.*.
// ImageBlend: premultiplied pixels blended straight into an image the editor composes a frame
//     in, with the framework's own pixel blend (PixelRGB / PixelARGB::blend). Assumes the framework
//     blends an image drawn at whole pixels pixel by pixel so, scaling the pixels of a row by the
//     opacity as (255 (opacity + 1)) / 256. Used by the visualizer's scope glow and sparks and the
//     LFO editor's trail (LfoTrail). Exact at full opacity; a fading spark within a level (the
//     framework scales the first pixel of a clipped row a little differently). Guarded by
//     ScopeGlow.BlendedIntoPixelsAsItsDrawGivesIt, SparkSprite.StampedIntoPixelsAsTheContextDrawsIt,
//     LfoEditorPixels.*, VisualizerPixels.*, EditorDrawings.*.
// ScanLines: the faint lines over the whole editor, drawn as framework fills by the main view;
//     where nothing paints over the header, it shades them into its flattened image instead
//     (LayerStack's row shade). Guarded by HeaderScanLines.*.
// FrameClock, FrameSchedule, FrameTimer: every display ticks on the frames of the window's
//     display (the framework's VBlankAttachment, which calls on the message thread once per
//     frame), or on a plain timer while no frames arrive. Not a drawing shortcut: plain drawing
//     leaves it as it is. Guarded by FrameScheduleTest.* and FrameTimer.* (FrameTimerTest.cpp).
//
// Elsewhere the editor keeps images of what holds still and lets the framework draw into them;
// those caches use only the framework's public drawing calls.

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
