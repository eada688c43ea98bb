#!/usr/bin/env bash
# orblith-listen against recordings whose content is known: chords and a note rendered offline by
# orblith-render, and a file of NaN samples. The end-to-end scenarios trust its verdicts, so each
# verdict that can hide a fault is checked both ways: what must pass passes, what must fail fails.
set -euo pipefail
bin=${ORBLITH_BUILD_DIR:-$(cd "$(dirname "$0")/../.." && pwd)/build}/bin
dir=$(mktemp -d /tmp/orblith-listen-check-XXXXXX)
trap 'rm -rf "$dir"' EXIT
failures=0

"$bin/orblith-render" --notes 60,64,67 --hold 1.5 --tail 1.5 --out "$dir/chord.wav" >/dev/null
"$bin/orblith-render" --notes 60 --hold 1.5 --tail 1.5 --rate 44100 --out "$dir/note44k.wav" >/dev/null

# A mono 32-bit float WAV at 48000 Hz of 4800 quiet samples with one NaN in the middle.
{
    printf 'RIFF\x44\x4b\x00\x00WAVEfmt \x10\x00\x00\x00\x03\x00\x01\x00\x80\xbb\x00\x00\x00\xee\x02\x00\x04\x00\x20\x00'
    printf 'data\x00\x4b\x00\x00'
    for _ in $(seq 2400); do printf '\x00\x00\x80\x3e'; done
    printf '\x00\x00\xc0\x7f'
    for _ in $(seq 2399); do printf '\x00\x00\x80\x3e'; done
} >"$dir/nan.wav"

# Mono 32-bit float WAVs at 48000 Hz of 614400 bytes: 1.5 s of a steady level (every byte 0x3e,
# about -15 dBFS), 0.2 s of digital silence, then 1.5 s at the same level (same.wav) or 12 dB
# lower (bytes 0x3d, lower.wav); and 3.2 s without a gap (nogap.wav).
stretch() { head -c "$1" /dev/zero | tr '\0' "$2"; }
{
    printf 'RIFF\x24\x60\x09\x00WAVEfmt \x10\x00\x00\x00\x03\x00\x01\x00\x80\xbb\x00\x00\x00\xee\x02\x00\x04\x00\x20\x00'
    printf 'data\x00\x60\x09\x00'
} >"$dir/header"
{ cat "$dir/header"; stretch 288000 '\076'; head -c 38400 /dev/zero; stretch 288000 '\076'; } >"$dir/same.wav"
{ cat "$dir/header"; stretch 288000 '\076'; head -c 38400 /dev/zero; stretch 288000 '\075'; } >"$dir/lower.wav"
{ cat "$dir/header"; stretch 614400 '\076'; } >"$dir/nogap.wav"
# A sound that moves by itself: 0.1 s stretches alternating between the two levels before the gap
# (ending on the higher one) and after it from the lower one (moving.wav), or between levels 12 dB
# lower still after it (movinglower.wav, bytes 0x3d and 0x3c).
alternate() { for k in $(seq 15); do if [ $((k % 2)) = "$1" ]; then stretch 19200 "$2"; else stretch 19200 "$3"; fi; done; }
{ cat "$dir/header"; alternate 0 '\075' '\076'; head -c 38400 /dev/zero; alternate 0 '\076' '\075'; } >"$dir/moving.wav"
{ cat "$dir/header"; alternate 0 '\075' '\076'; head -c 38400 /dev/zero; alternate 0 '\075' '\074'; } >"$dir/movinglower.wav"

# expect pass|fail FILE ARGS...: the tool's exit status must say so.
expect() {
    local want=$1 status=0 output
    shift
    output=$("$bin/orblith-listen" "$@" 2>&1) || status=$?
    if { [ "$want" = pass ] && [ "$status" -ne 0 ]; } || { [ "$want" = fail ] && [ "$status" -ne 1 ]; }; then
        echo "WRONG: orblith-listen ${*#"$dir/"} should $want (status $status): $output" >&2
        failures=$((failures + 1))
    fi
}

expect pass "$dir/chord.wav" summary
expect pass "$dir/chord.wav" notes 0.2 1.2 60 64 67
expect fail "$dir/chord.wav" notes 0.2 1.2 60 64 67 71    # a fourth note that is not there
expect fail "$dir/chord.wav" notes 0.2 1.2 61             # a semitone off
expect fail "$dir/chord.wav" notes 0.2 1.2 --cents 0.001 60 64 67 61
expect pass "$dir/chord.wav" level 0.2 1.2 --above -40
expect fail "$dir/chord.wav" level 0.2 1.2 --below -40
expect pass "$dir/chord.wav" level -0.8 -0.05 --below -70   # silent after the release
expect fail "$dir/chord.wav" level -0.8 -0.05 --above -40
expect fail "$dir/chord.wav" pitch 0.2 1.2 60             # a chord has no single period
expect pass "$dir/note44k.wav" pitch 0.2 1.2 60
expect pass "$dir/note44k.wav" notes 0.2 1.2 60
expect fail "$dir/note44k.wav" pitch 0.2 1.2 60.5         # 50 cents off
expect fail "$dir/nan.wav" summary
expect fail "$dir/nan.wav" level 0.0 0.09
expect fail "$dir/chord.wav" level 0.2 0.21               # a window too short to measure
expect pass "$dir/same.wav" junction 1.0 2.0
expect fail "$dir/lower.wav" junction 1.0 2.0             # 12 dB down after the gap
expect pass "$dir/lower.wav" junction 1.0 2.0 --within 13
expect fail "$dir/same.wav" junction 1.6 3.0              # the gap starts before the window
expect fail "$dir/nogap.wav" junction 0.5 2.5             # nothing stopped
expect fail "$dir/same.wav" junction 1.0 2.0 --level 2    # less than 2 s on either side
expect pass "$dir/moving.wav" junction 1.0 2.0 --level 0.2  # 12 dB down, as the sound moves itself
expect fail "$dir/movinglower.wav" junction 1.0 2.0 --level 0.2

[ "$failures" -eq 0 ] || { echo "$failures verdicts wrong" >&2; exit 1; }
echo "orblith-listen gave every verdict right"
