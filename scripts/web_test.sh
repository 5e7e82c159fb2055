#!/usr/bin/env bash
# Builds the browser page and the native helper, then runs the browser tests:
# the page opened from disk in headless chromium with the network off, its
# results held against the core's own.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/web.sh
bash scripts/web_native.sh
echo "== Browser tests"
node --test-reporter=spec tests/web/web_test.js
