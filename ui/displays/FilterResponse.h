#pragma once

#include <complex>

namespace ui
{
// The picture of a voice filter's magnitude response that the filter display draws: simple
// analogue prototypes of the eight filter types (four state-variable, two ladder, comb, formant),
// in double precision, as functions of frequency f and cutoff fc in Hz and resonance 0..1.
// A picture of the character, not a measurement of the digital filter.
std::complex<double> filterResponse (int type, double f, double cutoff, double resonance);

// The level in dB of the response blended with the dry signal by mix (0 dry, 1 filter only), no
// lower than -80 dB. A type that is none of the eight passes nothing.
double filterLevelDb (int type, double f, double cutoff, double resonance, double mix);
} // namespace ui
