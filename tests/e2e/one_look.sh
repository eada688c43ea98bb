#!/usr/bin/env bash
# Every window the real app opens wears the editor's look: the wrapper's Options menu and its
# "Audio/MIDI Settings" and "Save current state" windows, a knob's menu with its amount rows, the
# Morph Fill menu, the save dialog and the "Replace preset?" question. Each window is captured on
# its own (<build>/screenshots/e2e_one_look_*.png) and probed: dark where the framework's look is
# slate blue, and a knob's amount rows drawn as neon bars. A knob's tip shows over its dial.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_under_xvfb "$@"

# Editor coordinates: chips L1 and M1, the Arp tab and the Arp page's Gate knob (rotary centre).
l1=(577 84)
m1=(1049 84)
arp_tab=(328 84)
gate=(585 164)

# Clicks a point of a window given relative to its top left.
click_in() {
    local X Y WIDTH HEIGHT SCREEN WINDOW
    e2e_geometry "$1"
    xdotool mousemove --sync $((X + $2)) $((Y + $3))
    xdotool click 1
}

# Waits for the app's window titled $1 (a pattern; a menu is "menu"), saves it as
# e2e_one_look_$2 once it has painted and fails unless its pixel at (x, y) is the editor's dark,
# not the framework's slate (50 62 68 / 38 50 56); x and y count from the right and bottom edges
# when negative. Prints the window's id; a menu's id once it takes clicks (see e2e_wait_menu).
capture_window() {
    local id file r g b X Y WIDTH HEIGHT SCREEN WINDOW
    if [ "$1" = menu ]; then id=$(e2e_wait_menu); else id=$(e2e_wait_window "$1"); fi
    file=$(e2e_screenshot_window "$id" "one_look_$2")
    e2e_geometry "$id"
    local x=$3 y=$4
    [ "$x" -ge 0 ] || x=$((WIDTH + x))
    [ "$y" -ge 0 ] || y=$((HEIGHT + y))
    read -r r g b <<<"$("$E2E_CONVERT" "$file" -crop "1x1+$x+$y" +repage -depth 8 \
        -format '%[fx:round(255*r)] %[fx:round(255*g)] %[fx:round(255*b)]' info:)"
    [ "$r" -lt 30 ] && [ "$g" -lt 30 ] && [ "$b" -lt 40 ] || e2e_fail "$2 is $r $g $b at $x, $y, not the editor's dark"
    echo "$id"
}

# The number of pixels of an image within a fuzz of a colour.
pixels_like() {
    "$E2E_CONVERT" "$1" -fuzz "$3" -fill black +opaque "$2" -fill white -opaque "$2" -format '%[fx:round(mean*w*h)]' info:
}

# Clicks the wrapper's Options button (in its own title bar) and prints the menu's id.
open_options() {
    xdotool mousemove --sync $((E2E_WIN_X + 30)) $((E2E_WIN_Y + 14))
    xdotool click 1
    capture_window menu "$1" -6 10
}

e2e_start

# The wrapper's Options menu; its first item opens the audio settings, its second the chooser.
menu=$(open_options options_menu)
click_in "$menu" 40 12
capture_window "Audio/MIDI Settings" audio_settings 6 -6 >/dev/null
e2e_dismiss "Audio/MIDI Settings"
menu=$(open_options options_menu)
click_in "$menu" 40 36
capture_window "Save current state" state_chooser 8 -8 >/dev/null
e2e_dismiss "Save current state"

# Two routes onto the Arp page's Gate knob.
e2e_press "${l1[@]}"
e2e_glide "${l1[@]}" "${arp_tab[@]}" 12
e2e_wait_tab_lit 3 "the Arp tab did not open while the chip rested on it"
e2e_glide "${arp_tab[@]}" "${gate[@]}" 8
e2e_release
e2e_press "${m1[@]}"
e2e_glide "${m1[@]}" "${gate[@]}" 12
e2e_release

# Its tip over the dial (not only over the label strip under it): the area without the pointer,
# once whatever the pointer left there has gone, then with the pointer resting on the dial.
e2e_move 0 0
before=$(e2e_wait_still 470 90 420 200 "the area around the Gate knob kept changing")
e2e_move "${gate[@]}"
tip_shows() {
    e2e_grab_in_place
    [ "$(e2e_pixels_differ "$before" "$(e2e_crop 470 90 420 200)")" -gt 200 ]
}
e2e_wait_for "no tip showed over the Gate knob's dial" tip_shows
e2e_save_editor one_look_gate_tip >/dev/null

# Its menu: one amount row per route, a bar glowing cyan (LFO 1 at +35 %) where the framework's
# slider would be blue.
xdotool click 3
capture_window menu knob_menu -6 10 >/dev/null
shot=$E2E_SHOTS/e2e_one_look_knob_menu.png
cyan=$(pixels_like "$shot" "rgb(31,244,255)" 25%)
blue=$(pixels_like "$shot" "rgb(66,162,200)" 6%)
e2e_log "knob menu: $cyan cyan pixels, $blue framework-blue pixels"
[ "$cyan" -gt 20 ] || e2e_fail "the knob menu's amount rows show no neon bar"
[ "$blue" -lt 5 ] || e2e_fail "the knob menu shows the framework's blue slider"
e2e_dismiss menu

# The Morph Fill menu of the wavetable editor (oscillator A's display opens it).
e2e_show_page 0
e2e_double_click 200 186
e2e_click 1104 317
capture_window menu morph_fill_menu -6 10 >/dev/null
e2e_dismiss menu

# "Replace preset?": a preset saved, another one loaded, then saved under the first one's name
# (the dialog's name and genre fields lie at y 113 and 162).
e2e_click 651 33
dialog=$(capture_window "Save Preset" save_dialog 200 -6)
xdotool windowfocus --sync "$dialog" 2>/dev/null || true
xdotool key Return
e2e_wait_window_gone "Save Preset" "Return did not save the preset"
e2e_click 613 33
e2e_click 651 33
dialog=$(e2e_wait_window "Save Preset")
click_in "$dialog" 200 113
xdotool key ctrl+a
xdotool type --delay 40 "My Preset"
click_in "$dialog" 200 162
xdotool key ctrl+a
xdotool type --delay 40 "User"
xdotool key Return
# A pattern: the question mark is escaped.
capture_window "Replace preset\\?" replace_preset 200 -50 >/dev/null
e2e_dismiss "Replace preset\\?"

e2e_close
e2e_log "one-look scenario passed"
