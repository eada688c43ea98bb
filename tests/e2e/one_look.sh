#!/usr/bin/env bash
# Every window the real app opens wears the editor's look: the wrapper's Options menu and its
# "Audio/MIDI Settings" and "Save current state" windows, a knob's menu with its amount rows, the
# Morph Fill menu and the "Replace preset?" question. Each window is captured on its own
# (<build>/screenshots/e2e_one_look_*.png) and probed: dark where the framework's look is slate
# blue, and a knob's amount rows drawn as neon bars. A knob's tip shows over its dial.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_under_xvfb "$@"

# Editor coordinates: chips L1 and M1, the Arp page's Gate knob (rotary centre) and its area.
l1=(577 84)
m1=(1049 84)
arp_tab=(328 84)
gate=(585 164)

# The colour at (x, y) of a window's capture, as "red green blue".
pixel_of() {
    "$E2E_CONVERT" "$1" -crop "1x1+$2+$3" +repage -depth 8 -format '%[fx:round(255*r)] %[fx:round(255*g)] %[fx:round(255*b)]' info:
}

# Fails unless the colour is dark and not the framework's slate (50 62 68 / 38 50 56).
expect_dark() {
    local r g b
    read -r r g b <<<"$2"
    [ "$r" -lt 30 ] && [ "$g" -lt 30 ] && [ "$b" -lt 40 ] || e2e_fail "$1 is $r $g $b, not the editor's dark"
}

# The id of the app's visible window titled exactly $1, waiting up to 10 s.
window_of() { e2e_wait_window "$1"; }

# Width and height of a window.
size_of() {
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$1")"
    echo "$WIDTH $HEIGHT"
}

# Clicks the wrapper's Options button (in its own title bar) and returns the menu's window.
open_options() {
    xdotool mousemove --sync $((E2E_WIN_X + 30)) $((E2E_WIN_Y + 14))
    xdotool click 1
    window_of menu
}

# Clicks a point of a window given relative to its top left.
click_in() {
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$1")"
    xdotool mousemove --sync $((X + $2)) $((Y + $3))
    sleep 0.3
    xdotool click 1
}

e2e_start

# The wrapper's Options menu.
menu=$(open_options)
shot=$(e2e_screenshot_window "$menu" one_look_options_menu)
read -r w h <<<"$(size_of "$menu")"
expect_dark "the Options menu" "$(pixel_of "$shot" $((w - 6)) $((h / 2)))"

# Its first item: the audio settings, a window of their own.
click_in "$menu" 40 12
settings=$(window_of "Audio/MIDI Settings")
sleep 0.5
shot=$(e2e_screenshot_window "$settings" one_look_audio_settings)
read -r w h <<<"$(size_of "$settings")"
expect_dark "the audio settings" "$(pixel_of "$shot" 6 $((h - 6)))"
xdotool windowfocus --sync "$settings" 2>/dev/null || true
xdotool key Escape
tries=0
while e2e_window_shown "Audio/MIDI Settings"; do
    [ $((tries += 1)) -le 25 ] || e2e_fail "Escape did not close the audio settings"
    sleep 0.2
done

# "Save current state...": the framework's own chooser (no system one here).
menu=$(open_options)
click_in "$menu" 40 36
chooser=$(window_of "Save current state")
sleep 0.8
shot=$(e2e_screenshot_window "$chooser" one_look_state_chooser)
read -r w h <<<"$(size_of "$chooser")"
expect_dark "the state chooser" "$(pixel_of "$shot" 8 $((h - 8)))"
xdotool windowfocus --sync "$chooser" 2>/dev/null || true
xdotool key Escape
tries=0
while e2e_window_shown "Save current state"; do
    [ $((tries += 1)) -le 25 ] || e2e_fail "Escape did not close the state chooser"
    sleep 0.2
done

# Two routes onto the Arp page's Gate knob, then its menu: one amount row per route.
e2e_press "${l1[@]}"
e2e_glide "${l1[@]}" "${arp_tab[@]}" 12
sleep 0.5
e2e_glide "${arp_tab[@]}" "${gate[@]}" 8
e2e_release
e2e_press "${m1[@]}"
e2e_glide "${m1[@]}" "${gate[@]}" 12
e2e_release

# The tip over the dial (not only over the label strip under it).
e2e_move 0 0
sleep 0.3
before=$(e2e_capture_region 470 90 420 200)
e2e_move "${gate[@]}"
sleep 1.5
e2e_grab_in_place
tip=$(e2e_crop 470 90 420 200)
[ "$(e2e_pixels_differ "$before" "$tip")" -gt 200 ] || e2e_fail "no tip showed over the Gate knob's dial"
e2e_save_editor one_look_gate_tip >/dev/null

e2e_move "${gate[@]}"
xdotool click 3
menu=$(window_of menu)
sleep 0.3
shot=$(e2e_screenshot_window "$menu" one_look_knob_menu)
read -r w h <<<"$(size_of "$menu")"
expect_dark "the knob menu" "$(pixel_of "$shot" $((w - 6)) $((h / 2)))"
# The amount rows' bars glow cyan (LFO 1 at +35 %) where the framework's slider would be blue.
cyan=$("$E2E_CONVERT" "$shot" -fuzz 25% -fill black +opaque "rgb(31,244,255)" -fill white -opaque "rgb(31,244,255)" \
    -format '%[fx:round(mean*w*h)]' info:)
blue=$("$E2E_CONVERT" "$shot" -fuzz 6% -fill black +opaque "rgb(66,162,200)" -fill white -opaque "rgb(66,162,200)" \
    -format '%[fx:round(mean*w*h)]' info:)
e2e_log "knob menu: $cyan cyan pixels, $blue framework-blue pixels"
[ "$cyan" -gt 20 ] || e2e_fail "the knob menu's amount rows show no neon bar"
[ "$blue" -lt 5 ] || e2e_fail "the knob menu shows the framework's blue slider"
xdotool key Escape
sleep 0.3
e2e_window_shown menu && { e2e_move 600 500; xdotool click 1; sleep 0.3; }

# The Morph Fill menu of the wavetable editor (oscillator A's display opens it).
e2e_show_page 0
e2e_double_click 200 186
sleep 0.5
e2e_click 1104 317
menu=$(window_of menu)
sleep 0.3
shot=$(e2e_screenshot_window "$menu" one_look_morph_fill_menu)
read -r w h <<<"$(size_of "$menu")"
expect_dark "the Morph Fill menu" "$(pixel_of "$shot" $((w - 6)) $((h / 2)))"
xdotool key Escape
sleep 0.3
e2e_window_shown menu && { e2e_move 600 20; xdotool click 1; sleep 0.3; }

# "Replace preset?": a preset saved, another one loaded, then saved under the first one's name.
e2e_click 651 33
dialog=$(window_of "Save Preset")
sleep 0.5
xdotool windowfocus --sync "$dialog" 2>/dev/null || true
xdotool key Return
sleep 1
e2e_click 613 33
sleep 0.5
e2e_click 651 33
dialog=$(window_of "Save Preset")
sleep 0.5
shot=$(e2e_screenshot_window "$dialog" one_look_save_dialog)
read -r w h <<<"$(size_of "$dialog")"
expect_dark "the save dialog" "$(pixel_of "$shot" $((w / 2)) $((h - 6)))"
# The name and genre fields lie at y 113 and 162 of the dialog.
click_in "$dialog" 200 113
xdotool key ctrl+a
xdotool type --delay 40 "My Preset"
click_in "$dialog" 200 162
xdotool key ctrl+a
xdotool type --delay 40 "User"
xdotool key Return
question=$(window_of "Replace preset\\?")   # a pattern: the mark is escaped
sleep 0.5
shot=$(e2e_screenshot_window "$question" one_look_replace_preset)
read -r w h <<<"$(size_of "$question")"
expect_dark "the Replace preset? box" "$(pixel_of "$shot" $((w / 2)) $((h / 2 + 4)))"
xdotool windowfocus --sync "$question" 2>/dev/null || true
xdotool key Escape
sleep 0.5

e2e_close
e2e_log "one-look scenario passed"
