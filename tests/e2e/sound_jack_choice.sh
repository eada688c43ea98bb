#!/usr/bin/env bash
# JACK in one pick, and the JACK choice kept while JACK is away.
# 1. The app plays on the paced PulseAudio device; a JACK server starts after it. Picking JACK as
#    the device type in the audio settings opens its default outputs (the system playback ports):
#    the app is a JACK client at once and a held key sounds through JACK.
# 2. Closed with JACK chosen (48000 Hz, 2048 samples) and started while no JACK server runs: the app
#    falls back to the PulseAudio device for the run, at 48000 Hz (not the fallback's own 44100),
#    and the settings still hold the JACK choice with its rate and buffer size after it closes.
# 3. With the JACK server back, the next start is a JACK client again.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/paced_device.sh"
e2e_under_xvfb "$@"

stored_setup() { tr -s ' \n' ' ' <"$XDG_CONFIG_HOME/Orblith.settings" | grep -o '<DEVICESETUP[^>]*>'; }

# Records the app's JACK outputs for two seconds while the A key (C5) is held: the note sounds.
expect_note_through_jack() {
    local recording
    xdotool keydown a
    e2e_expect_voices 01
    recording=$(jack_device_record_for "$1" 2)
    xdotool keyup a
    e2e_listen "$recording" level 0.2 -0.1 --above -40
    e2e_listen "$recording" notes 0.2 -0.1 72
}

# The app looks for the JACK server it will find later under this name.
export JACK_DEVICE_NAME=orblith-jack-$$ JACK_NO_START_SERVER=1 JACK_NO_AUDIO_RESERVATION=1
export JACK_DEFAULT_SERVER=$JACK_DEVICE_NAME
e2e_start_with_sound 2048 48000
jack_device_start 48000 2048
trap 'e2e_cleanup; jack_device_stop' EXIT

# Options, its first entry "Audio/MIDI Settings...", then the device type list (entries 24 px
# apart, the first 27 px below the box): JACK is the second.
menu=$(e2e_open_options_menu)
e2e_pick_menu_entry "$menu" 1
settings=$(e2e_wait_window "Audio/MIDI Settings")
eval "$(xdotool getwindowgeometry --shell "$settings" | sed 's/^/settings_/')"
before=$(e2e_app_windows)
xdotool mousemove --sync $((settings_X + 320)) $((settings_Y + 20)) click 1
e2e_wait_new_window "$before" >/dev/null
xdotool mousemove --sync $((settings_X + 320)) $((settings_Y + 20 + 51)) click 1
jack_device_wait_client
e2e_screenshot_window "$settings" jack_one_pick >/dev/null
xdotool key Escape
e2e_wait_window_closed "$settings"
# The keys go to the editor again once it is clicked (the visualizer takes no clicks of its own).
e2e_click 600 700
expect_note_through_jack one_pick
e2e_close
case $(stored_setup) in *'deviceType="JACK"'*'audioOutputDeviceName="system"'*) ;; *) e2e_fail "JACK is not stored: $(stored_setup)" ;; esac

# The issue's setup: JACK at 48000 Hz with 2048 samples; no JACK server when the app starts.
perl -0pi -e 's|<DEVICESETUP\b.*?/>|<DEVICESETUP deviceType="JACK" audioOutputDeviceName="system" audioInputDeviceName="" audioDeviceRate="48000.0" audioDeviceBufferSize="2048"/>|s' \
    "$XDG_CONFIG_HOME/Orblith.settings"
jack_device_kill TERM
e2e_restart
paced_device_wait_client 48000
e2e_close
case $(stored_setup) in
    *'deviceType="JACK"'*'audioOutputDeviceName="system"'*'audioDeviceRate="48000'*'audioDeviceBufferSize="2048"'*) ;;
    *) e2e_fail "the JACK choice was not kept through a run without JACK: $(stored_setup)" ;;
esac

jack_device_restart
e2e_restart
jack_device_wait_client
expect_note_through_jack jack_back
e2e_close
e2e_log "JACK opened in one pick and its choice outlived a run without it"
