#pragma once

// Everything an effect reads for one step of at most 64 samples.
struct FxContext
{
    const float* values = nullptr;   // 67 effect parameters 163..229 after global modulation
    float sampleRate = 48000.0f;
    float tempo = 120.0f;
    const int* notes = nullptr;      // the engine's held-note stack, newest first
    int noteCount = 0;
    bool playing = false;
    double ppq = 0.0;                // quarter-note position at the step's first sample

    // Value of effect parameter `index` (absolute parameter index 163..229).
    float value (int index) const noexcept { return values[index - 163]; }
    // Tempo-synced lengths never go below 20 BPM.
    float samplesPerBar() const noexcept { return 60.0f / (tempo > 20.0f ? tempo : 20.0f) * sampleRate * 4.0f; }
};
