#!/usr/bin/env bash
# Five note keys of the computer keyboard pressed 50 ms apart and held sound five voices: the
# recording holds C5 D5 E5 F5 G5 (keys A S D F G) at their pitches, and the visualizer reads
# "VOICES 05". Every key lit on screen must also be heard.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/paced_device.sh"
e2e_under_xvfb "$@"

e2e_start_with_sound

# A click on the lowest key gives the window the keyboard focus; its note fades before the
# recording.
e2e_click 25 816 2.5
paced_device_record five_keys

for key in a s d f g; do
    xdotool keydown "$key"
    sleep 0.05
done
sleep 1.5
e2e_grab_in_place
e2e_save_editor sound_five_keys >/dev/null
e2e_expect_voices 05
for key in a s d f g; do
    xdotool keyup "$key"
done
sleep 2.5
recording=$(paced_device_stop_recording)

e2e_listen "$recording" summary
e2e_listen "$recording" notes 0.5 1.5 72 74 76 77 79
e2e_listen "$recording" level 0.5 1.5 --above -40

e2e_close
e2e_log "five keys sounded five voices"
