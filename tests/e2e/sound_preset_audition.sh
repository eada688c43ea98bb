#!/usr/bin/env bash
# A factory preset auditioned from the browser is heard: the name box opens the browser, the first
# row's audition button loads that preset and plays its category's phrase. The preset bar shows
# the new name, and the recording is finite and louder than -40 dBFS over the phrase's first
# one and a half seconds.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/paced_device.sh"
e2e_under_xvfb "$@"

e2e_start_with_sound

# The browser covers the pages; the gap between oscillators A and B shows whether it is open.
gap=(399 104 8 316)
pages=$(e2e_capture_region "${gap[@]}")
bar=$(e2e_capture_region 294 12 298 42)
e2e_click 442 33   # the name box opens the browser
e2e_expect_region "$pages" "${gap[@]}" changed "the name box did not open the browser"
paced_device_record audition
# The first row (the list starts at 266, 220 in the editor; rows are 30 px high); its audition
# button sits 115 to 89 px left of the row's right end, about 792 px into the row.
e2e_click 1058 235
e2e_expect_region "$bar" 294 12 298 42 changed "the audition button did not load the preset"
paced_device_wait_sounded 1.6
e2e_screenshot sound_preset_audition >/dev/null
recording=$(paced_device_stop_recording)

e2e_listen "$recording" summary
read -r from to <<<"$(paced_device_after_first_sound "$recording" 0.0 1.5)"
e2e_listen "$recording" level "$from" "$to" --above -40

e2e_close
e2e_log "the auditioned preset was heard"
