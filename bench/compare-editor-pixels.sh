#!/bin/sh
# Paints the whole editor with this checkout and with another revision, and compares the two to
# the pixel: every page at rest and busy, the browser and the wavetable editor, at window scales
# 1, 1.5 and 2 (tools/orblith-paint-editor.cpp, built against both trees), with the drawing
# shortcuts on and, for this checkout, off (ui/render/Shortcuts.h).
#
#     bench/compare-editor-pixels.sh REVISION
#
# The images stay under build-compare/pixels-<sha>/ (old, new, new-plain) for looking at.
set -eu

revision=${1:?usage: bench/compare-editor-pixels.sh REVISION}
. "$(dirname "$0")/compare-build.sh"
# The other revision with this checkout's painting tool in place of its own.
use_this_tool() { cp "$root/tools/orblith-paint-editor.cpp" "$1/tools/"; }
compare_build "$revision" "pixels-%s" orblith-paint-editor use_this_tool

rm -rf "$work/old" "$work/new" "$work/new-plain"
"$old" paint "$work/old" > /dev/null
"$new" paint "$work/new" > /dev/null
"$new" paint "$work/new-plain" --plain > /dev/null
echo "This checkout against $sha, shortcuts on:"
"$new" compare "$work/old" "$work/new" | tail -1
echo "This checkout with the shortcuts off against $sha:"
"$new" compare "$work/old" "$work/new-plain" | tail -1
echo "Per image: $new compare $work/old $work/new (or new-plain)"
