#!/usr/bin/env bash
# Measures the browser page beside its yardsticks in one run (a benchmark, not
# a test); prints a table for the README.
#
# Usage: bash scripts/web_bench.sh [rounds, default 7]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/web.sh >/dev/null
# The native helpers the page is held against, built by the dev preset.
cmake --preset dev >/dev/null
nice cmake --build --preset dev -j "${JOBS:-2}" --target korvale_web_expect korvale_web_kernel
node tests/web/bench.js "${1:-7}"
# The lighthouse command as a person runs it, beside the API rounds above.
node tests/web/lighthouse_cli.js "${LIGHTHOUSE_ROUNDS:-5}"
