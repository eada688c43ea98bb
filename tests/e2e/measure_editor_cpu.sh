#!/usr/bin/env bash
# What the editor costs in the real app: the process's CPU share on each chosen page, idle and with
# eight notes held from the on-screen keyboard, at the default size (1x) and at twice its pixels
# (2x: the window resized to 2400 x 1680, which makes the framework render every repaint at twice
# the scale in both directions, as a 2x display would); and the CPU time one drag-to-modulate
# cable move costs, beside a plain hover move.
#     tests/e2e/measure_editor_cpu.sh [--seconds N] [--scales "1 2"] [--no-play] [--no-cable]
#                                     [--no-device] [--shots NAME] [PAGE...]
#     PAGE: osc mod fx arp matrix (default: all)
# The app plays into a paced audio device (paced_device.sh: a null output that takes samples at
# the real rate), so the audio thread runs as with a sound card; --no-device leaves the app with
# no device at all. Each figure is N seconds (default 20) after a short settling time; run it on
# idle cores (taskset) for figures worth comparing. --shots NAME also saves every page idle and
# playing at each scale as <build>/screenshots/e2e_NAME_<page>_<idle|playing>_<scale>x.png.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/paced_device.sh"
e2e_under_xvfb "$@"

seconds=20
scales=(1 2)
play=1
cable=1
device=1
shots=
chosen=()
while [ $# -gt 0 ]; do
    case $1 in
        --seconds) seconds=$2; shift 2 ;;
        --scales) read -r -a scales <<<"$2"; shift 2 ;;
        --no-play) play=0; shift ;;
        --no-cable) cable=0; shift ;;
        --no-device) device=0; shift ;;
        --shots) shots=$2; shift 2 ;;
        osc | mod | fx | arp | matrix) chosen+=("$1"); shift ;;
        *) e2e_fail "unknown argument '$1'" ;;
    esac
done
[ ${#chosen[@]} -gt 0 ] || chosen=(osc mod fx arp matrix)
pages=(osc mod fx arp matrix)

# The keys of the on-screen keyboard's computer-keyboard mapping for eight white keys in a row.
note_keys=(a s d f g h j k)

# CPU share of the app over SECONDS, in percent of one core.
share() { awk -v s="$(e2e_idle_cpu "$1")" -v n="$1" 'BEGIN { printf "%5.1f", 100 * s / n }'; }

# Clicks a key of the on-screen keyboard (which gives it the keyboard focus), then holds the
# eight mapped keys.
hold_notes() {
    e2e_click 40 810
    xdotool mousemove --sync 0 0
    local key
    for key in "${note_keys[@]}"; do xdotool keydown "$key"; done
}
release_notes() {
    local key
    for key in "${note_keys[@]}"; do xdotool keyup "$key"; done
}

# The CPU time, in ms, of MOVES pointer moves from (x1,y1) towards (x2,y2) and back, 50 ms apart,
# less what the app spends in that time when left alone (RATE: CPU seconds per second). With
# "drag", the moves are a drag out of the L1 source chip, which draws the cable.
moves_cost() {
    local mode=$1 rate=$2 moves=60 i before after hz start end
    local x1=577 y1=84 x2=700 y2=500
    hz=$(getconf CLK_TCK)
    e2e_move "$x1" "$y1"
    [ "$mode" = drag ] && { xdotool mousedown 1; sleep 0.1; e2e_move $((x1 + 20)) $((y1 + 20)); sleep 0.2; }
    before=$(e2e_cpu_ticks)
    start=$(date +%s.%N)
    for ((i = 0; i < moves; i++)); do
        local k=$((i % 30)) t
        t=$((k < 15 ? k : 30 - k))
        e2e_move $((x1 + (x2 - x1) * t / 15 + 7)) $((y1 + (y2 - y1) * t / 15 + 40))
        sleep 0.05
    done
    after=$(e2e_cpu_ticks)
    end=$(date +%s.%N)
    [ "$mode" = drag ] && { e2e_move 1150 820; xdotool mouseup 1; sleep 0.3; }
    xdotool mousemove --sync 0 0
    awk -v t=$((after - before)) -v hz="$hz" -v r="$rate" -v d="$(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }')" \
        -v n="$moves" 'BEGIN { printf "%5.1f", 1000 * (t / hz - r * d) / n }'
}

if [ "$device" = 1 ]; then e2e_start_with_sound; else e2e_start; fi
printf '%-7s %-5s %9s %9s\n' page scale "idle %" "8 notes %"
for scale in "${scales[@]}"; do
    if [ "$scale" != 1 ]; then
        # The framework keeps a window on the screen: moved to the corner first, it can grow.
        xdotool windowmove "$E2E_WINDOW" 0 0
        sleep 0.5
        e2e_resize_editor $((E2E_VIEW_W * scale)) $((E2E_VIEW_H * scale))
    fi
    for page in "${chosen[@]}"; do
        for i in "${!pages[@]}"; do
            [ "${pages[$i]}" = "$page" ] && e2e_show_page "$i"
        done
        xdotool mousemove --sync 0 0
        sleep 2
        idle=$(share "$seconds")
        [ -z "$shots" ] || { e2e_grab_in_place; e2e_save_editor "${shots}_${page}_idle_${scale}x" >/dev/null; }
        playing=-
        if [ "$play" = 1 ] && [ "$device" = 1 ]; then
            hold_notes
            sleep 1
            playing=$(share "$seconds")
            [ -z "$shots" ] || { e2e_grab_in_place; e2e_save_editor "${shots}_${page}_playing_${scale}x" >/dev/null; }
            release_notes
            sleep 2
        fi
        printf '%-7s %-5s %9s %9s\n' "$page" "${scale}x" "$idle" "$playing"
    done
    if [ "$cable" = 1 ]; then
        e2e_show_page 0
        xdotool mousemove --sync 0 0
        sleep 2
        rate=$(awk -v s="$(e2e_idle_cpu 5)" 'BEGIN { print s / 5 }')
        echo "cable ${scale}x: $(moves_cost drag "$rate") ms CPU per drag move, $(moves_cost hover "$rate") ms per hover move"
    fi
    [ "$scale" = 1 ] || e2e_resize_editor "$E2E_VIEW_W" "$E2E_VIEW_H"
done
e2e_close
