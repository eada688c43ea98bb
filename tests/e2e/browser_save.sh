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

# Saves a capture of a top-level window of the app found by its title as a screenshot.
shoot_window() {
    local id
    id=$(xdotool search --all --onlyvisible --pid "$E2E_PID" --name "^$1\$" 2>/dev/null | head -n 1 || true)
    [ -n "$id" ] || e2e_fail "no window named '$1'"
    mkdir -p "$E2E_SHOTS"
    "$E2E_IMPORT" -window "$id" "$E2E_SHOTS/e2e_$2.png"
    echo "$E2E_SHOTS/e2e_$2.png"
}

e2e_start

# The browser covers the pages and the visualizer (16, 104, 1168 x 624). The visualizer keeps
# moving underneath, so only the pages (16, 104, 1168 x 520) are compared.
pages=$(e2e_capture_region 16 104 1168 520)
e2e_click 442 33   # the name box
e2e_expect_region "$pages" 16 104 1168 520 changed "the name box did not open the browser"

list=$(e2e_capture_region 266 220 900 480)
e2e_click 400 166   # the search field
xdotool type --delay 60 "$search"
sleep 0.5
e2e_expect_region "$list" 266 220 900 480 changed "typing in the search field did not narrow the list"
e2e_screenshot browser_search

# The first row's name (the list starts at 250, 116 inside the browser; rows are 30 px high).
bar=$(e2e_capture_region 294 12 298 42)
e2e_move 416 235
xdotool click --repeat 2 --delay 80 1
sleep 0.5
e2e_expect_region "$pages" 16 104 1168 520 same "the double-click did not close the browser"
e2e_expect_region "$bar" 294 12 298 42 changed "the double-click did not load a preset"
e2e_screenshot loaded

# The Generate menu opens below its button; the screenshot is the editor's area with the menu in it.
e2e_click 719 33
sleep 0.5
e2e_screenshot generate_menu
xdotool key Escape
sleep 0.3

# "Save": the dialog is a window of its own.
e2e_click 651 33
sleep 0.8
shoot_window "Save Preset" save_dialog >/dev/null
xdotool key Return
sleep 1

music=$HOME/Music/Orblith/Presets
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
