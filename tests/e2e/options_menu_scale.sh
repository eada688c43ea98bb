#!/usr/bin/env bash
# The windows the Options menu opens follow the editor's scale: with the editor at 1200 x 840 and
# then at 2400 x 1680 (2x on this 1x screen), the Options menu, the Audio/MIDI Settings window and
# the "Save current state" and "Load a saved state" choosers are twice as large at 2x. The save
# chooser starts in the documents folder and suggests a file named after the sound: Return saves
# "Init state.json" there, a state the app reads. The menu's reset still gives a sound at its
# defaults.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_under_xvfb "$@"

# The size of a window as "width height".
window_size() {
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$1")"
    echo "$WIDTH $HEIGHT"
}

# Picks the menu's Nth entry and waits for the window it opens, whose id it prints.
pick_from_menu() {
    e2e_pick_menu_entry "$1" "$2"
    e2e_wait_window "$3"
}

# Passes when a size at 2x is twice the one at 1x, give or take a few pixels of rounding.
expect_twice() {
    local name=$1 one=$2 two=$3
    awk -v a="$one" -v b="$two" 'BEGIN { split(a, o, " "); split(b, t, " ");
        exit !(t[1] >= 2 * o[1] - 6 && t[1] <= 2 * o[1] + 6 && t[2] >= 2 * o[2] - 6 && t[2] <= 2 * o[2] + 6) }' \
        || e2e_fail "$name is ${two/ /x} with the editor at 2x, ${one/ /x} at 1x: not twice as large"
}

e2e_start
mkdir -p "$HOME/Documents"
declare -A sizes

for scale in 1 2; do
    [ "$scale" = 1 ] || e2e_resize_editor 2400 1680

    menu=$(e2e_open_options_menu)
    sizes[menu$scale]=$(window_size "$menu")
    e2e_screenshot_window "$menu" "options_menu_${scale}x" >/dev/null
    settings=$(pick_from_menu "$menu" 1 "Audio/MIDI Settings")
    sizes[settings$scale]=$(window_size "$settings")
    e2e_screenshot_window "$settings" "audio_settings_${scale}x" >/dev/null
    xdotool key Escape
    e2e_wait_window_closed "$settings"

    menu=$(e2e_open_options_menu)
    chooser=$(pick_from_menu "$menu" 2 "Save current state")
    sizes[save$scale]=$(window_size "$chooser")
    e2e_screenshot_window "$chooser" "save_state_${scale}x" >/dev/null
    if [ "$scale" = 1 ]; then
        xdotool key Escape
        e2e_wait_window_closed "$chooser"
    else
        # The suggestion taken as it is: a file the chooser saves to at once.
        xdotool key Return
        tries=0
        while e2e_app_windows | grep -qx "$chooser"; do
            [ $((tries += 1)) -le 50 ] || e2e_fail "the save chooser does not take its own suggestion (see e2e_save_state_2x.png)"
            sleep 0.2
        done
    fi

    menu=$(e2e_open_options_menu)
    chooser=$(pick_from_menu "$menu" 3 "Load a saved state")
    sizes[load$scale]=$(window_size "$chooser")
    e2e_screenshot_window "$chooser" "load_state_${scale}x" >/dev/null
    xdotool key Escape
    e2e_wait_window_closed "$chooser"
done

for name in menu settings save load; do
    e2e_log "$name: ${sizes[${name}1]/ /x} at 1x, ${sizes[${name}2]/ /x} at 2x"
    expect_twice "$name" "${sizes[${name}1]}" "${sizes[${name}2]}"
done

saved="$HOME/Documents/Init state.json"
tries=0
until [ -s "$saved" ]; do
    [ $((tries += 1)) -le 50 ] || e2e_fail "the save chooser's suggestion saved nothing at $saved: $(ls -la "$HOME" "$HOME/Documents")"
    sleep 0.2
done
grep -q '"sylvor-state"' "$saved" || e2e_fail "$saved holds no state: $(head -c 200 "$saved")"

# The menu's last entry, "Reset to default state": a new sound in a new editor at its default size
# (the editor's size is part of the sound's state, as it always was), Master back at 0 dB.
e2e_drag 1148 25 1148 65
menu=$(e2e_open_options_menu)
e2e_pick_menu_entry "$menu" 4
tries=0
until [ "$(window_size "$E2E_WINDOW")" = "$((1200 + 2 * E2E_BORDER)) $((840 + 2 * E2E_BORDER + E2E_TITLE))" ]; do
    [ $((tries += 1)) -le 50 ] || e2e_fail "the window is $(window_size "$E2E_WINDOW" | tr ' ' x) after the reset, not the default editor's"
    sleep 0.2
done
e2e_locate
e2e_close
[ -z "$(e2e_param master)" ] || e2e_fail "Master is $(e2e_param master) after the reset"
e2e_restart
e2e_close
e2e_log "the Options menu's windows followed the editor's scale"
