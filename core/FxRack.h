#pragma once

// What the effects need to know about the host's timing for one block.
struct FxContext
{
    double ppqPosition = 0.0;
    float tempo = 120.0f;
    bool hostPlaying = false;
};

// The reorderable rack of twelve effects. Stand-in: passes audio through until the effects land.
struct FxRack
{
    float sampleRate = 48000.0f;

    void prepare (float newSampleRate);
    void reset();
    void process (float* left, float* right, int n, const FxContext& ctx);
};
