# A private audio device for scenarios that listen to the app, sourced after lib.sh:
#
#     source "$(dirname "$0")/lib.sh"
#     source "$(dirname "$0")/paced_device.sh"
#     e2e_under_xvfb "$@"
#     e2e_start_with_sound            # a paced device started, then the app on it (buffer 2048)
#     paced_device_record take        # records the device's output to $PACED_DEVICE_DIR/take.wav
#     ...                             # play
#     paced_device_stop_recording     # ends the recording; prints the WAV's path
#     e2e_close                       # the device stops by itself when the script ends
#
# Functions: paced_device_start [rate], paced_device_record name, paced_device_stop_recording,
# paced_device_stop, e2e_start_with_sound [buffer] [rate], paced_device_write_audio_setup buffer rate.
#
# The device is a PulseAudio server of its own with one null sink: it consumes audio at the sample
# rate, as a sound card would, so the app's audio thread runs at real-time speed (the ALSA "null"
# and "file" devices are not paced: the audio thread spins). The app reaches it through ALSA's
# "default" device, which the ALSA pulse plug-in routes to whichever server PULSE_SERVER names,
# and only while that server runs; an app started without the device sees the plain ALSA default.
# The server lives in a fresh folder (its socket, runtime folder, state and cookie), talks to no
# session bus, spawns nothing and is stopped by its PID: nothing of the machine is touched. `parec`
# records the sink's monitor as a 32-bit float WAV.
#
# Buffers of 512 samples lose notes on a loaded machine (the route through the server is not a
# low-latency one); 2048 lost none in repeated runs, so that is what the app is given.

PACED_DEVICE_DIR=
PACED_DEVICE_PID=
PACED_DEVICE_RATE=
PACED_RECORD_PID=
PACED_RECORD_FILE=
PACED_DEVICE_SINK=orblith_out

paced_device_log() { echo "[paced-device] $*" >&2; }

# Starts the server with a null sink at RATE (default 48000) and exports what its clients (the
# app, parec) need to reach it. Fails when the server does not answer within 10 s.
paced_device_start() {
    local rate=${1:-48000}
    for tool in pulseaudio parec pactl; do
        command -v "$tool" >/dev/null || { echo "[paced-device] FAIL: $tool is missing (make deps installs it)" >&2; exit 1; }
    done
    [ -e /usr/lib/x86_64-linux-gnu/alsa-lib/libasound_module_pcm_pulse.so ] \
        || ls /usr/lib/*/alsa-lib/libasound_module_pcm_pulse.so >/dev/null 2>&1 \
        || { echo "[paced-device] FAIL: the ALSA pulse plug-in is missing (make deps installs libasound2-plugins)" >&2; exit 1; }

    PACED_DEVICE_DIR=$(mktemp -d /tmp/orblith-device-XXXXXX)
    PACED_DEVICE_RATE=$rate
    mkdir -p "$PACED_DEVICE_DIR/runtime" "$PACED_DEVICE_DIR/state" "$PACED_DEVICE_DIR/home"
    chmod 700 "$PACED_DEVICE_DIR/runtime"
    printf 'autospawn = no\n' >"$PACED_DEVICE_DIR/client.conf"

    # What every client of this server needs; a session bus that cannot be reached keeps the
    # server and the clients from launching one.
    export PULSE_SERVER=unix:$PACED_DEVICE_DIR/native
    export PULSE_CLIENTCONFIG=$PACED_DEVICE_DIR/client.conf
    export PULSE_COOKIE=$PACED_DEVICE_DIR/cookie
    export PULSE_RUNTIME_PATH=$PACED_DEVICE_DIR/runtime
    export PULSE_STATE_PATH=$PACED_DEVICE_DIR/state
    export DBUS_SESSION_BUS_ADDRESS=unix:path=$PACED_DEVICE_DIR/no-bus

    env -u DISPLAY HOME="$PACED_DEVICE_DIR/home" XDG_RUNTIME_DIR="$PACED_DEVICE_DIR/runtime" \
        XDG_CONFIG_HOME="$PACED_DEVICE_DIR/home/.config" \
        pulseaudio -n --daemonize=no --system=no --use-pid-file=no --exit-idle-time=-1 \
            --realtime=no --high-priority=no --disable-shm=yes --log-target="file:$PACED_DEVICE_DIR/server.log" \
            -L "module-native-protocol-unix auth-anonymous=1 socket=$PACED_DEVICE_DIR/native" \
            -L "module-null-sink sink_name=$PACED_DEVICE_SINK rate=$rate channels=2 format=float32le" \
            >>"$PACED_DEVICE_DIR/server.log" 2>&1 &
    PACED_DEVICE_PID=$!

    local tries=0
    until pactl info >/dev/null 2>&1; do
        kill -0 "$PACED_DEVICE_PID" 2>/dev/null \
            || { echo "[paced-device] FAIL: the server exited: $(tail -n 20 "$PACED_DEVICE_DIR/server.log")" >&2; exit 1; }
        [ $((tries += 1)) -le 100 ] || { echo "[paced-device] FAIL: the server did not answer in 10 s" >&2; exit 1; }
        sleep 0.1
    done
    pactl set-default-sink "$PACED_DEVICE_SINK" >/dev/null
    paced_device_log "server $PACED_DEVICE_PID at $PACED_DEVICE_DIR, null sink at $rate Hz"
}

# Records what the device plays into $PACED_DEVICE_DIR/NAME.wav (stereo, 32-bit float, at the
# device's rate) until paced_device_stop_recording. Give the recorder a moment before playing.
paced_device_record() {
    [ -n "$PACED_DEVICE_PID" ] || { echo "[paced-device] FAIL: no device to record" >&2; exit 1; }
    [ -z "$PACED_RECORD_PID" ] || paced_device_stop_recording >/dev/null
    PACED_RECORD_FILE=$PACED_DEVICE_DIR/$1.wav
    parec -d "$PACED_DEVICE_SINK.monitor" --file-format=wav --format=float32le \
        --rate="$PACED_DEVICE_RATE" --channels=2 --latency-msec=20 "$PACED_RECORD_FILE" \
        2>>"$PACED_DEVICE_DIR/parec.log" &
    PACED_RECORD_PID=$!
    sleep 0.3
    kill -0 "$PACED_RECORD_PID" 2>/dev/null \
        || { echo "[paced-device] FAIL: parec did not start: $(cat "$PACED_DEVICE_DIR/parec.log")" >&2; exit 1; }
}

# Ends the recording (parec completes the WAV's header on SIGINT) and prints the file's path.
paced_device_stop_recording() {
    [ -n "$PACED_RECORD_PID" ] || return 0
    kill -INT "$PACED_RECORD_PID" 2>/dev/null || true
    wait "$PACED_RECORD_PID" 2>/dev/null || true
    PACED_RECORD_PID=
    echo "$PACED_RECORD_FILE"
}

# Stops the recorder and the server by their PIDs and removes the device's folder (recordings are
# kept when PACED_DEVICE_KEEP is set, under <build>/recordings when E2E_BUILD is known).
paced_device_stop() {
    if [ -n "$PACED_RECORD_PID" ]; then
        paced_device_stop_recording >/dev/null
    fi
    if [ -n "$PACED_DEVICE_PID" ]; then
        kill "$PACED_DEVICE_PID" 2>/dev/null || true
        wait "$PACED_DEVICE_PID" 2>/dev/null || true
        PACED_DEVICE_PID=
    fi
    if [ -n "$PACED_DEVICE_DIR" ]; then
        if [ -n "${PACED_DEVICE_KEEP:-}" ] && [ -n "${E2E_BUILD:-}" ]; then
            mkdir -p "$E2E_BUILD/recordings"
            cp "$PACED_DEVICE_DIR"/*.wav "$E2E_BUILD/recordings/" 2>/dev/null || true
        fi
        rm -rf "$PACED_DEVICE_DIR"
        PACED_DEVICE_DIR=
    fi
    unset PULSE_SERVER PULSE_CLIENTCONFIG PULSE_COOKIE PULSE_RUNTIME_PATH PULSE_STATE_PATH
    return 0
}

# Writes the wrapper's settings so that the app opens ALSA's default device with BUFFER samples at
# RATE Hz (the wrapper reads them from its settings file at start).
paced_device_write_audio_setup() {
    local buffer=$1 rate=$2
    cat >"$XDG_CONFIG_HOME/Orblith.settings" <<EOF
<?xml version="1.0" encoding="UTF-8"?>

<PROPERTIES>
  <VALUE name="audioSetup">
    <DEVICESETUP deviceType="ALSA" audioOutputDeviceName="Default ALSA Output (currently PulseAudio Sound Server)"
                 audioInputDeviceName="" audioDeviceRate="$rate" audioDeviceBufferSize="$buffer"/>
  </VALUE>
</PROPERTIES>
EOF
}

# e2e_start with a paced device: a fresh home whose settings open the device with BUFFER samples
# (default 2048) at RATE Hz (default 48000), the device started, the app started on it. The app
# ends before the device when the script exits.
e2e_start_with_sound() {
    local buffer=${1:-2048} rate=${2:-48000}
    [ -x "$E2E_APP" ] || e2e_fail "no app at $E2E_APP (build first)"
    paced_device_start "$rate"
    E2E_TMP=$(mktemp -d /tmp/orblith-e2e-XXXXXX)
    trap 'e2e_cleanup; paced_device_stop' EXIT
    export HOME=$E2E_TMP/home XDG_CONFIG_HOME=$E2E_TMP/home/.config
    unset XDG_MUSIC_DIR
    mkdir -p "$XDG_CONFIG_HOME"
    paced_device_write_audio_setup "$buffer" "$rate"
    e2e_launch
}
