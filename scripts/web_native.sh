#!/usr/bin/env bash
# Builds the native programs the browser tests and the benchmark hold the page
# against: the core (with the desktop's code page 932 converter) and a helper
# that prints the core's answers. Output in build-web/native/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
out=build-web/native
mkdir -p "$out/obj"
sources=$(find core -name '*.cpp' | sort)
sources="$sources web/codec_dump.cpp"
flags="-std=c++20 -O2 -I. -w"
objects=()
for s in $sources; do objects+=("$out/obj/$(echo "$s" | tr / _).o"); done
for s in $sources; do
    o="$out/obj/$(echo "$s" | tr / _).o"
    if [ ! -f "$o" ] || [ "$s" -nt "$o" ]; then echo "$s $o"; fi
done | xargs -r -P "${JOBS:-2}" -n 2 sh -c 'nice g++ '"$flags"' -c "$0" -o "$1"'
nice g++ $flags tests/web/expect.cpp "${objects[@]}" -o "$out/expect"
nice g++ $flags tests/web/bench_kernel.cpp "${objects[@]}" -o "$out/kernel"
