#pragma once

// Tuning a feedback loop made of a delay line read with linear interpolation, a one-pole low-pass
// y += (x - y) x coefficient on what is fed back, and a feedback gain:
//     read = line (distance);   written = input + feedback x lowpass (read);   out = direct x input + read
// The line alone would resonate at sampleRate / distance. The low-pass and the interpolation
// delay the fed-back signal further, which puts the resonance flat; and where the low-pass
// damps strongly, its falling gain pulls the peak lower still.
//
// Returns the read distance (fractional samples) that puts the loop's lowest resonance peak, the
// peak of |out / input|, at a period of `period` samples (sampleRate / frequency). The loop filter's
// phase delay is subtracted first; a few steps then move the measured peak onto the frequency.
// Never below `shortest`. Use it per control step: it evaluates a handful of sines and cosines.
float loopDelayForPeriod (float period, float feedback, float coefficient, float direct, float shortest) noexcept;
