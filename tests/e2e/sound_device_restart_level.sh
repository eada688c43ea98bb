#!/usr/bin/env bash
# A held pad keeps its level when the audio device starts again: with a factory pad held on the
# computer keyboard (A, C5), the buffer size and then the sample rate are changed in the wrapper's
# audio settings. Each change stops the output for a moment; across that gap the level changes, a
# tenth of a second and a second on either side, no more than the pad moves by itself in the three
# seconds before it (a pad that started again from the beginning of its attack came back many dB
# quieter, stepping at the gap).
# Every wait is for an event: audio recorded, a menu shown or gone, the app's stream reopened.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/paced_device.sh"
e2e_under_xvfb "$@"

# The first factory pad (in file order) with its reverb on: a slow attack and a long tail.
pad=$(grep -rl --include='*.svpreset' '"category": "Pad"' "$E2E_ROOT/resources/presets" | sort \
    | while IFS= read -r file; do grep -q '"rev_on": 1' "$file" && { echo "$file"; break; }; done)
[ -n "$pad" ] || e2e_fail "no factory pad with its reverb on"
e2e_log "pad: ${pad#"$E2E_ROOT/resources/presets/"}"
e2e_start_with_sound 2048 48000 "$pad"

# Seconds of audio in the recording so far (parec writes 8 bytes a frame after a 44-byte header).
recorded_seconds() {
    local size
    size=$(stat -c %s "$PACED_RECORD_FILE" 2>/dev/null || echo 0)
    awk -v size="$size" -v rate="$PACED_DEVICE_RATE" 'BEGIN { s = (size - 44) / (8 * rate); printf "%.3f\n", s < 0 ? 0 : s }'
}

# Waits until the recording holds SECONDS of audio (the device plays in real time, so this is as
# long as the sound takes, however busy the machine).
wait_recorded() {
    local tries=0
    until awk -v now="$(recorded_seconds)" -v want="$1" 'BEGIN { exit !(now >= want) }'; do
        [ $((tries += 1)) -le 600 ] || e2e_fail "the recording holds $(recorded_seconds) s, not $1 s, after 60 s"
        sleep 0.1
    done
}

# The app's stream into the device (its index changes when the app opens the device again).
app_stream() { pactl list short sink-inputs 2>/dev/null | awk 'NR == 1 { print $1 }'; }

wait_stream_other_than() {
    local tries=0 now
    while now=$(app_stream); [ -z "$now" ] || [ "$now" = "$1" ]; do
        [ $((tries += 1)) -le 100 ] || e2e_fail "the app did not open the device again within 10 s"
        sleep 0.1
    done
}

wait_menu_gone() {
    local tries=0
    while e2e_window_shown menu; do
        [ $((tries += 1)) -le 100 ] || e2e_fail "a menu stayed open for 10 s"
        sleep 0.1
    done
}

# Picks an entry of one of the settings window's lists: the box at (x, y) of the window opens its
# list, whose entries are 24 px apart; the entry is OFFSET entries below the box's own line.
pick() {
    local x=$1 y=$2 offset=$3
    xdotool mousemove --sync $((settings_X + x)) $((settings_Y + y)) click 1
    e2e_wait_window menu >/dev/null
    xdotool mousemove --sync $((settings_X + x)) $((settings_Y + y + 24 * offset)) click 1
    wait_menu_gone
}

# Records NAME around one change of the device made by the rest of the arguments (a pick), with
# SETTLE seconds of held sound before it and 1.5 s after the app's stream opened again, and
# checks the level on both sides of the gap the change left (the longest one after the pick: a
# busy machine may leave short dropouts elsewhere) beside the pad's own movement before it.
listen_across() {
    local name=$1 settle=$2 stream picked reopened recording total
    shift 2
    paced_device_record "$name"
    wait_recorded "$settle"
    stream=$(app_stream)
    picked=$(recorded_seconds)
    "$@"
    wait_stream_other_than "$stream"
    kill -0 "$E2E_PID" || e2e_fail "the app ended when the device started again"
    reopened=$(recorded_seconds)
    wait_recorded "$(awk -v m="$reopened" 'BEGIN { print m + 1.5 }')"
    recording=$(paced_device_stop_recording)
    total=$(PACED_RECORD_FILE=$recording recorded_seconds)
    e2e_listen "$recording" summary
    e2e_listen "$recording" junction "$(awk -v p="$picked" -v t="$total" 'BEGIN { print p - t }')" -1.0
}

xdotool keydown a

# Options (in the window's title bar), then its first entry, "Audio/MIDI Settings...".
xdotool mousemove --sync $((E2E_WIN_X + 40)) $((E2E_WIN_Y + E2E_BORDER + 13)) click 1
e2e_wait_window menu >/dev/null
xdotool mousemove --sync $((E2E_WIN_X + 111)) $((E2E_WIN_Y + 25)) click 1
settings=$(e2e_wait_window "Audio/MIDI Settings")
eval "$(xdotool getwindowgeometry --shell "$settings" | sed 's/^/settings_/')"

# The pad settles (its attack, decay and filter envelope take about five seconds) before the
# buffer size goes from 2048 to 4096 samples (eight entries down its list).
listen_across buffer_change 7 pick 320 237 8
# Then the sample rate, from 48000 to 44100 Hz (the eighth entry of its list, which opens below
# the box from 8000 Hz).
listen_across rate_change 3.5 pick 320 207 8
paced_device_client_rates | grep -qx 44100 || e2e_fail "the app's stream is not at 44100 Hz"

xdotool key Escape
wait_tries=0
while e2e_window_shown "Audio/MIDI Settings"; do
    [ $((wait_tries += 1)) -le 100 ] || e2e_fail "the settings window did not close"
    sleep 0.1
done
xdotool keyup a
e2e_close
e2e_log "the held pad kept its level through a buffer size and a sample rate change"
