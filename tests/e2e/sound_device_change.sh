#!/usr/bin/env bash
# The buffer size and then the sample rate changed in the wrapper's audio settings while a key is
# held: the app keeps running, the note keeps sounding at its pitch (at the new rate too, where a
# processor still set for the old one would be 147 cents flat), and the settings are kept.
# The key is A of the computer keyboard (C5), held down while the mouse works the settings window.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/paced_device.sh"
e2e_under_xvfb "$@"

# Records the device until it holds two seconds of sound and checks that C5 sounds in tune and
# loud enough.
expect_note_sounding() {
    local recording
    paced_device_record "$1"
    paced_device_wait_sounded 2.0
    recording=$(paced_device_stop_recording)
    e2e_listen "$recording" summary
    e2e_listen "$recording" level 0.1 -0.1 --above -40
    e2e_listen "$recording" notes 0.1 -0.1 72
}

# The server's streams, one id a line: the app's stream is a new one once it has opened the device
# again.
streams() { pactl list short sink-inputs 2>/dev/null | cut -f1 | sort; }
stream_replaced() { [ -n "$(comm -13 <(echo "$1") <(streams))" ]; }

# Picks an entry of one of the settings window's lists: the box at (x, y) of the window opens its
# list, whose entries are 24 px apart; the entry is OFFSET entries below the box's own line. Waits
# until the app plays into the device through a stream opened anew.
pick() {
    local x=$1 y=$2 offset=$3 before
    before=$(streams)
    xdotool mousemove --sync $((settings_X + x)) $((settings_Y + y)) click 1
    e2e_wait_menu >/dev/null
    xdotool mousemove --sync $((settings_X + x)) $((settings_Y + y + 24 * offset)) click 1
    e2e_wait_window_gone menu "the list stayed open after the pick"
    e2e_wait_for "the app did not open the device again" stream_replaced "$before"
}

e2e_start_with_sound

xdotool keydown a
expect_note_sounding before

# Options (in the window's title bar), then its first entry, "Audio/MIDI Settings...".
xdotool mousemove --sync $((E2E_WIN_X + 40)) $((E2E_WIN_Y + E2E_BORDER + 13)) click 1
e2e_wait_menu >/dev/null
xdotool mousemove --sync $((E2E_WIN_X + 111)) $((E2E_WIN_Y + 25)) click 1
settings=$(e2e_wait_window "Audio/MIDI Settings")
eval "$(xdotool getwindowgeometry --shell "$settings" | sed 's/^/settings_/')"
e2e_screenshot_window "$settings" sound_settings_before >/dev/null
expect_note_sounding settings_open

# Buffer size: its list opens with 2048 samples over the box; 4096 is eight entries down (a
# larger buffer, so that a loaded machine does not drop notes).
pick 320 237 8
kill -0 "$E2E_PID" || e2e_fail "the app ended when the buffer size changed"
expect_note_sounding after_buffer

# Sample rate: its list opens below the box from 8000 Hz; 44100 Hz is the eighth entry.
pick 320 207 8
kill -0 "$E2E_PID" || e2e_fail "the app ended when the sample rate changed"
paced_device_wait_client 44100
expect_note_sounding after_rate
e2e_screenshot_window "$settings" sound_settings_after >/dev/null

# Escape closes the settings window; the key comes up; the app saves the device's setup when it
# closes.
xdotool key Escape
e2e_wait_window_gone "Audio/MIDI Settings" "the settings window did not close"
xdotool keyup a
e2e_close
setup=$(tr -s ' \n' ' ' <"$XDG_CONFIG_HOME/Orblith.settings" | grep -o '<DEVICESETUP[^>]*>')
case $setup in
    *'audioDeviceRate="44100'*'audioDeviceBufferSize="4096"'*) ;;
    *) e2e_fail "the saved setup is not 44100 Hz with 4096 samples: $setup" ;;
esac
e2e_log "the note kept sounding through a buffer size and a sample rate change"
