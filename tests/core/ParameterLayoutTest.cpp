/*
 * Checks that the fixed indices the engine and the effects use agree with the parameter table.
 * Every group start and stride in ParamIndex, built into an index, must be the index
 * parameterIndexOf finds for the expected id. Each effect's Param enum, offset from its block
 * start, must do the same. The effect blocks are then sorted by start and walked, to prove they
 * cover the effect range end to end with no gap or overlap.
 */
#include "core/FxTypes.h"
#include "core/ParameterChoices.h"
#include "core/Parameters.h"
#include "core/effects/ChorusEffect.h"
#include "core/effects/CompressorEffect.h"
#include "core/effects/DelayEffect.h"
#include "core/effects/DistortionEffect.h"
#include "core/effects/EqEffect.h"
#include "core/effects/FlangerEffect.h"
#include "core/effects/FractureEffect.h"
#include "core/effects/FreqShifterEffect.h"
#include "core/effects/HyperEffect.h"
#include "core/effects/PhaserEffect.h"
#include "core/effects/ResonatorEffect.h"
#include "core/effects/ReverbEffect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace
{
// One effect's run of parameters: start is its first table index and size is its Param::count.
struct Block
{
    int start, size;
};

// Each named entry of the effect's block is the table's parameter with that id; returns the block.
template <typename Effect>
Block expectBlock (std::initializer_list<std::pair<typename Effect::Param, const char*>> entries)
{
    // The block starts at fxFirst plus the offset fxFirstParamOffset gives for the effect's type;
    // each enum value is an offset from there, so start + (int) param must be the named id's
    // index.
    const int start = ParamIndex::fxFirst + fxFirstParamOffset ((int) Effect::type);
    // The entries must match Param::count, so an effect whose enum grows without its new id being
    // listed here fails instead of going unchecked.
    EXPECT_EQ ((int) entries.size(), (int) Effect::Param::count) << fxTypeId ((int) Effect::type);
    for (const auto& [param, id] : entries)
        EXPECT_EQ (start + (int) param, parameterIndexOf (id)) << id;
    // The size comes from the enum, not from the entry list, so the tiling check below follows
    // what the effect itself addresses.
    return { start, (int) Effect::Param::count };
}
} // namespace

// The engine and the effects address parameters by group start and offset; every start and every
// effect's block must name the table's ids, and the effect blocks must tile the effect range.
TEST (ParameterLayout, GroupStartsAndEffectBlocksNameTheTableIds)
{
    using namespace ParamIndex;
    // Starts inside repeated groups are built as a group start plus a multiple of the stride plus
    // a field offset. For example, oscA + 2 * oscStride + oscRoute is the route of the third
    // oscillator, osc_c_route, and modSlot1 + 31 * modSlotStride + modAmt is the amount of slot
    // 32.
    const std::pair<int, const char*> starts[] = {
        { master, "master" },           { bendRange, "bend_range" },         { voiceMode, "voice_mode" },
        { glide, "glide" },             { filterRouting, "flt_routing" },    { macro1, "macro1" },
        { oscA, "osc_a_on" },           { oscA + oscStride, "osc_b_on" },    { oscA + 2 * oscStride + oscRoute, "osc_c_route" },
        { sub + subOn, "sub_on" },      { sub + subRoute, "sub_route" },     { noise + noiseOn, "noise_on" },
        { noise + noiseRoute, "noise_route" }, { filter1, "flt_on" },        { filter2 + fltMix, "flt2_mix" },
        { env1, "env1_attack" },        { env1 + 3 * envStride + envCurve, "env4_curve" },
        { lfo1, "lfo1_shape" },         { lfo1 + 7 * lfoStride + lfoOneshot, "lfo8_oneshot" },
        { arpOn, "arp_on" },            { arpMode, "arp_mode" },             { arpDiv, "arp_div" },
        { arpOctaves, "arp_octaves" },  { arpGate, "arp_gate" },             { arpSwing, "arp_swing" },
        { arpLatch, "arp_latch" },      { chordOn, "chord_on" },             { chordType, "chord_type" },
        { chordSpread, "chord_spread" }, { fxFirst, "dist_on" },             { fxFirst + fxCount - 1, "fsh_mix" },
        { modSlot1, "mod1_src" },       { modSlot1 + 31 * modSlotStride + modAmt, "mod32_amt" },
    };
    for (const auto& [index, id] : starts)
        EXPECT_EQ (index, parameterIndexOf (id)) << id;
    // The oscillator groups end where the sub group begins, and no id exists for a fourth
    // oscillator.
    EXPECT_EQ (oscA + numOscillators * oscStride, sub);
    EXPECT_EQ (parameterIndexOf ("osc_d_on"), -1);
    // Mod slots come last: numModSlots strides from modSlot1 end at numParameters, which must also
    // be the table's size.
    EXPECT_EQ (modSlot1 + numModSlots * modSlotStride, numParameters);
    EXPECT_EQ ((int) parameterTable().size(), numParameters);

    using Dist = DistortionEffect::Param;
    using Frc = FractureEffect::Param;
    using Cho = ChorusEffect::Param;
    using Fla = FlangerEffect::Param;
    using Pha = PhaserEffect::Param;
    using Hyp = HyperEffect::Param;
    using Fsh = FreqShifterEffect::Param;
    using Res = ResonatorEffect::Param;
    using Dly = DelayEffect::Param;
    using Rev = ReverbEffect::Param;
    using Eq = EqEffect::Param;
    using Cmp = CompressorEffect::Param;
    // Listed in no required order; each call runs its own id checks as the vector is built.
    std::vector<Block> blocks {
        expectBlock<DistortionEffect> ({ { Dist::on, "dist_on" }, { Dist::mode, "dist_mode" }, { Dist::drive, "dist_drive" },
                                         { Dist::tone, "dist_tone" }, { Dist::mix, "dist_mix" } }),
        expectBlock<FractureEffect> ({ { Frc::on, "frc_on" }, { Frc::grid, "frc_grid" }, { Frc::slice, "frc_repeat" },
                                       { Frc::chance, "frc_chance" }, { Frc::reverse, "frc_reverse" }, { Frc::pitch, "frc_pitch" },
                                       { Frc::mix, "frc_mix" } }),
        expectBlock<ChorusEffect> ({ { Cho::on, "cho_on" }, { Cho::rate, "cho_rate" }, { Cho::depth, "cho_depth" }, { Cho::mix, "cho_mix" } }),
        expectBlock<FlangerEffect> ({ { Fla::on, "fla_on" }, { Fla::rate, "fla_rate" }, { Fla::depth, "fla_depth" },
                                      { Fla::feedback, "fla_feedback" }, { Fla::mix, "fla_mix" } }),
        expectBlock<PhaserEffect> ({ { Pha::on, "pha_on" }, { Pha::rate, "pha_rate" }, { Pha::depth, "pha_depth" },
                                     { Pha::feedback, "pha_feedback" }, { Pha::mix, "pha_mix" } }),
        expectBlock<HyperEffect> ({ { Hyp::on, "hyp_on" }, { Hyp::detune, "hyp_detune" }, { Hyp::rate, "hyp_rate" },
                                    { Hyp::size, "hyp_size" }, { Hyp::mix, "hyp_mix" } }),
        expectBlock<FreqShifterEffect> ({ { Fsh::on, "fsh_on" }, { Fsh::shift, "fsh_shift" }, { Fsh::feedback, "fsh_feedback" },
                                          { Fsh::mix, "fsh_mix" } }),
        expectBlock<ResonatorEffect> ({ { Res::on, "res_on" }, { Res::octave, "res_octave" }, { Res::decay, "res_decay" },
                                        { Res::bright, "res_bright" }, { Res::spread, "res_spread" }, { Res::mix, "res_mix" } }),
        expectBlock<DelayEffect> ({ { Dly::on, "dly_on" }, { Dly::sync, "dly_sync" }, { Dly::division, "dly_div" },
                                    { Dly::time, "dly_time" }, { Dly::feedback, "dly_feedback" }, { Dly::pingPong, "dly_pingpong" },
                                    { Dly::tone, "dly_tone" }, { Dly::mix, "dly_mix" } }),
        expectBlock<ReverbEffect> ({ { Rev::on, "rev_on" }, { Rev::size, "rev_size" }, { Rev::decay, "rev_decay" },
                                     { Rev::damp, "rev_damp" }, { Rev::preDelay, "rev_predelay" }, { Rev::width, "rev_width" },
                                     { Rev::mix, "rev_mix" } }),
        expectBlock<EqEffect> ({ { Eq::on, "eq_on" }, { Eq::low, "eq_low" }, { Eq::midFrequency, "eq_mid_freq" },
                                 { Eq::mid, "eq_mid" }, { Eq::high, "eq_high" } }),
        expectBlock<CompressorEffect> ({ { Cmp::on, "cmp_on" }, { Cmp::mode, "cmp_mode" }, { Cmp::amount, "cmp_amount" },
                                         { Cmp::time, "cmp_time" }, { Cmp::gain, "cmp_gain" }, { Cmp::mix, "cmp_mix" } }),
    };
    // There must be one block per effect type, so no type is left without its checks.
    ASSERT_EQ ((int) blocks.size(), numFxTypes);
    // Sorted by start, since tiling is checked in table order whatever order the blocks were
    // listed in.
    std::sort (blocks.begin(), blocks.end(), [] (const Block& a, const Block& b) { return a.start < b.start; });
    // Walks the blocks from fxFirst, and each must begin where the last one ended: a block of 5
    // parameters at fxFirst means the next must start at fxFirst + 5, and a gap or an overlap
    // fails here.
    int next = fxFirst;
    for (const auto& block : blocks)
    {
        EXPECT_EQ (block.start, next);
        next = block.start + block.size;
    }
    // The last block must end at fxFirst + fxCount, so the blocks fill the effect range exactly,
    // with nothing left past them.
    EXPECT_EQ (next, fxFirst + fxCount);
}
