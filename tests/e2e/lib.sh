# Functions that drive the real app on a private virtual X server. A scenario is one script in
# this folder (CTest runs each as e2e_<name>, label e2e; lib.sh and measure_*.sh are not run):
#
#     #!/usr/bin/env bash
#     set -euo pipefail
#     source "$(dirname "$0")/lib.sh"
#     e2e_under_xvfb "$@"          # re-runs the script on its own X server (first line after sourcing)
#     e2e_start                    # fresh HOME, the app started, its editor painted and located
#     e2e_click 898 33             # editor coordinates (the 1200 x 840 layout space)
#     e2e_screenshot my_name       # <build>/screenshots/e2e_my_name.png, the editor only
#     e2e_close                    # the window's close button; the app saves its state on the way out
#     e2e_kill / e2e_restart       # end the app at once as a crash would; start it again in the same home
#     e2e_param master             # a parameter of the saved state (empty when at its default)
#
# Also: e2e_move, e2e_double_click, e2e_drag x1 y1 x2 y2 [steps] (or e2e_press, e2e_glide, e2e_release), e2e_show_page 0..4, e2e_resize_editor w h,
# e2e_grab / e2e_grab_in_place / e2e_crop / e2e_save_editor / e2e_pixel (one capture, several
# crops and probes), e2e_capture_region and e2e_expect_region (wait until a control looks the same
# as before or changed; e2e_capture_lit_region and e2e_expect_lit_region for controls over the
# animated header), e2e_wait_still (until a region stops changing), e2e_wait_colour and
# e2e_expect_colour (a probe, waited for or on the last capture), e2e_wait_param (until the saved
# state holds a change), e2e_state_params, e2e_idle_cpu seconds; dialogs in windows of their own:
# e2e_wait_window title, e2e_window_shown title, e2e_screenshot_window id name, e2e_geometry id,
# e2e_dismiss title.
#
# Nothing here waits a fixed time for the app: input goes out at once (the app takes it in order),
# and whatever a scenario needs to have happened (a window, a repaint, a file, a saved change) is
# waited for by looking, as often as needed, up to E2E_PATIENCE seconds (default 60), far beyond
# what a busy machine needs: only what never comes fails. So a capture shows the app as it is at
# that moment; a scenario that needs a picture to show something waits until it does.
#
# Editor coordinates are scaled with the window, so a scenario reads the same at every size.
# Environment: ORBLITH_BUILD_DIR (default <repository>/build) holds bin/Orblith, bin/orblith-state
# and receives screenshots/. Everything runs on the virtual display; nothing touches the user's.

E2E_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
E2E_BUILD=${ORBLITH_BUILD_DIR:-$E2E_ROOT/build}
E2E_APP=$E2E_BUILD/bin/Orblith
E2E_STATE_TOOL=$E2E_BUILD/bin/orblith-state
E2E_SHOTS=$E2E_BUILD/screenshots
# Another `convert` may come first in PATH: the ImageMagick tools are named by path.
E2E_IMPORT=/usr/bin/import
E2E_CONVERT=/usr/bin/convert
E2E_COMPARE=/usr/bin/compare

# The layout space of the editor and the frame the standalone window draws around it (its own
# title bar: no window manager runs on the virtual server).
E2E_VIEW_W=1200
E2E_VIEW_H=840
E2E_BORDER=4
E2E_TITLE=26

# Seconds a wait allows for what it waits for before the scenario fails.
E2E_PATIENCE=${E2E_PATIENCE:-60}

E2E_PID=
E2E_WINDOW=
E2E_TMP=

e2e_log() { echo "[e2e] $*" >&2; }
e2e_fail() { echo "[e2e] FAIL: $*" >&2; exit 1; }

# Runs a command (a check: its status tells) until it succeeds, and fails the scenario with
# MESSAGE when it still does not after E2E_PATIENCE seconds.
e2e_wait_for() {
    local message=$1 deadline=$((SECONDS + E2E_PATIENCE))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || e2e_fail "$message (waited $E2E_PATIENCE s)"
        sleep 0.1
    done
}

# Runs the calling script again on a fresh virtual X server large enough for the biggest window
# (E2E_SCREEN, e.g. 1920x1200, sets another size),
# in a mount namespace of its own with an empty /dev/shm where the system allows that (as root):
# the JACK client library the app loads keeps files there, and a scenario leaves nothing behind.
e2e_under_xvfb() {
    if [ -z "${E2E_PRIVATE_SHM:-}" ]; then
        export E2E_PRIVATE_SHM=1
        if unshare --mount --propagation private true 2>/dev/null; then
            exec unshare --mount --propagation private \
                bash -c 'mount -t tmpfs -o mode=1777 tmpfs /dev/shm && exec bash "$@"' bash "$0" "$@"
        fi
    fi
    if [ -z "${E2E_ON_XVFB:-}" ]; then
        for tool in xvfb-run xdotool "$E2E_IMPORT" "$E2E_CONVERT" "$E2E_COMPARE"; do
            command -v "$tool" >/dev/null || e2e_fail "$tool is missing (make deps installs it)"
        done
        export E2E_ON_XVFB=1
        exec xvfb-run -a -s "-screen 0 ${E2E_SCREEN:-2560x1800}x24 -nolisten tcp" bash "$0" "$@"
    fi
}

e2e_cleanup() {
    if [ -n "$E2E_PID" ] && kill -0 "$E2E_PID" 2>/dev/null; then
        kill "$E2E_PID" 2>/dev/null || true
        wait "$E2E_PID" 2>/dev/null || true
    fi
    [ -n "$E2E_TMP" ] && rm -rf "$E2E_TMP"
    return 0
}

# Starts the app with a fresh home and configuration, waits for its window and locates the editor.
e2e_start() {
    [ -x "$E2E_APP" ] || e2e_fail "no app at $E2E_APP (build first)"
    E2E_TMP=$(mktemp -d /tmp/orblith-e2e-XXXXXX)
    trap e2e_cleanup EXIT
    export HOME=$E2E_TMP/home XDG_CONFIG_HOME=$E2E_TMP/home/.config
    unset XDG_MUSIC_DIR
    mkdir -p "$XDG_CONFIG_HOME"
    e2e_launch
}

# Starts the app again in the same home and configuration, after e2e_close or e2e_kill.
e2e_restart() {
    [ -z "$E2E_PID" ] || e2e_fail "the app still runs"
    e2e_launch
}

# Ends the app at once, as a crash would: it saves nothing on the way out.
e2e_kill() {
    kill -9 "$E2E_PID"
    wait "$E2E_PID" 2>/dev/null || true
    E2E_PID=
}

e2e_launch() {
    "$E2E_APP" >>"$E2E_TMP/app.log" 2>&1 &
    E2E_PID=$!
    E2E_WINDOW=
    e2e_wait_for "no window of the app" e2e_find_window
    e2e_wait_painted
    e2e_log "window $E2E_WINDOW, editor ${E2E_EDITOR_W}x${E2E_EDITOR_H} at $E2E_ORIGIN_X,$E2E_ORIGIN_Y"
}

# True once the app shows its window (whose id it keeps); fails the scenario when the app has ended.
e2e_find_window() {
    kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "the app exited at start: $(cat "$E2E_TMP/app.log")"
    E2E_WINDOW=$(xdotool search --all --onlyvisible --pid "$E2E_PID" --name '^Orblith$' 2>/dev/null | head -n 1 || true)
    [ -n "$E2E_WINDOW" ]
}

# Waits until the editor has painted its window at the window's present size, and locates it.
e2e_wait_painted() {
    e2e_wait_for "the editor did not paint its window" e2e_painted
    e2e_locate
}

# True when the window holds a 10:7 editor that has painted all of it: the header's lower edge
# runs from cyan to magenta, and the far corner shows the editor's ground, not the empty screen a
# grown window shows until it paints.
e2e_painted() {
    e2e_read_geometry || return 1
    e2e_grab_in_place
    e2e_colour_is 360 63 "g > r + 100 && b > r + 100" && e2e_colour_is 840 63 "r > g + 100 && b > g + 80" \
        && e2e_colour_is 1190 830 "b > 20"
}

# Reads the window's geometry and derives the editor's origin and size on screen; fails the
# scenario when the window does not hold a 10:7 editor.
e2e_locate() {
    e2e_read_geometry \
        || e2e_fail "window ${E2E_WIN_W}x${E2E_WIN_H} does not hold a 10:7 editor below a ${E2E_TITLE}-px title bar"
}

# The same reading, true when the window holds a 10:7 editor (while it is mapped or resized, it may
# not yet).
e2e_read_geometry() {
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$E2E_WINDOW")"
    E2E_WIN_X=$X E2E_WIN_Y=$Y E2E_WIN_W=$WIDTH E2E_WIN_H=$HEIGHT
    E2E_ORIGIN_X=$((X + E2E_BORDER))
    E2E_ORIGIN_Y=$((Y + E2E_BORDER + E2E_TITLE))
    E2E_EDITOR_W=$((WIDTH - 2 * E2E_BORDER))
    E2E_EDITOR_H=$((HEIGHT - 2 * E2E_BORDER - E2E_TITLE))
    # The editor keeps 10:7; anything else means the frame is not what this driver expects.
    local expected=$((E2E_EDITOR_W * 7 / 10))
    [ $((E2E_EDITOR_H - expected)) -le 1 ] && [ $((expected - E2E_EDITOR_H)) -le 1 ]
}

# Screen position of an editor coordinate (rounded).
e2e_screen_x() { echo $((E2E_ORIGIN_X + ($1 * E2E_EDITOR_W * 2 + E2E_VIEW_W) / (2 * E2E_VIEW_W))); }
e2e_screen_y() { echo $((E2E_ORIGIN_Y + ($1 * E2E_EDITOR_H * 2 + E2E_VIEW_H) / (2 * E2E_VIEW_H))); }

e2e_move() { xdotool mousemove --sync "$(e2e_screen_x "$1")" "$(e2e_screen_y "$2")"; }

# A left click at an editor coordinate.
e2e_click() {
    e2e_move "$1" "$2"
    xdotool click 1
}

# A left double-click at an editor coordinate, well inside the framework's double-click time.
e2e_double_click() {
    e2e_move "$1" "$2"
    xdotool click --repeat 2 --delay 80 1
}

# A drag in pieces: press the left button at an editor coordinate, glide with it held from one point
# to another in steps, release. A scenario that needs the app to have seen a point of the way (a
# tab springing open under a resting pointer) waits for what shows it between the pieces.
e2e_press() {
    e2e_move "$1" "$2"
    xdotool mousedown 1
}

e2e_glide() {
    local x1=$1 y1=$2 x2=$3 y2=$4 steps=${5:-8} i
    for ((i = 1; i <= steps; i++)); do
        e2e_move $((x1 + (x2 - x1) * i / steps)) $((y1 + (y2 - y1) * i / steps))
    done
}

e2e_release() { xdotool mouseup 1; }

# A left-button drag in editor coordinates.
e2e_drag() {
    e2e_press "$1" "$2"
    e2e_glide "$@"
    e2e_release
}

# Moves the pointer to the screen's corner, so no hover highlight shows in a picture. A synced move
# to where the pointer already is would wait some 15 s for a motion that never comes.
e2e_park_pointer() {
    local X Y SCREEN WINDOW
    eval "$(xdotool getmouselocation --shell)"
    [ "$X" -eq 0 ] && [ "$Y" -eq 0 ] || xdotool mousemove --sync 0 0
}

# Captures the whole virtual screen (uncompressed: the fastest form) after the pointer is parked;
# the crops below read the last capture.
e2e_grab() {
    e2e_park_pointer
    e2e_grab_in_place
}

# The same capture with the pointer left where it is, so a button held on a control stays held.
e2e_grab_in_place() { "$E2E_IMPORT" -window root "ppm:$E2E_TMP/screen.ppm"; }

# The colour at an editor coordinate in the last capture, as "red green blue" (0 to 255).
e2e_pixel() {
    "$E2E_CONVERT" "$E2E_TMP/screen.ppm" -crop "1x1+$(e2e_screen_x "$1")+$(e2e_screen_y "$2")" +repage -depth 8 \
        -format '%[fx:round(255*r)] %[fx:round(255*g)] %[fx:round(255*b)]' info:
}

# True when the colour at (x, y) of the last capture satisfies an awk condition on r, g and b.
e2e_colour_is() {
    awk -v c="$(e2e_pixel "$1" "$2")" "BEGIN { split(c, v, \" \"); r = v[1]; g = v[2]; b = v[3]; exit !($3) }"
}

# Passes when the colour at (x, y) of the last capture satisfies the condition; fails with MESSAGE.
e2e_expect_colour() {
    e2e_colour_is "$1" "$2" "$3" || e2e_fail "$4: ($1, $2) is $(e2e_pixel "$1" "$2")"
}

# Captures (the pointer left in place) until the colour at (x, y) satisfies the condition; fails
# with MESSAGE when it never does. The last capture is the one that satisfied it.
e2e_wait_colour() {
    local x=$1 y=$2 condition=$3 message=$4 deadline=$((SECONDS + E2E_PATIENCE))
    until e2e_grab_in_place && e2e_colour_is "$x" "$y" "$condition"; do
        [ "$SECONDS" -lt "$deadline" ] || e2e_fail "$message: ($x, $y) is $(e2e_pixel "$x" "$y") (waited $E2E_PATIENCE s)"
        sleep 0.1
    done
}

# Runs orblith-listen on a recording (its report to stderr); fails the scenario when it fails.
e2e_listen() { "$E2E_BUILD/bin/orblith-listen" "$@" >&2 || e2e_fail "the recording fails: orblith-listen $*"; }

# Crops an editor region (x y width height in editor coordinates) out of the last capture into a
# new file and prints its path.
e2e_crop() {
    local x y w h file
    x=$(e2e_screen_x "$1") y=$(e2e_screen_y "$2")
    w=$(($(e2e_screen_x $(($1 + $3))) - x)) h=$(($(e2e_screen_y $(($2 + $4))) - y))
    file=$(mktemp "$E2E_TMP/region-XXXXXX.ppm")
    "$E2E_CONVERT" "$E2E_TMP/screen.ppm" -crop "${w}x${h}+${x}+${y}" +repage "ppm:$file"
    echo "$file"
}

# Saves the editor's area of the last capture as <build>/screenshots/e2e_<name>.png and prints the path.
e2e_save_editor() {
    mkdir -p "$E2E_SHOTS"
    local file=$E2E_SHOTS/e2e_$1.png
    "$E2E_CONVERT" "$E2E_TMP/screen.ppm" -crop "${E2E_EDITOR_W}x${E2E_EDITOR_H}+${E2E_ORIGIN_X}+${E2E_ORIGIN_Y}" +repage "$file"
    echo "$file"
}

# A capture now, saved as a screenshot of the editor.
e2e_screenshot() {
    e2e_grab
    e2e_save_editor "$1"
}

# A capture now, cropped to an editor region, to tell later whether a control's picture changed.
e2e_capture_region() {
    e2e_grab
    e2e_crop "$@"
}

# The same with the pointer left where it is (a button held down stays held).
e2e_capture_region_in_place() {
    e2e_grab_in_place
    e2e_crop "$@"
}

# The same capture reduced to its bright marks, black and white (a knob's arc and pointer): for
# controls over the animated header, whose glows drift behind them and tint every other pixel.
e2e_capture_lit_region() {
    local file
    file=$(e2e_capture_region "$@")
    "$E2E_CONVERT" "$file" -colorspace Gray -threshold 50% "ppm:$file"
    echo "$file"
}

# The number of pixels that differ between two captures by more than a few levels (edges drawn
# under different clips may differ by one).
e2e_pixels_differ() { "$E2E_COMPARE" -metric AE -fuzz 2% "$1" "$2" null: 2>&1 || true; }

# Waits until the region (x y width height) looks the same as the capture REFERENCE ("same") or
# clearly different from it ("changed"); fails with MESSAGE when it never does. A check that
# nothing changed waits first for what shows the app has taken the input (the pointer's effect
# gone, a change elsewhere): "same" alone passes at once on a picture the app has not yet redrawn.
e2e_expect_region() { e2e_expect_capture e2e_capture_region "$@"; }
# The same for a reference taken with e2e_capture_lit_region.
e2e_expect_lit_region() { e2e_expect_capture e2e_capture_lit_region "$@"; }
# The same with the pointer left where it is, during a drag or while a key is held with the mouse.
e2e_expect_region_in_place() { e2e_expect_capture e2e_capture_region_in_place "$@"; }

e2e_expect_capture() {
    local capture=$1 reference=$2 x=$3 y=$4 w=$5 h=$6 want=$7 message=$8 differ deadline=$((SECONDS + E2E_PATIENCE))
    while :; do
        differ=$(e2e_pixels_differ "$reference" "$("$capture" "$x" "$y" "$w" "$h")")
        case $want in
            same) [ "$differ" -eq 0 ] && return 0 ;;
            changed) [ "$differ" -gt 20 ] && return 0 ;;
        esac
        [ "$SECONDS" -lt "$deadline" ] || e2e_fail "$message ($differ pixels differ; waited $E2E_PATIENCE s)"
        sleep 0.1
    done
}

# Waits until the region (x y width height) looks the same in two captures in a row (the pointer
# parked): a list filled, a page drawn. Prints the last crop's path.
e2e_wait_still() {
    local x=$1 y=$2 w=$3 h=$4 message=$5 previous current deadline=$((SECONDS + E2E_PATIENCE))
    previous=$(e2e_capture_region "$x" "$y" "$w" "$h")
    while :; do
        current=$(e2e_capture_region "$x" "$y" "$w" "$h")
        [ "$(e2e_pixels_differ "$previous" "$current")" -eq 0 ] && break
        [ "$SECONDS" -lt "$deadline" ] || e2e_fail "$message (still changing after $E2E_PATIENCE s)"
        previous=$current
    done
    echo "$current"
}

# Waits for a visible window of the app with exactly this title (a dialog opens in a window of its
# own) and prints its id.
e2e_wait_window() {
    local title=$1 id= deadline=$((SECONDS + E2E_PATIENCE))
    while [ -z "$id" ]; do
        id=$(xdotool search --all --onlyvisible --pid "$E2E_PID" --name "^$title\$" 2>/dev/null | head -n 1 || true)
        [ -n "$id" ] && break
        [ "$SECONDS" -lt "$deadline" ] || e2e_fail "no window \"$title\" (waited $E2E_PATIENCE s)"
        sleep 0.1
    done
    echo "$id"
}

# Waits until a window of the app (by id) looks the same in two captures in a row: a window just
# shown may not have painted yet.
e2e_wait_window_still() {
    local id=$1 previous=$E2E_TMP/window-previous.ppm current=$E2E_TMP/window.ppm deadline=$((SECONDS + E2E_PATIENCE))
    "$E2E_IMPORT" -window "$id" "ppm:$previous"
    while :; do
        "$E2E_IMPORT" -window "$id" "ppm:$current"
        [ "$(e2e_pixels_differ "$previous" "$current")" -eq 0 ] && return 0
        [ "$SECONDS" -lt "$deadline" ] || e2e_fail "the window $id kept changing (waited $E2E_PATIENCE s)"
        cp "$current" "$previous"
    done
}

# Waits for the app's popup menu (a window titled "menu"), painted, and prints its id. The
# framework takes no click on a menu in the first 250 ms after it opens (so that the release that
# opened it selects nothing), so this returns no sooner than 0.3 s after the menu was seen (not
# after it was asked for: on a busy machine it may show late): a lower bound that a busy machine
# only lengthens, not a wait for anything.
e2e_wait_menu() {
    local id shown
    id=$(e2e_wait_window menu)
    shown=$EPOCHREALTIME
    e2e_wait_window_still "$id"
    sleep "$(awk -v a="$shown" -v b="$EPOCHREALTIME" 'BEGIN { d = 0.3 - (b - a); print (d > 0 ? d : 0) }')"
    echo "$id"
}

# Waits until the app has drawn new frames (the header's glows have moved on twice), so that
# whatever would move on screen has had the time to.
e2e_wait_frames() {
    local frame
    for _ in 1 2; do
        frame=$(e2e_capture_region 0 0 1200 64)
        e2e_expect_region "$frame" 0 0 1200 64 changed "the header's glows stand still: the editor draws no frames"
    done
}

# Waits until the app shows no window with exactly this title; fails with MESSAGE otherwise.
e2e_wait_window_gone() {
    local title=$1 message=$2 deadline=$((SECONDS + E2E_PATIENCE))
    while e2e_window_shown "$title"; do
        [ "$SECONDS" -lt "$deadline" ] || e2e_fail "$message (waited $E2E_PATIENCE s)"
        sleep 0.1
    done
}

# True while the app shows a window with exactly this title.
e2e_window_shown() { [ -n "$(xdotool search --all --onlyvisible --pid "$E2E_PID" --name "^$1\$" 2>/dev/null || true)" ]; }

# Reads the geometry of a window (by id) into X, Y, WIDTH and HEIGHT.
e2e_geometry() { eval "$(xdotool getwindowgeometry --shell "$1")"; }

# Escape in the window titled $1 (a pattern); waits until it has gone.
e2e_dismiss() {
    local id
    id=$(e2e_wait_window "$1")
    xdotool windowfocus --sync "$id" 2>/dev/null || true
    xdotool key Escape
    e2e_wait_window_gone "$1" "Escape did not close $1"
}

# Saves one window of the app (by id) as <build>/screenshots/e2e_<name>.png, once it looks the
# same in two captures in a row (a window just shown may not have painted yet), and prints the path.
e2e_screenshot_window() {
    mkdir -p "$E2E_SHOTS"
    local file=$E2E_SHOTS/e2e_$2.png
    e2e_park_pointer
    e2e_wait_window_still "$1"
    "$E2E_CONVERT" "$E2E_TMP/window.ppm" "$file"
    echo "$file"
}

# Resizes the window so the editor is WIDTH x HEIGHT, waits until it has painted at that size and
# locates it again.
e2e_resize_editor() {
    xdotool windowsize "$E2E_WINDOW" $(($1 + 2 * E2E_BORDER)) $(($2 + 2 * E2E_BORDER + E2E_TITLE))
    e2e_wait_for "the editor did not become $1x$2" e2e_editor_size_is "$1" "$2"
    e2e_wait_painted
}

e2e_editor_size_is() { e2e_read_geometry && [ "$E2E_EDITOR_W" -eq "$1" ] && [ "$E2E_EDITOR_H" -eq "$2" ]; }

# Clicks the page tab 0..4 (Osc, Mod, FX, Arp, Matrix) and waits until it is lit, which the page
# it opens is drawn with.
e2e_show_page() {
    e2e_click $((16 + 90 * $1 + 42)) 84
    e2e_park_pointer
    e2e_wait_tab_lit "$1" "tab $1 did not light up"
}

# Waits (captures with the pointer left in place) until the page tab 0..4 is lit: its cyan
# underline shows, probed at its left end, clear of a modulation cable coming in from the chips
# on the right.
e2e_wait_tab_lit() { e2e_wait_colour $((16 + 90 * $1 + 20)) 95 "g > 150" "$2"; }

# Process CPU time of the app so far, in clock ticks (user + system).
e2e_cpu_ticks() {
    local stat
    stat=$(cat "/proc/$E2E_PID/stat")
    # Fields after the command name: state is 3rd, utime 14th, stime 15th of the whole line.
    set -- ${stat##*) }
    echo $((${12} + ${13}))
}

# Leaves the app alone for SECONDS and prints the CPU time it used meanwhile, in seconds.
e2e_idle_cpu() {
    local before after hz
    hz=$(getconf CLK_TCK)
    before=$(e2e_cpu_ticks)
    sleep "$1"
    after=$(e2e_cpu_ticks)
    awk -v t=$((after - before)) -v hz="$hz" 'BEGIN { printf "%.2f\n", t / hz }'
}

# Closes the window with its close button and waits for the app to exit, which must end well; only
# this path (not a signal) makes the wrapper save the state.
e2e_close() {
    xdotool mousemove --sync $((E2E_WIN_X + E2E_WIN_W - E2E_BORDER - 15)) $((E2E_WIN_Y + E2E_BORDER + 13))
    xdotool click 1
    local deadline=$((SECONDS + E2E_PATIENCE))
    while kill -0 "$E2E_PID" 2>/dev/null; do
        [ "$SECONDS" -lt "$deadline" ] || e2e_fail "the app did not exit after the close button (waited $E2E_PATIENCE s)"
        sleep 0.1
    done
    local status=0
    wait "$E2E_PID" 2>/dev/null || status=$?
    E2E_PID=
    [ "$status" -eq 0 ] || e2e_fail "the app exited with status $status: $(tail -n 40 "$E2E_TMP/app.log")"
}

# The saved state's parameters, one "id value" line each (parameters at their default are absent).
e2e_state_params() {
    "$E2E_STATE_TOOL" "$HOME/.config/Orblith.settings" --params
}

# The saved value of one parameter, empty when the state leaves it at its default.
e2e_param() { e2e_state_params | awk -v id="$1" '$1 == id { print $2 }'; }

# Further helpers: e2e_expect_marks (wait until a region looks like a picture kept in fixtures/),
# and for windows the app opens beside the editor, e2e_app_windows, e2e_wait_new_window,
# e2e_wait_window_closed id, e2e_open_options_menu and e2e_pick_menu_entry menu count.

# Waits until an editor region (x y width height), reduced to its marks brighter than THRESHOLD
# percent, looks like the picture FIXTURE but for at most TOLERANCE pixels; it looks every 0.2 s
# (captures with the pointer left in place, so a held key stays held) for up to E2E_PATIENCE
# seconds, then fails with MESSAGE and keeps what it saw beside the screenshots. With
# E2E_UPDATE_FIXTURES set, a fixture that does not exist yet is made from the TRIES-th look (look
# at it before keeping it).
e2e_expect_marks() {
    local expected=$1 x=$2 y=$3 w=$4 h=$5 threshold=$6 tolerance=$7 limit=$8 message=$9 tries=0 differ= file seen deadline=$((SECONDS + E2E_PATIENCE))
    while :; do
        e2e_grab_in_place
        file=$(e2e_crop "$x" "$y" "$w" "$h")
        "$E2E_CONVERT" "$file" -colorspace Gray -threshold "$threshold%" "ppm:$file"
        if [ -f "$expected" ]; then
            differ=$(e2e_pixels_differ "$expected" "$file")
            [ "$differ" -gt "$tolerance" ] || return 0
        fi
        if [ -n "${E2E_UPDATE_FIXTURES:-}" ] && [ ! -f "$expected" ] && [ $((tries += 1)) -ge "$limit" ]; then
            "$E2E_CONVERT" "$file" "$expected"
            e2e_log "saved $expected"
            return 0
        fi
        if [ "$SECONDS" -ge "$deadline" ]; then
            seen=$(basename "$expected" .png)_seen.ppm
            mkdir -p "$E2E_SHOTS"
            cp "$file" "$E2E_SHOTS/e2e_$seen"
            if [ -n "$differ" ]; then differ="$differ pixels differ"; else differ="no picture at $expected"; fi
            e2e_fail "$message ($differ; see e2e_$seen)"
        fi
        sleep 0.2
    done
}

# The app's visible windows, one id a line (sorted).
e2e_app_windows() { xdotool search --all --onlyvisible --pid "$E2E_PID" 2>/dev/null | sort || true; }

# Waits (up to E2E_PATIENCE seconds) for a visible window of the app that is not among BEFORE (what e2e_app_windows
# printed before it was asked for: a menu, a list) and prints its id.
e2e_wait_new_window() {
    local before=$1 id= deadline=$((SECONDS + E2E_PATIENCE))
    while [ -z "$id" ]; do
        [ "$SECONDS" -lt "$deadline" ] || e2e_fail "no new window after $E2E_PATIENCE s"
        id=$(comm -13 <(echo "$before") <(e2e_app_windows) | head -n 1)
        [ -n "$id" ] || sleep 0.2
    done
    echo "$id"
}

# Waits (up to E2E_PATIENCE seconds) until the window (by id) is no longer shown.
e2e_wait_window_closed() {
    local deadline=$((SECONDS + E2E_PATIENCE))
    while e2e_app_windows | grep -qx "$1"; do
        [ "$SECONDS" -lt "$deadline" ] || e2e_fail "window $1 did not close after $E2E_PATIENCE s"
        sleep 0.2
    done
}

# Opens the Options menu in the window's title bar and prints the menu window's id.
e2e_open_options_menu() {
    local before
    before=$(e2e_app_windows)
    xdotool mousemove --sync $((E2E_WIN_X + 40)) $((E2E_WIN_Y + E2E_BORDER + 13)) click 1
    e2e_wait_new_window "$before"
}

# Picks the entry of an open menu COUNT steps down (separators do not count) with the keyboard,
# and waits until the menu has closed. The pointer leaves the menu first, so that no entry is
# lit under it when the steps start.
e2e_pick_menu_entry() {
    local menu=$1 count=$2 i
    e2e_park_pointer
    for ((i = 0; i < count; i++)); do xdotool key Down; done
    xdotool key Return
    e2e_wait_window_closed "$menu"
}

# Waits until the settings file holds a value of parameter ID that satisfies an awk condition on
# v (the app writes its state there a few seconds after the sound changes); fails with MESSAGE.
e2e_wait_param() {
    e2e_wait_for "$3" e2e_param_is "$1" "$2"
}

e2e_param_is() {
    local value
    value=$(e2e_param "$1" 2>/dev/null) || return 1
    [ -n "$value" ] && awk -v v="$value" "BEGIN { exit !($2) }"
}
