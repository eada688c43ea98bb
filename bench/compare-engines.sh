#!/bin/sh
# Measures another revision's engine against this checkout's in one run on this machine:
#
#     bench/compare-engines.sh REVISION [ROUNDS]
#
# Builds bench/EngineBench.cpp (with bench/AlternatingTimer.h) of this checkout twice: against this checkout's core (target
# orblith_engine_bench in build/) and against REVISION's core (a copy of its tree from git under
# build-compare/). The benchmark source is the same file, so both binaries run the same patches
# through the same calls. The two then run alternately, ROUNDS times each (default 5), and the
# script prints the median of every figure for both and the ratio new / old.
set -eu

revision=${1:?usage: bench/compare-engines.sh REVISION [ROUNDS]}
rounds=${2:-5}
. "$(dirname "$0")/compare-build.sh"
# The other revision, with this checkout's engine benchmark in place of its own benchmarks.
use_this_benchmark() {
    rm -rf "$1/bench"
    mkdir -p "$1/bench"
    cp "$root/bench/EngineBench.cpp" "$root/bench/AlternatingTimer.h" "$1/bench/"
    cat > "$1/bench/CMakeLists.txt" <<'EOF'
find_package(benchmark REQUIRED)
add_executable(orblith_engine_bench EngineBench.cpp)
orblith_use_core(orblith_engine_bench)
target_link_libraries(orblith_engine_bench PRIVATE benchmark::benchmark benchmark::benchmark_main)
set_target_properties(orblith_engine_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
EOF
}
compare_build "$revision" "%s" orblith_engine_bench use_this_benchmark

rm -f "$work"/run-*.json
round=1
while [ "$round" -le "$rounds" ]; do
    "$old" --benchmark_format=json > "$work/run-old-$round.json" 2> /dev/null
    "$new" --benchmark_format=json > "$work/run-new-$round.json" 2> /dev/null
    round=$((round + 1))
done

# Google Benchmark's JSON puts every field of a run on its own line.
echo "Engine benchmarks, medians of $rounds alternating runs each: $sha (old) against this checkout (new)"
for file in "$work"/run-*.json; do
    side=old
    case "$file" in *run-new-*) side=new ;; esac
    awk -v side="$side" -F'": ' '
        /"name":/ { gsub(/[",]/, "", $2); name = $2 }
        /"cpu_time":/ { gsub(/,/, "", $2); print side, name, "cpu_time", $2 }
        /"time_unit":/ { gsub(/[",]/, "", $2); print side, name, "unit", $2 }
        /"realtime_factor":/ { gsub(/,/, "", $2); print side, name, "realtime_factor", $2 }
        /"ns_per_note_sample":/ { gsub(/,/, "", $2); print side, name, "ns_per_note_sample", $2 }
    ' "$file"
done | awk '
    function median(list,    n, i, j, t, a) {
        n = split(list, a, " ")
        for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] + 0 < a[i] + 0) { t = a[i]; a[i] = a[j]; a[j] = t }
        return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
    }
    $3 == "unit" { unit[$2] = $4; next }
    { values[$1, $2, $3] = values[$1, $2, $3] " " $4; names[$2] = 1; fields[$2, $3] = 1 }
    END {
        for (name in names) {
            printf "%s\n", name
            for (f = 1; f <= 3; f++) {
                field = f == 1 ? "cpu_time" : (f == 2 ? "realtime_factor" : "ns_per_note_sample")
                if (! ((name, field) in fields)) continue
                o = median(values["old", name, field]); n = median(values["new", name, field])
                label = field == "cpu_time" ? "cpu time per iteration (" unit[name] ")" : field
                printf "    %-34s old %12.3f   new %12.3f   new/old %.3f   old/new %.2f\n", label, o, n, n / o, o / n
            }
        }
    }'
