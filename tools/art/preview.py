#!/usr/bin/env python3
"""Lays a tile set out as a small level, to look at the seams.

    build/svgcheck/svgcheck --scale 2 --out /tmp/w2 assets/tilesets/world2
    python3 tools/art/preview.py /tmp/w2/world2 /tmp/world2_scene.png 128

The tiles are the PNGs that svgcheck rendered with the game's loader (cell = 64 x the
scale); they are laid out on a sky-blue ground as in LAYOUT below.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))

# '.' is empty; names are the tile names of every set.
LAYOUT = [
    ["", "", "", "", "", "", "", "", "", "", "", ""],
    ["", "platform_left", "platform_mid", "platform_right", "", "platform_single", "", "grass_block", "", "stone_wall", "stone_wall", ""],
    ["", "", "", "", "", "", "", "", "", "stone_wall", "stone_wall", ""],
    ["sign_arrow", "bush", "flower_red", "flower_yellow", "fence_left", "fence_mid", "fence_right", "grass_tuft", "rock", "brick_wall", "brick_wall", ""],
    ["grass_top_left", "grass_top_mid", "grass_top_mid", "grass_top_mid", "grass_top_mid", "grass_top_mid", "grass_top_mid", "grass_top_mid", "grass_top_right", "brick_wall", "brick_wall", "grass_top_single"],
    ["dirt_left", "dirt_fill", "dirt_fill", "dirt_fill", "dirt_fill", "dirt_fill", "dirt_fill", "dirt_fill", "dirt_right", "", "", "dirt_single"],
    ["dirt_bottom_left", "dirt_bottom", "dirt_bottom", "dirt_bottom", "dirt_bottom", "dirt_bottom", "dirt_bottom", "dirt_bottom", "dirt_bottom_right", "", "", "dirt_single"],
]


# ---- composing rendered tiles (svgcheck --out PNGs) into one picture -----------------
# A scene SVG cannot clip each tile to its own square, so pieces that run past a tile's
# edge (as they should) would overlap the neighbours. compose() works on the rendered
# PNGs instead, which are clipped like in the game.

import struct  # noqa: E402
import zlib  # noqa: E402


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    pos, idat, w = 8, b"", 0
    while pos < len(data):
        ln, typ = struct.unpack(">I4s", data[pos:pos + 8])
        chunk = data[pos + 8:pos + 8 + ln]
        if typ == b"IHDR":
            w, h, depth, ctype = struct.unpack(">IIBB", chunk[:10])
            assert depth == 8 and ctype in (2, 6), "8-bit RGB or RGBA only"
            bpp = 4 if ctype == 6 else 3
        elif typ == b"IDAT":
            idat += chunk
        pos += 12 + ln
    raw = zlib.decompress(idat)
    stride = w * bpp
    rows, prev = [], bytearray(stride)
    for y in range(h):
        ft = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if ft == 1:
                line[i] = (line[i] + a) & 255
            elif ft == 2:
                line[i] = (line[i] + b) & 255
            elif ft == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif ft == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    if bpp == 3:
        rows = [bytearray(b for i in range(0, len(r), 3) for b in (r[i], r[i + 1], r[i + 2], 255)) for r in rows]
    return w, h, rows


def write_png(path, w, h, rows):
    raw = b"".join(b"\0" + bytes(r) for r in rows)

    def chunk(t, d):
        return struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xffffffff)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def compose(png_dir, out, cell, sky=(191, 230, 255)):
    cols, nrows = len(LAYOUT[0]), len(LAYOUT)
    W, H = cols * cell, nrows * cell
    canvas = [bytearray(bytes(sky) + b"\xff") * W for _ in range(H)]
    for r, row in enumerate(LAYOUT):
        for c, name in enumerate(row):
            if not name:
                continue
            w, h, px = read_png(os.path.join(png_dir, name + ".png"))
            for y in range(min(h, cell)):
                dst, src = canvas[r * cell + y], px[y]
                for x in range(min(w, cell)):
                    a = src[x * 4 + 3]
                    if a == 0:
                        continue
                    o = (c * cell + x) * 4
                    for k in range(3):
                        dst[o + k] = (src[x * 4 + k] * a + dst[o + k] * (255 - a)) // 255
    write_png(out, W, H, canvas)


if __name__ == "__main__":
    compose(sys.argv[1], sys.argv[2], int(sys.argv[3]) if len(sys.argv) > 3 else 64)
