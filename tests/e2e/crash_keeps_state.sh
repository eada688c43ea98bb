#!/usr/bin/env bash
# A crash loses seconds, not the session: a few seconds after the sound changes the app writes its
# state to its settings file. Master is dragged down, and once the settings file holds the new
# Master the app is killed outright (no clean quit); a restart plays it.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_under_xvfb "$@"

e2e_start
e2e_drag 1148 25 1148 65   # Master (1114, 2, 68 x 62) dragged down
e2e_wait_param master "v < -6.5" "the settings file never held the Master dragged down while the app ran"
e2e_kill

master=$(e2e_param master)
e2e_log "state after the kill: master '$master'"
[ -n "$master" ] || e2e_fail "the settings file does not hold the change made before the kill"
awk -v m="$master" 'BEGIN { exit !(m < -6.5) }' || e2e_fail "Master $master was not dragged down"

# The restarted app restores it, and writes it again when it closes.
e2e_restart
e2e_close
[ "$(e2e_param master)" = "$master" ] || e2e_fail "the restart did not bring Master $master back: '$(e2e_param master)'"
e2e_log "crash scenario passed"
