#!/usr/bin/env python3
"""Puts the page together: korvale.html with the style, the core module (its
WebAssembly inside) and the page's scripts inline, for opening from disk; and
the same page as a folder of static files for hosting."""
import base64
import gzip
import hashlib
import html
import json
import os
import re
import subprocess
import shutil
import sys

page_dir = os.path.join(os.path.dirname(os.path.abspath(__file__)), "page")
core_js, out_dir = sys.argv[1], sys.argv[2]

# The page's scripts, in the order they run: each declares what the later ones
# use, and main.js starts the page once all are there.
PAGE_SCRIPTS = ["shell.js", "lists.js", "store.js", "fields.js", "species.js", "calc.js", "check.js", "program.js",
                "planner.js", "roster.js", "help.js", "main.js"]


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def inline_script(text):
    # A script's text ends at the first "</script": none may stand inside.
    return "<script>\n" + text.replace("</script", "<\\/script") + "\n</script>"


template = read(os.path.join(page_dir, "index.html"))

# The sort buttons and the built-in species list as the core gives them, so
# that the first frame shows them before the core has started; and the core's
# tables of what both faces show, from which the page's controls are written.
listing = json.loads(subprocess.run(
    ["node", "-e", """
require(process.argv[1])().then((core) => {
  core.loadBuiltinSpecies();
  process.stdout.write(JSON.stringify({sorts: core.sortNames(), names: core.speciesNames(), tables: core.pageTables()}));
});""", os.path.abspath(core_js)], check=True, capture_output=True, text=True).stdout)
tables = listing["tables"]

# --- the markup written from the tables ---------------------------------------
# index.html holds the structure; a placeholder names a row of the core's
# tables and what of it goes there:
#   {{levelEdit}}          a control's attributes: id, aria-label, title, and for
#                          a field its first text, width, checks; for an up-down
#                          its field and range
#   {{levelEdit.text}}     its text, without the desktop's access keys
#   {{levelEdit.name}}     its accessible name (a heading over an output)
#   {{levelUpDown.buttons}}  an up-down's two step buttons
#   {{levelOutlookTable.headings}} / {{readingsTable.columnheaders}}  a table's headings
#   {{fileMenu.text}} / {{fileMenu.items}}  a menu's caption / its page's commands
#   {{checkResultMenu.copy.text}}  a command's caption (a button in its place)
#   {{tab-calc}} / {{tab-calc.text}}  a page's tab: its hint / its caption
#   {{roster.title}} / .empty / .headings / .buttons  the roster window's
#   {{dialog.ok}} / .cancel / .close / .help / .error / .question  the boxes' buttons and captions
PAGE_TABS = ["tab-calc", "tab-check", "tab-program", "tab-planner"]
# The rows of the page's surfaces the markup has no place for, and why.
NOT_ON_PAGE = {
    # The page's help window shows its keyword field beside 目次 at all times:
    # there is no tab that switches to it.
    "helpKeywordTab",
}


def esc(text):
    return html.escape(text, quote=True)


def aria_keys(shortcut):
    return shortcut.replace("Ctrl", "Control").replace("Return", "Enter")


def attributes(c):
    out = [("id", c["name"])]
    if c["accessibleName"]:
        out.append(("aria-label", c["accessibleName"]))
    if c["hint"]:
        out.append(("title", c["hint"]))
    if c["kind"] == "Field":
        if c["text"]:
            out.append(("value", c["text"]))
        if c["maxLength"]:
            out.append(("maxlength", str(c["maxLength"])))
        if c["checks"]:
            out.append(("data-checks", str(c["checks"])))
        # Numbers only: a phone shows its number pad.
        out.append(("inputmode", "numeric"))
    if c["kind"] == "UpDown":
        out += [("data-for", c["buddy"]), ("data-min", str(c["min"])), ("data-max", str(c["max"]))]
    return " ".join('%s="%s"' % (k, esc(v)) for k, v in out)


def menu_item(command, id_, label_prefix=""):
    # A key shown beside the caption is no part of the item's name.
    attrs = ['type="button"', 'id="%s"' % esc(id_), 'data-command="%s"' % esc(command["name"])]
    name = (label_prefix + command["caption"]).strip()
    if command["shortcut"]:
        attrs += ['aria-label="%s"' % esc(name), 'aria-keyshortcuts="%s"' % esc(aria_keys(command["shortcut"])),
                  'data-keys="%s"' % esc(command["shortcut"])]
    elif label_prefix:
        attrs.append('aria-label="%s"' % esc(name))
    if command.get("hint"):
        attrs.append('title="%s"' % esc(command["hint"]))
    return "<button %s>%s</button>" % (" ".join(attrs), esc(command["caption"]))


def menu_items(menu):
    if menu["name"] == "valueMenu":
        out, submenu = [], None
        for p in tables["valueMenu"]:
            if p["submenu"] != submenu and p["submenu"]:
                out.append('<span class="menu-head">%s</span>' % esc(p["submenu"]))
            submenu = p["submenu"]
            item = menu_item(dict(p, hint=""), p["name"], (p["submenu"] + " ") if p["submenu"] else "")
            out.append(item.replace('data-command=', 'data-preset=', 1))
        return "".join(out)
    out = []
    for c in menu["commands"]:
        if not c["onPage"]:
            continue
        if c["separatorBefore"] and out:
            out.append('<div role="separator"></div>')
        out.append(menu_item(c, c["name"] + "Menu"))
    return "".join(out)


rows = {}
page_surfaces = set()
for surface in tables["surfaces"]:
    for c in surface["controls"]:
        rows[c["name"]] = ("control", c)
for m in tables["menus"]:
    rows[m["name"]] = ("menu", m)
    for c in m["commands"]:
        rows[m["name"] + "." + c["name"]] = ("command", c)
for tab, p in zip(PAGE_TABS, tables["pages"]):
    rows[tab] = ("page", p)
rows["roster"] = ("roster", None)
rows["dialog"] = ("dialog", tables["dialog"])
used, with_id = set(), set()


def expand(name, part):
    kind, row = rows[name]
    if kind == "control":
        if part == "":
            if name in with_id:
                raise ValueError("the attributes of %s stand twice (one id, one element)" % name)
            with_id.add(name)
            return attributes(row)
        if part == "text":
            return esc(row["caption"])
        if part == "name":
            return esc(row["accessibleName"])
        if part == "buttons" and row["kind"] == "UpDown":
            return "".join('<button type="button" tabindex="-1" aria-label="%s">%s</button>' % (esc(row["accessibleName"] + side), arrow)
                           for arrow, side in (("▲", " 上"), ("▼", " 下")))
        if part == "headings" and name == "levelOutlookTable":
            return "".join("<th>%s</th>" % esc(h) for h in tables["levelHeadings"])
        if part == "columnheaders" and name == "readingsTable":
            return "".join('<span role="columnheader">%s</span>' % esc(h) for h in tables["readingsHeadings"])
    elif kind == "menu":
        if part == "text":
            return esc(row["caption"])
        if part == "items":
            return menu_items(row)
    elif kind == "command":
        if part == "text":
            return esc(row["caption"])
    elif kind == "page":
        if part == "":
            return 'id="%s" title="%s"' % (esc(name), esc(row["hint"]))
        if part == "text":
            return esc(row["caption"])
    elif kind == "dialog":
        if part in row:
            return esc(row[part])
    elif kind == "roster":
        if part == "title":
            return esc(tables["rosterTitle"])
        if part == "empty":
            return esc(tables["rosterEmptyText"])
        if part == "headings":
            return "".join("<th>%s</th>" % esc(h) for h in tables["rosterHeadings"])
        if part == "buttons":
            out = []
            for c in tables["rosterCommands"]:
                attrs = 'type="button" id="%s"' % esc(c["name"])
                if c["shortcut"]:
                    attrs += ' title="%s" aria-keyshortcuts="%s"' % (esc(c["shortcut"]), esc(aria_keys(c["shortcut"])))
                out.append("<button %s>%s</button>" % (attrs, esc(c["caption"])))
            return "".join(out)
    raise ValueError("{{%s.%s}} names nothing a %s row has" % (name, part, kind))


faults = []


def placeholder(match):
    key = match.group(1)
    name, part = key, ""
    if key not in rows and "." in key:
        name, part = key.rsplit(".", 1)
    if name not in rows:
        faults.append("{{%s}} names no row of the core's tables" % key)
        return match.group(0)
    used.add(name)
    try:
        return expand(name, part)
    except ValueError as e:
        faults.append(str(e))
        return match.group(0)


template = re.sub(r"\{\{([\w.\-]+)\}\}", placeholder, template)
# Every row of a surface the page shows stands in the markup, and so do the
# page's menus and tabs; the context menus are made from their rows when opened.
for surface in tables["surfaces"]:
    for c in surface["controls"]:
        if c["name"] not in used and c["name"] not in NOT_ON_PAGE:
            faults.append("%s's row %s stands nowhere in the markup" % (surface["name"], c["name"]))
for name in ["fileMenu", "valueMenu", "helpMenu"] + PAGE_TABS:
    if name not in used:
        faults.append("%s stands nowhere in the markup" % name)
if faults:
    sys.exit("web/page/index.html does not match the core's tables:\n  " + "\n  ".join(faults))

buttons = "".join(
    '<label><input type="radio" name="sortOrder" value="%d"%s> %s</label>' % (i, " checked" if i == 0 else "", html.escape(n))
    for i, n in enumerate(listing["sorts"]))
# Only the rows the list shows at first (13 of 24 px in its 312 px, 6 on a
# touch screen): every row the first frame holds is laid out before it is
# painted. The start-up adds the others.
FIRST_ROWS = 16
species_rows = "".join(
    '<div role="option" id="speciesList-%d" data-index="%d" aria-selected="false">%s</div>' % (i, i, html.escape(n))
    for i, n in enumerate(listing["names"][:FIRST_ROWS]))
template = template.replace("<!--SORT-BUTTONS-->", buttons).replace("<!--SPECIES-ROWS-->", species_rows)
# When the list first reaches the screen (for the benchmark): the first frame
# after the list is read, before the rest of the page is. Only the one file
# may run a script written in the page.
LIST_PAINTED = ("<script>requestAnimationFrame(() => setTimeout(() => "
                "{ window.korvaleListPainted = performance.now(); }, 0));</script>")
style = read(os.path.join(page_dir, "korvale.css"))
core = read(core_js)
# The core's WebAssembly travels beside the core rather than as the data:
# address the core would fetch (a fetch the page's policy refuses): the page
# decodes it and hands the bytes in.
WASM_URI = 'wasmBinaryFile="data:application/octet-stream;base64,'
start = core.index(WASM_URI) + len(WASM_URI)
end = core.index('"', start)
wasm_base64 = core[start:end]
core = core[:start] + core[end:]
# In the one file the core's script and its WebAssembly travel gzip-compressed,
# as base64 (less than half the size: the first frame waits for every byte of
# the page), unpacked by the browser's own DecompressionStream.
core_packed = base64.b64encode(gzip.compress(core.encode(), 9, mtime=0)).decode()
wasm_packed = base64.b64encode(gzip.compress(base64.b64decode(wasm_base64), 9, mtime=0)).decode()
core_texts = ('<script type="text/plain" id="korvale-core">' + core_packed + '</script>\n'
              '<script type="text/plain" id="korvale-wasm">' + wasm_packed + '</script>')
# One file of its own scope: the scripts share their declarations, and nothing
# of them becomes global.
script = "'use strict';\n(function () {\n" + "\n".join(
    read(os.path.join(page_dir, name)) for name in PAGE_SCRIPTS) + "})();"

# The core is run once the first frame is painted; the page's own script runs
# at once. The panel beside the list is held back until the core has started
# and every page is built: the first frame shows the list sooner without it,
# and the controls in it could do nothing before.
single = template.replace("<!--LIST-PAINTED-->", LIST_PAINTED).replace("<!--HOSTED-->\n", "").replace("<!--STYLE-->", "<style>\n" + style + "\n</style>").replace(
    '<section class="right">', '<section class="right" data-after-first-frame>').replace(
    "<!--SCRIPTS-->", core_texts + "\n" + inline_script(script))
with open(os.path.join(out_dir, "korvale.html"), "w", encoding="utf-8") as f:
    f.write(single)

site = os.path.join(out_dir, "site")
# Written anew: the service worker keeps exactly the files that are there.
shutil.rmtree(site, ignore_errors=True)
os.makedirs(site)
# The hosted page can be installed: its manifest and icons, and a service worker
# (registered by main.js) that keeps the files for use without network.
ICONS = ["icon-192.png", "icon-512.png", "icon-maskable-512.png"]
hosted = template.replace("<!--LIST-PAINTED-->", "").replace("<!--HOSTED-->", '<link rel="manifest" href="manifest.webmanifest">\n'
                          '<link rel="icon" href="icon-192.png" type="image/png">\n'
                          '<link rel="apple-touch-icon" href="icon-192.png">').replace(
    "<!--STYLE-->", '<link rel="stylesheet" href="korvale.css">').replace(
    # Deferred, in order; the core is asked for by main.js once the first
    # frame is painted.
    "<!--SCRIPTS-->", "\n".join('<script src="%s" defer></script>' % name for name in PAGE_SCRIPTS))
# Hosted files come from the page's own origin; nothing else is reached. A
# fetch of its own origin is allowed (the page makes none; a crawler's audit
# reads robots.txt through the page).
hosted = hosted.replace("script-src 'unsafe-inline'", "script-src 'self'").replace(
    "style-src 'unsafe-inline'", "style-src 'self'").replace(
    "img-src data:", "img-src 'self' data:; manifest-src 'self'; worker-src 'self'; connect-src 'self'")
with open(os.path.join(site, "index.html"), "w", encoding="utf-8") as f:
    f.write(hosted)
shutil.copy(os.path.join(page_dir, "korvale.css"), site)
for name in PAGE_SCRIPTS:
    shutil.copy(os.path.join(page_dir, name), site)
# Hosted, the WebAssembly is a file of its own, compiled as it arrives.
with open(os.path.join(site, "korvale_core.js"), "w", encoding="utf-8") as f:
    f.write(core)
with open(os.path.join(site, "korvale_core.wasm"), "wb") as f:
    f.write(base64.b64decode(wasm_base64))
for name in ICONS:
    shutil.copy(os.path.join(page_dir, name), site)
# Crawlers may read every file (a search engine asks for this one first).
with open(os.path.join(site, "robots.txt"), "w", encoding="utf-8") as f:
    f.write("User-agent: *\nAllow: /\n")

manifest = {
    "name": rows["mainWindow"][1]["text"],
    "short_name": "KORVALE",
    "description": "ケルナドワールドのケルナドのパラメータ・個体値・基礎ポイントを計算します。",
    "lang": "ja",
    "dir": "ltr",
    "id": "./",
    "start_url": "./",
    "scope": "./",
    "display": "standalone",
    "theme_color": "#203060",
    "background_color": "#eef0f4",
    "icons": [
        {"src": "icon-192.png", "sizes": "192x192", "type": "image/png", "purpose": "any"},
        {"src": "icon-512.png", "sizes": "512x512", "type": "image/png", "purpose": "any"},
        {"src": "icon-maskable-512.png", "sizes": "512x512", "type": "image/png", "purpose": "maskable"},
    ],
}
with open(os.path.join(site, "manifest.webmanifest"), "w", encoding="utf-8") as f:
    json.dump(manifest, f, ensure_ascii=False, indent=2)

# The service worker keeps every file of this build under a cache named by
# their hash: a new build is a new worker, which fills its own cache and drops
# the older ones.
files = sorted(n for n in os.listdir(site) if n != "sw.js")
digest = hashlib.sha256()
for name in files:
    with open(os.path.join(site, name), "rb") as f:
        digest.update(name.encode() + b"\0" + f.read())
worker = read(os.path.join(page_dir, "sw.js")).replace(
    '"korvale-BUILD"', json.dumps("korvale-" + digest.hexdigest()[:16])).replace(
    "[/* FILES */]", json.dumps(["./"] + files))
with open(os.path.join(site, "sw.js"), "w", encoding="utf-8") as f:
    f.write(worker)
