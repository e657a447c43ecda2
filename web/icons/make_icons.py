#!/usr/bin/env python3
"""Draws the page's icons: a 5 x 5 board with a plus of lit cells, as PNG
files of 192 and 512 pixels. Run it from this folder to draw them again."""
import struct
import zlib

BACKGROUND = (31, 95, 191)
LIT = (255, 210, 63)  # the board's lit cell
UNLIT = (31, 36, 48)  # and its unlit one
LIT_CELLS = {(1, 2), (2, 1), (2, 2), (2, 3), (3, 2)}


def pixel(x, y, size):
    margin = size * 0.14
    cell = (size - 2 * margin) / 5
    gap = cell * 0.12
    if not (margin <= x < size - margin and margin <= y < size - margin):
        return BACKGROUND
    column, row = int((x - margin) // cell), int((y - margin) // cell)
    inside_x = (x - margin) - column * cell
    inside_y = (y - margin) - row * cell
    if inside_x < gap or inside_y < gap or inside_x > cell - gap or inside_y > cell - gap:
        return BACKGROUND
    return LIT if (row, column) in LIT_CELLS else UNLIT


def png(size):
    rows = b"".join(b"\x00" + bytes(v for x in range(size) for v in pixel(x, y, size)) for y in range(size))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


for size in (192, 512):
    with open(f"icon-{size}.png", "wb") as out:
        out.write(png(size))
