#!/usr/bin/env python3
"""Puts the page together: korvale.html with the style, the core module (its
WebAssembly inside) and the page script inline, for opening from disk; and
the same page as a folder of static files for hosting."""
import os
import shutil
import sys

page_dir = os.path.join(os.path.dirname(os.path.abspath(__file__)), "page")
core_js, out_dir = sys.argv[1], sys.argv[2]


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def inline_script(text):
    # A script's text ends at the first "</script": none may stand inside.
    return "<script>\n" + text.replace("</script", "<\\/script") + "\n</script>"


template = read(os.path.join(page_dir, "index.html"))
style = read(os.path.join(page_dir, "korvale.css"))
core = read(core_js)
script = read(os.path.join(page_dir, "korvale.js"))

single = template.replace("<!--STYLE-->", "<style>\n" + style + "\n</style>").replace(
    "<!--SCRIPTS-->", inline_script(core) + "\n" + inline_script(script))
with open(os.path.join(out_dir, "korvale.html"), "w", encoding="utf-8") as f:
    f.write(single)

site = os.path.join(out_dir, "site")
os.makedirs(site, exist_ok=True)
hosted = template.replace("<!--STYLE-->", '<link rel="stylesheet" href="korvale.css">').replace(
    "<!--SCRIPTS-->", '<script src="korvale_core.js"></script>\n<script src="korvale.js"></script>')
# Hosted files come from the page's own origin.
hosted = hosted.replace("script-src 'unsafe-inline'", "script-src 'self'").replace(
    "style-src 'unsafe-inline'", "style-src 'self'")
with open(os.path.join(site, "index.html"), "w", encoding="utf-8") as f:
    f.write(hosted)
shutil.copy(os.path.join(page_dir, "korvale.css"), site)
shutil.copy(os.path.join(page_dir, "korvale.js"), site)
shutil.copy(core_js, os.path.join(site, "korvale_core.js"))
