#!/usr/bin/env python3
"""Draws the program icon: six base-stat bars on a dark rounded square.

One drawing, written as the scalable SVG and as PNG files at the sizes the
icon theme asks for, under data/icons/hicolor/. Plain Python (zlib, struct),
so the same script always gives the same bytes:

    python3 packaging/make_icon.py          # from the project root
    python3 packaging/make_icon.py --web web/page   # the browser page's icons


The 64-pixel file is also the window icon built into the program."""

import os
import struct
import sys
import zlib

DESIGN = 64  # the drawing's own units; every size scales them
SIZES = [16, 32, 48, 64, 128, 256]
SAMPLES = 4  # per pixel and axis: edges are smoothed by coverage

BACKGROUND = (32, 48, 96)
FRAME = (200, 210, 235)
# One colour and height per stat, in the order the graph shows them.
BARS = [((230, 80, 80), 34), ((240, 150, 60), 44), ((230, 210, 70), 28),
        ((90, 190, 110), 40), ((80, 160, 230), 24), ((170, 110, 220), 46)]
BASE = 55  # the bars stand on this line


def shapes():
    """Rounded rectangles (x, y, width, height, radius, colour), painted in order."""
    out = [(1, 1, 62, 62, 10, FRAME), (3, 3, 58, 58, 8, BACKGROUND), (8, BASE, 48, 1, 0, FRAME)]
    for i, (colour, height) in enumerate(BARS):
        out.append((9 + i * 8, BASE - height, 6, height, 0, colour))
    return out


def inside(shape, x, y):
    sx, sy, w, h, r, _ = shape
    if not (sx <= x <= sx + w and sy <= y <= sy + h):
        return False
    cx = min(max(x, sx + r), sx + w - r)
    cy = min(max(y, sy + r), sy + h - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def colour_at(all_shapes, x, y):
    for shape in reversed(all_shapes):
        if inside(shape, x, y):
            return shape[5]
    return None


def png(size, maskable=False):
    all_shapes = shapes()
    scale = DESIGN / size
    if maskable:
        # A launcher may cut the icon to any shape inside the middle 80 %: the
        # background fills the whole square and the drawing stands inside that.
        inner = 0.72
        all_shapes = [(0, 0, DESIGN, DESIGN, 0, BACKGROUND)] + [
            (DESIGN * (1 - inner) / 2 + x * inner, DESIGN * (1 - inner) / 2 + y * inner, w * inner, h * inner,
             r * inner, colour) for x, y, w, h, r, colour in all_shapes]
    rows = bytearray()
    for py in range(size):
        rows.append(0)
        for px in range(size):
            total = [0, 0, 0]
            covered = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (px + (sx + 0.5) / SAMPLES) * scale
                    y = (py + (sy + 0.5) / SAMPLES) * scale
                    colour = colour_at(all_shapes, x, y)
                    if colour is not None:
                        covered += 1
                        for c in range(3):
                            total[c] += colour[c]
            if covered == 0:
                rows += bytes(4)
            else:
                rows += bytes(round(t / covered) for t in total)
                rows.append(round(255 * covered / SAMPLES**2))
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9))
            + chunk(b"IEND", b""))


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def svg():
    lines = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{DESIGN}" height="{DESIGN}" '
             f'viewBox="0 0 {DESIGN} {DESIGN}">']
    for x, y, w, h, r, (red, green, blue) in shapes():
        rounded = f' rx="{r}"' if r else ""
        lines.append(f'  <rect x="{x}" y="{y}" width="{w}" height="{h}"{rounded} '
                     f'fill="#{red:02x}{green:02x}{blue:02x}"/>')
    lines.append("</svg>")
    return "\n".join(lines) + "\n"


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(data)


if __name__ == "__main__":
    if len(sys.argv) > 2 and sys.argv[1] == "--web":
        # The installed page's icons: the sizes a phone's home screen asks for,
        # and one whose drawing survives being cut to a circle.
        write(os.path.join(sys.argv[2], "icon-192.png"), png(192))
        write(os.path.join(sys.argv[2], "icon-512.png"), png(512))
        write(os.path.join(sys.argv[2], "icon-maskable-512.png"), png(512, maskable=True))
        sys.exit(0)
    root = sys.argv[1] if len(sys.argv) > 1 else "data/icons/hicolor"
    write(os.path.join(root, "scalable", "apps", "korvale.svg"), svg().encode())
    for size in SIZES:
        write(os.path.join(root, f"{size}x{size}", "apps", "korvale.png"), png(size))
