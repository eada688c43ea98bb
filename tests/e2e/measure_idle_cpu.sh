#!/usr/bin/env bash
# Idle cost of the editor: leaves the app alone on each chosen page and prints the CPU time the
# process used meanwhile.
#     tests/e2e/measure_idle_cpu.sh [--seconds N] [PAGE...]     PAGE: osc mod fx arp matrix (default: all)
# The app starts once; each page is measured for N seconds (default 30) after a short settling time.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_under_xvfb "$@"

seconds=30
chosen=()
while [ $# -gt 0 ]; do
    case $1 in
        --seconds) seconds=$2; shift 2 ;;
        osc | mod | fx | arp | matrix) chosen+=("$1"); shift ;;
        *) e2e_fail "unknown argument '$1' (expected --seconds N or a page: osc mod fx arp matrix)" ;;
    esac
done
[ ${#chosen[@]} -gt 0 ] || chosen=(osc mod fx arp matrix)

pages=(osc mod fx arp matrix)
e2e_start
for page in "${chosen[@]}"; do
    for i in "${!pages[@]}"; do
        [ "${pages[$i]}" = "$page" ] && e2e_show_page "$i"
    done
    xdotool mousemove --sync 0 0
    sleep 2
    echo "$page: $(e2e_idle_cpu "$seconds") s CPU in $seconds s idle"
done
e2e_close
