#!/usr/bin/env bash
# Sets up, builds and runs every test: once normally (with the end-to-end run
# on a virtual X server) and once under AddressSanitizer and
# UndefinedBehaviorSanitizer; then a short run of every fuzz target.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash scripts/setup.sh

jobs=$(nproc)
for preset in dev asan; do
    echo "== Build and test: $preset"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
    ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" \
    LSAN_OPTIONS="suppressions=$root/tests/lsan.supp" \
    UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
        ctest --preset "$preset" -j "$jobs"
    if [ "$preset" = dev ]; then bash tests/e2e/run_e2e.sh build; fi
done

bash scripts/web_test.sh

echo "== Fuzz targets, a short bounded run each"
bash scripts/fuzz.sh
