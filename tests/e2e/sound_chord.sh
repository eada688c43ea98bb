#!/usr/bin/env bash
# A chord played on the on-screen keyboard is heard: chord memory set to Maj7 on the Arp page, C4
# held with the mouse on a paced audio device. The recording holds C4 E4 G4 B4 at their pitches,
# is finite and louder than -40 dBFS while the key is held, and falls silent after the release;
# meanwhile the visualizer reads "VOICES 04", its meters light up and its scope moves. The key is
# held until the recording holds two seconds of the chord, and the recording ends once the
# release has been heard to its end.
# With the argument "jack" the app plays through a JACK server on the dummy backend instead.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/paced_device.sh"
device=${1:-pulse}
e2e_under_xvfb "$@"

if [ "$device" = jack ]; then
    e2e_start_with_jack
else
    e2e_start_with_sound
fi

# Chord memory on, its type Maj7 (the fifth entry of the type list, whose items are 24 px apart
# below the box).
type_box=(798 162 170 24)
e2e_show_page 3
e2e_click 804 123
e2e_click 883 174
e2e_wait_menu >/dev/null
minor=$(e2e_capture_region "${type_box[@]}")
e2e_click 837 296
e2e_wait_window_gone menu "the type list stayed open after the pick"
e2e_expect_region "$minor" "${type_box[@]}" changed "the type box does not show the picked chord"
e2e_screenshot sound_chord_memory >/dev/null

# The visualizer's scope (left of its meters), at rest.
scope=(200 650 900 70)
scope_rest=$(e2e_capture_region "${scope[@]}")

key_x=$((16 + 21 * 27 + 13))   # C4: 21 white keys above C1, each 27 px wide
if [ "$device" = jack ]; then
    jack_device_record chord
else
    paced_device_record chord
fi

e2e_move "$key_x" 816
xdotool mousedown 1
# The level meters (dark tracks at rest) light up from their foot.
e2e_wait_colour 1164 700 "r + g + b > 300" "the level meter stays dark while the chord sounds"
e2e_save_editor sound_chord_held >/dev/null
e2e_expect_region_in_place "$scope_rest" "${scope[@]}" changed "the visualizer's scope shows nothing of the chord"
first=$(e2e_crop "${scope[@]}")
e2e_expect_region_in_place "$first" "${scope[@]}" changed "the visualizer's scope stands still while the chord sounds"
e2e_expect_voices 04
paced_device_wait_sounded 2.0
xdotool mouseup 1
paced_device_wait_silent 1.0
recording=$(paced_device_stop_recording)

e2e_listen "$recording" summary
read -r from to <<<"$(paced_device_after_first_sound "$recording" 0.3 1.8)"
e2e_listen "$recording" notes "$from" "$to" 60 64 67 71
e2e_listen "$recording" level "$from" "$to" --above -40
e2e_listen "$recording" level -1.0 -0.05 --below -70

e2e_close
e2e_log "the chord sounded through $device"
