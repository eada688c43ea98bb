#include "core/SynthEngine.h"

// Stand-in until global modulation of effect parameters lands: raw values, no modulation.
void SynthEngine::processEffects (float* left, float* right, int n, double ppqAtBlockStart)
{
    FxContext ctx;
    ctx.values = paramValues + ParamIndex::fxFirst;
    ctx.sampleRate = (float) sampleRate;
    ctx.tempo = tempo;
    ctx.notes = noteStack;
    ctx.noteCount = noteStackCount;
    ctx.playing = hostPlaying;
    for (int offset = 0; offset < n; offset += 64)
    {
        ctx.ppq = ppqAtBlockStart + tempo * offset / 60.0 / sampleRate;
        fx.process (left + offset, right + offset, std::min (64, n - offset), ctx);
    }
}
