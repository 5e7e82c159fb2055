#!/usr/bin/env bash
# Builds the browser page and the native helpers, then runs the browser tests:
# the page opened from disk in headless chromium with the network off, its
# results held against the core's own.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/web.sh
# The native helpers the page is held against, built by the dev preset.
cmake --preset dev >/dev/null
nice cmake --build --preset dev -j "${JOBS:-2}" --target korvale_web_expect korvale_web_kernel
echo "== Browser tests"
# A test that hangs fails after three minutes instead of holding up the run.
node --test-reporter=spec --test-timeout=180000 tests/web/web_test.js
# The page on a phone as a player uses it: taps counted, no swipe, nothing wider than the screen.
node --test-reporter=spec --test-timeout=180000 tests/web/phone_test.js
# The hosted page as a host serves it: a new build, lost cache entries, its policy.
node --test-reporter=spec --test-timeout=180000 tests/web/update_test.js
