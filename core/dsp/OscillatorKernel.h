#pragma once

#include <cstdint>

// The oscillator's per-sample work: table reads of every unison voice, the warps and the sums into
// the stereo pair and the mono buffer, for one control sub-block. The samples of one voice are
// independent of each other (the phase of sample i is the start phase plus i increments), so the
// kernel runs several samples of a voice at once in one SIMD register and keeps the three sums in
// registers while it walks through the unison voices. It is compiled for several instruction sets
// and runs on the best one the machine has (chosen once, on the first call).
namespace osckernel
{
constexpr int blockSamples = 16;

// Phases are unsigned 32-bit fractions of a cycle, so the wrap is the integer overflow: exact,
// branch-free, and the top 11 bits are the table index.
constexpr double phaseScale = 4294967296.0;   // 2^32

struct UnisonVoice
{
    uint32_t phase = 0;        // at the first sample of the block
    uint32_t increment = 0;    // per sample
    const float* frameA = nullptr;   // frame f0 at the voice's level (2049 samples)
    const float* frameB = nullptr;   // frame f1 at the voice's level
    float gainLeft = 0.0f, gainRight = 0.0f;
    // Read instead of frameA / frameB where the unwarped phase is at or past Block::splitAt.
    const float* laterFrameA = nullptr;
    const float* laterFrameB = nullptr;
};

// One active warp slot. source holds blockSamples samples (zero-padded past the block's end) for
// the modes that read one, else null.
struct WarpSlot
{
    int mode = 0;
    float amount = 0.0f;
    const float* source = nullptr;
};

struct Block
{
    const UnisonVoice* voices = nullptr;
    int numVoices = 0;
    float frameBlend = 0.0f;   // 0 reads frame f0 alone
    WarpSlot phaseWarps[2];    // in slot order
    int numPhaseWarps = 0;
    float mirror = 0.0f;       // mirror amount, 0 for none
    WarpSlot shapeWarps[2];
    int numShapeWarps = 0;
    // Above 0: from this unwarped phase on, each voice reads its later frames (a warp that runs
    // through the cycle at two speeds, such as pulse width, can then read a level fit for each).
    float splitAt = 0.0f;
};

// Where a block goes: each voice's sample s times its gains is added into left and right; mono is
// overwritten with the sum of the voices' samples times monoScale. Each holds blockSamples samples.
struct Output
{
    float* left = nullptr;
    float* right = nullptr;
    float* mono = nullptr;
    float monoScale = 1.0f;
};

// Renders blockSamples samples of every voice into out. Allocates nothing.
void render (const Block& block, const Output& out) noexcept;

// Chooses the instruction set now (a processor query on the first call), so that the audio
// thread's first render does not.
void prepareDispatch() noexcept;

// The instruction set render runs on, e.g. "AVX2".
const char* targetName() noexcept;
} // namespace osckernel
