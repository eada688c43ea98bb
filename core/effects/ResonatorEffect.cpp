#include "core/effects/ResonatorEffect.h"
#include "core/dsp/FastMath.h"
#include "core/dsp/LoopTuning.h"

#include <algorithm>
#include <cmath>
#include <iterator>

void ResonatorEffect::prepare (float sampleRate)
{
    for (auto& line : lines)
        line.prepare (sampleRate, lineSeconds);
    dcPole = DcBlocker::poleFor (sampleRate);
    // Lengths in samples of the old rate would not fit the new lines; the pitches they were tuned
    // to are kept, and the next step tunes the combs to them again at the new rate.
    std::fill (std::begin (lengths), std::end (lengths), 0.0f);
}

void ResonatorEffect::changeRate (float oldRate, float newRate)
{
    for (auto& line : lines)
        line.changeRate (oldRate, newRate);
    dcPole = DcBlocker::poleFor (newRate);
    // As after prepare: the next step tunes the combs to their pitches again at the new rate.
    std::fill (std::begin (lengths), std::end (lengths), 0.0f);
}

void ResonatorEffect::reset()
{
    for (auto& line : lines)
        line.clear();
    for (auto& blocker : dcBlocker)
        blocker.reset();
}

void ResonatorEffect::process (float* left, float* right, int n, const FxContext& ctx)
{
    const auto params = ctx.block<Param> (type);
    const auto octave = (ResonatorOctave) std::clamp ((int) params[Param::octave], 0, (int) ResonatorOctave::up);
    const float ratio = octave == ResonatorOctave::down ? 0.5f : (octave == ResonatorOctave::unison ? 1.0f : 2.0f);
    const float feedback = 0.85f + 0.149f * params[Param::decay];
    const float brightness = 0.15f + 0.84f * params[Param::bright];
    const float detune = std::pow (2.0f, 15.0f * params[Param::spread] / 1200.0f);
    const float mix = params[Param::mix];

    const int noteCount = ctx.notes != nullptr ? ctx.noteCount : 0;
    for (int g = 0; g < combsPerChannel; ++g)
    {
        float f = 0.0f;
        if (noteCount > 0)
        {
            const int note = ctx.notes[g % noteCount];
            f = 440.0f * std::pow (2.0f, (float) (note - 69) / 12.0f) * ratio;
        }
        for (int side = 0; side < 2; ++side)
        {
            const int c = g + side * combsPerChannel;
            if (noteCount > 0)
                tunedHz[c] = side == 0 ? f : f * detune;
            else if (lengths[c] > 0.0f || ! (tunedHz[c] > 0.0f))
                continue;   // without notes the lengths stay, unless a rate change cleared them
            const float period = ctx.sampleRate / tunedHz[c];
            const float maxLength = (float) (lines[c].length() - 6);
            // The loop's low-pass delays what it feeds back; the line gives that delay back.
            if (period != aimPeriod[c] || feedback != aimFeedback[c] || brightness != aimBrightness[c])
            {
                aimPeriod[c] = period;
                aimFeedback[c] = feedback;
                aimBrightness[c] = brightness;
                aimDelay[c] = loopDelayForPeriod (period, feedback, brightness, 0.0f, 2.0f);
            }
            const float tuned = aimDelay[c];
            const float aim = std::max (2.0f, std::min (tuned, maxLength));
            if (! (lengths[c] > 0.0f))
                lengths[c] = aim;
            else
                lengths[c] += (aim - lengths[c]) * 0.25f;
        }
    }

    const int count = noteCount > 0 ? std::min (noteCount, combsPerChannel) : combsPerChannel;
    const float drive = (1.0f - feedback) * 2.5f;

    // Lengths are kept inside their lines at use: a rate change may have shortened them.
    float useLength[numCombs];
    for (int c = 0; c < numCombs; ++c)
        useLength[c] = std::min (lengths[c], (float) (lines[c].length() - 6));

    float* channels[2] { left, right };
    for (int side = 0; side < 2; ++side)
    {
        float* x = channels[side];
        DelayLine* bank = lines + side * combsPerChannel;
        float* z = loopState + side * combsPerChannel;
        const float* length = useLength + side * combsPerChannel;
        DcBlocker& blocker = dcBlocker[side];
        for (int i = 0; i < n; ++i)
        {
            const float in = x[i];
            const float u = drive * in;
            float sum = 0.0f;
            for (int g = 0; g < combsPerChannel; ++g)
            {
                if (! (length[g] >= 2.0f))
                    continue;
                const float r = bank[g].read (length[g]);
                z[g] += (r - z[g]) * brightness;
                bank[g].write (fastmath::tanh (u + feedback * z[g]));
                if (g < count)
                    sum += r;
            }
            const float wet = sum / (float) count;
            const float blocked = wet - blocker.x1 + dcPole * blocker.y1;
            blocker.x1 = wet;
            blocker.y1 = blocked;
            x[i] = in + (blocked - in) * mix;
        }
    }
}
