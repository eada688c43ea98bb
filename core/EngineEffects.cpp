#include "core/SynthEngine.h"

void SynthEngine::processEffects (float* left, float* right, int n, double ppqAtBlockStart)
{
    FxContext ctx;
    ctx.ppqPosition = ppqAtBlockStart;
    ctx.tempo = tempo;
    ctx.hostPlaying = hostPlaying;
    for (int offset = 0; offset < n; offset += 64)
        fx.process (left + offset, right + offset, std::min (64, n - offset), ctx);
}
