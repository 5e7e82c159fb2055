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

# The build leaves nothing beside its sources.
sys.dont_write_bytecode = True
import markup  # noqa: E402 (web/markup.py, beside this file)

page_dir = os.path.join(os.path.dirname(os.path.abspath(__file__)), "page")
core_js, out_dir = sys.argv[1], sys.argv[2]

# The page's scripts, in the order they run: each declares what the later ones
# use, and main.js starts the page once all are there.
PAGE_SCRIPTS = ["shell.js", "lists.js", "store.js", "fields.js", "species.js", "calc.js", "check.js", "program.js",
                "planner.js", "roster.js", "help.js", "offline.js", "main.js"]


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
try:
    template = markup.write(template, listing["tables"], listing["sorts"], listing["names"])
except markup.Mismatch as e:
    sys.exit("web/page/index.html does not match the core's tables:\n  " + "\n  ".join(e.args[0]))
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
# Hosted files come from the page's own origin; nothing else is reached, and
# no script is made from text (no eval, no inline script): the policy is
# written whole rather than edited from the one file's. A fetch of its own
# origin is allowed (the core's WebAssembly; a crawler's audit reads
# robots.txt through the page).
HOSTED_POLICY = ("default-src 'none'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; "
                 "img-src 'self' data:; manifest-src 'self'; worker-src 'self'; connect-src 'self'")
policy = re.compile(r'(<meta http-equiv="Content-Security-Policy" content=")[^"]*(")')
if len(policy.findall(hosted)) != 1:
    sys.exit("assemble.py: the page must hold one Content-Security-Policy")
hosted = policy.sub(lambda m: m.group(1) + HOSTED_POLICY + m.group(2), hosted)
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
    "name": markup.control(listing["tables"], "mainWindow")["text"],
    "short_name": "KORVALE",
    # What the page says of itself to a search engine, said once in its head.
    "description": html.unescape(re.search(r'<meta name="description" content="([^"]*)"', template).group(1)),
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

# The service worker keeps exactly this build's files, each with the SHA-256
# of its bytes, which it checks before keeping a file it fetched; the page
# itself once, as ./. Its cache is named after the worker's whole text (the
# files' hashes inside): a new build is a new worker, with a cache of its own.
# The texts of the worker's own answers are the core's, written in here (the
# worker runs without the core) as \u escapes: a host that names no charset
# for a script has the worker read as Latin-1.
offline_texts = subprocess.run(
    ["node", "-e", """
require(process.argv[1])().then((core) => process.stdout.write(JSON.stringify(core.offlineTexts())));""",
     os.path.abspath(core_js)], check=True, capture_output=True, text=True).stdout


def sha256_of(name):
    with open(os.path.join(site, name), "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


kept = {"./": sha256_of("index.html")}
kept.update((n, sha256_of(n)) for n in sorted(os.listdir(site)) if n not in ("sw.js", "index.html"))
worker = read(os.path.join(page_dir, "sw.js")).replace("{/* FILES */}", json.dumps(kept, indent=1)).replace(
    "{/* TEXTS */}", json.dumps(json.loads(offline_texts), indent=1))
build = hashlib.sha256(worker.encode()).hexdigest()[:16]
worker = worker.replace('"korvale-BUILD"', json.dumps("korvale-" + build))
with open(os.path.join(site, "sw.js"), "w", encoding="utf-8") as f:
    f.write(worker)
