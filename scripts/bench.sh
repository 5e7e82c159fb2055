#!/usr/bin/env bash
# Builds the benchmarks of the dev preset and runs them all on the offscreen
# platform, in a folder holding the shipped korvale.dat: the individual-value
# searches and the explanation of their candidates (Google Benchmark, medians
# of repeated runs), then start-up to the first painted window and peak memory
# against two yardsticks, a minimal Qt window with one Latin label and the same
# window with one Japanese label in the program's face, each on the offscreen
# platform and on X (xcb) under a virtual X server of its own. Ends with one
# table of every figure next to its goal. CPU time stands beside real time
# because the machine may be shared: real time includes waiting for a core.
#
# Usage: bash scripts/bench.sh [repetitions, default 10] [start-up samples, default 31]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
repetitions=${1:-10}
samples=${2:-31}

bash scripts/setup.sh
cmake --preset dev >/dev/null
cmake --build --preset dev -j2 --target search_bench candidates_bench readings_bench roster_bench creature_store_bench startup_bench minimal_window japanese_window

run="$root/build/bench-run"
mkdir -p "$run"
cp data/korvale.dat "$run/"
cd "$run"
export QT_QPA_PLATFORM=offscreen
# The programs started keep their creatures here, not in the user's folder.
export XDG_DATA_HOME="$run/data-home"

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
rm -f "$run/readings.csv"
echo
echo "== 候補の内訳: the readings at every level in turn, twice, on a shown window"
"$root/build/bench/readings_bench" --benchmark_out="$run/readings.csv" --benchmark_out_format=csv ||
    echo "readings_bench ended with status $? (its figures above stand if they were printed)"
rm -f "$run/roster.csv" "$run/store.csv"
echo
echo "== The player's creatures: 1000 of 20 observations each"
"$root/build/bench/roster_bench" --benchmark_out="$run/roster.csv" --benchmark_out_format=csv ||
    echo "roster_bench ended with status $?"
"$root/build/bench/creature_store_bench" --benchmark_out="$run/store.csv" --benchmark_out_format=csv ||
    echo "creature_store_bench ended with status $?"
echo
echo "== Start-up and memory: $samples fresh processes each, offscreen"
"$root/build/bench/startup_bench" --samples "$samples" --out "$run/startup-offscreen.txt"

# A display of its own, not one a developer or another run is using. No
# window manager: the window is mapped and painted at once.
display=""
for n in $(seq 150 200); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
        display=":$n"
        break
    fi
done
xvfb_pid=""
stop_xvfb() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
        xvfb_pid=""
    fi
}
trap stop_xvfb EXIT
rm -f "$run/startup-xcb.txt"
if [ -n "$display" ]; then
    Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$run/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -e "/tmp/.X11-unix/X${display#:}" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
fi
if [ -n "$display" ] && [ -e "/tmp/.X11-unix/X${display#:}" ]; then
    echo
    echo "== Start-up and memory: $samples fresh processes each, xcb on Xvfb $display"
    DISPLAY=$display QT_QPA_PLATFORM=xcb "$root/build/bench/startup_bench" --samples "$samples" \
        --out "$run/startup-xcb.txt" || echo "startup_bench on xcb ended with status $?"
else
    echo "Xvfb did not start: no start-up figures on xcb"
fi
stop_xvfb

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
# The slowest level of each readings benchmark, in ms, by its bare name.
declare -A slowest
if [ -f readings.csv ]; then
    while IFS=' ' read -r name value; do
        slowest[$name]=$value
    done < <(awk -F, '
        /^name,/ { for (i = 1; i <= NF; i++) { h = $i; gsub(/"/, "", h); if (h == "slowest_ms") col = i }; next }
        col && /^"BM_/ { name = $1; gsub(/"/, "", name); sub(/\/.*$/, "", name); print name, $col }' readings.csv)
fi
# Each creatures benchmark's real time in ms by its bare name, and the roster's first showing.
declare -A kept
for file in roster.csv store.csv; do
    [ -f "$file" ] || continue
    while IFS=' ' read -r name value; do
        kept[$name]=$value
    done < <(awk -F, '
        /^name,/ { for (i = 1; i <= NF; i++) { h = $i; gsub(/"/, "", h); if (h == "first_ms") col = i }; next }
        /^"BM_/ {
            name = $1; gsub(/"/, "", name); sub(/\/.*$/, "", name)
            unit = $5; gsub(/"/, "", unit)
            scale = (unit == "ns") ? 1e-6 : (unit == "us") ? 1e-3 : (unit == "s") ? 1e3 : 1
            printf "%s %.6f\n", name, $3 * scale
            if (col && $col != "") printf "%s_first %s\n", name, $col
        }' "$file")
done
# Start-up medians by platform: st[offscreen.korvale_startup_ms] and so on.
declare -A st
for platform in offscreen xcb; do
    [ -f "startup-$platform.txt" ] || continue
    while IFS=' ' read -r name value; do
        st[$platform.$name]=$value
    done <"startup-$platform.txt"
done

# Formats a median in ms, or "missing" when a benchmark gave no figure.
fmt() {
    awk -v v="${1:-missing}" 'BEGIN {
        if (v == "missing") print v
        else printf (v < 1 ? "%.3f ms" : v < 10 ? "%.2f ms" : "%.1f ms"), v }'
}
# "met" when the measured real time is within the goal.
verdict() { awk -v m="${1:-missing}" -v g="$2" 'BEGIN { if (m == "missing") print "?"; else print (m <= g ? "met" : "MISSED") }'; }
row() { printf '%-50s %-11s %-26s %-20s %s\n' "$@"; }

# a / b to two places, or "missing".
quotient() {
    awk -v a="${1:-missing}" -v b="${2:-missing}" \
        'BEGIN { if (a == "missing" || b == "missing" || a == "" || b == "" || b == 0) print "missing"; else printf "%.2f", a / b }'
}
loop=${ms[BM_WriteWordsIntoVector]:-missing}
check=${ms[BM_ParameterCheckAllWords]:-missing}
ratio=$(quotient "$check" "$loop")
cpuratio=$(quotient "${cpu[BM_ParameterCheckAllWords]:-}" "${cpu[BM_WriteWordsIntoVector]:-}")
worst=${ms[BM_ParameterCheckEveryWordMatches]:-missing}
worstratio=$(quotient "$worst" "$loop")
worstcpuratio=$(quotient "${cpu[BM_ParameterCheckEveryWordMatches]:-}" "${cpu[BM_WriteWordsIntoVector]:-}")

echo
echo "== KORVALE speed: medians, $(nproc) cores, searches on the offscreen platform, load average $(cut -d' ' -f1-3 /proc/loadavg)"
row "figure" "goal" "measured (real time)" "CPU time" "goal"
row "65536-word check : loop writing 65536 words" "<= 2x" "${ratio}x" "${cpuratio}x" "$(verdict "$ratio" 2)"
row "  the check, typical (Lv 50, a few words fit)" "" "$(fmt "$check")" "$(fmt "${cpu[BM_ParameterCheckAllWords]:-}")" ""
row "  the loop" "" "$(fmt "$loop")" "$(fmt "${cpu[BM_WriteWordsIntoVector]:-}")" ""
row "  worst case, every word fits (Lv 1) : loop" "-" "${worstratio}x" "${worstcpuratio}x" ""
row "  the check, worst case" "" "$(fmt "$worst")" "$(fmt "${cpu[BM_ParameterCheckEveryWordMatches]:-}")" ""
for line in "BM_CheckPageEveryWordMatches|check page, all 65536 words match|150" \
            "BM_CheckPageOneRow|check page, one matching row|15" \
            "BM_ProgramPageTenObservations|program check, 10 observations|20" \
            "BM_CandidatesExplainedAllWords|candidates explained with the whole plan, 65536 words at Lv 1|20" \
            "BM_NextObservationAllWords|next observation planned, 65536 words, Lv 2-100|20"; do
    IFS='|' read -r name text goal <<<"$line"
    row "$text" "<= $goal ms" "$(fmt "${ms[$name]:-}")" "$(fmt "${cpu[$name]:-}")" \
        "$(verdict "${ms[$name]:-}" "$goal")"
done
for line in "BM_ReadingsCaughtAtLv5|候補の内訳 readings, slowest level, 012 caught at Lv 5|100" \
            "BM_ReadingsEveryWordAtLv1|候補の内訳 readings, slowest level, every word at Lv 1|100"; do
    IFS='|' read -r name text goal <<<"$line"
    row "$text" "<= $goal ms" "$(fmt "${slowest[$name]:-}")" "" "$(verdict "${slowest[$name]:-}" "$goal")"
done
for line in "BM_RosterShown_first|the roster of 1000 creatures shown, first time|100" \
            "BM_RosterShown|  shown again|100" \
            "BM_ChangeStored|one change of a creature worked out and stored|10" \
            "BM_Put|  the store's put alone|10" \
            "BM_RosterLoaded|the store read into the roster after the first paint|-"; do
    IFS='|' read -r name text goal <<<"$line"
    if [ "$goal" = "-" ]; then
        row "$text" "-" "$(fmt "${kept[$name]:-}")" "" ""
    else
        row "$text" "<= $goal ms" "$(fmt "${kept[$name]:-}")" "" "$(verdict "${kept[$name]:-}" "$goal")"
    fi
done
for platform in offscreen xcb; do
    k() { echo "${st[$platform.korvale_$1]:-missing}"; }
    j() { echo "${st[$platform.japanese_$1]:-missing}"; }
    m() { echo "${st[$platform.minimal_$1]:-missing}"; }
    startup=$(quotient "$(k startup_ms)" "$(j startup_ms)")
    peak=$(quotient "$(k peak_mib)" "$(j peak_mib)")
    row "start-up, KORVALE : Japanese window, $platform" "<= 1.3x" "${startup}x" \
        "$(quotient "$(k cpu_ms)" "$(j cpu_ms)")x" "$(verdict "$startup" 1.3)"
    row "  KORVALE / Japanese / minimal window" "" \
        "$(awk -v a="$(k startup_ms)" -v b="$(j startup_ms)" -v c="$(m startup_ms)" 'BEGIN { printf "%.0f/%.0f/%.0f ms", a, b, c }')" \
        "$(awk -v a="$(k cpu_ms)" -v b="$(j cpu_ms)" -v c="$(m cpu_ms)" 'BEGIN { printf "%.0f/%.0f/%.0f ms", a, b, c }')" ""
    row "  KORVALE : minimal window" "-" "$(quotient "$(k startup_ms)" "$(m startup_ms)")x" \
        "$(quotient "$(k cpu_ms)" "$(m cpu_ms)")x" ""
    row "peak memory, KORVALE : Japanese window, $platform" "<= 1.15x" "${peak}x" "" "$(verdict "$peak" 1.15)"
    row "  KORVALE / Japanese / minimal window" "" \
        "$(awk -v a="$(k peak_mib)" -v b="$(j peak_mib)" -v c="$(m peak_mib)" 'BEGIN { printf "%.1f/%.1f/%.1f MiB", a, b, c }')" "" ""
    row "  KORVALE : minimal window" "-" "$(quotient "$(k peak_mib)" "$(m peak_mib)")x" "" ""
done
