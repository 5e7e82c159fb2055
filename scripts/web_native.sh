#!/usr/bin/env bash
# Builds the native programs the browser tests and the benchmark hold the page
# against: the core (with the desktop's code page 932 converter) and a helper
# that prints the core's answers. Output in build-web/native/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
out=build-web/native
mkdir -p "$out/obj"
if [ -d core ]; then
    sources=$(find core -name '*.cpp' | sort)
else
    sources="rules/stat_rules.cpp catalogue/species_table.cpp catalogue/species_sort.cpp catalogue/graph_bar.cpp
        calc/calc_parameters.cpp calc/stat_table.cpp calc/list_file.cpp search/individual_search.cpp
        search/program_entry.cpp search/candidate_rows.cpp search/candidate_summary.cpp search/split_level.cpp
        search/observation_file.cpp planner/kiso_sum.cpp planner/defeat_list_file.cpp app/input/number_text.cpp
        app/help_file.cpp app/sjis_codec.cpp"
fi
sources="$sources web/codec_dump.cpp"
flags="-std=c++20 -O2 -I. -w"
objects=()
for s in $sources; do objects+=("$out/obj/$(echo "$s" | tr / _).o"); done
for s in $sources; do
    o="$out/obj/$(echo "$s" | tr / _).o"
    if [ ! -f "$o" ] || [ "$s" -nt "$o" ]; then echo "$s $o"; fi
done | xargs -r -P "${JOBS:-2}" -n 2 sh -c 'nice g++ '"$flags"' -c "$0" -o "$1"'
nice g++ $flags tests/web/expect.cpp "${objects[@]}" -o "$out/expect"
nice g++ $flags bench/web_kernel.cpp "${objects[@]}" -o "$out/kernel" 2>/dev/null || true
