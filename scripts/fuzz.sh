#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/, clang) and runs each one in turn.
#
#   bash scripts/fuzz.sh                      every target, 200 000 executions each (CI)
#   bash scripts/fuzz.sh 10000000             every target, 10 million executions each
#   bash scripts/fuzz.sh 10000000 species_file   only the named targets
#
# The runs are niced and single-process. New inputs go to build-fuzz/corpus/<target>
# (kept between runs); tests/fuzz_corpus/<target> seeds them and is never written.
# A finding stops the script; its input is in build-fuzz/artifacts/. Copy it into
# tests/fuzz_corpus/<target>/ so that korvale_core_tests replays it from then on.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

runs=${1:-200000}
shift || true

# The fuzz preset: the targets land in build-fuzz/fuzz/. A folder configured
# the earlier way, with fuzz/ as its own project, is configured anew.
if grep -qs '^CMAKE_HOME_DIRECTORY:INTERNAL=.*/fuzz$' build-fuzz/CMakeCache.txt; then
    rm -f build-fuzz/CMakeCache.txt
fi
cmake --preset fuzz >/dev/null
nice -n 19 cmake --build --preset fuzz -j 2
build=$root/build-fuzz
bin=$build/fuzz

if [ $# -gt 0 ]; then
    targets=("$@")
else
    targets=()
    for binary in "$bin"/*_fuzz; do
        name=$(basename "$binary")
        targets+=("${name%_fuzz}")
    done
fi

mkdir -p "$build/artifacts"
for target in "${targets[@]}"; do
    binary=$bin/${target}_fuzz
    if [ ! -x "$binary" ]; then
        echo "No fuzz target $target (built: $(ls "$bin" | grep '_fuzz$' | tr '\n' ' '))" >&2
        exit 2
    fi
    # Field texts, words and names are short. The file readers get inputs large
    # enough for a time blow-up to show (a data file needs room for 501 lines;
    # the size limit of the piece reader is at most 16 KiB, that of a help file
    # 256 KiB), and a timeout that flags one: none of them takes a reader more
    # than a few milliseconds, while the blow-ups seen before took seconds to
    # minutes. The margin is for a niced run on a busy machine.
    timeout=10
    case $target in
    species_file) max_len=65536 timeout=5 ;;
    species_file_input) max_len=20480 timeout=5 ;;
    help_file) max_len=266240 timeout=5 ;;
    sjis_codec) max_len=1024 ;;
    *) max_len=4096 ;;
    esac
    work=$build/corpus/$target
    mkdir -p "$work" "tests/fuzz_corpus/$target"
    log=$build/$target.log
    echo "== $target: $runs executions (log: $log)"
    status=0
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        nice -n 19 "$binary" -runs="$runs" -max_len="$max_len" -timeout="$timeout" -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$build/artifacts/$target-" \
        "$work" "tests/fuzz_corpus/$target" >"$log" 2>&1 || status=$?
    executed=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    if [ "$status" -ne 0 ]; then
        tail -n 40 "$log" >&2
        echo "$target: FINDING after ${executed:-?} executions; input in $build/artifacts/" >&2
        exit 1
    fi
    echo "$target: ${executed:-?} executions, no finding"
done
