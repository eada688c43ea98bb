#pragma once

#include "ui/render/Shortcuts.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace uitest
{
// The two ways the editor draws: with its shortcuts past the framework's drawing, and plainly
// (ui/render/Shortcuts.h). Pixel tests take one as their parameter and run both ways:
//     struct MyPixels : SomeFixture, uitest::BothDrawings {};
//     TEST_P (MyPixels, ...) { ... }
//     ORBLITH_BOTH_DRAWINGS (MyPixels);
enum class Drawing
{
    shortcuts,
    plain
};

inline void PrintTo (Drawing drawing, std::ostream* out) { *out << (drawing == Drawing::plain ? "plain" : "shortcuts"); }

inline std::string drawingName (const ::testing::TestParamInfo<Drawing>& info)
{
    return info.param == Drawing::plain ? "Plain" : "Shortcuts";
}

// Draws one way for the life of the object, then as before.
class ScopedDrawing
{
public:
    explicit ScopedDrawing (Drawing drawing) : before (ui::plainDrawing()) { ui::setPlainDrawing (drawing == Drawing::plain); }
    ~ScopedDrawing() { ui::setPlainDrawing (before); }

private:
    bool before;
};

// A fixture's part for pixel tests that run both ways: the test's drawing is set while it lives.
struct BothDrawings : ::testing::WithParamInterface<Drawing>
{
    ScopedDrawing drawing { GetParam() };
    static bool plain() { return GetParam() == Drawing::plain; }
};
} // namespace uitest

#define ORBLITH_BOTH_DRAWINGS(fixture)                                                                                      \
    INSTANTIATE_TEST_SUITE_P (BothDrawings, fixture, ::testing::Values (uitest::Drawing::shortcuts, uitest::Drawing::plain), \
                              uitest::drawingName)
