#!/usr/bin/env bash
# What a wavetable editor commit costs in the real app on a 256-frame table, with a paced audio
# device: opens the editor on oscillator A, morphs the table to 256 frames, then prints the CPU time
# per strip click (a commit of the unchanged table) and per Smooth (one frame changed) with the idle
# cost of the same time taken off, and the resident memory before and after the Smooth commits.
#     tests/e2e/measure_table_commits.sh [--commits N]      (default 40 of each)
# ORBLITH_BUILD_DIR picks the build (see lib.sh), so another revision's app can be measured alike.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/paced_device.sh"
e2e_under_xvfb "$@"

commits=40
while [ $# -gt 0 ]; do
    case $1 in
        --commits) commits=$2; shift 2 ;;
        *) e2e_fail "unknown argument '$1' (expected --commits N)" ;;
    esac
done

rss_mb() { awk '/^VmRSS:/ { printf "%.0f\n", $2 / 1024 }' "/proc/$E2E_PID/status"; }
hz=$(getconf CLK_TCK)
seconds_of() { awk -v t="$1" -v hz="$hz" 'BEGIN { printf "%.3f\n", t / hz }'; }

# Runs "$@" commits times with a pause after each, and prints the CPU ticks the app used beyond
# what it uses idle over the same wall time.
ticks_beyond_idle() {
    local before after start end idle_before idle_after
    start=$(date +%s.%N)
    before=$(e2e_cpu_ticks)
    for ((i = 0; i < commits; ++i)); do
        "$@" "$i"
        sleep 0.3
    done
    after=$(e2e_cpu_ticks)
    end=$(date +%s.%N)
    xdotool mousemove --sync 0 0
    sleep 1
    idle_before=$(e2e_cpu_ticks)
    sleep "$(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }')"
    idle_after=$(e2e_cpu_ticks)
    echo $(((after - before) - (idle_after - idle_before)))
}

# The strip (editor 12, 40, 150 x 468): ten frames apart at the top of the strip's view.
strip_click() { e2e_click 100 $((160 + ($1 % 10) * 44)); }
# "Smooth" is the eighth tool button (editor 1022, 40 + 32 x 7, 132 x 26). The pointer moves
# between two points inside it: a move to where it already is would wait for motion forever.
smooth_click() { e2e_click $((1096 + ($1 % 2) * 16)) 381; }

e2e_start_with_sound
e2e_double_click 200 186
# "Morph Fill" (the sixth tool button) opens a menu of frame counts; 256 is the last of six.
e2e_click 1104 317
e2e_wait_menu >/dev/null
for _ in 1 2 3 4 5 6; do xdotool key Down; sleep 0.1; done
xdotool key Return
sleep 3
e2e_screenshot table_commits_256 >/dev/null

strip=$(ticks_beyond_idle strip_click)
rss_before=$(rss_mb)
smooth=$(ticks_beyond_idle smooth_click)
rss_after=$(rss_mb)
echo "strip click: $(seconds_of "$strip") s CPU over $commits commits beyond idle ($(awk -v t="$strip" -v n="$commits" -v hz="$hz" 'BEGIN { printf "%.1f", 1000 * t / hz / n }') ms each)"
echo "smooth: $(seconds_of "$smooth") s CPU over $commits commits beyond idle ($(awk -v t="$smooth" -v n="$commits" -v hz="$hz" 'BEGIN { printf "%.1f", 1000 * t / hz / n }') ms each)"
echo "resident: $rss_before MB before the smooth commits, $rss_after MB after"
e2e_close
