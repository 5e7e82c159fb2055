#!/usr/bin/env bash
# Installs the program as a user gets it, without touching the system: builds
# the Debian package with cpack, unpacks it into a temporary root, and runs the
# unpacked program as an ordinary user (nobody, when run as root) from a
# temporary home folder, with the XDG data folders pointed at the unpacked
# share. Checks the command line, that the window starts and finds its data and
# help, and that the first export with the dialog's offer lands in the user's
# folders: the home folder when started there, the documents folder when
# started in a folder the user may not write (as a menu entry with Path= did).
#
#   bash tests/install/run_install_test.sh [build-dir]     (default: build)
#
# The build folder must hold a built program; the package and the logs go to
# <build-dir>/install-test/, the unpacked tree and the home folder to a
# temporary folder under /tmp (which any user may enter, unlike, say, /root),
# removed at the end.
set -uo pipefail
build=$(cd "${1:-build}" 2>/dev/null && pwd) || { echo "install: no build folder ${1:-build}" >&2; exit 2; }
[ -f "$build/CPackConfig.cmake" ] || { echo "install: $build is not configured" >&2; exit 2; }
for tool in cpack dpkg-deb Xvfb xdotool setpriv lintian desktop-file-validate appstreamcli; do
    command -v "$tool" >/dev/null || { echo "install: $tool is missing (scripts/setup.sh installs it)" >&2; exit 2; }
done

out="$build/install-test"
rm -rf "$out"
mkdir -p "$out"
work=$(mktemp -d /tmp/korvale-install.XXXXXX)
chmod 755 "$work"
xvfb_pid=""
program_pid=""
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    chmod -R u+w "$work" && rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM
passed=0
failed=0
pass() { echo "PASS $1"; passed=$((passed + 1)); }
fail() { echo "FAIL $1${2:+: $2}"; failed=$((failed + 1)); }
finish() {
    echo "install: $passed passed, $failed failed"
    [ "$failed" -eq 0 ]
    exit
}

# --- The package, unpacked ---------------------------------------------------
if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out/package" >"$out/cpack.log" 2>&1; then
    cat "$out/cpack.log" >&2
    fail "cpack builds the package"
    finish
fi
deb=$(ls "$out"/package/korvale_*.deb 2>/dev/null | head -n 1)
unpacked="$work/root"
if [ -n "$deb" ] && dpkg-deb -x "$deb" "$unpacked"; then
    pass "package built and unpacked: $(basename "$deb")"
else
    fail "package built and unpacked"
    finish
fi
version=$(dpkg-deb -f "$deb" Version)
program="$unpacked/usr/bin/korvale"
# Installed files are the system's: not the user's to write, as under /usr.
chmod -R a-w "$unpacked/usr/share/korvale"

# --- What the distribution checks ------------------------------------------------------
desktop="$unpacked/usr/share/applications/korvale.desktop"
if desktop-file-validate "$desktop" >"$out/desktop.log" 2>&1 && ! grep -q '^Path=' "$desktop"; then
    pass "the menu entry validates and sets no Path="
else
    fail "the menu entry" "$(cat "$out/desktop.log")"
fi
if appstreamcli validate --no-net "$unpacked"/usr/share/metainfo/*.metainfo.xml >"$out/appstream.log" 2>&1; then
    pass "the AppStream metadata validates"
else
    fail "the AppStream metadata" "$(cat "$out/appstream.log")"
fi
# Errors and warnings fail; the notes that remain (lintian -I) are explained in the README.
lintian "$deb" >"$out/lintian.log" 2>&1
if ! grep -q '^[EW]:' "$out/lintian.log"; then
    pass "lintian reports no error and no warning"
else
    fail "lintian" "$(grep '^[EW]:' "$out/lintian.log")"
fi

# --- An ordinary user with an empty home ---------------------------------------
home="$work/home"
mkdir -p "$home"
if [ "$(id -u)" -eq 0 ]; then
    # root may write everywhere; the test needs a user who may not.
    chown -R nobody: "$home"
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
else
    as_user=()
fi
data_dirs="$unpacked/usr/share"
run_user() { # folder, then the command; stdin closed, the command keeps the subshell's process id
    local folder=$1
    shift
    (cd "$folder" && exec env -i HOME="$home" PATH=/usr/bin:/bin LANG=C.UTF-8 \
        XDG_DATA_DIRS="$data_dirs" XDG_DATA_HOME="$home/.local/share" \
        XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$home/.runtime" \
        ${DISPLAY:+DISPLAY=$DISPLAY} QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" \
        "${as_user[@]}" "$@" </dev/null)
}
run_user "$home" mkdir -m 700 .runtime

# --- The command line ---------------------------------------------------------------
stdout=$(run_user "$home" timeout 20 "$program" --version 2>"$out/version.err")
status=$?
if [ "$status" -eq 0 ] && [ "$stdout" = "KORVALE $version" ]; then
    pass "--version prints the package's version"
else
    fail "--version" "status $status, printed '$stdout'"
fi
stdout=$(run_user "$home" timeout 20 "$program" --help 2>&1)
status=$?
if [ "$status" -eq 0 ] && grep -q -- "--version" <<<"$stdout"; then
    pass "--help prints the options"
else
    fail "--help" "status $status, printed '$stdout'"
fi
stdout=$(run_user "$home" timeout 20 "$program" --no-such-option 2>"$out/bad.err")
status=$?
if [ "$status" -eq 2 ] && [ -z "$stdout" ] && [ "$(wc -l <"$out/bad.err")" -eq 1 ]; then
    pass "an unknown option: one line on standard error, status 2"
else
    fail "an unknown option" "status $status, stdout '$stdout', stderr '$(cat "$out/bad.err")'"
fi

# --- The window, on a display of our own -------------------------------------------
display=""
for n in $(seq 141 199); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
        display=":$n"
        break
    fi
done
[ -n "$display" ] || { fail "a free display"; finish; }
# -ac: the program runs as another user, who cannot read root's X authority.
Xvfb "$display" -ac -screen 0 1280x1024x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -e "/tmp/.X11-unix/X${display#:}" ] && break
    sleep 0.1
done
export DISPLAY=$display QT_QPA_PLATFORM=xcb

# The first window of the program titled `title` (a pattern), waited for.
wait_window() {
    timeout 15 xdotool search --sync --onlyvisible --pid "$program_pid" --name "$1" 2>/dev/null | head -n 1
}

# Starts the program in `folder`, opens the help with F1, exports with the
# dialog's first offer and quits; `expected` is where the export must land.
species=$(grep -c '[^[:space:]]' "$unpacked/usr/share/korvale/korvale.dat")
export_run() {
    local label=$1 folder=$2 expected=$3
    run_user "$folder" "$program" >"$out/$label.out" 2>"$out/$label.err" &
    program_pid=$!
    local main help dialog
    main=$(wait_window '^ケルナド パラメータ計算プログラム$')
    if [ -z "$main" ]; then
        fail "$label: the main window opens" "$(cat "$out/$label.err")"
        kill "$program_pid" 2>/dev/null
        program_pid=""
        return
    fi
    xdotool windowfocus --sync "$main" key F1
    help=$(wait_window '^KORVALE ヘルプ - ')
    [ -n "$help" ] && pass "$label: F1 shows a topic of the help" || fail "$label: F1 shows a topic of the help"
    xdotool windowfocus --sync "$main" key --delay 100 alt+f s
    dialog=$(wait_window '^一覧を出力するファイル名を選択$')
    if [ -n "$dialog" ]; then
        xdotool windowfocus --sync "$dialog" key Return
    fi
    for _ in $(seq 50); do
        [ -s "$expected" ] && break
        sleep 0.1
    done
    if [ -s "$expected" ] && [ "$(grep -c . "$expected")" -gt "$species" ]; then
        pass "$label: the export with one Enter lands in ${expected#"$work/"}, a line per species"
    else
        fail "$label: the export lands in ${expected#"$work/"}" \
            "found: $(cd "$home" && find . -name 'KORVOUT.TXT' | tr '\n' ' ')"
    fi
    xdotool windowfocus --sync "$main" key --delay 100 alt+f x
    local status=0
    for _ in $(seq 50); do
        kill -0 "$program_pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$program_pid" 2>/dev/null; then
        kill "$program_pid"
        fail "$label: 終了 ends the program"
    else
        wait "$program_pid"
        status=$?
        [ "$status" -eq 0 ] && pass "$label: 終了 ends the program with status 0" \
            || fail "$label: 終了 ends the program" "status $status"
    fi
    program_pid=""
}

export_run "started in the home folder" "$home" "$home/KORVOUT.TXT"
# The shipped data folder, read-only to the user (where the menu entry used to
# start the program): the documents folder is offered.
run_user "$home" mkdir Documents
export_run "started in a read-only folder" "$unpacked/usr/share/korvale" "$home/Documents/KORVOUT.TXT"
rm -f "$home/KORVOUT.TXT" "$home/Documents/KORVOUT.TXT"
rmdir "$home/Documents"
# No XDG data folder has the files: they are found beside the program (../share/korvale).
data_dirs="$work/nowhere"
export_run "started in the root folder, no documents folder, data beside the program" / "$home/KORVOUT.TXT"

finish
