#include "bench/CoreShare.h"
#include "bench/MainViewHarness.h"
#include "ui/shell/Header.h"

#include <benchmark/benchmark.h>

// What a frame of the header's glows costs as the window paints it: the banner's region of the
// main view cleared, painted with everything over it and the scan lines, at display scale 1 and 2,
// its glows a tick further each time (bench/DrawingShortcutsBench.cpp times it against plain
// drawing). And the last step of a header paint, its flattened image put into the window's ARGB
// image, from an RGB (0) or an ARGB (1) image.
namespace
{
void BM_HeaderFrame (benchmark::State& state)
{
    auto& view = *MainViewHarness::get().view;
    auto& header = view.getHeader();
    header.stopTimer();
    view.showPage (3);
    const auto scale = (int) state.range (0);

    const auto region = header.getBounds() * scale;
    juce::Image image (juce::Image::ARGB, region.getWidth(), region.getHeight(), true);
    const auto paint = [&]
    {
        image.clear (image.getBounds());
        juce::LowLevelGraphicsSoftwareRenderer context (image, -region.getPosition(), juce::RectangleList<int> (region.withZeroOrigin()));
        context.addTransform (juce::AffineTransform::scale ((float) scale));
        juce::Graphics g (context);
        view.paintEntireComponent (g, false);
    };
    paint();   // the background, the controls' images and the banner's layers at this scale
    {
        const CoreShare share (state, 1000.0 / ui::Header::timerIntervalMs);
        for (auto _ : state)
        {
            header.getState().time += ui::Header::timerIntervalMs / 1000.0;
            paint();
            benchmark::DoNotOptimize (image.getPixelAt (10, 10));
        }
    }
}
BENCHMARK (BM_HeaderFrame)->Arg (1)->Arg (2)->Unit (benchmark::kMicrosecond);

void BM_HeaderFlatBlit (benchmark::State& state)
{
    MainViewHarness::get();
    const auto format = state.range (0) == 0 ? juce::Image::RGB : juce::Image::ARGB;
    juce::Image flat (format, 2400, 128, false), window (juce::Image::ARGB, 2400, 128, true);
    flat.clear (flat.getBounds(), juce::Colour (0xff203040));
    const CoreShare share (state, 1000.0 / ui::Header::timerIntervalMs);
    for (auto _ : state)
    {
        juce::Graphics g (window);
        g.drawImageAt (flat, 0, 0);
        benchmark::DoNotOptimize (window.getPixelAt (10, 10));
    }
}
BENCHMARK (BM_HeaderFlatBlit)->Arg (0)->Arg (1)->Unit (benchmark::kMicrosecond);
} // namespace
