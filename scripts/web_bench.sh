#!/usr/bin/env bash
# Measures the browser page beside its yardsticks in one run (a benchmark, not
# a test); prints a table for the README.
#
# Usage: bash scripts/web_bench.sh [rounds, default 7]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/web.sh >/dev/null
bash scripts/web_native.sh
node tests/web/bench.js "${1:-7}"
