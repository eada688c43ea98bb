#include "generator/Archetypes.h"

namespace sv
{

// The pluck shared by "pluckbass", "pluck" and "arp": a short filter-enveloped voice, with an
// optional second oscillator, and delay and reverb for everything but basses.
ArchetypeResult buildPluck (const char* tableA, double positionA, double cutoff, double envAmount,
                            double envDecay, double resonance, int voices, double detune, const char* tableB,
                            double positionB, int octaveB, double decay, double release,
                            const std::string& category)
{
    P p;
    p.osc (0, tableA, positionA, 0, 0, 0, 0.75, 0, voices, detune, 1, 1);
    if (tableB != nullptr)
        p.osc (1, tableB, positionB, octaveB, 0, 0, 0.45, 0, 1, 0.25, 1, 1);
    p.filter ("svf_lp", cutoff, resonance, 0, 0.5, 1);
    p.env (1, 0.001, decay, 0, release, 0.7);
    p.env (2, 0, envDecay, 0, 0.1, 0.75);
    p.mod ("env2", "flt_cutoff", envAmount);
    p.mod ("velocity", "flt_cutoff", 0.12);
    p.macro (1, "Snap", 0, { { "flt_cutoff", 0.25 } });
    p.macro (2, "Morph", 0, { { "osc_a_pos", 0.35 } });
    p.macro (3, "Body", 0, { { "flt_reso", 0.35 } });
    if (category != "Bass")
    {
        p.delay (0.22, "1_8d", 0.38, 4500, 1);
        p.reverb (0.2, 2.2, 0.6, 8000, 10);
    }
    return { p, category };
}

} // namespace sv
