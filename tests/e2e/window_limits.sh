#!/usr/bin/env bash
# The window on a 1920 x 1200 screen whose window manager keeps a 32-px panel along the top (its
# work area 0,32 1920x1168): the window publishes its limits (WM_NORMAL_HINTS: minimum 908 x 664,
# a maximum that fits the work area, the editor's 10:7 above a base of the frame); outside resizes
# (as a tiling window manager or a script makes them) give the nearest size the editor takes,
# never larger than the work area nor smaller than the minimum; and a window restored from the
# settings where it would reach past the screen's bottom comes back inside the work area.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
export E2E_SCREEN=1920x1200
e2e_under_xvfb "$@"

# The window manager's work area on the root window. The virtual server forgets the root's
# properties whenever its last client leaves (between the two starts of the app below), so a
# client that only watches the root stays connected throughout.
work_x=0 work_y=32 work_w=1920 work_h=1168
xprop -root -spy _NET_WORKAREA >/dev/null 2>&1 &
until xprop -root -f _NET_WORKAREA 32c -set _NET_WORKAREA "$work_x, $work_y, $work_w, $work_h" \
      && xprop -root _NET_WORKAREA | grep -q "$work_w, $work_h"; do
    sleep 0.1
done

# The window's geometry as "x y width height".
geometry() {
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$E2E_WINDOW")"
    echo "$X $Y $WIDTH $HEIGHT"
}

# Whether a window size holds the editor at a size it takes (10:7 below the 34 px of the frame).
holds_editor() { awk -v w="$1" -v h="$2" 'BEGIN { e = w - 8; exit !(h - 34 == int(e * 0.7 + 0.5) && e >= 900 && e <= 2400) }'; }

# Asks for a size from outside and waits until the window has settled at a size the editor takes
# (the app answers a size it cannot take with one it can); prints "x y width height".
resize_from_outside() {
    local tries=0 g
    xdotool windowsize "$E2E_WINDOW" "$1" "$2"
    while :; do
        g=$(geometry)
        holds_editor $(echo "$g" | awk '{ print $3, $4 }') && break
        [ $((tries += 1)) -le 100 ] || e2e_fail "the window settles at no size the editor takes after asking for $*: $g"
        sleep 0.1
    done
    echo "$g"
}

# Saves the window as <build>/screenshots/e2e_window_NAME.png once it has painted itself at its
# size (no corner of the capture is still black).
capture_window() {
    local file=$E2E_SHOTS/e2e_window_$1.png tries=0 w h
    mkdir -p "$E2E_SHOTS"
    while :; do
        "$E2E_IMPORT" -window "$E2E_WINDOW" "$file"
        w=$("$E2E_CONVERT" "$file" -format '%w' info:) h=$("$E2E_CONVERT" "$file" -format '%h' info:)
        local painted=1 point
        for point in "3,3" "$((w - 3)),3" "3,$((h - 3))" "$((w - 3)),$((h - 3))"; do
            [ "$("$E2E_CONVERT" "$file" -format "%[fx:p{$point}.r + p{$point}.g + p{$point}.b > 0]" info:)" = 1 ] || painted=0
        done
        [ "$painted" = 1 ] && return 0
        [ $((tries += 1)) -le 50 ] || e2e_fail "the window at ${w}x$h does not paint itself whole"
        sleep 0.1
    done
}

inside_work_area() {
    local x=$1 y=$2 w=$3 h=$4
    [ "$x" -ge "$work_x" ] && [ "$y" -ge "$work_y" ] && [ $((x + w)) -le $((work_x + work_w)) ] \
        && [ $((y + h)) -le $((work_y + work_h)) ]
}

e2e_start

hints=$(xprop -id "$E2E_WINDOW" WM_NORMAL_HINTS)
e2e_log "$hints"
for wanted in "minimum size: 908 by 664" "maximum size: 1628 by 1168" "base size: 8 by 34" \
              "minimum aspect ratio: 10/7" "maximum aspect ratio: 10/7"; do
    grep -q "$wanted" <<<"$hints" || e2e_fail "the window's size hints lack \"$wanted\": $hints"
done

for request in "2500 600" "708 1834" "500 300" "2500 1800" "1300 1300"; do
    set -- $(resize_from_outside $request)
    e2e_log "asked for ${request/ /x}: ${3}x$4 at $1,$2"
    [ "$3" -ge 908 ] && [ "$4" -ge 664 ] || e2e_fail "${3}x$4 is below the minimum (asked for $request)"
    inside_work_area "$@" || e2e_fail "${3}x$4 at $1,$2 reaches past the work area (asked for $request)"
    case $request in
        "2500 600" | "708 1834" | "500 300")
            [ "$3 $4" = "908 664" ] || e2e_fail "asking for $request gives ${3}x$4, not the minimum"
            capture_window minimum ;;
        "2500 1800")
            [ "$3 $4" = "1628 1168" ] || e2e_fail "asking for $request gives ${3}x$4, not the largest that fits"
            capture_window maximum ;;
    esac
    # The hints still hold after every change (the framework writes its own when it sizes a window).
    xprop -id "$E2E_WINDOW" WM_NORMAL_HINTS | grep -q "maximum size: 1628 by 1168" \
        || e2e_fail "the size hints were lost after asking for $request"
done

# Restored where it would reach 160 px past the screen's bottom: placed inside the work area at its size.
set -- $(resize_from_outside 1508 1084)
e2e_locate
e2e_close
sed -i 's|<VALUE name="windowY" val="[0-9-]*"/>|<VALUE name="windowY" val="276"/>|' "$XDG_CONFIG_HOME/Orblith.settings"
grep -q '<VALUE name="windowY" val="276"/>' "$XDG_CONFIG_HOME/Orblith.settings" || e2e_fail "no window position in the settings"
e2e_restart
set -- $(geometry)
e2e_log "restored: ${3}x$4 at $1,$2"
[ "$3 $4" = "1508 1084" ] || e2e_fail "the restored window is ${3}x$4, not the 1508x1084 it had"
inside_work_area "$@" || e2e_fail "the restored window ${3}x$4 at $1,$2 reaches past the work area"
capture_window restored
e2e_close
e2e_log "the window kept to its limits"
