#!/usr/bin/env bash
# The main view in the real app: every tab at scale 1 and 1.5, and the top row's controls hit
# where the layout puts them: Master dragged down, Glide dragged right, one Undo. The saved state
# must keep the Master change and drop the Glide change, so one drag was exactly one undo step.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_under_xvfb "$@"

pages=(osc mod fx arp matrix)

# Shows each page by its tab (which waits until the tab lights up: the page is drawn with it) and
# saves the editor as the page's screenshot.
shoot_pages() {
    local suffix=$1 i shot sums=()
    for i in "${!pages[@]}"; do
        e2e_show_page "$i"
        shot=$(e2e_save_editor "main_view_${pages[$i]}_$suffix")
        sums+=("$(md5sum <"$shot" | cut -d' ' -f1)")
    done
    # Each tab shows its own page.
    [ "$(printf '%s\n' "${sums[@]}" | sort -u | wc -l)" -eq "${#pages[@]}" ] \
        || e2e_fail "some tabs gave the same picture at scale $suffix"
    e2e_show_page 0
}

e2e_start
[ "$E2E_EDITOR_W" -eq 1200 ] && [ "$E2E_EDITOR_H" -eq 840 ] || e2e_fail "the editor starts at ${E2E_EDITOR_W}x${E2E_EDITOR_H}"
shoot_pages 1x

# The rotary centres: Master (1114, 2, 68 x 62) and Glide (1050, 2, 62 x 62) have 46-px rotaries
# above a 16-px label strip. The header's glows drift behind the knobs, so the Glide rotary is
# compared by its bright arc and pointer alone.
master_before=$(e2e_capture_lit_region 1114 2 68 46)
e2e_drag 1148 25 1148 65
e2e_expect_lit_region "$master_before" 1114 2 68 46 changed "the Master drag did not move the knob"
glide_before=$(e2e_capture_lit_region 1050 2 62 46)
e2e_drag 1081 25 1121 25
e2e_expect_lit_region "$glide_before" 1050 2 62 46 changed "the Glide drag did not move the knob"
e2e_click 898 33   # Undo
e2e_expect_lit_region "$glide_before" 1050 2 62 46 same "Undo did not bring the Glide knob back"

e2e_resize_editor 1800 1260
shoot_pages 1.5x

e2e_close
master=$(e2e_param master)
glide=$(e2e_param glide)
e2e_log "saved state: master '$master', glide '$glide'"
[ -n "$master" ] || e2e_fail "Master is back at its default: the drag missed or Undo took it back"
awk -v m="$master" 'BEGIN { exit !(m < -6.5) }' || e2e_fail "Master $master was not dragged down"
[ -z "$glide" ] || e2e_fail "Glide kept $glide: Undo did not take back exactly the last drag"
e2e_log "main view scenario passed"
