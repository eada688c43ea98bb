#!/usr/bin/env bash
# The effects rack in the real app: on the FX page the third rack row (Chorus) is dragged to the top.
# The list moves it while the row is held, the page is captured after the release, and after the
# window's close button the saved state's effect order starts with chorus, distortion, fracture: a
# move, not a swap.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_under_xvfb "$@"

# Editor coordinates: the page sits at (16, 104) and its rack list at (8, 38) in it, 184 x 474,
# so rows are 39 px from y 142; the third row's centre is at y 239.
list=(24 142 184 474)
row3=(120 239)
above_list=(120 128)

e2e_start
e2e_show_page 2
before=$(e2e_capture_region "${list[@]}")

e2e_press "${row3[@]}"
e2e_glide "${row3[@]}" "${above_list[@]}" 10
e2e_expect_region_in_place "$before" "${list[@]}" changed "the rack list did not move the row while it was held"
held=$(e2e_crop "${list[@]}")
e2e_release
e2e_expect_region "$held" "${list[@]}" changed "the rack list did not let the row go"
e2e_save_editor fx_page

e2e_close
state=$("$E2E_STATE_TOOL" "$HOME/.config/Orblith.settings")
order=$(grep -o '"fxOrder": *\[[^]]*\]' <<<"$state" | head -n 1 | tr -d ' ')
e2e_log "saved order: $order"
[ -n "$order" ] || e2e_fail "the saved state has no effect order"
case $order in
    '"fxOrder":["chorus","distortion","fracture","flanger",'*) ;;
    *) e2e_fail "the order does not start chorus, distortion, fracture, flanger: $order" ;;
esac
e2e_log "effects rack scenario passed"
