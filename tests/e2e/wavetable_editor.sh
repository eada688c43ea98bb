#!/usr/bin/env bash
# The wavetable editor in the real app: a double-click on oscillator A's display opens it on the
# table the oscillator plays, a stroke on the wave changes the frame, "Export" opens the chooser on
# the table's name in the music folder, and Return there writes the table as a float WAV of
# 104 + 8192 x frames bytes. The oscillator keeps playing the edited table afterwards.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_under_xvfb "$@"

# The editor overlay (16, 104, 1168 x 520) and the wave inside it (196, 166, 828 x 252).
editor=(16 104 1168 520)
wave=(196 166 828 252)

e2e_start
# The home has no music folder yet: the export chooser makes it and starts there.
[ ! -e "$HOME/Music" ] || e2e_fail "the test home already has a music folder"

closed=$(e2e_capture_region "${editor[@]}")
e2e_double_click 200 186
e2e_expect_region "$closed" "${editor[@]}" changed "a double-click on oscillator A's display did not open the editor"

untouched=$(e2e_capture_region "${wave[@]}")
e2e_drag 330 200 700 400 12
e2e_expect_region "$untouched" "${wave[@]}" changed "the stroke did not change the wave"
e2e_screenshot wavetable_editor >/dev/null

# "Export" is the second tool button (editor 1022, 72, 132 x 26).
e2e_click 1104 189
chooser=$(e2e_wait_window "Export wavetable")
e2e_screenshot_window "$chooser" wavetable_export_chooser >/dev/null

# Opened on the oscillator's factory table, the editor works on "Basic Shapes (edit)", 4 frames.
exported="$HOME/Music/Basic Shapes (edit).wav"
xdotool windowfocus --sync "$chooser"
xdotool key Return
# The chooser closes, and the file the app writes reaches its full size.
exported_whole() {
    [ -f "$exported" ] && [ "$(stat -c %s "$exported")" -eq $((104 + 8192 * 4)) ] && ! e2e_window_shown "Export wavetable"
}
e2e_wait_for "Return in the chooser wrote no $exported of 104 + 8192 x 4 bytes" exported_whole
! e2e_window_shown "Export failed" || e2e_fail "the export reported a failure"
[ "$(head -c 4 "$exported")" = RIFF ] || e2e_fail "the export is no RIFF file"

e2e_close
table=$(e2e_param osc_a_table)
[ "$table" = user ] || e2e_fail "oscillator A plays '$table', not its edited table"
e2e_log "wavetable editor scenario passed"
