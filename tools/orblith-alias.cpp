// Prints how cleanly every oscillator warp and the sub's saw and square play at the top of the
// keyboard: for MIDI 84 and 96 at 48 kHz, one voice, filter off, the strongest component away from
// the note's harmonics (dB re the strongest harmonic) against the figure it must reach, and how far
// the harmonics below 10 kHz lie from an alias-free reference computed offline from the warped
// wave's Fourier series.
//
//     orblith-alias [sample rate]
//
// Run it before and after a change to the oscillator to see what the change does.
#include "tests/support/WarpAlias.h"

#include <cstdio>
#include <cstdlib>

int main (int argc, char** argv)
{
    const double rate = argc > 1 ? std::atof (argv[1]) : 48000.0;
    std::printf ("%-14s %5s %10s %8s %14s\n", "case", "note", "alias dB", "target", "harmonics dB");
    int misses = 0;
    for (const auto& c : warpalias::cases())
        for (int note : { 84, 96 })
        {
            const auto r = warpalias::measure (c, note, rate);
            const bool miss = note == 96 && r.aliasDb > c.target;   // never for a NaN target
            misses += miss ? 1 : 0;
            std::printf ("%-14s %5d %10.1f %8.0f %14.1f%s\n", c.name.c_str(), note, r.aliasDb, c.target, r.harmonicErrorDb,
                         miss ? "  above target" : "");
        }
    std::printf ("%d case(s) above target at MIDI 96\n", misses);
    return 0;
}
