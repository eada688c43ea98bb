#!/usr/bin/env bash
# The main view in the real app: every tab at scale 1 and 1.5, and the top row's controls hit
# where the layout puts them: Master dragged down, Glide dragged right, one Undo. The saved state
# must keep the Master change and drop the Glide change, so one drag was exactly one undo step.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_under_xvfb "$@"

pages=(osc mod fx arp matrix)

# The tab lit now. Each click on another tab waits until that tab lights up; the capture that
# shows it is the page's screenshot.
active=0

shoot_pages() {
    local suffix=$1 i shot unlit sums=()
    e2e_grab
    for i in "${!pages[@]}"; do
        local tab=($((16 + 90 * i)) 70 84 28)
        unlit=$(e2e_crop "${tab[@]}")
        e2e_show_page "$i"
        if [ "$i" -eq "$active" ]; then
            e2e_grab
        else
            e2e_expect_region "$unlit" "${tab[@]}" changed "tab $i did not light up"
        fi
        active=$i
        shot=$(e2e_save_editor "main_view_${pages[$i]}_$suffix")
        sums+=("$(md5sum <"$shot" | cut -d' ' -f1)")
    done
    # Each tab shows its own page.
    [ "$(printf '%s\n' "${sums[@]}" | sort -u | wc -l)" -eq "${#pages[@]}" ] \
        || e2e_fail "some tabs gave the same picture at scale $suffix"
    e2e_show_page 0
    active=0
}

e2e_start
[ "$E2E_EDITOR_W" -eq 1200 ] && [ "$E2E_EDITOR_H" -eq 840 ] || e2e_fail "the editor starts at ${E2E_EDITOR_W}x${E2E_EDITOR_H}"
shoot_pages 1x

# The rotary centres: Master (1114, 2, 68 x 62) and Glide (1050, 2, 62 x 62) have 46-px rotaries
# above a 16-px label strip. The header's glows drift behind the knobs, so the Glide rotary is
# compared by its bright arc and pointer alone.
e2e_drag 1148 25 1148 65
sleep 0.2
glide_before=$(e2e_capture_lit_region 1050 2 62 46)
e2e_drag 1081 25 1121 25
sleep 0.2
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
