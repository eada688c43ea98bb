#!/usr/bin/env bash
# The oscillator page in the real app: a drag on filter 1's display sets its cutoff (across, on a
# log scale) and resonance (up); a click on oscillator B's switch turns it on, and its display
# starts to move. The saved state keeps all three.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_under_xvfb "$@"

# The page sits at (16, 104). Filter 1's display: page (418, 364), 172 x 146; oscillator B's
# display: page (403, 36), 361 x 92, its switch at page (401, 7), 24 x 24.
filter=(434 468 172 146)
osc_b=(419 140 361 92)

e2e_start
e2e_screenshot osc_page >/dev/null

# Drag to the display's x 86 (632 Hz, half way on the log axis) and y 73 (resonance 0.5).
e2e_drag $((434 + 120)) $((468 + 100)) $((434 + 86)) $((468 + 73)) 8
e2e_park_pointer

# While the editor draws new frames, B's display stays as it is.
quiet=$(e2e_capture_region "${osc_b[@]}")
e2e_wait_frames
e2e_expect_region "$quiet" "${osc_b[@]}" same "oscillator B's display moved while B was off"
e2e_click $((16 + 401 + 12)) $((104 + 7 + 12))
e2e_park_pointer
e2e_expect_region "$quiet" "${osc_b[@]}" changed "oscillator B's display did not light up when B was switched on"
e2e_screenshot osc_page_edited >/dev/null

e2e_close
cutoff=$(e2e_param flt_cutoff)
reso=$(e2e_param flt_reso)
osc_b_on=$(e2e_param osc_b_on)
e2e_log "saved state: flt_cutoff '$cutoff', flt_reso '$reso', osc_b_on '$osc_b_on'"
awk -v c="$cutoff" 'BEGIN { exit !(c > 560 && c < 710) }' || e2e_fail "the filter drag set the cutoff to '$cutoff', not about 632 Hz"
awk -v r="$reso" 'BEGIN { exit !(r > 0.45 && r < 0.55) }' || e2e_fail "the filter drag set the resonance to '$reso', not about 0.5"
[ -n "$osc_b_on" ] && [ "$osc_b_on" != 0 ] && [ "$osc_b_on" != false ] || e2e_fail "oscillator B is not on in the saved state"
e2e_log "oscillator page scenario passed"
