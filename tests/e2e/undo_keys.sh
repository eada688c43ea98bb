#!/usr/bin/env bash
# What a musician meets in the first hour, in the real app:
# - with no audio output the visualizer says so, and once a device opens it no longer does;
# - after a restart Undo changes nothing (the restored sound is where the history starts);
# - a held note key keeps sounding when a knob is clicked, and Ctrl+Z / Ctrl+Shift+Z undo and redo
#   wherever the focus is;
# - loading the next preset over a hand-made wavetable is undone whole: the table and the name come
#   back, and Redo loads the preset again;
# - the window's size and the page open as they were left.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/paced_device.sh"
e2e_under_xvfb "$@"

CYAN_BAR="g > 200 && b > 200 && r < 120"   # a held key's bar
NOTICE="290 650 620 60"                    # the no-output plate over the visualizer
VOICES="24 636 60 16"                      # the visualizer's voice count
C5_FOOT="778 824"                          # the foot of C5, the note the A key plays
OSC_A_LEVEL="131 256"
MASTER="1148 25"

state_document() { "$E2E_STATE_TOOL" "$HOME/.config/Orblith.settings"; }
preset_name() { state_document | grep -o '"preset": {"name": "[^"]*"' | sed 's/.*"name": "//; s/"$//'; }
has_table_a() { state_document | grep -q '"tables": {"a": {"name": "'; }

# --- No output device: the notice shows where the voices show.
e2e_start
e2e_park_pointer
e2e_wait_colour 600 667 "r > 200 && g < 110 && b > 160" "no magenta headline over the visualizer without an output"
e2e_save_editor undo_keys_no_output >/dev/null
e2e_expect_colour 300 700 "r < 40 && g < 40 && b < 60" "the notice's plate is not dark"
with_notice=$(mktemp /tmp/orblith-notice-XXXXXX.ppm)
cp "$(e2e_crop $NOTICE)" "$with_notice"
# The notice is the way to the audio settings.
e2e_click 600 690
settings=$(e2e_wait_window "Audio/MIDI Settings")
e2e_screenshot_window "$settings" undo_keys_audio_settings >/dev/null
xdotool windowfocus --sync "$settings" 2>/dev/null || true
xdotool key Escape
e2e_wait_window_gone "Audio/MIDI Settings" "Escape did not close the audio settings"
e2e_close
rm -rf "$E2E_TMP"

# --- A paced device: no notice.
e2e_start_with_sound
e2e_expect_region "$with_notice" $NOTICE changed "the no-output notice shows while a device is open"
rm -f "$with_notice"
e2e_save_editor undo_keys_with_output >/dev/null

# --- Restart, then Undo: nothing changes.
e2e_drag $MASTER 1148 60
e2e_wait_param master 1 "the dragged Master was not written to the settings file"   # a few seconds after a change
e2e_close
master=$(e2e_param master)
[ -n "$master" ] || e2e_fail "Master was not dragged"
e2e_restart
e2e_click 898 33   # Undo
e2e_click 898 33
e2e_close
[ "$(e2e_param master)" = "$master" ] || e2e_fail "Undo after a restart changed Master from $master to '$(e2e_param master)'"
e2e_log "Undo after a restart kept Master at $master"

# --- A held note key survives a click on a knob.
e2e_restart
e2e_click 600 600   # an empty spot: the window has the focus
quiet=$(e2e_capture_region $VOICES)
xdotool keydown a
e2e_wait_colour $C5_FOOT "$CYAN_BAR" "the A key did not light C5"
e2e_expect_region "$quiet" $VOICES changed "the voice count did not change for the held key"
# A knob and two tabs clicked; the second tab lighting up shows the app has taken every click.
e2e_click $OSC_A_LEVEL
e2e_show_page 1
e2e_show_page 0
e2e_save_editor undo_keys_note_held >/dev/null
e2e_expect_colour $C5_FOOT "$CYAN_BAR" "a click on a knob released the held note"
e2e_expect_region "$quiet" $VOICES changed "the note stopped sounding after the clicks"
xdotool keyup a
e2e_wait_colour $C5_FOOT "!($CYAN_BAR)" "releasing the A key did not end the note"
e2e_expect_region "$quiet" $VOICES same "voices still sound after the key was released"

# While the browser's search field edits, the A key types a letter and plays nothing: once the
# letter shows in the field, C5 is not lit.
gap=(399 104 8 316)
pages=$(e2e_capture_region "${gap[@]}")
e2e_click 420 33         # the preset name: the browser opens
e2e_expect_region "$pages" "${gap[@]}" changed "the preset name did not open the browser"
e2e_click 436 166        # its search field
# The field's hint text, right of where the caret blinks; a letter typed takes its place.
hint=(290 152 310 28)
empty_field=$(e2e_capture_region "${hint[@]}")
xdotool keydown a
e2e_expect_region "$empty_field" "${hint[@]}" changed "the A key typed nothing into the search field"
e2e_save_editor undo_keys_typing >/dev/null
e2e_expect_colour $C5_FOOT "!($CYAN_BAR)" "typing in the search field played a note"
xdotool keyup a
xdotool key BackSpace Escape

# --- Ctrl+Z and Ctrl+Shift+Z with the focus on a knob.
e2e_drag $MASTER 1148 5
xdotool key ctrl+z
xdotool key ctrl+shift+z
xdotool key ctrl+z
e2e_close
[ "$(e2e_param master)" = "$master" ] || e2e_fail "Ctrl+Z did not take Master back to $master: '$(e2e_param master)'"
e2e_log "Ctrl+Z and Ctrl+Shift+Z work with the focus on a knob"

# --- A hand-made table, the next preset, Undo, Redo, Undo.
e2e_restart
e2e_click 256 123   # Osc A "Edit": the oscillator gets a user table of its own
e2e_show_page 0
e2e_click 608 33    # ">"
e2e_click 600 600
e2e_close
has_table_a && e2e_fail "the next preset kept the user table"
loaded=$(preset_name)
[ "$loaded" != "Init" ] || e2e_fail "\">\" loaded nothing"
e2e_restart
e2e_click 898 33    # Undo: right after a restart there is nothing to undo
e2e_close
[ "$(preset_name)" = "$loaded" ] || e2e_fail "Undo after a restart changed the preset"

e2e_restart
e2e_click 256 123
e2e_show_page 0
e2e_click 608 33    # ">"
e2e_click 898 33    # Undo
e2e_close
has_table_a || e2e_fail "Undo did not bring the user table back"
[ "$(preset_name)" = "$loaded" ] || e2e_fail "Undo did not bring the preset name back: '$(preset_name)'"
[ "$(e2e_param osc_a_table)" = "user" ] || e2e_fail "Undo did not switch Osc A back to its user table"

e2e_restart
e2e_click 256 123
e2e_show_page 0
e2e_click 608 33    # ">"
e2e_click 600 600
xdotool key ctrl+z
xdotool key ctrl+shift+z
e2e_close
has_table_a && e2e_fail "Redo did not load the preset again"
[ "$(preset_name)" != "$loaded" ] || e2e_fail "Redo did not bring the loaded preset's name back"

# --- The window's size and the page come back at the next start.
e2e_restart
e2e_resize_editor 1500 1050
e2e_show_page 3
arp=$(e2e_capture_region 16 104 400 160)
e2e_close
e2e_restart
[ "$E2E_EDITOR_W" -eq 1500 ] && [ "$E2E_EDITOR_H" -eq 1050 ] \
    || e2e_fail "the editor opened at ${E2E_EDITOR_W}x${E2E_EDITOR_H}, not 1500x1050"
e2e_expect_region "$arp" 16 104 400 160 same "the Arp page did not come back"
e2e_save_editor undo_keys_restored_page >/dev/null
e2e_close
e2e_log "undo and keys scenario passed"
