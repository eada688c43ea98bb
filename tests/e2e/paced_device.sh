# A private audio device for scenarios that listen to the app, sourced after lib.sh:
#
#     source "$(dirname "$0")/lib.sh"
#     source "$(dirname "$0")/paced_device.sh"
#     e2e_under_xvfb "$@"
#     e2e_start_with_sound            # a paced device started, then the app on it (buffer 2048)
#     paced_device_record take        # records the device's output to $PACED_DEVICE_DIR/take.wav
#     ...                             # play
#     paced_device_wait_sounded 2     # until the recording holds 2 s of sound
#     ...                             # release
#     paced_device_wait_silent 1      # until the sound has been heard to end, 1 s of silence after it
#     paced_device_stop_recording     # ends the recording; prints the WAV's path
#     e2e_close                       # the device stops by itself when the script ends
#
# Functions: paced_device_start [rate], paced_device_record name, paced_device_snapshot,
# paced_device_wait_sounded seconds, paced_device_wait_silent seconds, paced_device_stop_recording,
# paced_device_record_for name seconds, paced_device_stop, paced_device_kill KILL|TERM and
# paced_device_restart (the server gone and back on the same socket),
# e2e_start_with_sound [buffer] [rate] [document], paced_device_write_audio_setup buffer rate [document],
# paced_device_client_rates, paced_device_wait_client rate, paced_device_after_first_sound file from to;
# the same through JACK's dummy backend
# (jack_device_*, e2e_start_with_jack, below); e2e_expect_voices NN reads the visualizer's voice
# count. build/bin/orblith-listen tells what a recording holds (level, finiteness, pitches).
#
# A recording lasts as long as the scenario needs, not a fixed time: it waits for what it must hear
# (so many seconds of sound, the silence after a release) in the recording as it grows, on the
# device's own clock, up to E2E_PATIENCE seconds (lib.sh).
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
E2E_PATIENCE=${E2E_PATIENCE:-60}

paced_device_log() { echo "[paced-device] $*" >&2; }

# Starts the server with a null sink at RATE (default 48000) and exports what its clients (the
# app, parec) need to reach it. Fails when the server does not answer within E2E_PATIENCE seconds.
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

    paced_device_launch
    paced_device_log "server $PACED_DEVICE_PID at $PACED_DEVICE_DIR, null sink at $rate Hz"
}

# Starts the server of paced_device_start (its folder, socket and sink) and waits until it answers.
paced_device_launch() {
    env -u DISPLAY HOME="$PACED_DEVICE_DIR/home" XDG_RUNTIME_DIR="$PACED_DEVICE_DIR/runtime" \
        XDG_CONFIG_HOME="$PACED_DEVICE_DIR/home/.config" \
        pulseaudio -n --daemonize=no --system=no --use-pid-file=no --exit-idle-time=-1 \
            --realtime=no --high-priority=no --disable-shm=yes --log-target="file:$PACED_DEVICE_DIR/server.log" \
            -L "module-native-protocol-unix auth-anonymous=1 socket=$PACED_DEVICE_DIR/native" \
            -L "module-null-sink sink_name=$PACED_DEVICE_SINK rate=$PACED_DEVICE_RATE channels=2 format=float32le" \
            >>"$PACED_DEVICE_DIR/server.log" 2>&1 &
    PACED_DEVICE_PID=$!

    paced_device_wait_answer "$PACED_DEVICE_PID" "$PACED_DEVICE_DIR/server.log" pactl info
    pactl set-default-sink "$PACED_DEVICE_SINK" >/dev/null
}

# Waits until the server (process PID, logging to LOG) answers COMMAND...; fails when it
# exits first or does not answer within E2E_PATIENCE seconds.
paced_device_wait_answer() {
    local pid=$1 log=$2 deadline=$((SECONDS + E2E_PATIENCE))
    shift 2
    until "$@" >/dev/null 2>&1; do
        kill -0 "$pid" 2>/dev/null \
            || { echo "[paced-device] FAIL: the server exited: $(tail -n 20 "$log")" >&2; exit 1; }
        [ "$SECONDS" -lt "$deadline" ] || { echo "[paced-device] FAIL: the server did not answer in $E2E_PATIENCE s" >&2; exit 1; }
        sleep 0.1
    done
}

# Ends the server whose PID the variable named PIDVAR holds with SIGNAL and waits until it is gone;
# the variable is emptied, for the restart.
paced_device_end_server() {
    local variable=$1 signal=$2 pid=${!1}
    kill -s "$signal" "$pid"
    paced_device_wait_exit "$pid" || { echo "[paced-device] FAIL: the server outlived SIG$signal" >&2; exit 1; }
    printf -v "$variable" '%s' ''
}

# Ends the server with SIGNAL (KILL: as a crash; TERM: as a stop) and waits until it is gone. Its
# folder and socket stay, for paced_device_restart.
paced_device_kill() { paced_device_end_server PACED_DEVICE_PID "$1"; }

# Starts the server again on the same socket with the same sink, as a restarted sound server is.
paced_device_restart() {
    [ -z "$PACED_DEVICE_PID" ] || { echo "[paced-device] FAIL: the server still runs" >&2; exit 1; }
    paced_device_launch
    paced_device_log "server started again ($PACED_DEVICE_PID) on the same socket"
}

# Records what the device plays into $PACED_DEVICE_DIR/NAME.wav (stereo, 32-bit float, at the
# device's rate) until paced_device_stop_recording; returns once the recorder's stream runs on the
# server, so whatever is played after it is in the recording.
paced_device_record() {
    [ -n "$PACED_DEVICE_PID" ] || { echo "[paced-device] FAIL: no device to record" >&2; exit 1; }
    [ -z "$PACED_RECORD_PID" ] || paced_device_stop_recording >/dev/null
    PACED_RECORD_FILE=$PACED_DEVICE_DIR/$1.wav
    parec -d "$PACED_DEVICE_SINK.monitor" --file-format=wav --format=float32le \
        --rate="$PACED_DEVICE_RATE" --channels=2 --latency-msec=20 "$PACED_RECORD_FILE" \
        2>>"$PACED_DEVICE_DIR/parec.log" &
    PACED_RECORD_PID=$!
    paced_device_wait_recorder "parec did not start recording" paced_device_parec_records
}

# Records what the device plays until the recording holds SECONDS of sound (the recorder's file
# has grown that far), then ends it and prints the WAV's path.
paced_device_record_for() {
    paced_device_record "$1"
    paced_device_wait_recorded "$2"
    paced_device_stop_recording
}

# Waits until the running recording's file holds SECONDS of stereo 32-bit frames.
paced_device_wait_recorded() {
    local bytes deadline=$((SECONDS + E2E_PATIENCE))
    bytes=$(awk -v s="$1" -v r="$PACED_DEVICE_RATE" 'BEGIN { printf "%d", 64 + s * r * 8 }')
    until [ "$(stat -c %s "$PACED_RECORD_FILE" 2>/dev/null || echo 0)" -ge "$bytes" ]; do
        [ "$SECONDS" -lt "$deadline" ] || { echo "[paced-device] FAIL: the recording did not reach $1 s in $E2E_PATIENCE s" >&2; exit 1; }
        sleep 0.1
    done
}

paced_device_parec_records() { [ -n "$(pactl list short source-outputs 2>/dev/null)" ]; }

# Waits until CHECK says the recorder runs (or the recorder has ended: a failure).
paced_device_wait_recorder() {
    local message=$1 check=$2 deadline=$((SECONDS + E2E_PATIENCE))
    until "$check"; do
        kill -0 "$PACED_RECORD_PID" 2>/dev/null \
            || { echo "[paced-device] FAIL: $message: $(tail -n 20 "$PACED_DEVICE_DIR"/{parec,jack_rec}.log 2>/dev/null)" >&2; exit 1; }
        [ "$SECONDS" -lt "$deadline" ] || { echo "[paced-device] FAIL: $message (waited $E2E_PATIENCE s)" >&2; exit 1; }
        sleep 0.1
    done
}

# Waits until process PID has ended (false when it has not after E2E_PATIENCE seconds). Works in a
# command substitution too, where `wait` cannot wait for the parent's children: a child that ended
# is a zombie until its parent reaps it.
paced_device_wait_exit() {
    local deadline=$((SECONDS + E2E_PATIENCE)) state
    while state=$(sed -n 's/^[0-9]* (.*) \([A-Z]\) .*/\1/p' "/proc/$1/stat" 2>/dev/null) && [ -n "$state" ] && [ "$state" != Z ]; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
    wait "$1" 2>/dev/null || true
}

# Ends the recording and prints the file's path; it may be called as
# path=$(paced_device_stop_recording). parec completes the WAV's header on SIGINT; jack_rec leaves
# it as it began, so the sizes are written here from what the file holds (the same for both).
paced_device_stop_recording() {
    [ -n "$PACED_RECORD_PID" ] || return 0
    kill -INT "$PACED_RECORD_PID" 2>/dev/null || true
    paced_device_wait_exit "$PACED_RECORD_PID" || kill -9 "$PACED_RECORD_PID" 2>/dev/null || true
    PACED_RECORD_PID=
    paced_device_complete_wav "$PACED_RECORD_FILE"
    echo "$PACED_RECORD_FILE"
}

# A copy of the recording so far, whole: the recorders write a WAV header with no sizes in it until
# they end, so the copy gets the sizes its length implies. Prints the copy's path.
paced_device_snapshot() {
    local copy=$PACED_DEVICE_DIR/snapshot.wav
    cp "$PACED_RECORD_FILE" "$copy"
    paced_device_complete_wav "$copy" || true
    echo "$copy"
}

# Writes into a WAV file's header the sizes of its RIFF and data chunks as the file's length has
# them, in whole frames (a recorder may be half way through writing one); the data chunk is last.
paced_device_complete_wav() {
    local file=$1 size offset=12 id length align
    size=$(stat -c %s "$file")
    align=$(od -An -tu2 -j 32 -N 2 "$file" | tr -d ' ')   # the format chunk comes first
    [ -n "$align" ] && [ "$align" -gt 0 ] || return 1
    while [ $((offset + 8)) -le "$size" ]; do
        id=$(dd if="$file" bs=1 skip="$offset" count=4 2>/dev/null)
        length=$(od -An -tu4 -j $((offset + 4)) -N 4 "$file" | tr -d ' ')
        if [ "$id" = data ]; then
            length=$(((size - offset - 8) / align * align))
            paced_device_write_u32 "$file" $((offset + 4)) "$length"
            paced_device_write_u32 "$file" 4 $((offset + length))
            return 0
        fi
        offset=$((offset + 8 + length + length % 2))
    done
    return 1
}

# Writes a 32-bit little-endian number into FILE at byte OFFSET.
paced_device_write_u32() {
    local n=$3
    printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $((n & 255)) $(((n >> 8) & 255)) $(((n >> 16) & 255)) $(((n >> 24) & 255)))" \
        | dd of="$1" bs=1 seek="$2" conv=notrunc 2>/dev/null
}

# The recording so far as orblith-listen sums it up: "FIRST LAST DURATION" in seconds (FIRST and
# LAST -1 before any sound).
paced_device_heard_span() {
    "$E2E_BUILD/bin/orblith-listen" "$(paced_device_snapshot)" summary 2>/dev/null \
        | sed -n 's/^duration \([0-9.]*\) s, .*first sound \(-\{0,1\}[0-9.]*\) s, last sound \(-\{0,1\}[0-9.]*\) s,.*/\2 \3 \1/p'
}

# FROM and TO seconds after the first sound of a finished recording, as "FROM TO" for
# orblith-listen: what was played is read where it was heard, however late it came.
paced_device_after_first_sound() {
    local first
    first=$("$E2E_BUILD/bin/orblith-listen" "$1" summary 2>/dev/null | sed -n 's/.*first sound \(-\{0,1\}[0-9.]*\) s,.*/\1/p')
    awk -v f="$first" 'BEGIN { exit !(f >= 0) }' || e2e_fail "the recording $1 holds no sound"
    awk -v f="$first" -v a="$2" -v b="$3" 'BEGIN { printf "%.3f %.3f\n", f + a, f + b }'
}

# True once the recording holds SECONDS after its first sound.
paced_device_sounded() {
    local span
    span=$(paced_device_heard_span)
    [ -n "$span" ] && awk -v s="$span" -v want="$1" 'BEGIN { split(s, v, " "); exit !(v[1] >= 0 && v[3] - v[1] >= want) }'
}

# True once the recording holds sound and, after it, SECONDS of silence (below -70 dBFS) at its end.
paced_device_silent() {
    local span
    span=$(paced_device_heard_span)
    [ -n "$span" ] && awk -v s="$span" -v want="$1" 'BEGIN { split(s, v, " "); exit !(v[1] >= 0 && v[3] - v[2] >= want) }' \
        && "$E2E_BUILD/bin/orblith-listen" "$PACED_DEVICE_DIR/snapshot.wav" level "-$1" -0.01 --below -70 >/dev/null 2>&1
}

# Waits until the recording holds SECONDS after its first sound: what was played has been heard
# that long. Fails with the recording's summary when it never does.
paced_device_wait_sounded() {
    local deadline=$((SECONDS + E2E_PATIENCE))
    until paced_device_sounded "$1"; do
        [ "$SECONDS" -lt "$deadline" ] \
            || e2e_fail "the recording never held $1 s of sound (waited $E2E_PATIENCE s): $(paced_device_heard_span)"
        sleep 0.2
    done
}

# Waits until the recording holds sound and then SECONDS of silence: a release has been heard to
# its end. Fails with the recording's summary when the sound never ends.
paced_device_wait_silent() {
    local deadline=$((SECONDS + E2E_PATIENCE))
    until paced_device_silent "$1"; do
        [ "$SECONDS" -lt "$deadline" ] \
            || e2e_fail "the sound did not end in $1 s of silence (waited $E2E_PATIENCE s): $(paced_device_heard_span)"
        sleep 0.2
    done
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
# RATE Hz (the wrapper reads them from its settings file at start), and starts with the sound of
# DOCUMENT (a preset or state file) when one is given.
paced_device_write_audio_setup() {
    local buffer=$1 rate=$2 document=${3:-} state=
    [ -z "$document" ] || state="<VALUE name=\"filterState\" val=\"$("$E2E_STATE_TOOL" --encode "$document")\"/>"
    cat >"$XDG_CONFIG_HOME/Orblith.settings" <<EOF
<?xml version="1.0" encoding="UTF-8"?>

<PROPERTIES>
  <VALUE name="audioSetup">
    <DEVICESETUP deviceType="ALSA" audioOutputDeviceName="Playback/recording through the PulseAudio sound server"
                 audioInputDeviceName="" audioDeviceRate="$rate" audioDeviceBufferSize="$buffer"/>
  </VALUE>
  $state
</PROPERTIES>
EOF
}

# e2e_start with a paced device: a fresh home whose settings open the device with BUFFER samples
# (default 2048) at RATE Hz (default 48000) and start with the sound of DOCUMENT when given, the
# device started, the app started on it. The app ends before the device when the script exits.
e2e_start_with_sound() {
    local buffer=${1:-2048} rate=${2:-48000} document=${3:-}
    [ -x "$E2E_APP" ] || e2e_fail "no app at $E2E_APP (build first)"
    paced_device_start "$rate"
    E2E_TMP=$(mktemp -d /tmp/orblith-e2e-XXXXXX)
    trap 'e2e_cleanup; paced_device_stop' EXIT
    export HOME=$E2E_TMP/home XDG_CONFIG_HOME=$E2E_TMP/home/.config
    unset XDG_MUSIC_DIR
    mkdir -p "$XDG_CONFIG_HOME"
    paced_device_write_audio_setup "$buffer" "$rate" "$document"
    e2e_launch
    paced_device_wait_client "$rate"
}

# The sample rates of the streams the server plays, one a line (the app's is one of them).
paced_device_client_rates() {
    pactl list short sink-inputs 2>/dev/null | grep -o '[0-9]\+Hz' | sed 's/Hz$//'
}

# Waits until a client plays into the device at RATE Hz: the app opened the device with the
# settings it was given (a device it could not open would leave it silent).
paced_device_wait_client() {
    local rate=$1 deadline=$((SECONDS + E2E_PATIENCE))
    until paced_device_client_rates | grep -qx "$rate"; do
        [ "$SECONDS" -lt "$deadline" ] \
            || e2e_fail "the app plays nothing into the device at $rate Hz after $E2E_PATIENCE s (streams at: $(paced_device_client_rates | tr '\n' ' '))"
        sleep 0.1
    done
}

# JACK's dummy backend is a paced device as well, for the app's JACK device type:
#
#     jack_device_start [rate] [period]    a private JACK server (its own name) on the dummy backend
#     e2e_start_with_jack [buffer] [rate]  e2e_start with the app on it (its outputs reach the
#                                          server's playback ports)
#     jack_device_record name              records the app's two outputs until paced_device_stop_recording
#                                          (paced_device_wait_sounded and _silent listen to it as well)
#     jack_device_record_for name seconds  records SECONDS of them; prints the WAV's path
#     jack_device_kill KILL|TERM           the server gone; jack_device_restart: back under its name
#     jack_device_wait_client              the app a client again, playing into the system ports
#     jack_device_stop                     the recorder and the server stopped by their PIDs
#
# JACK keeps its registry and metadata in /dev/shm; e2e_under_xvfb gives each scenario a /dev/shm
# of its own where the system allows that.
JACK_DEVICE_PID=
JACK_DEVICE_PERIOD=1024

jack_device_start() {
    local rate=${1:-48000} period=${2:-1024}
    JACK_DEVICE_PERIOD=$period
    for tool in jackd jack_wait jack_rec jack_lsp; do
        command -v "$tool" >/dev/null || { echo "[paced-device] FAIL: $tool is missing (make deps installs jackd2)" >&2; exit 1; }
    done
    PACED_DEVICE_DIR=${PACED_DEVICE_DIR:-$(mktemp -d /tmp/orblith-device-XXXXXX)}
    PACED_DEVICE_RATE=$rate
    # A scenario that starts the app before the server names the server first (JACK_DEVICE_NAME).
    export JACK_DEFAULT_SERVER=${JACK_DEVICE_NAME:-orblith-${PACED_DEVICE_DIR##*-}}
    export JACK_NO_START_SERVER=1 JACK_NO_AUDIO_RESERVATION=1
    export DBUS_SESSION_BUS_ADDRESS=unix:path=$PACED_DEVICE_DIR/no-bus
    jack_device_launch
    paced_device_log "JACK server $JACK_DEFAULT_SERVER ($JACK_DEVICE_PID), dummy backend at $rate Hz, period $period"
}

# Starts the server of jack_device_start (its name, rate and period) and waits until it answers.
jack_device_launch() {
    jackd --no-realtime --name "$JACK_DEFAULT_SERVER" -d dummy -r "$PACED_DEVICE_RATE" -p "$JACK_DEVICE_PERIOD" \
        >>"$PACED_DEVICE_DIR/jackd.log" 2>&1 &
    JACK_DEVICE_PID=$!
    paced_device_wait_answer "$JACK_DEVICE_PID" "$PACED_DEVICE_DIR/jackd.log" jack_lsp
}

# Ends the JACK server with SIGNAL and waits until it is gone; jack_device_restart starts it again
# under the same name.
jack_device_kill() { paced_device_end_server JACK_DEVICE_PID "$1"; }

jack_device_restart() {
    [ -z "$JACK_DEVICE_PID" ] || { echo "[paced-device] FAIL: jackd still runs" >&2; exit 1; }
    jack_device_launch
    paced_device_log "JACK server $JACK_DEFAULT_SERVER started again ($JACK_DEVICE_PID)"
}

# Waits (up to E2E_PATIENCE seconds) until the app is a client of the JACK server with its outputs
# connected to the system playback ports.
jack_device_wait_client() {
    local deadline=$((SECONDS + E2E_PATIENCE))
    until jack_lsp -c 2>/dev/null | grep -A 1 -x 'Orblith:out_1' | grep -q 'system:playback_1'; do
        [ "$SECONDS" -lt "$deadline" ] || e2e_fail "the app is no JACK client playing into the system ports after $E2E_PATIENCE s: $(jack_lsp -c 2>&1 | tr '\n' ' ')"
        sleep 0.1
    done
}

# Records the app's two outputs (32-bit) into $PACED_DEVICE_DIR/NAME.wav until
# paced_device_stop_recording; returns once the recorder is connected to both. jack_rec wants a
# length: it gets one no scenario reaches, and is stopped before.
jack_device_record() {
    [ -z "$PACED_RECORD_PID" ] || paced_device_stop_recording >/dev/null
    PACED_RECORD_FILE=$PACED_DEVICE_DIR/$1.wav
    jack_rec -f "$PACED_RECORD_FILE" -d 3600 -b 32 Orblith:out_1 Orblith:out_2 >>"$PACED_DEVICE_DIR/jack_rec.log" 2>&1 &
    PACED_RECORD_PID=$!
    paced_device_wait_recorder "jack_rec did not connect to the app's outputs" jack_device_recorder_connected
}

# Records SECONDS of the app's outputs, then ends the recording and prints the WAV's path.
jack_device_record_for() {
    jack_device_record "$1"
    paced_device_wait_recorded "$2"
    paced_device_stop_recording
}

jack_device_recorder_connected() {
    [ "$(jack_lsp -c Orblith:out 2>/dev/null | grep -c '^ *jackrec:')" -ge 2 ]
}

jack_device_stop() {
    if [ -n "$PACED_RECORD_PID" ]; then
        kill "$PACED_RECORD_PID" 2>/dev/null || true
        wait "$PACED_RECORD_PID" 2>/dev/null || true
        PACED_RECORD_PID=
    fi
    if [ -n "$JACK_DEVICE_PID" ]; then
        kill "$JACK_DEVICE_PID" 2>/dev/null || true
        wait "$JACK_DEVICE_PID" 2>/dev/null || true
        JACK_DEVICE_PID=
    fi
    paced_device_stop
}

# The app on JACK: the wrapper's settings name the JACK type and the server's "system" ports.
e2e_start_with_jack() {
    local buffer=${1:-1024} rate=${2:-48000}
    [ -x "$E2E_APP" ] || e2e_fail "no app at $E2E_APP (build first)"
    jack_device_start "$rate" "$buffer"
    E2E_TMP=$(mktemp -d /tmp/orblith-e2e-XXXXXX)
    trap 'e2e_cleanup; jack_device_stop' EXIT
    export HOME=$E2E_TMP/home XDG_CONFIG_HOME=$E2E_TMP/home/.config
    unset XDG_MUSIC_DIR
    mkdir -p "$XDG_CONFIG_HOME"
    cat >"$XDG_CONFIG_HOME/Orblith.settings" <<SETTINGS
<?xml version="1.0" encoding="UTF-8"?>

<PROPERTIES>
  <VALUE name="audioSetup">
    <DEVICESETUP deviceType="JACK" audioOutputDeviceName="system" audioInputDeviceName=""
                 audioDeviceRate="$rate" audioDeviceBufferSize="$buffer"/>
  </VALUE>
</PROPERTIES>
SETTINGS
    e2e_launch
    jack_device_wait_client
}

# Waits (captures with the pointer left in place, so a held key stays held) until the visualizer's
# voice count reads "VOICES NN", as the picture tests/e2e/fixtures/voices_NN.png shows it (reduced
# to its bright marks). The glows drifting behind the readout's plate move a few of its pixels
# across the threshold; a different digit moves more than a dozen.
e2e_expect_voices() {
    e2e_expect_marks "$(dirname "${BASH_SOURCE[0]}")/fixtures/voices_$1.png" 28 640 48 10 30 6 10 \
        "the visualizer does not read VOICES $1"
}
