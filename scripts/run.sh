#!/usr/bin/env bash
# Sets up, builds and starts KORVALE in data/ with the shipped files.
# Without a display it starts the program under Xvfb instead and saves a
# screenshot of the main window.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash scripts/setup.sh
cmake --preset dev >/dev/null
cmake --build --preset dev --target korvale

program="$root/build/app/korvale"
cd "$root/data"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$program"
fi

shot="$root/build/korvale-screenshot.png"
echo "No display found (DISPLAY is not set): starting KORVALE under Xvfb to take a screenshot instead."
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    "$1" & pid=$!
    window=$(timeout 20 xdotool search --sync --onlyvisible --name "ケルナド パラメータ計算プログラム" | head -n 1) || true
    if ! kill -0 "$pid" 2>/dev/null; then wait "$pid"; exit $?; fi
    sleep 0.5 # let the first paint finish
    import -window "${window:-root}" "$2"
    kill "$pid"
' _ "$program" "$shot"
echo "Screenshot of the main window: $shot"
