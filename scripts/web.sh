#!/usr/bin/env bash
# Builds the browser page: installs what it takes (Debian's emscripten and
# chromium, puppeteer-core from the npm registry at the locked version), then
# compiles the core to WebAssembly and writes build-web/korvale.html (one file
# that works from disk) and build-web/site/ (the same page as static files).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

need=()
command -v emcc >/dev/null 2>&1 || need+=(emscripten)
command -v chromium >/dev/null 2>&1 || need+=(chromium)
command -v npm >/dev/null 2>&1 || need+=(npm)
command -v python3 >/dev/null 2>&1 || need+=(python3)
if [ ${#need[@]} -gt 0 ]; then
    echo "== Installing ${need[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq "${need[@]}" >/dev/null
fi
if [ ! -d tests/web/node_modules/puppeteer-core ] ||
    [ tests/web/package-lock.json -nt tests/web/node_modules/.package-lock.json ]; then
    (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
fi

# Debian's emscripten runs its JavaScript tools with the node on the path;
# when that node is not Debian's own, they find their modules here.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

echo "== Browser build"
if grep -qs '^CMAKE_HOME_DIRECTORY:INTERNAL=.*/web$' build-web/cmake/CMakeCache.txt; then
    rm -f build-web/cmake/CMakeCache.txt # configured the earlier way, with web/ as its own project
fi
cmake --preset browser >/dev/null
nice cmake --build --preset browser -j "${JOBS:-2}"
python3 web/assemble.py build-web/cmake/web/korvale_core.js build-web
echo "build-web/korvale.html: $(stat -c %s build-web/korvale.html) bytes"
