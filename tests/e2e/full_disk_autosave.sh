#!/usr/bin/env bash
# A state that cannot be saved is said once and saved later by itself. The app's files are held to
# a size far below its settings file's (as a full disk would cut its writes short): after a change
# the editor shows "Save failed" once, the settings file keeps the state it held, and when there is
# room again the app writes the change without any further one. Screenshot:
# <build>/screenshots/e2e_full_disk_save_failed.png.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_under_xvfb "$@"

settings() { echo "$HOME/.config/Orblith.settings"; }

# Waits up to SECONDS for a condition (a command); fails with MESSAGE otherwise.
wait_for() {
    local seconds=$1 message=$2 tries=0
    shift 2
    until "$@"; do
        [ $((tries += 1)) -le $((seconds * 5)) ] || e2e_fail "$message"
        sleep 0.2
    done
}

settings_hold_master() { [ -f "$(settings)" ] && [ -n "$(e2e_param master)" ]; }
settings_hold_glide() { [ -n "$(e2e_param glide)" ]; }
settings_changed_from() { ! cmp -s "$1" "$(settings)"; }

# A write beyond the limit fails with an error instead of ending the app: the signal is ignored
# here, and the app inherits that.
trap '' XFSZ
e2e_start

# A first change reaches the settings file.
e2e_drag 1148 25 1148 45   # Master (1114, 2, 68 x 62) dragged down a little
wait_for 30 "the first change was never saved" settings_hold_master
kept=$E2E_TMP/kept.settings
cp "$(settings)" "$kept"

# The disk is full: the next change cannot be written.
prlimit --pid "$E2E_PID" --fsize=100:unlimited
e2e_drag 1081 25 1081 5    # Glide (1050, 2, 62 x 62) dragged up
notice=$(e2e_wait_window "Save failed")
e2e_screenshot_window "$notice" full_disk_save_failed >/dev/null
e2e_dismiss "Save failed"
cmp -s "$kept" "$(settings)" || e2e_fail "the settings file changed while the disk was full"
settings_hold_glide && e2e_fail "the settings file holds the change it could not write"

# Room again: the app saves the change by itself, and says nothing.
prlimit --pid "$E2E_PID" --fsize=unlimited:unlimited
wait_for 40 "the change was not saved once there was room" settings_changed_from "$kept"
wait_for 10 "the saved state does not hold the change" settings_hold_glide
! e2e_window_shown "Save failed" || e2e_fail "a save that worked was said to fail"
e2e_log "saved once there was room: glide $(e2e_param glide)"

e2e_close
e2e_log "full-disk autosave scenario passed"
