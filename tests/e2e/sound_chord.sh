#!/usr/bin/env bash
# A chord played on the on-screen keyboard is heard: chord memory set to Maj7 on the Arp page, C4
# held with the mouse on a paced audio device. The recording holds C4 E4 G4 B4 at their pitches,
# is finite and louder than -40 dBFS while the key is held, and falls silent after the release;
# meanwhile the visualizer reads "VOICES 04", its meters light up and its scope moves.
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
e2e_show_page 3
e2e_click 804 123
e2e_click 883 174 0.6
e2e_click 837 296 0.6
e2e_screenshot sound_chord_memory >/dev/null

# The visualizer's scope (left of its meters), at rest.
scope=(200 650 900 70)
scope_rest=$(e2e_capture_region "${scope[@]}")

key_x=$((16 + 21 * 27 + 13))   # C4: 21 white keys above C1, each 27 px wide
if [ "$device" = jack ]; then
    jack_device_record chord 9
else
    paced_device_record chord
fi

e2e_move "$key_x" 816
xdotool mousedown 1
sleep 1.2
e2e_grab_in_place
e2e_save_editor sound_chord_held >/dev/null
first=$(e2e_crop "${scope[@]}")
# The level meters (dark tracks at rest) light up from their foot.
meter=$(e2e_pixel 1164 700)
awk -v c="$meter" 'BEGIN { split(c, v, " "); exit !(v[1] + v[2] + v[3] > 300) }' \
    || e2e_fail "the level meter stays dark while the chord sounds ($meter)"
sleep 0.3
e2e_grab_in_place
second=$(e2e_crop "${scope[@]}")
e2e_expect_voices 04
xdotool mouseup 1

[ "$(e2e_pixels_differ "$first" "$second")" -gt 20 ] || e2e_fail "the visualizer's scope stands still while the chord sounds"
[ "$(e2e_pixels_differ "$scope_rest" "$first")" -gt 20 ] || e2e_fail "the visualizer's scope shows nothing of the chord"

if [ "$device" = jack ]; then
    recording=$(jack_device_wait_recording)
else
    sleep 3
    recording=$(paced_device_stop_recording)
fi

e2e_listen "$recording" summary
e2e_listen "$recording" notes 0.3 1.8 60 64 67 71
e2e_listen "$recording" level 0.3 1.8 --above -40
e2e_listen "$recording" level -1.0 -0.05 --below -70

e2e_close
e2e_log "the chord sounded through $device"
