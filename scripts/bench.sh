#!/usr/bin/env bash
# Builds the benchmarks of the dev preset and runs them all on the offscreen
# platform, in a folder holding the shipped korvale.dat: the individual-value
# searches and the explanation of their candidates (Google Benchmark, medians
# of repeated runs), then start-up to the first painted window and peak memory
# against a minimal Qt window. Ends with one table of every figure next to its
# goal. CPU time stands beside real time because the machine may be shared:
# real time includes waiting for a core.
#
# Usage: bash scripts/bench.sh [repetitions, default 10] [start-up samples, default 21]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
repetitions=${1:-10}
samples=${2:-21}

bash scripts/setup.sh
cmake --preset dev >/dev/null
cmake --build --preset dev -j2 --target search_bench candidates_bench startup_bench minimal_window

run="$root/build/bench-run"
mkdir -p "$run"
cp data/korvale.dat "$run/"
cd "$run"
export QT_QPA_PLATFORM=offscreen

echo
echo "== Individual-value searches: $repetitions repetitions (the page benchmarks fix their own), medians"
# An absolute path: the benchmark changes into a folder of its own.
rm -f "$run/search.csv"
"$root/build/bench/search_bench" --benchmark_repetitions="$repetitions" \
    --benchmark_report_aggregates_only=true \
    --benchmark_out="$run/search.csv" --benchmark_out_format=csv ||
    echo "search_bench ended with status $? (its figures above stand if they were printed)"
rm -f "$run/candidates.csv"
"$root/build/bench/candidates_bench" --benchmark_repetitions="$repetitions" \
    --benchmark_report_aggregates_only=true \
    --benchmark_out="$run/candidates.csv" --benchmark_out_format=csv ||
    echo "candidates_bench ended with status $? (its figures above stand if they were printed)"
echo
echo "== Start-up and memory: $samples fresh processes each"
"$root/build/bench/startup_bench" --samples "$samples" --out "$run/startup.txt"

# The medians of each search benchmark, real and CPU time in ms, by its bare name.
declare -A ms cpu
while IFS=' ' read -r name value cpuvalue; do
    ms[$name]=$value
    cpu[$name]=$cpuvalue
done < <(awk -F, '
    /_median"?,/ {
        name = $1; gsub(/"/, "", name)
        sub(/_median$/, "", name); sub(/\/.*$/, "", name)
        unit = $5; gsub(/"/, "", unit)
        scale = (unit == "ns") ? 1e-6 : (unit == "us") ? 1e-3 : (unit == "s") ? 1e3 : 1
        printf "%s %.6f %.6f\n", name, $3 * scale, $4 * scale
    }' search.csv candidates.csv)
declare -A st
while IFS=' ' read -r name value; do
    st[$name]=$value
done < startup.txt

# Formats a median in ms, or "missing" when a benchmark gave no figure.
fmt() {
    awk -v v="${1:-missing}" 'BEGIN {
        if (v == "missing") print v
        else printf (v < 1 ? "%.3f ms" : v < 10 ? "%.2f ms" : "%.1f ms"), v }'
}
# "met" when the measured real time is within the goal.
verdict() { awk -v m="${1:-missing}" -v g="$2" 'BEGIN { if (m == "missing") print "?"; else print (m <= g ? "met" : "MISSED") }'; }
row() { printf '%-46s %-11s %-26s %-20s %s\n' "$@"; }

loop=${ms[BM_WriteWordsIntoVector]:-missing}
check=${ms[BM_ParameterCheckAllWords]:-missing}
ratio=$(awk -v c="$check" -v l="$loop" 'BEGIN { if (c == "missing" || l == "missing" || l == 0) print "missing"; else printf "%.2f", c / l }')
cpuratio=$(awk -v c="${cpu[BM_ParameterCheckAllWords]:-missing}" -v l="${cpu[BM_WriteWordsIntoVector]:-missing}" \
    'BEGIN { if (c == "missing" || l == "missing" || l == 0) print "missing"; else printf "%.2f", c / l }')

echo
echo "== KORVALE speed: medians, $(nproc) cores, QT_QPA_PLATFORM=$QT_QPA_PLATFORM, load average $(cut -d' ' -f1-3 /proc/loadavg)"
row "figure" "goal" "measured (real time)" "CPU time" "goal"
row "65536-word check : loop writing 65536 words" "<= 2x" "${ratio}x" "${cpuratio}x" "$(verdict "$ratio" 2)"
row "  the check" "" "$(fmt "$check")" "$(fmt "${cpu[BM_ParameterCheckAllWords]:-}")" ""
row "  the loop" "" "$(fmt "$loop")" "$(fmt "${cpu[BM_WriteWordsIntoVector]:-}")" ""
for line in "BM_CheckPageEveryWordMatches|check page, all 65536 words match|150" \
            "BM_CheckPageOneRow|check page, one matching row|15" \
            "BM_ProgramPageTenObservations|program check, 10 observations|20" \
            "BM_CandidatesExplainedAllWords|candidates explained, 65536 words at Lv 1|1"; do
    IFS='|' read -r name text goal <<<"$line"
    row "$text" "<= $goal ms" "$(fmt "${ms[$name]:-}")" "$(fmt "${cpu[$name]:-}")" \
        "$(verdict "${ms[$name]:-}" "$goal")"
done
row "start-up to first paint: KORVALE" "-" "$(fmt "${st[korvale_startup_ms]:-}")" "$(fmt "${st[korvale_cpu_ms]:-}")" ""
row "start-up to first paint: minimal Qt window" "-" "$(fmt "${st[minimal_startup_ms]:-}")" "$(fmt "${st[minimal_cpu_ms]:-}")" ""
printf '%-46s %-11s %s\n' "peak memory: KORVALE / minimal Qt window" "-" \
    "$(awk -v k="${st[korvale_peak_mib]:-0}" -v m="${st[minimal_peak_mib]:-0}" 'BEGIN { printf "%.1f MiB / %.1f MiB", k, m }')"
