#!/usr/bin/env bash
# Where KORVALE's start-up goes beyond the Japanese yardstick
# (bench/japanese_window), in figures that a busy machine does not blur:
#   1. instructions up to the end of the first paint (valgrind callgrind),
#      with the heaviest functions of each, inclusive;
#   2. resident memory at the first paint, mapping by mapping (the two
#      processes' /proc/self/smaps, taken by the first-paint probe).
# Both run on the offscreen platform in a folder holding the shipped
# korvale.dat. The callgrind files stay in build/profile-run for
# callgrind_annotate or kcachegrind.
#
# Usage: bash scripts/profile_startup.sh [functions to list, default 25]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
top=${1:-25}

command -v valgrind >/dev/null || { echo "profile_startup: valgrind is missing" >&2; exit 2; }
cmake --preset dev >/dev/null
cmake --build --preset dev -j2 --target startup_bench japanese_window

run="$root/build/profile-run"
mkdir -p "$run"
cp data/korvale.dat "$run/"
cd "$run"
export QT_QPA_PLATFORM=offscreen

korvale=("$root/build/bench/startup_bench" --korvale-first-paint-child)
japanese=("$root/build/bench/japanese_window")
# The probe's queued call that prints the first paint: counting stops there.
trigger='QtPrivate::QFunctorSlotObject<korvale::bench::FirstPaintProbe*'

instructions() { # name command...
    local name=$1
    shift
    rm -f "callgrind.$name".*
    valgrind --tool=callgrind --callgrind-out-file="callgrind.$name" --dump-before="$trigger" "$@" \
        >"callgrind.$name.log" 2>&1
    # The first dump holds everything up to the first paint.
    awk '/^summary:/ { print $2; exit }' "callgrind.$name.1"
}

echo
echo "== Instructions to the end of the first paint (callgrind)"
k=$(instructions korvale "${korvale[@]}")
j=$(instructions japanese "${japanese[@]}")
awk -v k="$k" -v j="$j" 'BEGIN {
    printf "KORVALE %.1f M, Japanese yardstick %.1f M: %.2fx, %.1f M more\n", k / 1e6, j / 1e6, k / j, (k - j) / 1e6 }'
for name in korvale japanese; do
    echo
    echo "-- $name: heaviest functions, inclusive"
    # Recursive entries (name'2) count their frames more than once: left out.
    callgrind_annotate --inclusive=yes "callgrind.$name.1" 2>/dev/null |
        awk -v top="$top" '/^ *[0-9,]+ \([ 0-9.]+%\) / && !/PROGRAM TOTALS|below main|libc_start|\?\?\?:0x|\x27[0-9]/ {
            sub(/ \[[^]]*\]$/, ""); print substr($0, 1, 150); if (++n == top) exit }' || true
done

echo
echo "== Resident memory at the first paint, by mapping (KiB)"
KORVALE_PROBE_SMAPS="$run/smaps.korvale" "${korvale[@]}" >/dev/null 2>&1
KORVALE_PROBE_SMAPS="$run/smaps.japanese" "${japanese[@]}" >/dev/null 2>&1
# Sums Rss by the file name of each mapping; anonymous ones as [anon].
printf '%10s %10s %10s  %s\n' japanese korvale more mapping
awk '
    FNR == 1 { side = (FILENAME ~ /korvale$/) ? "k" : "j" }
    /^[0-9a-f]+-[0-9a-f]+ / { name = ($6 == "") ? "[anon]" : $6; sub(/.*\//, "", name); next }
    /^Rss:/ { rss[side, name] += $2; names[name] = 1; total[side] += $2 }
    END {
        for (n in names) {
            d = rss["k", n] - rss["j", n]
            if (d >= 32 || d <= -32)
                printf "%d\t%10d %10d %+10d  %s\n", d, rss["j", n], rss["k", n], d, n
        }
        printf "%d\t%10d %10d %+10d  %s\n", -1e9, total["j"], total["k"], total["k"] - total["j"], "(all mappings)"
    }' "$run/smaps.japanese" "$run/smaps.korvale" | sort -t "$(printf '\t')" -k1,1nr | cut -f2-
