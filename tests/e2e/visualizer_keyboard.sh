#!/usr/bin/env bash
# The visualizer, the header and the keyboard in the real app: the parts of their pictures that do
# not move (the header's bottom edge, the meter tracks, the keys) checked on a screenshot, then a
# key held down with the mouse shows its cyan bar and loses it on release.
# Rows on multiples of 3 carry the main view's scan lines; the probes sit between them.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_under_xvfb "$@"

# Within `tolerance` of the colour "r g b".
near() { echo "r >= $1 - $4 && r <= $1 + $4 && g >= $2 - $4 && g <= $2 + $4 && b >= $3 - $4 && b <= $3 + $4"; }

e2e_start
e2e_grab
e2e_save_editor visualizer_keyboard >/dev/null

# Header (0, 0, 1200 x 64): the bottom edge runs from cyan to magenta.
e2e_expect_colour 360 63 "g > r + 100 && b > r + 100" "the header's edge is not cyan at 0.3 of the width"
e2e_expect_colour 840 63 "r > g + 100 && b > g + 80" "the header's edge is not magenta at 0.7 of the width"

# Visualizer (16, 632, 1168 x 96): two meter tracks in the outline colour at x 1146 and 1154 of
# it, sky between them and right of the voice count's plate.
e2e_expect_colour 1164 680 "$(near 28 34 56 8)" "no left meter track"
e2e_expect_colour 1172 680 "$(near 28 34 56 8)" "no right meter track"
e2e_expect_colour 1169 680 "!($(near 28 34 56 8))" "the meter tracks run together"
e2e_expect_colour 120 640 "$(near 11 4 25 8)" "the visualizer's sky is not where it should be"

# Keyboard (16, 736, 1168 x 92), keys 27 px wide from note 24: E1 (x 70 to 97) runs from its top
# colour to its bottom colour; C#1 is near-black low down.
e2e_expect_colour 91 737 "$(near 21 26 46 6)" "a white key's top is not its colour"
e2e_expect_colour 91 824 "$(near 10 13 24 6)" "a white key's foot is not its colour"
e2e_expect_colour 41 794 "$(near 2 3 8 6)" "a black key is not near-black"

# D1 (x 43 to 70) held with the mouse: the cyan bar at its foot (rows 88 and 89 of the keyboard).
e2e_move 56 816
xdotool mousedown 1
e2e_wait_colour 56 824 "$(near 31 244 255 12)" "the held key shows no cyan bar"
e2e_save_editor key_held >/dev/null
e2e_expect_colour 91 824 "$(near 10 13 24 6)" "the key beside the held one lit up"
xdotool mouseup 1
e2e_park_pointer
e2e_wait_colour 56 824 "$(near 10 13 24 6)" "the released key kept its bar"

e2e_close
e2e_log "visualizer and keyboard scenario passed"
