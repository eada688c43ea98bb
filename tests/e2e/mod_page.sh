#!/usr/bin/env bash
# The modulation page in the real app: "Steps" loads a drawn shape into LFO 1, Env 1's attack handle
# is dragged to the right, and a click on the LFO editor adds a point. After the window's close
# button the saved state has LFO 1 on its custom shape with nine points and a longer Env 1 attack.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_under_xvfb "$@"

# Editor coordinates: the page starts at (16, 104). Env 1's display sits at (26, 140), 266 x 104,
# its attack handle at the default (2 ms) 10.9 px in and 10 px down; the LFO editor at (26, 374),
# 560 x 240, with its plot from x 14 to 546 and from y 20 to 220; "Steps" at page (640, 444).
steps=(684 560)
attack=(37 150)
attack_to=(70 150)
# Phase 0.875 and value -0.5: under the last step, away from its points and its curve circle.
new_point=(506 544)
editor_region=(26 374 560 240)

e2e_start
e2e_show_page 1

unshaped=$(e2e_capture_region "${editor_region[@]}")
e2e_click "${steps[@]}"
e2e_expect_region "$unshaped" "${editor_region[@]}" changed "the LFO editor did not show the Steps shape"

e2e_drag "${attack[@]}" "${attack_to[@]}" 6

stepped=$(e2e_capture_region "${editor_region[@]}")
e2e_click "${new_point[@]}"
e2e_expect_region "$stepped" "${editor_region[@]}" changed "the LFO editor did not show the new point"
e2e_screenshot mod_page

e2e_close
shape=$(e2e_param lfo1_shape)
attack_value=$(e2e_param env1_attack)
e2e_log "saved: lfo1_shape '$shape', env1_attack '$attack_value'"
[ "$shape" = custom ] || e2e_fail "lfo1_shape is '$shape', not custom"
# The pointer ends 34 px right of the start of a 61.5 px quarter: (34 / 61.5)^2 x 10 s, about 3.1 s.
awk -v a="$attack_value" 'BEGIN { exit !(a > 2.0 && a < 4.0) }' || e2e_fail "env1_attack is '$attack_value', not about 3.1 s"

# The state document is one line; LFO 1's list is the numeric array after "lfo1" in "lfoShapes".
state=$("$E2E_STATE_TOOL" "$HOME/.config/Orblith.settings")
shapes=$(grep -o '"lfoShapes": *{[^}]*}' <<<"$state") || e2e_fail "the state has no lfoShapes"
lfo1=$(grep -o '"lfo1": *\[\[[^"]*\]\]' <<<"$shapes") || e2e_fail "lfoShapes has no lfo1: $shapes"
points=$(grep -o '\[[^][]*\]' <<<"$lfo1" | wc -l)
e2e_log "lfo1 has $points points: $lfo1"
[ "$points" -eq 9 ] || e2e_fail "lfo1 has $points points, not 9"
e2e_log "modulation page scenario passed"
