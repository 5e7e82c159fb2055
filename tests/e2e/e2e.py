#!/usr/bin/python3
"""Drives the built program from outside, as a user would.

Keys and clicks go in through xdotool; what the program shows is read back
through the accessibility interface (AT-SPI). Expected values are worked out
by hand from the game's formulas for the two species of tests/e2e/korvale.dat:

  001 テスト   HP 50 AT 60 DF 70 AG 80 SA 90 SD 100
  002 サンプル HP 120 AT 45 DF 65 AG 30 SA 110 SD 85

Run by run_e2e.sh, which provides the X server and the buses; the
KORVALE_E2E_* variables come from it.
"""

import os
import shutil
import signal
import subprocess
import sys
import time
import traceback

import pyatspi

BINARY = os.environ["KORVALE_E2E_BINARY"]
ROOT = os.environ["KORVALE_E2E_ROOT"]
OUT = os.environ["KORVALE_E2E_OUT"]
HERE = os.path.join(ROOT, "tests", "e2e")
HELP_FILE = os.path.join(ROOT, "data", "korvale.hlp")

MAIN_TITLE = "ケルナド パラメータ計算プログラム"
ERROR_CAPTION = "KORVALE エラー"
PAGES = ["パラメータ計算", "パラメータチェック", "プログラムチェック", "基礎ポイント計算"]
# A control of each page: it is on screen while its page is.
PAGE_CONTROLS = {"パラメータ計算": ("レベル", pyatspi.ROLE_TEXT),
                 "パラメータチェック": ("捕まえたレベル", pyatspi.ROLE_TEXT),
                 "プログラムチェック": ("観察レベル", pyatspi.ROLE_TEXT),
                 "基礎ポイント計算": ("基礎ポイント計算リスト", pyatspi.ROLE_LIST)}

# Lists can hold 65536 rows; a tree walk never descends into them unasked.
LIST_ROLES = {pyatspi.ROLE_LIST, pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE, pyatspi.ROLE_TREE_TABLE}


class StepFailed(Exception):
    pass


passed = 0
failures = []


def check(what, actual, expected):
    global passed
    if actual == expected:
        passed += 1
        print(f"  ok   {what}")
    else:
        failures.append(what)
        print(f"  FAIL {what}: got {actual!r}, expected {expected!r}")


def wait_for(what, probe, timeout=10.0, interval=0.05):
    """Polls probe() until it gives a true value; a hang becomes a failure."""
    end = time.monotonic() + timeout
    last = None
    while True:
        try:
            value = probe()
            if value:
                return value
            last = value
        except Exception as error:  # the tree changes under our feet while we look
            last = error
        if time.monotonic() > end:
            raise StepFailed(f"timed out waiting for {what} (last: {last!r})")
        time.sleep(interval)


# ---- X side: windows, keys, mouse -------------------------------------------------


def xdo(*args, timeout=10):
    result = subprocess.run(["xdotool", *map(str, args)], capture_output=True, text=True, timeout=timeout)
    if result.returncode != 0:
        raise StepFailed(f"xdotool {' '.join(map(str, args))}: {result.stderr.strip()}")
    return result.stdout.strip()


def visible_windows(pid, title_regex):
    result = subprocess.run(
        ["xdotool", "search", "--all", "--onlyvisible", "--pid", str(pid), "--name", title_regex],
        capture_output=True, text=True, timeout=10)
    return result.stdout.split()


def wait_window(pid, title_regex, timeout=10):
    """Waits, like search --sync, for a visible window, but never longer than timeout."""
    try:
        result = subprocess.run(
            ["xdotool", "search", "--sync", "--all", "--onlyvisible", "--pid", str(pid), "--name", title_regex],
            capture_output=True, text=True, timeout=timeout)
    except subprocess.TimeoutExpired:
        raise StepFailed(f"no window {title_regex!r} after {timeout}s") from None
    ids = result.stdout.split()
    if not ids:
        raise StepFailed(f"no window {title_regex!r}")
    return ids[0]


def wait_window_gone(pid, title_regex, timeout=10):
    wait_for(f"window {title_regex!r} to close", lambda: not visible_windows(pid, title_regex), timeout)


def focus(window):
    xdo("windowfocus", "--sync", window)


def key(*keys):
    xdo("key", "--clearmodifiers", "--delay", "30", *keys)


def type_text(text):
    xdo("type", "--clearmodifiers", "--delay", "20", text)


def geometry(window):
    """The window's place and size on the screen: x, y, width, height."""
    out = dict(line.split("=") for line in xdo("getwindowgeometry", "--shell", window).split())
    return int(out["X"]), int(out["Y"]), int(out["WIDTH"]), int(out["HEIGHT"])


def overlap(a, b):
    """The area two boxes (x, y, width, height) have in common."""
    w = min(a[0] + a[2], b[0] + b[2]) - max(a[0], b[0])
    h = min(a[1] + a[3], b[1] + b[3]) - max(a[1], b[1])
    return max(w, 0) * max(h, 0)


def screenshot(window, name):
    path = os.path.join(OUT, name)
    subprocess.run(["import", "-window", window, path], check=True, timeout=20)
    return path


# ---- Accessibility side -------------------------------------------------------------


def showing(acc):
    return acc.getState().contains(pyatspi.STATE_SHOWING)


def walk(root, only_showing=True):
    stack = [root]
    while stack:
        acc = stack.pop()
        if acc is None:
            continue
        if only_showing and not showing(acc):
            continue
        yield acc
        if acc.getRole() in LIST_ROLES:
            continue
        stack.extend(acc.getChildAtIndex(i) for i in reversed(range(acc.childCount)))


def find(root, name=None, role=None, description=None):
    for acc in walk(root):
        if name is not None and acc.name != name:
            continue
        if role is not None and acc.getRole() != role:
            continue
        if description is not None and acc.description != description:
            continue
        return acc
    return None


def need(root, what, **criteria):
    return wait_for(what, lambda: find(root, **criteria), timeout=10)


def centre(acc):
    x, y, w, h = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    if w <= 0 or h <= 0:
        raise StepFailed(f"{acc.name!r} has no area on screen")
    return x + w // 2, y + h // 2


def click(acc, count=1):
    x, y = centre(acc)
    xdo("mousemove", x, y, "click", "--repeat", count, "--delay", "80", 1)


def text_of(acc):
    text = acc.queryText()
    return text.getText(0, text.characterCount)


def list_rows(list_acc):
    return [c.name for c in (list_acc.getChildAtIndex(i) for i in range(list_acc.childCount)) if c and c.name]


def enabled(acc):
    return acc.getState().contains(pyatspi.STATE_ENABLED)


def application(pid, timeout=15):
    def probe():
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.get_process_id() == pid:
                return app
        return None

    return wait_for(f"process {pid} on the accessibility bus", probe, timeout)


# ---- The program --------------------------------------------------------------------


class Korvale:
    def __init__(self, folder, log_name, hide_installed_data=False, data_home=None):
        self.log = open(os.path.join(OUT, log_name), "w")
        env = dict(os.environ)
        # Where it keeps the player's creatures: a folder of the run's own,
        # never the user's; shared only where a scenario asks for it.
        env["XDG_DATA_HOME"] = data_home or os.path.join(OUT, log_name + ".data")
        if hide_installed_data:
            # Only the files in its folder count, not a copy installed on the machine.
            # Only where needed: Qt's file dialog reads the MIME data from the same folders.
            nowhere = os.path.join(OUT, "no-installed-data")
            env.update(XDG_DATA_HOME=nowhere, XDG_DATA_DIRS=nowhere)
        self.proc = subprocess.Popen([BINARY], cwd=folder, env=env, stdout=self.log, stderr=subprocess.STDOUT)
        self.pid = self.proc.pid

    def wait_exit(self, timeout=10):
        try:
            return self.proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise StepFailed(f"the program did not end within {timeout}s") from None

    def stop(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        self.log.close()


class Session:
    """One running instance with its main window, and helpers to use it."""

    def __init__(self, korvale):
        self.k = korvale
        self.window = wait_window(korvale.pid, f"^{MAIN_TITLE}$", timeout=20)
        self.app = application(korvale.pid)
        self.frame = need(self.app, "main window", name=MAIN_TITLE, role=pyatspi.ROLE_FRAME)
        self._found = {}

    def focus(self):
        focus(self.window)

    def _unique(self, what, **criteria):
        # Fields and result labels have names of their own and live as long as
        # the window: found once, each is then read directly, which keeps the
        # polling cheap.
        key = tuple(sorted(criteria.items()))
        if key not in self._found:
            self._found[key] = need(self.frame, what, **criteria)
        return self._found[key]

    def field(self, name):
        return self._unique(f"field {name}", name=name, role=pyatspi.ROLE_TEXT)

    def label(self, heading):
        """The text of the label a screen reader announces under this heading."""
        return self._unique(f"label {heading}", description=heading, role=pyatspi.ROLE_LABEL).name

    def button(self, caption):
        return need(self.frame, f"button {caption}", name=caption, role=pyatspi.ROLE_PUSH_BUTTON)

    def list(self, name):
        return need(self.frame, f"list {name}", name=name, role=pyatspi.ROLE_LIST)

    def enter(self, name, text):
        """Clicks into a field, types over its text and leaves it with Tab."""
        edit = self.field(name)
        self.focus()
        click(edit)
        wait_for(f"focus in {name}", lambda: edit.getState().contains(pyatspi.STATE_FOCUSED), 5)
        key("ctrl+a")
        type_text(text)
        key("Tab")
        wait_for(f"{name} to hold {text}", lambda: text_of(edit) == text, 5)

    def enter_all(self, values):
        for name, text in values:
            self.enter(name, text)

    def wait_labels(self, what, expected, timeout=10):
        """Waits until every label shows its expected text, then checks each one."""
        try:
            wait_for(what, lambda: all(self.label(h) == v for h, v in expected.items()), timeout)
        except StepFailed:
            pass
        for heading, value in expected.items():
            check(f"{what}: {heading}", self.label(heading), value)

    def page(self, caption):
        tab = need(self.frame, f"page tab {caption}", name=caption, role=pyatspi.ROLE_PAGE_TAB)
        self.focus()
        click(tab)
        name, role = PAGE_CONTROLS[caption]
        wait_for(f"page {caption}", lambda: find(self.frame, name=name, role=role), 5)

    def select_species(self, row_name):
        species = self.list("ケルナド一覧")
        item = wait_for(f"species row {row_name}",
                        lambda: next(c for c in (species.getChildAtIndex(i) for i in range(species.childCount))
                                     if c.name == row_name))
        self.focus()
        click(item)
        wait_for(f"{row_name} selected", lambda: item.getState().contains(pyatspi.STATE_SELECTED), 5)

    def focused(self, acc):
        return acc.getState().contains(pyatspi.STATE_FOCUSED)

    def press_return_on(self, button):
        """Gives the button the keyboard focus, as Tab would, and presses Return."""
        self.focus()
        button.queryComponent().grabFocus()
        wait_for(f"focus on {button.name}", lambda: self.focused(button), 5)
        key("Return")

    def showing_page(self, caption):
        name, role = PAGE_CONTROLS[caption]
        return find(self.frame, name=name, role=role) is not None

    def menu_item_showing(self, caption):
        return wait_for(f"menu item {caption}",
                        lambda: find(self.app, name=caption, role=pyatspi.ROLE_MENU_ITEM), 5)

    def answer_error_box(self, expected_message):
        """Reads the warning box that a field check shows and closes it with Enter."""
        box = wait_window(self.k.pid, f"^{ERROR_CAPTION}$", timeout=10)
        message = wait_for("error text", lambda: find(self.app, name=expected_message, role=pyatspi.ROLE_LABEL), 5)
        check("the field check warns with its message", message.name, expected_message)
        focus(box)
        key("Return")
        wait_window_gone(self.k.pid, f"^{ERROR_CAPTION}$")


def scratch_folder(name, with_data):
    folder = os.path.join(OUT, name)
    os.makedirs(folder)
    shutil.copy(HELP_FILE, folder)
    if with_data:
        shutil.copy(os.path.join(HERE, "korvale.dat"), folder)
    return folder


# ---- Scenarios ----------------------------------------------------------------------


def start_without_data():
    print("start without korvale.dat")
    k = Korvale(scratch_folder("no-data", with_data=False), "no-data.log", hide_installed_data=True)
    try:
        box = wait_window(k.pid, f"^{ERROR_CAPTION}$", timeout=20)
        app = application(k.pid)
        message = "KORVALE.DATの読みこみに失敗しました"
        shown = wait_for("load error text", lambda: find(app, name=message, role=pyatspi.ROLE_LABEL), 5)
        check("a missing data file is reported", shown.name, message)
        check("no main window comes up", visible_windows(k.pid, f"^{MAIN_TITLE}$"), [])
        screenshot(box, "no-data-error.png")
        focus(box)
        key("Return")
        check("the program ends with status 1", k.wait_exit(), 1)
    finally:
        k.stop()


def calc_page(s):
    print("parameter calculation")
    s.select_species("001 テスト")
    check("the graph caption names the species",
          bool(find(s.frame, name="No.001 テストの成長率", role=pyatspi.ROLE_PANEL)), True)
    s.page("パラメータ計算")
    # A value out of range is refused when the field is left, and the field keeps the focus.
    edit = s.field("こうげき 個体値")
    s.focus()
    click(edit)
    key("ctrl+a")
    type_text("16")
    key("Tab")
    s.answer_error_box("個体値は数値の0～15を入力してください")
    s.focus()
    wait_for("focus back in the refused field", lambda: edit.getState().contains(pyatspi.STATE_FOCUSED), 5)
    check("the refused value stays for correction", text_of(edit), "16")
    # A click on another control checks the field first; refused, the click does nothing.
    click(s.button("一覧をファイルに出力"))
    s.answer_error_box("個体値は数値の0～15を入力してください")
    time.sleep(0.3)
    check("the refused field keeps the save dialog from opening",
          visible_windows(s.k.pid, "^一覧を出力するファイル名を選択$"), [])
    s.focus()
    wait_for("focus back in the refused field", lambda: edit.getState().contains(pyatspi.STATE_FOCUSED), 5)
    key("ctrl+a")
    type_text("15")
    key("Tab")
    wait_for("the corrected value", lambda: text_of(edit) == "15", 5)

    # Another page hides the field: a click on its tab or Ctrl+Tab is leaving
    # the field, refused with one warning; the page stays and the field keeps the focus.
    for gesture in ("tab click", "ctrl+Tab"):
        s.focus()
        click(edit)
        key("ctrl+a")
        type_text("16")
        if gesture == "tab click":
            click(need(s.frame, "page tab パラメータチェック", name="パラメータチェック", role=pyatspi.ROLE_PAGE_TAB))
        else:
            key("ctrl+Tab")
        s.answer_error_box("個体値は数値の0～15を入力してください")
        time.sleep(0.3)
        check(f"one warning for the refused page switch ({gesture})",
              visible_windows(s.k.pid, f"^{ERROR_CAPTION}$"), [])
        check(f"the page stays after a refused {gesture}", s.showing_page("パラメータ計算"), True)
        wait_for("focus back in the refused field", lambda: s.focused(edit), 5)
        check(f"the refused field keeps its text ({gesture})", text_of(edit), "16")
        key("ctrl+a")
        type_text("15")
        key("Tab")
        wait_for("the corrected value", lambda: text_of(edit) == "15", 5)

    s.enter_all([("レベル", "100"), ("こうげき 個体値", "15"), ("ぼうぎょ 個体値", "14"),
                 ("とくしゅ 個体値", "13"), ("すばやさ 個体値", "12"), ("ＨＰ 基礎ポイント", "0"),
                 ("こうげき 基礎ポイント", "0"), ("ぼうぎょ 基礎ポイント", "0"), ("とくしゅ 基礎ポイント", "0"),
                 ("すばやさ 基礎ポイント", "0")])
    # 001 at level 100, individual values AT15 DF14 SP13 AG12 (HP 9), no base points:
    # HP = (2*50*100 + 100*100 + 2*9*100 + 1000) / 100 = 228, others (2*B*L + 2*kotai*L + 500) / 100.
    s.wait_labels("level 100", {"ＨＰ 個体値": "9", "ＨＰ 基礎LV": "0", "こうげき 基礎LV": "0",
                                "ＨＰ 計算結果": "228", "こうげき 計算結果": "155", "ぼうぎょ 計算結果": "173",
                                "とくこう 計算結果": "211", "とくぼう 計算結果": "231", "すばやさ 計算結果": "189"})


def check_page(s):
    print("parameter check")
    # The value menu's "すべて最小" clears the first page, so that taking the result
    # row back into it shows.
    s.focus()
    key("ctrl+n")
    s.wait_labels("all values lowest", {"ＨＰ 個体値": "0", "ＨＰ 計算結果": "210", "こうげき 計算結果": "125"})

    s.page("パラメータチェック")
    s.enter_all([("捕まえたレベル", "100"), ("ＨＰ パラメータ", "228"), ("こうげき パラメータ", "155"),
                 ("ぼうぎょ パラメータ", "173"), ("とくこう パラメータ", "211"), ("とくぼう パラメータ", "231"),
                 ("すばやさ パラメータ", "189")])
    start = s.button("チェック開始")
    click(start)
    results = s.list("個体値の候補")
    wait_for("check results", lambda: enabled(start) and list_rows(results), 20)
    check("the parameter check finds the one matching word", list_rows(results), ["FECD"])
    screenshot(s.window, "page-check.png")

    # A double click takes the row into the first page without leaving this one.
    row = results.getChildAtIndex(0)
    s.focus()
    click(row, count=2)
    s.page("パラメータ計算")
    s.wait_labels("result row taken over", {"ＨＰ 個体値": "9", "ＨＰ 計算結果": "228", "とくぼう 計算結果": "231"})
    check("the taken row fills the individual values",
          [text_of(s.field(n)) for n in ("こうげき 個体値", "ぼうぎょ 個体値", "とくしゅ 個体値", "すばやさ 個体値")],
          ["15", "14", "13", "12"])


def program_page(s):
    print("program check")
    s.page("プログラムチェック")
    observations = [
        # Level 10 leaves many candidates; level 100 narrows them to one.
        ("10", ["31", "20", "21", "25", "27", "23"]),
        ("100", ["228", "155", "173", "211", "231", "189"]),
    ]
    add = s.button("追加 >")
    programs = s.list("プログラム一覧")
    hp = s.field("ＨＰ 観察パラメータ")
    for level, params in observations:
        s.enter("観察レベル", level)
        s.enter_all(zip(["ＨＰ 観察パラメータ", "こうげき 観察パラメータ", "ぼうぎょ 観察パラメータ",
                         "とくこう 観察パラメータ", "とくぼう 観察パラメータ", "すばやさ 観察パラメータ"], params))
        if list_rows(programs):
            click(add)
            continue
        # A refused click: its release comes while the warning is open. The
        # next click, once the field is right, adds the row at once.
        s.focus()
        click(hp)
        key("ctrl+a")
        type_text("0")
        click(add)
        s.answer_error_box("パラメータは数値の1～999を入力してください")
        wait_for("focus back in the refused field", lambda: s.focused(hp), 5)
        key("ctrl+a")
        type_text(params[0])
        click(add)
        try:
            wait_for("the row of one click", lambda: len(list_rows(programs)) == 1, 3)
        except StepFailed:
            pass
        check("the first click after a refused click adds the row", len(list_rows(programs)), 1)
    wait_for("two observations", lambda: len(list_rows(programs)) == 2, 5)
    check("the observations are listed", list_rows(programs),
          [" 10  31  20  21  25  27  23  0  0  0  0  0", "100 228 155 173 211 231 189  0  0  0  0  0"])

    start = s.button("チェック開始")
    check("the start button is enabled by the list", enabled(start), True)
    click(start)
    results = s.list("プログラムチェック結果")
    wait_for("program check results", lambda: enabled(start) and list_rows(results) == ["FECD"], 20)
    check("the program check keeps the word that fits both", list_rows(results), ["FECD"])
    screenshot(s.window, "page-program.png")


def candidates_window(s):
    print("candidates window")
    s.select_species("001 テスト")
    s.page("パラメータチェック")
    # 001 at Lv 10 with the parameters of FECD. こうげき: (120 + 2k)·10/100 + 5 = 20 only for 15.
    # ぼうぎょ, とくしゅ, すばやさ: 21, 25/27, 23 fit 10–14 each. ＨＰ 31 needs an ＨＰ value of 5–9,
    # and with こうげき 15 (bit 8) that leaves even ぼうぎょ and すばやさ: 3 × 5 × 3 = 45 words.
    s.enter_all([("捕まえたレベル", "10"), ("ＨＰ パラメータ", "31"), ("こうげき パラメータ", "20"),
                 ("ぼうぎょ パラメータ", "21"), ("とくこう パラメータ", "25"), ("とくぼう パラメータ", "27"),
                 ("すばやさ パラメータ", "23")])
    start = s.button("チェック開始")
    click(start)
    results = s.list("個体値の候補")
    wait_for("45 candidates", lambda: enabled(start) and len(list_rows(results)) == 45, 20)

    # The list's context menu (a popup, which the accessibility tree leaves
    # out) opens the window beside the main one: its first item, by keys.
    x, y = centre(results.getChildAtIndex(0))
    s.focus()
    before = set(visible_windows(s.k.pid, ".*"))
    xdo("mousemove", x, y, "click", 3)
    wait_for("the context menu", lambda: set(visible_windows(s.k.pid, ".*")) - before, 5)
    key("Down", "Return")
    window = wait_window(s.k.pid, "^候補の内訳$")

    def shown(heading):
        label = find(s.app, description=heading, role=pyatspi.ROLE_LABEL)
        return label.name if label else None

    # At Lv 11 ぼうぎょ 10 gives (140 + 20)·11/100 + 5 = 22, 12 and 14 give 23.
    expected = {
        "候補の数": "候補 45 個",
        "こうげき 残っている値": "こうげき: 15 に決まっています",
        "ぼうぎょ 残っている値": "ぼうぎょ: 10, 12, 14 の 3 通り",
        "とくしゅ 残っている値": "とくしゅ: 10–14 の 5 通り",
        "ＨＰ 残っている値": "ＨＰ: 8, 9 の 2 通り",
        "計算の前提": "次の観察も基礎ポイントは 0（ドーピングなし）として計算しています",
        "ぼうぎょ 次のレベル": "ぼうぎょ: Lv 11 で 10 と 12・14 に分かれます / Lv 18 ですべて区別できます",
        "ＨＰ 次のレベル": "ＨＰ: Lv 12 で区別できます",
    }
    try:
        wait_for("the candidates window", lambda: all(shown(h) == v for h, v in expected.items()), 10)
    except StepFailed:
        pass
    for heading, value in expected.items():
        check(f"candidates window: {heading}", shown(heading), value)
    screenshot(window, "candidates-summary.png")

    # F1 there opens its own help topic; Escape closes both.
    focus(window)
    key("F1")
    help_window = wait_window(s.k.pid, "^KORVALE ヘルプ")
    wait_for("help topic title", lambda: xdo("getwindowname", help_window) == "KORVALE ヘルプ - 候補の内訳", 5)
    check("F1 in the candidates window shows its topic", xdo("getwindowname", help_window),
          "KORVALE ヘルプ - 候補の内訳")
    focus(help_window)
    key("Escape")
    wait_window_gone(s.k.pid, "^KORVALE ヘルプ")
    focus(window)
    key("Escape")
    wait_window_gone(s.k.pid, "^候補の内訳$")


def table_rows(table_acc):
    """The texts of a table's cells, row by row."""
    table = table_acc.queryTable()
    return [[table.getAccessibleAt(r, c).name for c in range(table.nColumns)] for r in range(table.nRows)]


def worked_example():
    """The help topic's example, on the shipped data: 012 データ caught at Lv 12."""
    print("the next observation planned (worked example, shipped data)")
    folder = scratch_folder("worked-example", with_data=False)
    shutil.copy(os.path.join(ROOT, "data", "korvale.dat"), folder)
    k = Korvale(folder, "worked-example.log")
    try:
        s = Session(k)
        s.select_species("012 データ")
        s.page("パラメータチェック")
        s.enter_all([("捕まえたレベル", "12"), ("ＨＰ パラメータ", "37"), ("こうげき パラメータ", "16"),
                     ("ぼうぎょ パラメータ", "17"), ("とくこう パラメータ", "25"), ("とくぼう パラメータ", "23"),
                     ("すばやさ パラメータ", "24")])
        start = s.button("チェック開始")
        click(start)
        results = s.list("個体値の候補")
        wait_for("40 candidates", lambda: enabled(start) and len(list_rows(results)) == 40, 20)
        # Ctrl+I in the result list opens the candidates window.
        s.focus()
        click(results.getChildAtIndex(0))
        key("ctrl+i")
        window = wait_window(k.pid, "^候補の内訳$")

        def plan_label():
            label = find(s.app, description="次の観察の見通し", role=pyatspi.ROLE_LABEL)
            return label.name if label else None

        expected_plan = ("Lv 26 で 1 回観察すれば必ず 1 つに決まります。最初に絞りこめるのは Lv 13 の観察です"
                         "（最大 6 個、平均 3.6 個）")
        try:
            wait_for("the plan", lambda: plan_label() == expected_plan, 10)
        except StepFailed:
            pass
        check("worked example: the plan", plan_label(), expected_plan)
        levels = need(s.app, "the levels table", name="レベルごとの見通し", role=pyatspi.ROLE_TABLE)
        rows = table_rows(levels)
        check("worked example: the next level", rows[0] if rows else None, ["13", "14 通り", "6 個", "3.6 個"])
        check("worked example: the level that settles every candidate", rows[-1] if rows else None,
              ["26", "40 通り", "1 個", "1.0 個"])
        check("worked example: ten next levels and Lv 26", len(rows), 11)
        readings = need(s.app, "the readings table", name="選んだレベルの見え方", role=pyatspi.ROLE_TABLE)
        shown = table_rows(readings)
        check("worked example: 14 readings at Lv 13", len(shown), 14)
        check("worked example: the reading that leaves four", shown[10] if len(shown) > 10 else None,
              ["40", "16", "18", "27", "25", "26", "4 個", "B5C7 B5E7 B7C7 B7E7"])
        # Grown once shown, the window still lies on the screen (1280 x 1024),
        # its buttons within reach.
        box = geometry(window)
        check("the candidates window lies on the screen", box[1] >= 0 and box[1] + box[3] <= 1024, True)
        screenshot(window, "candidates.png")
        # The first level that narrows, under the pointer: its tool tip says
        # what that level is, and not that every level after it narrows.
        first = levels.queryTable().getAccessibleAt(0, 0)
        x, y = centre(first)
        focus(window)
        xdo("mousemove", x, y)
        time.sleep(1.5)
        box = geometry(window)
        subprocess.run(["import", "-window", "root", "-crop", f"{box[2] + 200}x{box[3]}+{box[0]}+{box[1]}",
                        os.path.join(OUT, "candidates-first-narrowing.png")], check=True, timeout=20)
        # The defeats counted in: the warning gives way to what the plan then assumes.
        count = need(s.app, "the defeats box", name="基礎ポイント計算リストのケルナドを倒してから観察する",
                     role=pyatspi.ROLE_CHECK_BOX)
        click(count)
        wait_for("the defeats counted in", lambda: count.getState().contains(pyatspi.STATE_CHECKED), 5)
        note = find(s.app, description="注意", role=pyatspi.ROLE_LABEL)
        check("with the defeats counted in, the note says what is assumed",
              note.name.startswith("リストのケルナドをすべて倒してから観察する") if note else None, True)
        screenshot(window, "candidates-defeats-counted.png")
        click(count)
        focus(window)
        key("Escape")
        wait_window_gone(k.pid, "^候補の内訳$")
        readings_answer_at_once(s)
    finally:
        k.stop()


def readings_answer_at_once(s):
    """候補の内訳 answers while the readings level moves, for the largest candidate sets."""
    print("the readings at any level, for a creature just caught and for every word")
    for species, values, levels in [
            # 012 caught at Lv 5: 1725 candidates, hundreds of readings from Lv 6 on.
            ("012 データ", ["5", "21", "9", "10", "13", "12", "13"], ["30", "40", "29"]),
            # 008 at Lv 1: every word remains.
            ("008 ロスタリョ", ["1", "12", "6", "6", "5", "5", "5"], ["2", "50", "100"])]:
        s.select_species(species)
        s.page("パラメータチェック")
        s.enter_all(zip(["捕まえたレベル", "ＨＰ パラメータ", "こうげき パラメータ", "ぼうぎょ パラメータ",
                         "とくこう パラメータ", "とくぼう パラメータ", "すばやさ パラメータ"], values))
        start = s.button("チェック開始")
        click(start)
        results = s.list("個体値の候補")
        wait_for("the check", lambda: enabled(start) and results.childCount > 0, 20)
        s.focus()
        click(results.getChildAtIndex(0))
        key("ctrl+i")
        window = wait_window(s.k.pid, "^候補の内訳$")
        spin = need(s.app, "the readings level box", name="見え方を見るレベル", role=pyatspi.ROLE_SPIN_BUTTON)

        def heading():
            label = find(s.app, description="選んだレベルの見え方", role=pyatspi.ROLE_LABEL)
            return label.name if label else ""

        for level in levels:
            focus(window)
            click(spin)
            key("ctrl+a")
            type_text(level)
            key("Return")
            # A window that stopped answering for seconds, as it once did, fails here.
            wait_for(f"{species}: the readings at Lv {level}",
                     lambda: heading().startswith(f"Lv {level} で見えるパラメータ"), 5)
            check(f"{species}: the readings at Lv {level}", heading().startswith(f"Lv {level} "), True)
        focus(window)
        key("Escape")
        wait_window_gone(s.k.pid, "^候補の内訳$")


def observation_rows(s):
    return list_rows(s.list("プログラム一覧"))


def kept_through_a_kill():
    """Bursts of added observations, each program killed (SIGKILL) in the middle
    of one: started again, every row it showed before the kill is there, with
    its species selected, and the store opens without a word."""
    print("the creatures kept through a kill")
    folder = scratch_folder("kept", with_data=True)
    home = os.path.join(OUT, "kept-data")
    shown = 0
    for round in range(3):
        k = Korvale(folder, f"kept-{round}.log", data_home=home)
        try:
            s = Session(k)
            if round == 0:
                s.select_species("002 サンプル")
            s.page("プログラムチェック")
            wait_for("the rows kept", lambda: len(observation_rows(s)) >= shown, 10)
            check(f"round {round}: every row shown before the kill is there", len(observation_rows(s)) >= shown,
                  True)
            species = s.list("ケルナド一覧")
            selected = [c.name for c in (species.getChildAtIndex(i) for i in range(species.childCount))
                        if c and c.getState().contains(pyatspi.STATE_SELECTED)]
            if round > 0:
                check(f"round {round}: its species selected again", selected, ["002 サンプル"])
                check(f"round {round}: no message about the store", visible_windows(k.pid, f"^{ERROR_CAPTION}$"), [])
            add = s.button("追加 >")
            s.focus()
            # A few rows one by one, each seen in the list; then a burst of
            # clicks, killed while they are being added.
            for _ in range(3):
                before = len(observation_rows(s))
                click(add)
                wait_for("a row added", lambda: len(observation_rows(s)) > before, 5)
            shown = len(observation_rows(s))
            x, y = centre(add)
            xdo("mousemove", x, y, "click", "--repeat", 6, "--delay", "40", 1)
            time.sleep(0.05 * (round + 1))
            shown = max(shown, len(observation_rows(s)))
        finally:
            os.kill(k.pid, signal.SIGKILL)
            k.stop()
    k = Korvale(folder, "kept-last.log", data_home=home)
    try:
        s = Session(k)
        s.page("プログラムチェック")
        wait_for("the rows kept", lambda: len(observation_rows(s)) >= shown, 10)
        check("after three kills every row shown is kept", len(observation_rows(s)) >= shown, True)
    finally:
        k.stop()


def two_windows():
    """Two programs on one store: each keeps its own creature and shows the
    other's; the same creature changed in both keeps the later change, and the
    other window says so."""
    print("two windows on one store")
    folder = scratch_folder("two-windows", with_data=True)
    home = os.path.join(OUT, "two-windows-data")
    a = Korvale(folder, "two-a.log", data_home=home)
    b = None
    try:
        sa = Session(a)
        sa.select_species("001 テスト")
        sa.page("プログラムチェック")
        sa.focus()
        click(sa.button("追加 >"))
        wait_for("a row in the first window", lambda: len(observation_rows(sa)) == 1, 5)
        b = Korvale(folder, "two-b.log", data_home=home)
        sb = Session(b)
        sb.page("プログラムチェック")
        wait_for("the first window's creature open in the second", lambda: len(observation_rows(sb)) == 1, 5)

        def roster_of(s):
            s.focus()
            key("ctrl+k")
            window = wait_window(s.k.pid, "^手持ちのケルナド$")
            return window, need(s.app, "the roster", name="手持ちのケルナド", role=pyatspi.ROLE_TABLE)

        window_b, roster_b = roster_of(sb)
        # A creature of the second window's own, made from its roster window.
        click(need(sb.app, "新しく作る", name="新しく作る", role=pyatspi.ROLE_PUSH_BUTTON))
        wait_for("a second creature", lambda: len(table_rows(roster_b)) == 2, 5)
        # A row of its own, told apart from the first window's by its level.
        sb.enter("観察レベル", "50")
        click(sb.button("追加 >"))
        wait_for("the second creature's row", lambda: len(observation_rows(sb)) == 1, 5)
        rows_a = observation_rows(sa)
        window_a, roster_a = roster_of(sa)
        wait_for("the first window lists both within a second or two", lambda: len(table_rows(roster_a)) == 2, 5)
        check("the first window lists both creatures", len(table_rows(roster_a)), 2)
        check("the first window keeps its own open", len(observation_rows(sa)), 1)

        # The first window's creature changed in the second: the first says so.
        # Both roster windows stand beside their main windows, one over the
        # other: the second's is brought to the front before it is clicked.
        xdo("windowraise", window_b)
        focus(window_b)
        first_row = [r[0] for r in table_rows(roster_b)].index("テスト 1")
        click(roster_b.queryTable().getAccessibleAt(first_row, 0), count=2)
        wait_for("the first creature open in the second window", lambda: observation_rows(sb) == rows_a, 5)
        sb.focus()
        click(sb.button("追加 >"))
        box = wait_window(a.pid, f"^{ERROR_CAPTION}$", timeout=10)
        said = "「テスト 1」は、ほかのウィンドウで変更されました。変更されたあとの内容を表示しています"
        shown = wait_for("what the first window says", lambda: find(sa.app, name=said, role=pyatspi.ROLE_LABEL), 5)
        check("the first window says the creature changed elsewhere", shown.name, said)
        focus(box)
        key("Return")
        wait_for("the later change shown in the first window", lambda: len(observation_rows(sa)) == 2, 5)
        check("the later change stands in the first window", len(observation_rows(sa)), 2)
    finally:
        a.stop()
        if b:
            b.stop()


def kiso_page(s):
    print("base points")
    s.page("基礎ポイント計算")
    # Defeats to base level 63 (63002 points; 37402 after full doping), rounded up.
    s.wait_labels("defeat counts of 001", {
        "ＨＰ 回数": "1261", "こうげき 回数": "1051", "ぼうぎょ 回数": "901", "とくしゅ 回数": "701",
        "すばやさ 回数": "788", "ＨＰ フルドーピング後の回数": "749", "こうげき フルドーピング後の回数": "624",
        "ぼうぎょ フルドーピング後の回数": "535", "とくしゅ フルドーピング後の回数": "416",
        "すばやさ フルドーピング後の回数": "468"})
    add = s.button("追加")
    defeats = s.list("基礎ポイント計算リスト")
    # Return on the focused button presses it, as Space does.
    s.press_return_on(add)
    try:
        wait_for("a defeat from Return", lambda: len(list_rows(defeats)) == 1, 3)
    except StepFailed:
        pass
    check("Return on the focused 追加 adds a defeat", len(list_rows(defeats)), 1)
    click(add)
    s.select_species("002 サンプル")
    click(add)
    wait_for("three defeats", lambda: len(list_rows(defeats)) == 3, 5)
    check("the defeats are listed", list_rows(defeats), ["001 テスト", "001 テスト", "002 サンプル"])
    total = s.button("計算")
    click(total)
    # 2 x 001 + 1 x 002; the とくしゅ total counts とくこう.
    s.wait_labels("totals of three defeats", {"ＨＰ 合計": "220", "こうげき 合計": "165", "ぼうぎょ 合計": "205",
                                              "とくしゅ 合計": "290", "すばやさ 合計": "190"})
    screenshot(s.window, "page-planner.png")

    # The Delete key takes the selected row out.
    first = defeats.getChildAtIndex(0)
    s.focus()
    click(first)
    wait_for("defeat row selected", lambda: first.getState().contains(pyatspi.STATE_SELECTED), 5)
    key("Delete")
    wait_for("two defeats", lambda: len(list_rows(defeats)) == 2, 5)
    check("Delete removes the selected defeat", list_rows(defeats), ["001 テスト", "002 サンプル"])
    click(total)
    s.wait_labels("totals after Delete", {"ＨＰ 合計": "170", "こうげき 合計": "105", "ぼうぎょ 合計": "135",
                                          "とくしゅ 合計": "200", "すばやさ 合計": "110"})


def export(s, folder):
    print("stat table export")
    s.select_species("001 テスト")
    s.page("パラメータ計算")
    s.enter_all([("レベル", "50"), ("こうげき 個体値", "15"), ("ぼうぎょ 個体値", "14"), ("とくしゅ 個体値", "13"),
                 ("すばやさ 個体値", "12"), ("ＨＰ 基礎ポイント", "65535"), ("こうげき 基礎ポイント", "10000"),
                 ("ぼうぎょ 基礎ポイント", "0"), ("とくしゅ 基礎ポイント", "25600"), ("すばやさ 基礎ポイント", "63002")])
    s.wait_labels("level 50 with base points", {
        "ＨＰ 基礎LV": "63", "こうげき 基礎LV": "25", "ぼうぎょ 基礎LV": "0", "とくしゅ 基礎LV": "40",
        "すばやさ 基礎LV": "63", "ＨＰ 計算結果": "150", "こうげき 計算結果": "92", "ぼうぎょ 計算結果": "89",
        "とくこう 計算結果": "128", "とくぼう 計算結果": "138", "すばやさ 計算結果": "128"})
    screenshot(s.window, "page-calc.png")

    target = os.path.join(folder, "worked.TXT")
    # Tab from the last field onto &Save and Return: the dialog opens.
    s.focus()
    click(s.field("すばやさ 基礎ポイント"))
    key("Tab")
    wait_for("focus on &Save", lambda: s.focused(s.button("一覧をファイルに出力")), 5)
    key("Return")
    title = "^一覧を出力するファイル名を選択$"
    dialog_window = wait_window(s.k.pid, title)
    dialog = need(s.app, "save dialog", name="一覧を出力するファイル名を選択", role=pyatspi.ROLE_DIALOG)
    name_field = wait_for("file name field",
                          lambda: next(a for a in walk(dialog)
                                       if a.getRole() == pyatspi.ROLE_TEXT and text_of(a) == "KORVOUT.TXT"), 5)
    check("the dialog offers the default name", text_of(name_field), "KORVOUT.TXT")
    focus(dialog_window)
    click(name_field)
    key("ctrl+a")
    type_text(target)
    wait_for("typed path", lambda: text_of(name_field) == target, 5)
    key("Return")
    wait_window_gone(s.k.pid, title)
    with open(os.path.join(HERE, "..", "fixtures", "export_worked_example.txt"), "rb") as f:
        expected = f.read()

    def written():
        with open(target, "rb") as f:
            return f.read() == expected or None

    try:
        wait_for("the saved file", written, 10)
    except StepFailed:
        pass
    actual = open(target, "rb").read() if os.path.exists(target) else None
    check("the saved stat table is the hand-made file byte for byte", actual, expected)


def long_program_list(s, folder):
    """The longest observation list the reader takes, read through the file dialog and checked."""
    print("a 1 MiB observation list")
    rows = [" 10  31  20  21  25  27  23  0  0  0  0  0", "100 228 155 173 211 231 189  0  0  0  0  0"]
    count = 23831
    path = os.path.join(folder, "LONG.TXT")
    with open(path, "wb") as f:
        f.write(b"".join((rows[i % 2] + "\r\n").encode("ascii") for i in range(count)))
    print(f"  {os.path.getsize(path)} bytes, {count} rows")
    s.select_species("001 テスト")
    s.page("プログラムチェック")
    programs = s.list("プログラム一覧")
    # The list's context menu (a popup, left out of the accessibility tree):
    # ファイルから読み込み…, by keys: Up selects the last enabled item,
    # 手持ちのケルナド…, and Up again the one before it (倒したケルナドの
    # 基礎ポイント… stays disabled with no row selected).
    s.focus()
    x, y = centre(programs)
    before = set(visible_windows(s.k.pid, ".*"))
    xdo("mousemove", x, y, "click", 3)
    wait_for("the context menu", lambda: set(visible_windows(s.k.pid, ".*")) - before, 5)
    key("Up", "Up", "Return")
    title = "^読みこむプログラム一覧のファイルを選択$"
    dialog_window = wait_window(s.k.pid, title)
    dialog = need(s.app, "open dialog", name="読みこむプログラム一覧のファイルを選択", role=pyatspi.ROLE_DIALOG)
    name_field = wait_for("file name field", lambda: next(a for a in walk(dialog) if a.getRole() == pyatspi.ROLE_TEXT
                                                          and a.getState().contains(pyatspi.STATE_FOCUSED)), 5)
    focus(dialog_window)
    # Typed, as a person does: the dialog's completion offers the names it knows.
    type_text(path)
    wait_for("typed path", lambda: text_of(name_field) == path, 5)
    key("Return")
    wait_window_gone(s.k.pid, title)
    # The list held rows already: they are replaced.
    click(need(s.app, "replace button", name="置き換える", role=pyatspi.ROLE_PUSH_BUTTON))
    wait_for("the rows read", lambda: programs.childCount == count, 20)

    start = s.button("チェック開始")
    bar = need(s.frame, "progress bar", role=pyatspi.ROLE_PROGRESS_BAR)
    # The first click after the dialog starts the check: nothing the dialog
    # left open over the window takes it.
    s.focus()
    started = time.monotonic()
    click(start)

    def done():
        value = bar.queryValue()
        return enabled(start) and value.maximumValue == count and value.currentValue == count

    try:
        # A hang guard only: the time is printed, not held to a figure.
        wait_for("the check of every row", done, 30, 0.02)
    finally:
        print(f"  checked {count} observations in {time.monotonic() - started:.2f}s (click to the end shown)")
    check("the long list keeps the word that fits every row", list_rows(s.list("プログラムチェック結果")), ["FECD"])


def about_and_help(s):
    print("about box and help")
    s.page("パラメータ計算")
    s.focus()
    key("alt+h")
    s.menu_item_showing("ﾊﾞｰｼﾞｮﾝ情報(A)...")
    key("a")
    about = wait_window(s.k.pid, "^バージョン情報$")
    screenshot(about, "about.png")
    check("the about box opens", bool(about), True)
    focus(about)
    key("Escape")
    wait_window_gone(s.k.pid, "^バージョン情報$")
    # The main window has the keyboard again, without a click.
    key("alt+h")
    try:
        s.menu_item_showing("ﾊﾞｰｼﾞｮﾝ情報(A)...")
        check("Alt+H opens the help menu right after the about box", True, True)
    except StepFailed:
        check("Alt+H opens the help menu right after the about box", False, True)
    key("Escape")

    # The help window opens beside the main window, and clicks in the main
    # window keep the keyboard there.
    s.focus()
    key("F1")
    help_window = wait_window(s.k.pid, "^KORVALE ヘルプ")
    # The screen has no room beside the centred main window: the help window
    # covers the least of it, a strip of the bottom, and leaves the menu, the
    # sort group and the top of the species list free for the clicks below.
    main_box = geometry(s.window)
    help_box = geometry(help_window)
    check("the help window leaves the menu and the sort group free",
          overlap((main_box[0], main_box[1], 112, 200), help_box), 0)
    check("the help window covers less of the main window than at the screen's corner",
          overlap(main_box, help_box) < overlap(main_box, (0, 0, help_box[2], help_box[3])), True)
    s.select_species("002 サンプル")
    sort = need(s.frame, "sort order", name="名前", role=pyatspi.ROLE_RADIO_BUTTON)
    click(sort)
    try:
        wait_for("focus on the sort order", lambda: s.focused(sort), 3)
    except StepFailed:
        pass
    check("with the help window open, clicks leave the keyboard in the main window", s.focused(sort), True)
    check("the main window is the active one", s.frame.getState().contains(pyatspi.STATE_ACTIVE), True)
    focus(help_window)
    key("Escape")
    wait_window_gone(s.k.pid, "^KORVALE ヘルプ")

    # F1 opens the topic of the page that holds the focus.
    for caption in PAGES:
        s.page(caption)
        name, role = PAGE_CONTROLS[caption]
        control = need(s.frame, name, name=name, role=role)
        s.focus()
        click(control)
        wait_for(f"focus in {name}", lambda: control.getState().contains(pyatspi.STATE_FOCUSED), 5)
        key("F1")
        help_window = wait_window(s.k.pid, "^KORVALE ヘルプ")
        wait_for("help topic title", lambda: xdo("getwindowname", help_window) == f"KORVALE ヘルプ - {caption}", 5)
        check(f"F1 on {caption} shows its topic", xdo("getwindowname", help_window), f"KORVALE ヘルプ - {caption}")
        if caption == PAGES[0]:
            screenshot(help_window, "help.png")
        focus(help_window)
        key("Escape")
        wait_window_gone(s.k.pid, "^KORVALE ヘルプ")


def quit_by_menu(s):
    print("exit")
    s.focus()
    key("alt+f")
    s.menu_item_showing("終了(X)")
    key("x")
    check("終了 ends the program with status 0", s.k.wait_exit(), 0)


def main():
    started = time.monotonic()
    scenarios = [("start without data", start_without_data), ("worked example", worked_example),
                 ("kept through a kill", kept_through_a_kill), ("two windows", two_windows)]
    for name, scenario in scenarios:
        try:
            scenario()
        except Exception as error:
            failures.append(name)
            print(f"  FAIL {name}: {error}")
            if not isinstance(error, StepFailed):
                traceback.print_exc()

    folder = scratch_folder("run", with_data=True)
    k = Korvale(folder, "run.log")
    try:
        s = Session(k)
        steps = [calc_page, check_page, program_page, candidates_window, kiso_page, lambda s: export(s, folder),
                 lambda s: long_program_list(s, folder), about_and_help,
                 quit_by_menu]
        for step in steps:
            if k.proc.poll() is not None:
                failures.append("the program kept running")
                print(f"  FAIL the program ended early with status {k.proc.returncode}; see {OUT}/run.log")
                break
            try:
                step(s)
            except Exception as error:
                failures.append(getattr(step, "__name__", "step"))
                print(f"  FAIL {getattr(step, '__name__', 'step')}: {error}")
                if not isinstance(error, StepFailed):
                    traceback.print_exc()
                # Leave no modal window behind for the next step.
                for title in (ERROR_CAPTION, "バージョン情報", "一覧を出力するファイル名を選択", "KORVALE ヘルプ.*",
                              "候補の内訳", "読みこむプログラム一覧のファイルを選択", "KORVALE"):
                    for window in visible_windows(k.pid, f"^{title}$"):
                        subprocess.run(["xdotool", "windowfocus", "--sync", window, "key", "Escape"],
                                       timeout=10)
    except Exception as error:
        failures.append("start with data")
        print(f"  FAIL start with data: {error}")
    finally:
        k.stop()

    print(f"e2e: {passed} passed, {len(failures)} failed ({time.monotonic() - started:.0f}s; evidence in {OUT})")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
