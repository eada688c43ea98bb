#!/usr/bin/env bash
# The sound server goes away and comes back while a note is held: first killed outright (SIGKILL),
# then stopped (SIGTERM), each time started again on the same socket. The app notices the lost
# device, says so in its notice over the visualizer ("AUDIO DEVICE LOST", not the words for no
# device chosen), opens the same device again by itself once the server is back, and the held note
# sounds again at its pitch; the settings keep the device as it was chosen. The second round runs
# with the editor at 2x. With the argument "jack" the server is a JACK server on the dummy backend.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/paced_device.sh"
device=${1:-pulse}
e2e_under_xvfb "$@"

fixtures=$(dirname "$0")/fixtures

# Waits until the notice's words (the plate's inner part, reduced to its bright marks)
# are those of tests/e2e/fixtures/notice_lost_<scale>.png: the glows of the visualizer beneath
# the plate move a few pixels across the threshold, other words thousands.
expect_notice_lost() {
    e2e_expect_marks "$fixtures/notice_lost_$1.png" 300 654 600 52 30 40 100 "the notice does not say the device is lost"
}

# Waits until the notice is gone (its magenta frame no longer lies over the visualizer).
expect_notice_gone() {
    local deadline=$((SECONDS + E2E_PATIENCE))
    while :; do
        e2e_grab_in_place
        if awk -v c="$(e2e_pixel 291 680)" 'BEGIN { split(c, v, " "); exit !(v[1] > 150 && v[3] > 120 && v[2] < 90) }'; then
            [ "$SECONDS" -lt "$deadline" ] || e2e_fail "the notice stays after the device is back (waited $E2E_PATIENCE s)"
            sleep 0.2
        else
            return 0
        fi
    done
}

# Waits until the app plays into the server again, then records two seconds: the held C5 sounds.
expect_note_back() {
    local name=$1 start=$SECONDS recording
    if [ "$device" = jack ]; then
        jack_device_wait_client
        recording=$(jack_device_record_for "$name" 2)
    else
        local deadline=$((SECONDS + E2E_PATIENCE))
        until paced_device_client_rates | grep -qx 48000; do
            [ "$SECONDS" -lt "$deadline" ] || e2e_fail "the app plays nothing into the restarted server after $E2E_PATIENCE s"
            sleep 0.2
        done
        recording=$(paced_device_record_for "$name" 2)
    fi
    e2e_log "$name: playing again $((SECONDS - start)) s after the server was back"
    e2e_listen "$recording" summary
    e2e_listen "$recording" level 0.2 -0.1 --above -40
    e2e_listen "$recording" notes 0.2 -0.1 72
}

kill_server() { if [ "$device" = jack ]; then jack_device_kill "$1"; else paced_device_kill "$1"; fi; }
restart_server() { if [ "$device" = jack ]; then jack_device_restart; else paced_device_restart; fi; }

if [ "$device" = jack ]; then
    e2e_start_with_jack
else
    e2e_start_with_sound
fi

# The A key of the computer keyboard (C5), held down through everything below.
xdotool keydown a
e2e_expect_voices 01
expect_note_back before

round=0
for signal in KILL TERM; do
    round=$((round + 1))
    scale=1x
    if [ "$signal" = TERM ]; then
        e2e_resize_editor 2400 1680
        scale=2x
    fi
    kill_server "$signal"
    expect_notice_lost "$scale"
    e2e_save_editor "server_${device}_lost_$scale" >/dev/null
    kill -0 "$E2E_PID" || e2e_fail "the app ended with the server"
    restart_server
    expect_note_back "after_sig$(echo "$signal" | tr 'A-Z' 'a-z')"
    expect_notice_gone
    e2e_save_editor "server_${device}_back_$scale" >/dev/null
done

xdotool keyup a
e2e_close

# The reopening is the app's own doing: the device chosen is stored as it was.
setup=$(tr -s ' \n' ' ' <"$XDG_CONFIG_HOME/Orblith.settings" | grep -o '<DEVICESETUP[^>]*>')
if [ "$device" = jack ]; then
    case $setup in *'deviceType="JACK"'*'audioOutputDeviceName="system"'*) ;; *) e2e_fail "the stored setup changed: $setup" ;; esac
else
    case $setup in *'deviceType="ALSA"'*'audioDeviceRate="48000'*'audioDeviceBufferSize="2048"'*) ;; *) e2e_fail "the stored setup changed: $setup" ;; esac
fi
e2e_log "the app came back by itself after the $device server was killed and stopped"
