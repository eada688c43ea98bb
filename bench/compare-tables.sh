#!/bin/sh
# Measures another revision's large-table costs against this checkout's in one run on this machine:
#
#     bench/compare-tables.sh REVISION [ROUNDS]
#
# Builds tools/orblith-measure-tables.cpp of this checkout twice: against this checkout (build/)
# and against REVISION's tree (a copy from git under build-compare/tables-<sha>/). The two run
# alternately, ROUNDS times each (default 3), for both of its measurements (wavetable commits on a
# 256-frame table with a paced audio thread; save and start-up with 30 user presets of three full
# tables), and the script prints the median of every figure for both and the ratio new / old.
set -eu

revision=${1:?usage: bench/compare-tables.sh REVISION [ROUNDS]}
rounds=${2:-3}
. "$(dirname "$0")/compare-build.sh"
# The other revision with this checkout's measuring tool in place of its own.
use_this_tool() { cp "$root/tools/orblith-measure-tables.cpp" "$1/tools/"; }
compare_build "$revision" "tables-%s" orblith-measure-tables use_this_tool

rm -f "$work"/run-*.txt
round=1
while [ "$round" -le "$rounds" ]; do
    for mode in commits library; do
        "$old" "$mode" > "$work/run-old-$mode-$round.txt"
        "$new" "$mode" > "$work/run-new-$mode-$round.txt"
    done
    round=$((round + 1))
done

echo "Large tables, medians of $rounds alternating runs each: $sha (old) against this checkout (new)"
for file in "$work"/run-*.txt; do
    side=old
    case "$file" in *run-new-*) side=new ;; esac
    awk -v side="$side" '{ print side, $1, $2 }' "$file"
done | sort -k2,2 -k1,1 -k3,3g | awk '
    { key = $2; values[$1, key, ++count[$1, key]] = $3; keys[key] = 1 }
    END {
        printf "%-40s %12s %12s %8s\n", "figure", "old", "new", "new/old"
        for (key in keys) {
            o = values["old", key, int((count["old", key] + 1) / 2)]
            n = values["new", key, int((count["new", key] + 1) / 2)]
            ratio = (o != 0) ? sprintf ("%.2f", n / o) : "-"
            printf "%-40s %12s %12s %8s\n", key, o, n, ratio
        }
    }' | sort
