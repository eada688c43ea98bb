#include "core/wavetable/FrameTools.h"
#include "core/wavetable/UserTable.h"
#include "core/wavetable/WavetableBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace
{
std::vector<float> builderTestFrame (int seed)
{
    // A few harmonics whose mix depends on the seed: every seed gives a different frame.
    std::vector<float> magnitudes (12);
    for (size_t h = 0; h < magnitudes.size(); ++h)
        magnitudes[h] = (float) (0.5 + 0.5 * std::sin (0.7 * (double) seed + 1.3 * (double) h)) / (float) (h + 1);
    return harmonicsToFrame (magnitudes);
}

std::vector<std::vector<float>> builderTestFrames (int count, int firstSeed = 0)
{
    std::vector<std::vector<float>> frames;
    for (int i = 0; i < count; ++i)
        frames.push_back (builderTestFrame (firstSeed + i));
    return frames;
}

// Bit for bit, frame count and name included.
void expectSameTable (const sv::Wavetable& a, const sv::Wavetable& b, const std::string& step)
{
    EXPECT_EQ (a.name, b.name) << step;
    ASSERT_EQ (a.frameCount, b.frameCount) << step;
    ASSERT_EQ (a.data.size(), b.data.size()) << step;
    size_t differing = 0;
    for (size_t i = 0; i < a.data.size(); ++i)
        differing += a.data[i] != b.data[i] && ! (std::isnan (a.data[i]) && std::isnan (b.data[i]));
    EXPECT_EQ (differing, 0u) << step;
}

// A run of edits as the editor makes them, each followed by a commit through one kept builder: the
// table equals a build from scratch after every step, and only frames with new content are
// transformed.
TEST (WavetableBuilder, EditsCostOnlyTheirNewFramesAndGiveTheFromScratchTable)
{
    struct Step
    {
        const char* what;
        std::function<void (std::vector<std::vector<float>>&)> edit;
        int transformed;
    };
    const std::vector<Step> steps {
        { "first build", [] (auto&) {}, 16 },
        { "nothing changed (a strip click)", [] (auto&) {}, 0 },
        { "one frame redrawn", [] (auto& f) { f[5][100] += 0.25f; }, 1 },
        { "the loudest frame made louder", [] (auto& f) { for (auto& x : f[3]) x *= 3.0f; }, 1 },
        { "a copy of a frame inserted", [] (auto& f) { f.insert (f.begin() + 8, f[7]); }, 0 },
        { "a new frame inserted at the front", [] (auto& f) { f.insert (f.begin(), builderTestFrame (99)); }, 1 },
        { "a frame deleted", [] (auto& f) { f.erase (f.begin() + 2); }, 0 },
        { "two frames swapped", [] (auto& f) { std::swap (f[1], f[10]); }, 0 },
        { "a frame silenced", [] (auto& f) { std::fill (f[4].begin(), f[4].end(), 0.0f); }, 1 },
        { "a frame as loud as float allows", [] (auto& f) { for (auto& x : f[6]) x *= 3.0e36f; }, 1 },
        { "back to ordinary loudness", [] (auto& f) { f[6] = builderTestFrame (50); }, 1 },
        { "a frame of another length", [] (auto& f) { f[9] = std::vector<float> (512, 0.0f); f[9][3] = 1.0f; }, 1 },
        // 17 frames: the silent one stays as it was and the copied pair is transformed once.
        { "every frame scaled alike", [] (auto& f) { for (auto& frame : f) for (auto& x : frame) x *= 0.5f; }, 15 },
        { "down to one frame", [] (auto& f) { f.resize (1); }, 0 },
    };

    sv::WavetableBuilder kept;
    auto frames = builderTestFrames (16);
    std::shared_ptr<sv::Wavetable> held;
    for (const auto& step : steps)
    {
        step.edit (frames);
        held = kept.build ("T", frames);
        sv::WavetableBuilder fresh;
        const auto expected = fresh.build ("T", frames);
        ASSERT_NE (held, nullptr);
        expectSameTable (*held, *expected, step.what);
        EXPECT_EQ (kept.framesTransformedLastBuild(), step.transformed) << step.what;
    }
}

// With the engine holding the playing table and the one it replaced, the builder writes into its
// third table, which holds what it held two commits ago; once all three are up to date (three
// commits of one content), an edit rewrites only the positions it touched, and the table still
// equals a build from scratch.
TEST (WavetableBuilder, RewritesOnlyThePositionsWhoseLevelsOrScaleChanged)
{
    sv::WavetableBuilder builder;
    std::vector<std::shared_ptr<sv::Wavetable>> held;
    auto commit = [&] (const std::vector<std::vector<float>>& frames, const std::string& step)
    {
        held.push_back (builder.build ("T", frames));
        if (held.size() > 2)
            held.erase (held.begin());
        sv::WavetableBuilder fresh;
        expectSameTable (*held.back(), *fresh.build ("T", frames), step);
        return builder.framesWrittenLastBuild();
    };
    auto settle = [&] (const std::vector<std::vector<float>>& frames)
    {
        for (int i = 0; i < 3; ++i)
            commit (frames, "settling");
    };

    // Frame 6 is the loudest: it alone sets the table's scale.
    auto frames = builderTestFrames (12);
    for (auto& x : frames[6])
        x *= 4.0f;

    struct Step
    {
        const char* what;
        std::function<void (std::vector<std::vector<float>>&)> edit;
        int written;
    };
    const std::vector<Step> steps {
        { "nothing changed (a strip click)", [] (auto&) {}, 0 },
        { "one frame redrawn", [] (auto& f) { f[2][100] += 0.01f; }, 1 },
        { "two frames swapped", [] (auto& f) { std::swap (f[1], f[9]); }, 2 },
        { "the last frame removed", [] (auto& f) { f.pop_back(); }, 0 },
        { "a frame appended", [] (auto& f) { f.push_back (builderTestFrame (77)); }, 1 },
        { "a frame inserted at the front: every position moves", [] (auto& f) { f.insert (f.begin(), builderTestFrame (78)); }, 13 },
        { "the loudest frame made louder: every scale changes", [] (auto& f) { for (auto& x : f[7]) x *= 1.5f; }, 13 },
        { "every frame silenced", [] (auto& f) { for (auto& frame : f) std::fill (frame.begin(), frame.end(), 0.0f); }, 13 },
        { "one frame back from silence", [] (auto& f) { f[3] = builderTestFrame (5); }, 13 },
    };
    settle (frames);
    for (const auto& step : steps)
    {
        step.edit (frames);
        EXPECT_EQ (commit (frames, step.what), step.written) << step.what;
        settle (frames);
    }

    // Levels forgotten: nothing the tables hold is recognised any more.
    builder.forgetFrames();
    EXPECT_EQ (commit (frames, "after forgetting the levels"), (int) frames.size());
}

// The results match what the table was always made from: the spectra of its frames.
TEST (WavetableBuilder, MatchesTheTableFromSpectraWithinRounding)
{
    const auto frames = builderTestFrames (5);
    sv::WavetableBuilder builder;
    const auto built = builder.build ("T", frames);
    const auto reference = sv::wavetableFromFrames ("T", frames);
    ASSERT_EQ (built->data.size(), reference->data.size());
    float worst = 0.0f;
    for (size_t i = 0; i < built->data.size(); ++i)
        worst = std::max (worst, std::abs (built->data[i] - reference->data[i]));
    EXPECT_LT (worst, 1.0e-6f);
}

// A table nobody else holds is written again; one still held (playing, shown, or not yet let go of
// by the audio side) is never touched, and at most three are kept.
TEST (WavetableBuilder, WritesOnlyIntoTablesNobodyElseHolds)
{
    sv::WavetableBuilder builder;
    auto frames = builderTestFrames (8);

    auto first = builder.build ("T", frames);
    EXPECT_TRUE (builder.madeTableLastBuild());
    const sv::Wavetable* firstAddress = first.get();
    const float* firstData = first->data.data();
    first.reset();

    frames[0][10] = 0.5f;
    auto second = builder.build ("T", frames);
    EXPECT_FALSE (builder.madeTableLastBuild());
    EXPECT_EQ (second.get(), firstAddress);
    EXPECT_EQ (second->data.data(), firstData);   // no new storage either

    // Held: the next build goes elsewhere and leaves it as it was.
    const auto copy = second->data;
    std::vector<std::shared_ptr<sv::Wavetable>> holders { second };
    for (int i = 0; i < 5; ++i)
    {
        frames[1][20] = (float) i * 0.1f;
        holders.push_back (builder.build ("T", frames));
        EXPECT_TRUE (builder.madeTableLastBuild()) << i;
        EXPECT_LE (builder.tablesKept(), sv::WavetableBuilder::maxTablesKept);
    }
    EXPECT_EQ (second->data, copy);

    // Let go of by everyone: the kept ones are written again, the rest freed with their holders.
    std::weak_ptr<sv::Wavetable> oldest = holders.front();
    holders.clear();
    second.reset();
    EXPECT_TRUE (oldest.expired());
    frames[2][30] = 0.25f;
    builder.build ("T", frames);
    EXPECT_FALSE (builder.madeTableLastBuild());
}

TEST (WavetableBuilder, NoFramesGiveNoTableAndFreeWhatWasKept)
{
    sv::WavetableBuilder builder;
    std::weak_ptr<sv::Wavetable> seen = builder.build ("T", builderTestFrames (4));
    EXPECT_EQ (builder.build ("T", {}), nullptr);
    EXPECT_EQ (builder.tablesKept(), 0);
    EXPECT_TRUE (seen.expired());

    // A user table over the frame limit builds its first frames only.
    UserTable many;
    many.frames = builderTestFrames (UserTable::maxFrames + 3);
    const auto table = many.toWavetable (builder);
    EXPECT_EQ (table->frameCount, UserTable::maxFrames);
}
} // namespace
