#!/usr/bin/env python3
"""Draws the program icon, data/korvale.png: six base-stat bars on a dark
rounded square, 64x64 RGBA. Plain Python (zlib, struct), so the same script
always gives the same bytes:  python3 packaging/make_icon.py data/korvale.png"""

import struct
import sys
import zlib

SIZE = 64
BACKGROUND = (32, 48, 96, 255)
FRAME = (200, 210, 235, 255)
# One colour and height (in pixels) per stat, in the order the graph shows them.
BARS = [((230, 80, 80), 34), ((240, 150, 60), 44), ((230, 210, 70), 28),
        ((90, 190, 110), 40), ((80, 160, 230), 24), ((170, 110, 220), 46)]


def inside_rounded(x, y, margin, radius):
    lo, hi = margin, SIZE - 1 - margin
    if not (lo <= x <= hi and lo <= y <= hi):
        return False
    cx = min(max(x, lo + radius), hi - radius)
    cy = min(max(y, lo + radius), hi - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2


def pixel(x, y):
    if not inside_rounded(x, y, 1, 10):
        return (0, 0, 0, 0)
    if not inside_rounded(x, y, 3, 8):
        return FRAME
    base = 54  # bars stand on this row
    if y == base + 1 and 8 <= x <= 55:
        return FRAME
    for i, (colour, height) in enumerate(BARS):
        left = 9 + i * 8
        if left <= x < left + 6 and base - height < y <= base:
            return colour + (255,)
    return BACKGROUND


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png():
    rows = b"".join(b"\x00" + bytes(c for x in range(SIZE) for c in pixel(x, y)) for y in range(SIZE))
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9))
            + chunk(b"IEND", b""))


if __name__ == "__main__":
    with open(sys.argv[1] if len(sys.argv) > 1 else "data/korvale.png", "wb") as out:
        out.write(png())
