#pragma once

#include "tests/support/EngineSetup.h"

#include <gtest/gtest.h>

#include <algorithm>

// An engine prepared at 48 kHz, set up by parameter id and rendered in blocks of renderBlock
// samples (left and right hold the last block).
struct EngineFixture : ::testing::Test
{
    static constexpr int maxBlock = 256;

    SynthEngine engine;
    float left[maxBlock] {}, right[maxBlock] {};
    int renderBlock = maxBlock;

    void SetUp() override { engine.prepare (48000.0); }
    void set (const char* id, float value) { enginetest::setParam (engine, id, value); }

    void renderSamples (int n)
    {
        while (n > 0)
        {
            const int m = std::min (n, renderBlock);
            engine.render (left, right, m);
            n -= m;
        }
    }
};
