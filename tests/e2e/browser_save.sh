#!/usr/bin/env bash
# The preset browser, the Generate menu and the save dialog in the real app: the name box opens the
# browser, a search narrows the list, a double-click on the first row loads that preset and closes
# the browser, "Save" opens the dialog and Return saves. Exactly one user preset file must appear,
# holding the loaded factory preset's name and genre.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_under_xvfb "$@"

search=rave
factory=$E2E_ROOT/resources/presets

# The value of a top-level text member of a preset document (the multi-line form puts each member
# on a line of its own).
member() { sed -n "s/^ *\"$1\": \"\(.*\)\",\{0,1\}\r\{0,1\}$/\1/p" "$2" | head -n 1; }

e2e_start

# The browser covers the pages and the visualizer (16, 104, 1168 x 624). Whether it shows is
# read in the gap between oscillators A and B, where the page draws nothing of its own: the
# oscillator displays move and a loaded preset moves the knobs, but the gap stays as it was.
gap=(399 104 8 316)
pages=$(e2e_capture_region "${gap[@]}")
e2e_click 442 33   # the name box
e2e_expect_region "$pages" "${gap[@]}" changed "the name box did not open the browser"

list=$(e2e_capture_region 266 220 900 480)
e2e_click 400 166   # the search field
xdotool type --delay 60 "$search"
e2e_expect_region "$list" 266 220 900 480 changed "typing in the search field did not narrow the list"
e2e_wait_still 266 220 900 480 "the list kept changing after the search" >/dev/null
e2e_save_editor browser_search

# The first row's name (the list starts at 250, 116 inside the browser; rows are 30 px high).
bar=$(e2e_capture_region 294 12 298 42)
e2e_move 416 235
xdotool click --repeat 2 --delay 80 1
e2e_expect_region "$pages" "${gap[@]}" same "the double-click did not close the browser"
e2e_expect_region "$bar" 294 12 298 42 changed "the double-click did not load a preset"
e2e_screenshot loaded

# The Generate menu opens below its button; the screenshot is the editor's area with the menu in it.
e2e_click 719 33
e2e_wait_menu >/dev/null
e2e_screenshot generate_menu
xdotool key Escape
e2e_wait_window_gone menu "Escape did not close the Generate menu"

# "Save": the dialog is a window of its own; Return in it saves and closes it.
e2e_click 651 33
dialog=$(e2e_wait_window "Save Preset")
e2e_screenshot_window "$dialog" save_dialog >/dev/null
xdotool windowfocus --sync "$dialog" 2>/dev/null || true
xdotool key Return
e2e_wait_window_gone "Save Preset" "Return did not close the dialog"

music=$HOME/Music/Orblith/Presets
saved_one() { [ -n "$(find "$music" -name '[!.]*.svpreset' -type f 2>/dev/null)" ]; }
e2e_wait_for "Return in the dialog saved no preset" saved_one
mapfile -t saved < <(find "$music" -name '*.svpreset' -type f 2>/dev/null)
[ "${#saved[@]}" -eq 1 ] || e2e_fail "expected one saved preset, found ${#saved[@]}: ${saved[*]:-none}"
file=${saved[0]}
name=$(member name "$file")
genre=$(member genre "$file")
e2e_log "saved '$name' in '$genre' as ${file#"$music"/}"
[ "$file" = "$music/$genre/$name.svpreset" ] || e2e_fail "the file $file is not <genre>/<name>.svpreset"
source_file=$(grep -rlF "\"name\": \"$name\"" "$factory/$genre" 2>/dev/null | head -n 1 || true)
[ -n "$source_file" ] || e2e_fail "'$name' in '$genre' is no factory preset"
[ "$(member genre "$source_file")" = "$genre" ] || e2e_fail "the factory preset's genre differs"
category=$(member category "$source_file")
shopt -s nocasematch
[[ "$name $genre $category" == *"$search"* ]] || e2e_fail "'$name $genre $category' does not match the search '$search'"
shopt -u nocasematch

e2e_close
e2e_log "browser and save scenario passed"
