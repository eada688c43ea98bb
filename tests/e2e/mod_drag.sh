#!/usr/bin/env bash
# Drag to modulate in the real app: the L1 chip is dragged onto the "Arp" tab, held there until the
# page springs open, and dropped on the Gate knob; then the E1 chip is dropped on the same knob,
# which refuses it (the gate moves for all voices at once, so envelopes cannot reach it). The knob
# shows the "L1" badge, and the saved state holds exactly one route: LFO 1 to the arp gate at 0.35.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_under_xvfb "$@"

# Editor coordinates: chip i sits at 38 i + 560 + 8 g (35 x 22, y 73), the tabs at 16 + 90 i (84 x 28,
# y 70), and the Arp page's Gate knob has its rotary centre at (585, 164).
l1=(577 84)
e1=(889 84)
arp_tab=(328 84)
gate=(585 164)
gate_region=(529 134 113 76)

e2e_start
arp_unlit=$(e2e_capture_region 16 70 $((5 * 90)) 28)

# L1: out of the chip, onto the Arp tab, a rest there until the tab springs open, then down to the
# Gate knob.
e2e_press "${l1[@]}"
e2e_glide "${l1[@]}" "${arp_tab[@]}" 12
e2e_wait_tab_lit 3 "the Arp tab did not open while the chip rested on it"
gate_bare=$(e2e_crop "${gate_region[@]}")
e2e_glide "${arp_tab[@]}" "${gate[@]}" 8
e2e_release
e2e_expect_region "$arp_unlit" 16 70 $((5 * 90)) 28 changed "the Arp tab did not stay open after the drop"
e2e_expect_region "$gate_bare" "${gate_region[@]}" changed "the Gate knob shows no route after the drop"
gate_with_l1=$(e2e_wait_still "${gate_region[@]}" "the Gate knob did not settle after the drop")
e2e_save_editor mod_drag_l1_on_gate >/dev/null

# E1 onto the same knob: refused, nothing changes on it once the cable is gone.
e2e_press "${e1[@]}"
e2e_glide "${e1[@]}" "${gate[@]}" 12
e2e_expect_region_in_place "$gate_with_l1" "${gate_region[@]}" changed "the cable did not reach the Gate knob"
e2e_release
e2e_expect_region "$gate_with_l1" "${gate_region[@]}" same "the Gate knob changed after the refused envelope drop"

e2e_close
params=$(e2e_state_params)
saved() { awk -v id="$1" '$1 == id { print $2 }' <<<"$params"; }
src=$(saved mod1_src)
dst=$(saved mod1_dst)
amt=$(saved mod1_amt)
e2e_log "saved slot 1: '$src' -> '$dst' at '$amt'"
[ "$src" = lfo1 ] || e2e_fail "slot 1 source is '$src', not lfo1"
[ "$dst" = arp_gate ] || e2e_fail "slot 1 destination is '$dst', not arp_gate"
awk -v a="$amt" 'BEGIN { exit !(a > 0.3499 && a < 0.3501) }' || e2e_fail "slot 1 amount is '$amt', not 0.35"
[ -z "$(saved mod2_src)$(saved mod2_dst)$(saved mod2_amt)" ] || e2e_fail "a second slot was written: $(grep '^mod2_' <<<"$params")"
e2e_log "drag-to-modulate scenario passed"
