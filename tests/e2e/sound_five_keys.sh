#!/usr/bin/env bash
# Five note keys of the computer keyboard pressed 50 ms apart and held sound five voices: the
# recording holds C5 D5 E5 F5 G5 (keys A S D F G) at their pitches, and the visualizer reads
# "VOICES 05". Every key lit on screen must also be heard.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/paced_device.sh"
e2e_under_xvfb "$@"

e2e_start_with_sound

# A click on the Osc tab (open already) gives the window the keyboard focus, without a sound.
e2e_click 58 84

paced_device_record five_keys
for key in a s d f g; do
    xdotool keydown "$key"
    sleep 0.05   # the spacing of the presses, as a hand plays them
done
e2e_expect_voices 05
e2e_save_editor sound_five_keys >/dev/null
# The presses take their time on a busy machine: the notes are read in a second that starts well
# after the recording held sound with all five shown (a margin for the output's latency and for a
# recorder that writes late), however far into the recording that is.
paced_device_wait_sounded 0.01
read -r first _ heard <<<"$(paced_device_heard_span)"
from=$(awk -v d="$heard" 'BEGIN { printf "%.3f", d + 1.0 }')
to=$(awk -v d="$heard" 'BEGIN { printf "%.3f", d + 2.0 }')
paced_device_wait_sounded "$(awk -v d="$heard" -v f="$first" 'BEGIN { printf "%.3f", d + 2.1 - f }')"
for key in a s d f g; do
    xdotool keyup "$key"
done
paced_device_wait_silent 0.5
recording=$(paced_device_stop_recording)

e2e_listen "$recording" summary
e2e_listen "$recording" notes "$from" "$to" 72 74 76 77 79
e2e_listen "$recording" level "$from" "$to" --above -40

e2e_close
e2e_log "five keys sounded five voices"
