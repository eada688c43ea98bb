#!/usr/bin/env bash
# The windows the editor opens follow its scale, at 1x (1200 x 840) and at 2x (2400 x 1680): the
# Generate menu with a genre's role submenu open, a knob's menu with its hint, the save dialog and
# the wavetable export chooser. Each is captured (<build>/screenshots/e2e_dialogs_*_1x.png and
# _2x.png) and measured: a window at 2x is twice as large as at 1x, and the role submenu lies
# beside the column of its genre, covering no other column of the menu.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_under_xvfb "$@"

# Editor coordinates: the Generate and Save buttons, oscillator A's first knob (its wavetable
# position), its display, the wavetable editor's Export and Close buttons.
generate=(719 33)
save=(651 33)
position=(52 256)
osc_a=(200 186)
export_button=(1104 189)
close_button=(1104 445)

# The app's visible menu windows, one id a line.
menu_windows() { xdotool search --all --onlyvisible --pid "$E2E_PID" --name '^menu$' 2>/dev/null || true; }

# Waits until the app shows COUNT menu windows.
wait_menus() {
    local tries=0
    until [ "$(menu_windows | wc -l)" -ge "$1" ]; do
        [ $((tries += 1)) -le 50 ] || e2e_fail "no $1 menu windows after 10 s"
        sleep 0.2
    done
}

# Escape until no menu is shown.
close_menus() {
    local tries=0
    while [ -n "$(menu_windows)" ]; do
        xdotool key Escape
        [ $((tries += 1)) -le 25 ] || e2e_fail "Escape did not close the menus"
        sleep 0.2
    done
}

# Saves the screen region x y w h (screen pixels) as e2e_<name>.png once the windows in it, given
# as further x y w h groups, look the same in two captures in a row (a menu just opened may not
# have painted yet; the editor around them goes on moving).
shoot_region() {
    local x=$1 y=$2 w=$3 h=$4 name=$5 previous= current part deadline=$((SECONDS + E2E_PATIENCE))
    shift 5
    mkdir -p "$E2E_SHOTS"
    while :; do
        "$E2E_IMPORT" -window root "ppm:$E2E_TMP/screen.ppm"
        current=
        local rest=("$@")
        while [ "${#rest[@]}" -ge 4 ]; do
            part=$("$E2E_CONVERT" "$E2E_TMP/screen.ppm" -crop "${rest[2]}x${rest[3]}+${rest[0]}+${rest[1]}" +repage ppm:- | md5sum)
            current="$current $part"
            rest=("${rest[@]:4}")
        done
        [ "$current" != "$previous" ] || break
        [ "$SECONDS" -lt "$deadline" ] || e2e_fail "the windows in $name never stop changing"
        previous=$current
    done
    "$E2E_CONVERT" "$E2E_TMP/screen.ppm" -crop "${w}x${h}+${x}+${y}" +repage "$E2E_SHOTS/e2e_$name.png"
}

# Prints "width height" of the window titled $1 (a pattern), saved as e2e_<name>.png.
shoot_window_size() {
    local id X Y WIDTH HEIGHT SCREEN WINDOW
    id=$(e2e_wait_window "$1")
    e2e_screenshot_window "$id" "$2" >/dev/null
    e2e_geometry "$id"
    echo "$WIDTH $HEIGHT"
}

# Passes when $2 is within 8 % of twice $1 (a size at 2x against the same at 1x).
expect_double() {
    awk -v a="$1" -v b="$2" 'BEGIN { exit !(b > 1.84 * a && b < 2.16 * a) }' || e2e_fail "$3: $2 px at 2x against $1 px at 1x"
}

declare -A sizes

e2e_start
for scale in 1x 2x; do
    if [ "$scale" = 2x ]; then
        # At the screen's top left, so the whole 2x window lies on the screen.
        xdotool windowmove --sync "$E2E_WINDOW" 0 0 || xdotool windowmove "$E2E_WINDOW" 0 0
        e2e_resize_editor 2400 1680
    fi

    # The Generate menu, and the role submenu of a genre in its first column.
    e2e_click "${generate[@]}" 0.5
    wait_menus 1
    menu=$(menu_windows | head -n 1)
    e2e_geometry "$menu"
    mx=$X my=$Y mw=$WIDTH mh=$HEIGHT
    # The sixth genre of the first column (an "Again" item is offered only after a generation).
    row=$(((5 * 17 + 10) * ${scale%x}))
    xdotool mousemove --sync $((mx + 20 * ${scale%x})) $((my + row))
    sleep 0.3
    xdotool mousemove --sync $((mx + 24 * ${scale%x})) $((my + row + 1))
    wait_menus 2
    sleep 0.3
    submenu=$(menu_windows | grep -vx "$menu" | head -n 1)
    e2e_geometry "$submenu"
    sx=$X sy=$Y sw=$WIDTH sh=$HEIGHT
    sizes[roles_$scale]=$sh
    e2e_log "$scale: Generate menu ${mw}x${mh} at $mx,$my; role submenu ${sw}x${sh} at $sx,$sy"
    # Beside the menu: the submenu and the menu do not overlap (one column or several).
    [ $((sx + sw)) -le $((mx + 4)) ] || [ "$sx" -ge $((mx + mw - 4)) ] \
        || e2e_fail "$scale: the role submenu ($sx..$((sx + sw))) covers the Generate menu ($mx..$((mx + mw)))"
    left=$((sx < mx ? sx : mx)) right=$((sx + sw > mx + mw ? sx + sw : mx + mw))
    bottom=$((sy + sh > my + mh ? sy + sh : my + mh))
    shoot_region "$left" "$my" $((right - left)) $((bottom - my)) "dialogs_generate_menu_$scale" \
        "$mx" "$my" "$mw" "$mh" "$sx" "$sy" "$sw" "$sh"
    close_menus

    # A knob's menu: oscillator A's position carries no modulation, so its menu gives the hint.
    e2e_move "${position[@]}"
    xdotool click 3
    wait_menus 1
    knob_menu=$(menu_windows | head -n 1)
    e2e_screenshot_window "$knob_menu" "dialogs_knob_menu_$scale" >/dev/null
    e2e_geometry "$knob_menu"
    sizes[knob_$scale]=$HEIGHT
    close_menus

    # The save dialog.
    e2e_click "${save[@]}" 0.5
    read -r width height <<<"$(shoot_window_size "Save Preset" "dialogs_save_dialog_$scale")"
    sizes[save_$scale]=$width
    e2e_log "$scale: save dialog ${width}x${height}"
    e2e_dismiss "Save Preset"

    # The export chooser of the wavetable editor.
    e2e_double_click "${osc_a[@]}" 0.8
    e2e_click "${export_button[@]}" 0.5
    read -r width height <<<"$(shoot_window_size "Export wavetable" "dialogs_export_chooser_$scale")"
    sizes[chooser_$scale]=$width
    e2e_log "$scale: export chooser ${width}x${height}"
    e2e_dismiss "Export wavetable"
    e2e_click "${close_button[@]}"
done

expect_double "${sizes[roles_1x]}" "${sizes[roles_2x]}" "the role submenu's height"
expect_double "${sizes[knob_1x]}" "${sizes[knob_2x]}" "the knob menu's height"
expect_double "${sizes[save_1x]}" "${sizes[save_2x]}" "the save dialog's width"
expect_double "${sizes[chooser_1x]}" "${sizes[chooser_2x]}" "the export chooser's width"

e2e_close
e2e_log "dialogs-at-scale scenario passed"
