#!/usr/bin/env bash
# End-to-end test of the built program: starts a virtual X server with its own
# session bus and accessibility bus, then lets tests/e2e/e2e.py drive the real
# binary from outside, with keys and clicks, and read results back through the
# accessibility interface.
#
#   bash tests/e2e/run_e2e.sh [build-dir]     (default: build)
#
# Evidence (screenshots, saved files, logs) goes to <build-dir>/e2e/.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-build}" 2>/dev/null && pwd) || { echo "e2e: no build folder ${1:-build}" >&2; exit 2; }
binary="$build/app/korvale"
[ -x "$binary" ] || { echo "e2e: $binary is not built" >&2; exit 2; }
for tool in Xvfb xdotool import dbus-run-session; do
    command -v "$tool" >/dev/null || { echo "e2e: $tool is missing (scripts/setup.sh installs it)" >&2; exit 2; }
done
launcher=""
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
    [ -x "$candidate" ] && launcher=$candidate && break
done
[ -n "$launcher" ] || { echo "e2e: at-spi-bus-launcher is missing" >&2; exit 2; }
# pyatspi lives in the system Python, not in any other Python first on PATH.
python=/usr/bin/python3
"$python" -c 'import pyatspi' 2>/dev/null || { echo "e2e: $python lacks pyatspi" >&2; exit 2; }

out="$build/e2e"
rm -rf "$out"
mkdir -p "$out"

# A display of our own, not one a developer or another run is using.
display=""
for n in $(seq 87 140); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
        display=":$n"
        break
    fi
done
[ -n "$display" ] || { echo "e2e: no free display" >&2; exit 2; }

xvfb_pid=""
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
}
trap cleanup EXIT
trap 'exit 130' INT TERM

Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -e "/tmp/.X11-unix/X${display#:}" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
done
[ -e "/tmp/.X11-unix/X${display#:}" ] || { echo "e2e: Xvfb did not start" >&2; cat "$out/xvfb.log" >&2; exit 2; }

export DISPLAY=$display QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 NO_AT_BRIDGE=0
export KORVALE_E2E_BINARY=$binary KORVALE_E2E_ROOT=$root KORVALE_E2E_OUT=$out KORVALE_E2E_LAUNCHER=$launcher
unset XDG_SESSION_TYPE WAYLAND_DISPLAY

# The session bus, the accessibility bus and everything on them end with
# dbus-run-session; the driver ends every program instance it starts. The
# whole run is capped so that a hang fails instead of blocking.
timeout -k 10 300 dbus-run-session -- bash -c '
    "$KORVALE_E2E_LAUNCHER" --launch-immediately >"$KORVALE_E2E_OUT/at-spi.log" 2>&1 &
    launcher_pid=$!
    trap "kill $launcher_pid 2>/dev/null" EXIT
    /usr/bin/python3 "$KORVALE_E2E_ROOT/tests/e2e/e2e.py"
'
status=$?
if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
    echo "e2e: timed out; 0 passed, 1 failed"
    exit 1
fi
exit "$status"
