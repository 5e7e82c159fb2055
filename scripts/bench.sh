#!/usr/bin/env bash
# Builds the benchmarks of the dev preset and runs them all on the offscreen
# platform, in a folder holding the shipped korvale.dat: the individual-value
# searches (Google Benchmark, medians of repeated runs), then start-up to the
# first painted window and peak memory against a minimal Qt window. Ends with
# one table of every figure next to its goal.
#
# Usage: bash scripts/bench.sh [repetitions, default 10] [start-up samples, default 21]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
repetitions=${1:-10}
samples=${2:-21}

bash scripts/setup.sh
cmake --preset dev >/dev/null
cmake --build --preset dev -j2 --target search_bench startup_bench minimal_window

run="$root/build/bench-run"
mkdir -p "$run"
cp data/korvale.dat "$run/"
cd "$run"
export QT_QPA_PLATFORM=offscreen

echo
echo "== Individual-value searches: $repetitions repetitions (the page benchmarks fix their own), medians"
"$root/build/bench/search_bench" --benchmark_repetitions="$repetitions" \
    --benchmark_report_aggregates_only=true \
    --benchmark_out=search.csv --benchmark_out_format=csv
echo
echo "== Start-up and memory: $samples fresh processes each"
"$root/build/bench/startup_bench" --samples "$samples" --out startup.txt

# The median of each search benchmark, in ms, by its bare name.
declare -A ms
while IFS=' ' read -r name value; do
    ms[$name]=$value
done < <(awk -F, '
    /_median"?,/ {
        name = $1; gsub(/"/, "", name)
        sub(/_median$/, "", name); sub(/\/.*$/, "", name)
        unit = $5; gsub(/"/, "", unit)
        scale = (unit == "ns") ? 1e-6 : (unit == "us") ? 1e-3 : (unit == "s") ? 1e3 : 1
        printf "%s %.6f\n", name, $3 * scale
    }' search.csv)
declare -A st
while IFS=' ' read -r name value; do
    st[$name]=$value
done < startup.txt

figure() { # name -> its median in ms, or "missing"
    echo "${ms[$1]:-missing}"
}
verdict() { # measured goal -> "met" / "MISSED"
    awk -v m="$1" -v g="$2" 'BEGIN { if (m == "missing") print "?"; else print (m <= g ? "met" : "MISSED") }'
}
row() { # text goal measured verdict
    printf '%-52s %-16s %-24s %s\n' "$1" "$2" "$3" "$4"
}

loop=$(figure BM_WriteWordsIntoVector)
check=$(figure BM_ParameterCheckAllWords)
ratio=$(awk -v c="$check" -v l="$loop" 'BEGIN { if (c == "missing" || l == "missing" || l == 0) print "missing"; else printf "%.2f", c / l }')
all=$(figure BM_CheckPageEveryWordMatches)
one=$(figure BM_CheckPageOneRow)
program=$(figure BM_ProgramPageTenObservations)
ms3() { awk -v v="$1" 'BEGIN { if (v == "missing") print v; else printf "%.3f ms", v }'; }

echo
echo "== KORVALE speed, $(nproc) cores, QT_QPA_PLATFORM=$QT_QPA_PLATFORM, medians"
row "figure" "goal" "measured" ""
row "65536-word check / loop writing 65536 words" "<= 2x" "${ratio}x ($(ms3 "$check") / $(ms3 "$loop"))" \
    "$(verdict "$ratio" 2)"
row "check page, all 65536 rows match, click to repaint" "<= 150 ms" "$(ms3 "$all")" "$(verdict "$all" 150)"
row "check page, one matching row" "<= 15 ms" "$(ms3 "$one")" "$(verdict "$one" 15)"
row "program check, 10 observations" "<= 20 ms" "$(ms3 "$program")" "$(verdict "$program" 20)"
printf '%-52s %-16s %s\n' "start-up to first paint: KORVALE / minimal window" "-" \
    "$(printf '%.1f ms / %.1f ms' "${st[korvale_startup_ms]}" "${st[minimal_startup_ms]}")"
printf '%-52s %-16s %s\n' "peak memory: KORVALE / minimal window" "-" \
    "$(printf '%.1f MiB / %.1f MiB' "${st[korvale_peak_mib]}" "${st[minimal_peak_mib]}")"
