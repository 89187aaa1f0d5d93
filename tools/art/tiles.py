"""Tile sets for worlds 2-4 and the castle, underground, under-water and cloud areas.

Every set has the same 27 tile names, in the same id order, as world1.tsx, so a level
can swap one set for another. The drawing follows world1: the outline sits inside the
tile and only on exposed sides, exposed corners are rounded (radius 12), and anything
that crosses a joined side runs 2 px past it. Texture stays clear of the edges, and
the cap's lower edge repeats every 64 px.
"""

import math
import random
import zlib

from reg import tile
from svgkit import Svg, INK, WHITE, n, pts, polar, smooth_closed, round_star_path, sparkle

NAMES = ["grass_top_left", "grass_top_mid", "grass_top_right", "grass_top_single",
         "dirt_left", "dirt_fill", "dirt_right", "dirt_bottom_left", "dirt_bottom", "dirt_bottom_right",
         "dirt_single", "grass_block", "stone_wall", "brick_wall",
         "platform_left", "platform_mid", "platform_right", "platform_single",
         "bush", "flower_red", "flower_yellow", "fence_left", "fence_mid", "fence_right",
         "grass_tuft", "rock", "sign_arrow"]

# sides exposed: (top, left, right, bottom)
GROUND = {
    "grass_top_left": (1, 1, 0, 0), "grass_top_mid": (1, 0, 0, 0), "grass_top_right": (1, 0, 1, 0),
    "grass_top_single": (1, 1, 1, 0), "dirt_left": (0, 1, 0, 0), "dirt_fill": (0, 0, 0, 0),
    "dirt_right": (0, 0, 1, 0), "dirt_bottom_left": (0, 1, 0, 1), "dirt_bottom": (0, 0, 0, 1),
    "dirt_bottom_right": (0, 0, 1, 1), "dirt_single": (0, 1, 1, 0), "grass_block": (1, 1, 1, 1),
}

THEMES = {
    "world2": dict(  # Sunny Dunes
        cap=("#fff2b0", "#ffd86a", "#e8a83a"), cap_hl="#fffbe0", cap_style="sand",
        body=("#f0a070", "#d9784a", "#a8502e"), texture="strata", spot="#b85a34", pebble="#ffd0a0",
        stone=("#ffe0b0", "#e8b878", "#b8844a", "#8a5a30"), brick=("#ffb88a", "#e8875a", "#b0553a", "#7a3a22"),
        plank=("wood", "#fbe2b4", "#e0b078", "#a8784a"),
        bush="tumbleweed", red="cactus", yellow="daisy", fence="rope", tuft="dry", rock="sandstone", sign="#f5d7a0"),
    "world3": dict(  # Frosty Peaks
        cap=("#ffffff", "#eef7ff", "#b8d8f5"), cap_hl="#ffffff", cap_style="snow",
        body=("#a8bce0", "#7d93c4", "#52669a"), texture="ice", spot="#5a70a8", pebble="#dff4ff",
        stone=("#e8f8ff", "#a8d8f5", "#6aa8d8", "#3a6a9a"), brick=("#d8f2ff", "#8fcff5", "#4a9ad8", "#2f5f94"),
        plank=("ice", "#e8f8ff", "#9fd8f8", "#5aa8e0"),
        bush="snowbush", red="holly", yellow="winter", fence="snowwood", tuft="frost", rock="snowrock", sign="#e0b078"),
    "world4": dict(  # Lava Keep
        cap=("#7a6a80", "#4e4258", "#2e2638"), cap_hl="#a898b0", cap_style="crust",
        body=("#6a4a5e", "#4e3446", "#33202e"), texture="ember", spot="#2a1a26", pebble="#ff8a3a",
        stone=("#8a7a94", "#5e5068", "#3e3448", "#2a1e30"), brick=("#8a4a4a", "#6a3038", "#4a2028", "#b8402a"),
        plank=("metal", "#8a8a9a", "#5a5a6a", "#3a3a48"),
        bush="thorn", red="fireflower", yellow="glowcap", fence="iron", tuft="ember", rock="obsidian", sign="#6a5a60"),
    "castle": dict(
        cap=("#c9c2dc", "#9a90b5", "#6c6289"), cap_hl="#ece8f6", cap_style="slab",
        body=("#8a7aa8", "#6a5a88", "#483c64"), texture="blocks", spot="#3a3052", pebble="#b8acd0",
        stone=("#b8acd0", "#8a7aa8", "#5e5078", "#2e2440"), brick=("#a89ad0", "#7a62b8", "#52408a", "#2e2250"),
        plank=("stone", "#c9c2dc", "#9a90b5", "#6c6289"),
        bush="urn", red="torch", yellow="candle", fence="iron", tuft="bones", rock="rubble", sign="#8a7a94"),
    "underground": dict(
        cap=("#7ff0d0", "#3ec8a8", "#1f8f7a"), cap_hl="#c8fff0", cap_style="moss",
        body=("#6a7ab0", "#4a5888", "#323c64"), texture="crystal", spot="#2a3258", pebble="#8fe8ff",
        stone=("#a8b4d8", "#7a88b8", "#505c8a", "#262c4a"), brick=("#9aa0c8", "#6a70a8", "#484c80", "#22264a"),
        plank=("wood", "#d9a06a", "#a8703e", "#744a24"),
        bush="mushrooms", red="crystal", yellow="glowcap", fence="rope", tuft="cave", rock="bluerock", sign="#c98a4b"),
    "underwater": dict(
        cap=("#9ff0c8", "#4ccf9a", "#2a9a78"), cap_hl="#dcffe8", cap_style="moss",
        body=("#f5dca8", "#e2bd80", "#b8905a"), texture="shells", spot="#c8a06a", pebble="#ffffff",
        stone=("#a8d8d0", "#6ab0b0", "#3e8088", "#21505a"), brick=("#ffb8a8", "#f0887a", "#c05a5a", "#7a2f3a"),
        plank=("wood", "#c8d8a0", "#94a870", "#607848"),
        bush="coral", red="anemone", yellow="starfish", fence="algaewood", tuft="seaweed", rock="barnacle", sign="#b8c890"),
    "clouds": dict(
        cap=("#ffffff", "#fdf6ff", "#e2d0f5"), cap_hl="#ffffff", cap_style="puff",
        body=("#f4eaff", "#e0cdf5", "#bfa6e0"), texture="cloud", spot="#cbb2ec", pebble="#ffffff",
        stone=("#fff4ff", "#eadcff", "#c4addf", "#9a82c0"), brick=("#ffe8f4", "#ffc4e0", "#e890bc", "#b05a8a"),
        plank=("cloud", "#ffffff", "#f6eeff", "#d8c4f0"),
        bush="cloudbush", red="rose", yellow="starflower", fence="cloud", tuft="wisp", rock="cloudrock", sign="#f5d7a0"),
}


def rng(theme, name):
    return random.Random(zlib.crc32(f"{theme}/{name}".encode()))


def edge_line(s, d, width=3):
    s.line(d, INK, width)


# ---------------------------------------------------------------- ground tiles

def cap_edge_y(style, x):
    """Lower edge of the cap at x; every term repeats in 64 px."""
    t = 2 * math.pi * x / 64
    if style == "sand":
        return 17 + 2.2 * math.sin(t + 0.6) + 1.2 * math.sin(2 * t + 2.0)
    if style == "snow":
        return 18 + 2.6 * abs(math.sin(2 * t)) + 0.8 * math.sin(t)
    if style == "crust":
        return 16 + 1.4 * math.sin(2 * t + 1.0) + 1.2 * math.sin(3 * t)
    if style == "slab":
        return 18
    if style == "moss":
        return 17 + 2.6 * math.sin(3 * t + 0.5) + 1.0 * math.sin(t + 1.2)
    if style == "puff":
        return 17 + 4.2 * abs(math.sin(2 * t))
    return 17


def ground(theme, name):
    th = THEMES[theme]
    top, left, right, bottom = GROUND[name]
    r = rng(theme, name)
    s = Svg(64, 64)
    L = 1.5 if left else -2
    R = 62.5 if right else 66
    T = 4 if top else -2
    B = 62.5 if bottom else 66
    rc = 12
    # body outline path with rounded exposed corners
    d = f"M{n(L + (rc if (top and left) else 0))} {n(T)}"
    d += f" L{n(R - (rc if (top and right) else 0))} {n(T)}"
    if top and right:
        d += f" Q{n(R)} {n(T)} {n(R)} {n(T + rc)}"
    d += f" L{n(R)} {n(B - (rc if (bottom and right) else 0))}"
    if bottom and right:
        d += f" Q{n(R)} {n(B)} {n(R - rc)} {n(B)}"
    d += f" L{n(L + (rc if (bottom and left) else 0))} {n(B)}"
    if bottom and left:
        d += f" Q{n(L)} {n(B)} {n(L)} {n(B - rc)}"
    d += f" L{n(L)} {n(T + (rc if (top and left) else 0))}"
    if top and left:
        d += f" Q{n(L)} {n(T)} {n(L + rc)} {n(T)}"
    d += " Z"
    bl, bb, bd = th["body"]
    if bottom:
        body = s.lin("body", [(0, bb), (1, bd)], 0, 60, 0, 100)
    else:
        body = s.lin("body", [(0, bb), (1, bb)], 0, 0, 0, 100)
    s.detail("path", body, d=d)
    by0 = T + 10 if top else -2
    by1 = B - 10 if bottom else 66
    if left:
        s.detail("rect", bl, opacity=0.6, x=3, y=by0, width=4, height=by1 - by0)
    if right:
        s.detail("rect", bd, opacity=0.7, x=57, y=by0, width=4, height=by1 - by0)
    if bottom:
        bx0 = L + 9 if left else -2
        bx1 = R - 9 if right else 66
        s.detail("rect", bd, opacity=0.45, x=bx0, y=54, width=bx1 - bx0, height=7)
    texture(s, th, r, top, left, right, bottom)
    if top:
        cap(s, th, left, right, L, R)
    # ink on exposed sides
    if top:
        a = f"M{n(L)} {n(T + rc)} Q{n(L)} {n(T)} {n(L + rc)} {n(T)}" if left else f"M{n(L)} {n(T)}"
        a += f" L{n(R - rc) if right else n(R)} {n(T)}"
        if right:
            a += f" Q{n(R)} {n(T)} {n(R)} {n(T + rc)}"
        edge_line(s, a)
    if right:
        edge_line(s, f"M{n(R)} {n(T + (rc if top else 0))} L{n(R)} {n(B - (rc if bottom else 0))}"
                     + (f" Q{n(R)} {n(B)} {n(R - rc)} {n(B)}" if bottom else ""))
    if bottom:
        edge_line(s, f"M{n(R - (rc if right else 0))} {n(B)} L{n(L + (rc if left else 0))} {n(B)}"
                     + (f" Q{n(L)} {n(B)} {n(L)} {n(B - rc)}" if left else ""))
    if left:
        edge_line(s, f"M{n(L)} {n(B - (rc if bottom else 0))} L{n(L)} {n(T + (rc if top else 0))}")
    return s


def cap(s, th, left, right, L, R):
    style = th["cap_style"]
    cl, cb, cd = th["cap"]
    g = s.lin("cap", [(0, cl), (0.35, cb), (1, cd)], 0, 0, 0, 100)
    xs0 = 3.5 if left else -2
    xs1 = 60.5 if right else 66
    edge = []
    x = xs1
    while x >= xs0 - 0.01:
        edge.append((x, cap_edge_y(style, x)))
        x -= 2
    if style == "snow":
        # icicle drips at fixed places, so neighbours still line up
        for dx in (14, 44):
            if not (xs0 + 4 < dx < xs1 - 4):
                continue
            for i in range(len(edge) - 1):
                if edge[i][0] > dx >= edge[i + 1][0]:
                    yy = cap_edge_y(style, dx)
                    edge[i + 1:i + 1] = [(dx + 4.5, yy + 0.5), (dx + 3.5, yy + 5), (dx + 1.5, yy + 9), (dx, yy + 10),
                                         (dx - 1.5, yy + 9), (dx - 3.5, yy + 5), (dx - 4.5, yy + 0.5)]
                    break
    d = f"M{n(L)} 24 " if left else "M-2 {} ".format(n(cap_edge_y(style, -2)))
    if left:
        d += f"L{n(L)} 16 Q{n(L)} 4 {n(L + 12)} 4 "
    else:
        d += "L-2 4 "
    if right:
        d += f"L{n(R - 12)} 4 Q{n(R)} 4 {n(R)} 16 L{n(R)} 24 "
    else:
        d += f"L66 4 L66 {n(cap_edge_y(style, 66))} "
    d += " ".join(f"L{n(x)} {n(y)}" for x, y in edge) + " Z"
    s.part("path", g, line=1.6, ol=False, d=d)
    x0 = L + 9 if left else -2
    x1 = R - 9 if right else 66
    s.line(f"M{n(x0)} 8.5 L{n(x1)} 8.5", th["cap_hl"], 2.2, opacity=0.75)
    if style == "crust":
        # the glowing seam under the crust
        seam = " ".join(("M" if i == 0 else "L") + f"{n(x)} {n(y + 2.6)}" for i, (x, y) in enumerate(edge))
        s.line(seam, "#ff8a1f", 2.4, opacity=0.85)
        for x in (12, 40):
            s.detail("circle", "#ffb02e", cx=x, cy=11, r=1.4)
    if style == "slab":
        s.line(f"M{n(x0)} 14 L{n(x1)} 14", cd, 1.4, opacity=0.7)
        for x in (20, 52):
            if x0 < x < x1:
                s.line(f"M{x} 5 L{x} 17", cd, 1.4, opacity=0.8)
    if style == "moss":
        for x in (10, 30, 50):
            if x0 < x < x1:
                s.detail("circle", cl, opacity=0.8, cx=x, cy=12, r=1.6)
    if style == "sand":
        for x in (16, 46):
            if x0 < x < x1:
                s.line(f"M{x - 5} 13 q5 -2 10 0", cd, 1.3, opacity=0.6)
    if style == "puff":
        for x in (16, 48):
            if x0 < x < x1:
                s.detail("ellipse", WHITE, opacity=0.9, cx=x, cy=11, rx=6, ry=2.2)


def texture(s, th, r, top, left, right, bottom):
    kind = th["texture"]
    x0 = 9 if left else 6
    x1 = 55 if right else 58
    y0 = 26 if top else 6
    y1 = 50 if bottom else 58
    spot, peb = th["spot"], th["pebble"]

    def rx():
        return r.uniform(x0, x1)

    def ry():
        return r.uniform(y0, y1)

    if kind == "strata":
        for i in range(3):
            y = y0 + 4 + i * (y1 - y0) / 3 + r.uniform(-2, 2)
            xa = r.uniform(x0, x0 + 14)
            xb = r.uniform(x1 - 14, x1)
            s.line(f"M{n(xa)} {n(y)} Q{n((xa + xb) / 2)} {n(y + r.uniform(-3, 3))} {n(xb)} {n(y)}", spot, 1.6, opacity=0.7)
        for _ in range(2):
            x, y = rx(), ry()
            s.part("ellipse", peb, line=1.4, ol=False, cx=x, cy=y, rx=3, ry=2.3)
    elif kind == "ice":
        for _ in range(3):
            x, y = rx(), ry()
            s.detail("path", "#c8e4ff", opacity=0.8, d=f"M{n(x)} {n(y - 5)} L{n(x + 3)} {n(y)} L{n(x)} {n(y + 5)} L{n(x - 3)} {n(y)} Z")
        for _ in range(3):
            s.detail("circle", spot, opacity=0.6, cx=rx(), cy=ry(), r=r.uniform(1.6, 2.6))
        x, y = rx(), ry()
        s.part("ellipse", peb, line=1.3, ol=False, cx=x, cy=y, rx=3.2, ry=2.4)
    elif kind == "ember":
        for _ in range(3):
            s.detail("ellipse", spot, opacity=0.7, cx=rx(), cy=ry(), rx=r.uniform(3, 5), ry=r.uniform(1.6, 2.4))
        if r.random() < 0.6:
            x, y = rx(), ry()
            s.line(f"M{n(x - 5)} {n(y)} L{n(x - 1)} {n(y + 2)} L{n(x + 3)} {n(y - 1)} L{n(x + 6)} {n(y + 1)}", "#e0502e", 2)
            s.line(f"M{n(x - 4)} {n(y + 0.3)} L{n(x - 1)} {n(y + 1.8)} L{n(x + 3)} {n(y - 0.8)}", "#ffb02e", 0.9)
        s.detail("circle", peb, cx=rx(), cy=ry(), r=1.6)
    elif kind == "blocks":
        # the castle's cut stone: joints repeat every 64 px so the fill tiles
        lo = 6 if not top else 22
        for y in (20, 42):
            if y > lo - 2 and (not bottom or y < 54):
                xa = -2 if not left else 5
                xb = 66 if not right else 59
                s.line(f"M{xa} {y} L{xb} {y}", spot, 1.8, opacity=0.7)
                s.line(f"M{xa} {y + 1.8} L{xb} {y + 1.8}", th["body"][0], 1.2, opacity=0.5)
        for x, ya, yb in ((30, 20, 42), (14, 42, 64), (46, 42, 64), (14, -2, 20), (46, -2, 20)):
            ya2 = max(ya, lo - 2)
            yb2 = min(yb, 54 if bottom else 66)
            if yb2 > ya2 + 2 and (left is False or x > 6) and (right is False or x < 58):
                s.line(f"M{x} {ya2} L{x} {yb2}", spot, 1.8, opacity=0.7)
    elif kind == "crystal":
        for _ in range(3):
            s.detail("ellipse", spot, opacity=0.6, cx=rx(), cy=ry(), rx=r.uniform(3, 5), ry=r.uniform(1.6, 2.4))
        for _ in range(2):
            x, y = rx(), ry()
            s.part("path", peb, line=1.3, ol=False, d=f"M{n(x)} {n(y - 5)} L{n(x + 3)} {n(y - 1)} L{n(x + 1.5)} {n(y + 3)} "
                                                      f"L{n(x - 1.5)} {n(y + 3)} L{n(x - 3)} {n(y - 1)} Z")
            s.detail("path", WHITE, opacity=0.7, d=f"M{n(x)} {n(y - 4)} L{n(x + 1)} {n(y - 1)} L{n(x - 1)} {n(y - 1)} Z")
    elif kind == "shells":
        for _ in range(4):
            s.detail("circle", spot, opacity=0.6, cx=rx(), cy=ry(), r=r.uniform(1.2, 2.2))
        x, y = rx(), ry()
        s.part("path", "#ffd0c0", line=1.3, ol=False, d=f"M{n(x - 4)} {n(y + 2)} Q{n(x)} {n(y - 6)} {n(x + 4)} {n(y + 2)} Z")
        s.line(f"M{n(x)} {n(y + 2)} L{n(x)} {n(y - 2)} M{n(x - 2)} {n(y + 2)} L{n(x - 1)} {n(y - 1)} M{n(x + 2)} {n(y + 2)} L{n(x + 1)} {n(y - 1)}",
               "#d08070", 0.9)
        x, y = rx(), ry()
        s.part("ellipse", "#f0e8dc", line=1.3, ol=False, cx=x, cy=y, rx=3, ry=2.2)
    elif kind == "cloud":
        for _ in range(3):
            x, y = rx(), ry()
            s.line(f"M{n(x - 5)} {n(y)} q2.5 -4 5 0 q2.5 4 5 0", spot, 1.6, opacity=0.7)
        s.detail("circle", WHITE, opacity=0.8, cx=rx(), cy=ry(), r=2)


# ---------------------------------------------------------------- walls

def stone_wall(theme):
    l, b, d, mortar = THEMES[theme]["stone"]
    s = Svg(64, 64)
    g = s.lin("stone", [(0, l), (0.45, b), (1, d)], 0, 0, 60, 100)
    s.detail("rect", mortar, x=0, y=0, width=64, height=64)
    rows = [(1.2, 18.6, [30, 34], 0), (22.2, 19.6, [26, 38], 18), (44.2, 18.6, [24, 40], 4)]
    for y, h, widths, off in rows:
        x = off - 64
        while x < 64:
            for w in widths:
                if x + w > -2 and x < 66:
                    s.part("rect", g, line=1.6, ol=False, x=x + 1.2, y=y, width=w - 2.4, height=h, rx=4)
                    s.line(f"M{n(x + 5)} {n(y + 3.3)} h{n(max(4, w - 16))}", WHITE, 1.8, opacity=0.5)
                x += w
    for cx, cy in ((44, 12), (10, 55)):
        s.detail("circle", d, cx=cx, cy=cy, r=1.8)
    return s


def brick_wall(theme):
    l, b, d, mortar = THEMES[theme]["brick"]
    s = Svg(64, 64)
    g = s.lin("brick", [(0, l), (0.4, b), (1, d)], 0, 0, 0, 100)
    s.detail("rect", mortar, x=0, y=0, width=64, height=64)
    for row in range(4):
        y = 1.3 + row * 16
        off = -32 if row % 2 == 0 else -16
        for k in range(4):
            x = off + k * 32
            s.part("rect", g, line=1.4, ol=False, x=x + 1.3, y=y, width=29.4, height=13.4, rx=2.5)
            s.line(f"M{n(x + 4.5)} {n(y + 2.9)} h20", WHITE, 1.6, opacity=0.55)
    return s


# ---------------------------------------------------------------- platforms

def platform(theme, left, right):
    kind, l, b, d = THEMES[theme]["plank"]
    s = Svg(64, 64)
    x0 = 2 if left else -2
    x1 = 62 if right else 66
    top, bot = 2, 30
    r = 8
    dd = f"M{n(x0 + (r if left else 0))} {top} L{n(x1 - (r if right else 0))} {top}"
    if right:
        dd += f" Q{x1} {top} {x1} {top + r} L{x1} {bot - r} Q{x1} {bot} {x1 - r} {bot}"
    else:
        dd += f" L{x1} {bot}"
    dd += f" L{n(x0 + (r if left else 0))} {bot}"
    if left:
        dd += f" Q{x0} {bot} {x0} {bot - r} L{x0} {top + r} Q{x0} {top} {x0 + r} {top}"
    else:
        dd += f" L{x0} {top}"
    dd += " Z"
    if kind == "cloud":
        return cloud_platform(s, left, right)
    g = s.lin("plank", [(0, l), (0.5, b), (1, d)], 0, 0, 0, 100)
    s.detail("path", g, d=dd)
    xa = x0 + (8 if left else 0)
    xb = x1 - (8 if right else 0)
    if kind == "wood":
        s.line(f"M{n(x0 + 2 if left else -2)} 16 L{n(x1 - 2 if right else 66)} 16", d, 1.6)
        s.line(f"M{n(xa)} 6.5 L{n(xb)} 6.5", WHITE, 2, opacity=0.6)
        for x in (8, 40):
            s.line(f"M{x} 21 q6 -2 12 0", d, 1.3, opacity=0.7)
        for x in (8, 32, 56):
            if (left or x > 4) and (right or x < 60):
                s.part("circle", "#c9d1dc", line=1.2, ol=False, cx=x, cy=9.5, r=2)
                s.part("circle", "#c9d1dc", line=1.2, ol=False, cx=x, cy=23, r=2)
    elif kind == "ice":
        s.line(f"M{n(xa)} 7 L{n(xb)} 7", WHITE, 2.6, opacity=0.85)
        for x in (14, 46):
            s.detail("path", WHITE, opacity=0.5, d=f"M{x} 12 L{x + 8} 12 L{x + 3} 24 L{x - 5} 24 Z")
        s.line("M24 20 L30 14 M52 24 L56 18", "#5aa8e0", 1.3)
    elif kind == "metal":
        s.line(f"M{n(xa)} 6.5 L{n(xb)} 6.5", "#b8b8c8", 2, opacity=0.8)
        s.line(f"M{n(x0 + 2 if left else -2)} 24 L{n(x1 - 2 if right else 66)} 24", INK, 1.4)
        for x in range(0, 64, 16):
            if (left or x > 2) and (right or x < 62):
                s.detail("rect", "#2a2a36", x=x + 3, y=11, width=10, height=8, rx=2)
        for x in (8, 56):
            if (left or x > 4) and (right or x < 60):
                s.part("circle", "#ff8a3a", line=1.2, ol=False, cx=x, cy=27, r=1.6)
    elif kind == "stone":
        s.line(f"M{n(xa)} 6.5 L{n(xb)} 6.5", WHITE, 2, opacity=0.6)
        for x in (0, 32, 64):
            if (left or x > 4) and (right or x < 60):
                s.line(f"M{x} 4 L{x} 28", d, 1.6)
        s.line(f"M{n(x0 + 2 if left else -2)} 26 L{n(x1 - 2 if right else 66)} 26", d, 1.4, opacity=0.7)
    s.line(f"M{n(x0 + (r if left else 0))} {top} L{n(x1 - (r if right else 0))} {top}", INK, 3)
    s.line(f"M{n(x0 + (r if left else 0))} {bot} L{n(x1 - (r if right else 0))} {bot}", INK, 3)
    if left:
        s.line(f"M{x0 + r} {top} Q{x0} {top} {x0} {top + r} L{x0} {bot - r} Q{x0} {bot} {x0 + r} {bot}", INK, 3)
    if right:
        s.line(f"M{x1 - r} {top} Q{x1} {top} {x1} {top + r} L{x1} {bot - r} Q{x1} {bot} {x1 - r} {bot}", INK, 3)
    return s


def cloud_platform(s, left, right):
    """A cloud to stand on: flat top at y 2, puffy underside that repeats every 64 px."""
    g = s.lin("cloud", [(0, "#ffffff"), (0.55, "#f6eeff"), (1, "#d8c4f0")], 0, 0, 0, 100)
    x0 = 2 if left else -2
    x1 = 62 if right else 66

    def low(x):
        return 26 + 4 * abs(math.sin(math.pi * x / 16))

    pts_ = []
    x = x1 if not right else 54
    while x >= (x0 if not left else 10) - 0.01:
        pts_.append((x, low(x)))
        x -= 2
    d = f"M{n(x0 + (10 if left else 0))} 2 L{n(x1 - (10 if right else 0))} 2"
    if right:
        d += f" C{x1 + 1} 2 {x1 + 1} 24 54 {n(low(54))}"
    else:
        d += f" L{x1} {n(low(x1))}"
    d += " " + " ".join(f"L{n(x)} {n(y)}" for x, y in pts_)
    if left:
        d += f" C{x0 - 1} 24 {x0 - 1} 2 {x0 + 10} 2"
    else:
        d += f" L{x0} 2"
    d += " Z"
    s.part("path", g, line=1.6, ol=False, d=d)
    s.line(f"M{n(x0 + (10 if left else 0))} 7 L{n(x1 - (10 if right else 0))} 7", WHITE, 2.4, opacity=0.9)
    for x in (16, 48):
        s.line(f"M{x - 6} 20 q3 -4 6 0 q3 4 6 0", "#cbb2ec", 1.4, opacity=0.7)
    # outline: flat top in ink; the underside keeps the inner line only when it meets a neighbour
    s.line(f"M{n(x0 + (10 if left else 0))} 2 L{n(x1 - (10 if right else 0))} 2", INK, 3)
    under = " ".join(("M" if i == 0 else "L") + f"{n(x)} {n(y)}" for i, (x, y) in enumerate(pts_))
    s.line(under, INK, 3)
    if left:
        s.line(f"M{n(pts_[-1][0])} {n(pts_[-1][1])} C{x0 - 1} 24 {x0 - 1} 2 {x0 + 10} 2", INK, 3)
    if right:
        s.line(f"M{x1 - 10} 2 C{x1 + 1} 2 {x1 + 1} 24 54 {n(low(54))}", INK, 3)
    return s


# ---------------------------------------------------------------- decorations

def bush(theme):
    kind = THEMES[theme]["bush"]
    s = Svg(64, 64)
    if kind in ("snowbush", "cloudbush"):
        dark, base, light = ("#2f7a5a", "#3f9a6a", "#8fd8a8") if kind == "snowbush" else ("#e2d0f5", "#fdf6ff", "#ffffff")
        for cx, cy, r_ in ((14, 50, 12), (50, 50, 12), (23, 40, 15), (42, 38, 16), (32, 30, 14)):
            s.circle(cx, cy, r_, base if cy < 45 else dark)
        s.rect(4, 50, 56, 11, dark, rx=5)
        if kind == "snowbush":
            for cx, cy, rx_, ry_ in ((32, 20, 11, 5), (44, 28, 9, 4), (20, 30, 9, 4), (10, 43, 6, 3), (54, 43, 6, 3)):
                s.part("ellipse", WHITE, line=1.2, ol=False, cx=cx, cy=cy, rx=rx_, ry=ry_)
        else:
            for cx, cy, r_ in ((27, 24, 4.5), (38, 31, 3.5), (18, 35, 3.2)):
                s.detail("circle", WHITE, cx=cx, cy=cy, r=r_)
            s.line("M12 56 q4 -3 8 0 M40 56 q4 -3 8 0", "#c4addf", 1.4)
    elif kind == "tumbleweed":
        s.circle(32, 40, 20, "#d9b070")
        for a in range(0, 360, 40):
            x1, y1 = polar(32, 40, 17, a)
            x2, y2 = polar(32, 40, 6, a + 120)
            s.line(f"M{n(x1)} {n(y1)} Q32 40 {n(x2)} {n(y2)}", "#8a6a3a", 1.6)
        s.circle(32, 40, 12, "none", line=1.4, ol=False)
        s.hl(24, 30, 5, 2.4, 0.45, rot=-35)
        s.detail("ellipse", "#b8844a", opacity=0.45, cx=32, cy=61, rx=16, ry=2)
    elif kind == "thorn":
        for d in ("M32 61 L30 40 L20 26 M30 40 L40 24 L46 14 M40 24 L50 30 M20 26 L12 20 M26 34 L18 38",
                  "M34 61 L38 44 L50 40"):
            s.stroke(d, "#3a2a3e", 3.2)
        for x, y in ((20, 26), (46, 14), (50, 30), (12, 20), (18, 38), (50, 40)):
            s.circle(x, y, 2.6, "#ff8a1f", line=1.2)
            s.detail("circle", "#ffe27a", cx=x - 0.6, cy=y - 0.6, r=1)
    elif kind == "coral":
        for d, c in (("M32 61 L32 40 L22 28 L20 16 M32 40 L42 30 L44 18 M22 28 L14 24 M42 30 L50 26", "#ff7aa8"),
                     ("M26 61 L22 50 L12 46 M40 61 L46 48 L54 44", "#ff9ac0")):
            s.stroke(d, c, 5)
        for x, y in ((20, 16), (44, 18), (14, 24), (50, 26), (12, 46), (54, 44)):
            s.circle(x, y, 3, "#ffc4dc", line=1.2)
    elif kind == "mushrooms":
        for x, h, r_, c in ((20, 20, 10, "#8fe8ff"), (40, 28, 13, "#b48ef5"), (52, 14, 7, "#8fe8ff")):
            s.rect(x - 3, 61 - h, 6, h, "#e8e0f0", rx=3)
            s.path(f"M{x - r_} {61 - h + 2} C{x - r_} {61 - h - r_} {x + r_} {61 - h - r_} {x + r_} {61 - h + 2} Z", c)
            s.detail("circle", WHITE, opacity=0.8, cx=x - r_ * 0.35, cy=61 - h - r_ * 0.35, r=r_ * 0.22)
    elif kind == "urn":
        stone = s.cel("urn", "#c9c2dc", "#6c6289", 0.55)
        for cx, cy, r_ in ((24, 24, 9), (40, 22, 10), (32, 14, 9)):
            s.circle(cx, cy, r_, "#3f9a6a")
        s.path("M18 30 L46 30 L42 36 C50 42 48 56 40 61 L24 61 C16 56 14 42 22 36 Z", stone)
        s.rect(16, 28, 32, 6, "#ece8f6", rx=2, line=1.4)
        s.line("M22 46 L42 46", "#6c6289", 1.4)
        s.hl(24, 40, 3, 5, 0.45)
    return s


def flower(theme, which):
    kind = THEMES[theme][which]
    s = Svg(64, 64)
    if kind == "cactus":
        g = s.lin("cac", [(0, "#9ff0a8"), (0.3, "#9ff0a8"), (0.3, "#3fc070"), (1, "#22905a")], 0, 0, 100, 0)
        s.path("M18 61 C14 50 14 38 22 34 C28 31 36 31 42 34 C50 38 50 50 46 61 Z", g)
        s.line("M26 36 L25 60 M38 36 L39 60 M32 33 L32 60", "#22905a", 1.3)
        for a in range(0, 360, 72):
            x, y = polar(32, 28, 5, a - 90)
            s.circle(x, y, 4, "#ff4d5e", line=1.2)
        s.circle(32, 28, 2.6, "#ffd83f", line=1.1)
        s.line("M20 44 l-3 -2 M44 46 l3 -2 M22 54 l-3 -1 M42 54 l3 -1", "#fff6d0", 1.3)
    elif kind in ("daisy", "winter", "rose", "starflower", "fireflower"):
        petal, centre, stem = {"daisy": ("#ffd83f", "#ff8a1f", "#6a9a3a"), "winter": ("#ffe27a", "#ff9a2e", "#3f7a5a"),
                               "rose": ("#ff6f8f", "#ffd83f", "#62c93b"), "starflower": ("#fff0a0", "#ffb02e", "#8fd3ff"),
                               "fireflower": ("#ff8a1f", "#ffe27a", "#3a2a3e")}[kind]
        s.rect(30.5, 36, 3, 25, stem, rx=1.5)
        s.path("M32 54 C26 50 22 51 18 47 C23 44 29 47 32 52 Z", stem, line=1.2)
        s.path("M32 49 C38 45 42 46 46 42 C41 39 35 42 32 47 Z", stem, line=1.2)
        if kind == "starflower":
            s.path(round_star_path(32, 26, 13, 6, soft=0.25), petal)
        elif kind == "fireflower":
            for a in range(0, 360, 60):
                with s.at(f"rotate({a} 32 26)"):
                    s.path("M28 22 C27 16 31 12 32 8 C34 12 37 16 36 22 Z", petal, line=1.2)
        else:
            count = 5 if kind != "daisy" else 8
            for i in range(count):
                x, y = polar(32, 26, 7 if count == 5 else 8, i * 360 / count - 90)
                s.circle(x, y, 6 if count == 5 else 4.4, petal, line=1.2)
        s.circle(32, 26, 4.6, centre, line=1.2)
        s.detail("circle", WHITE, opacity=0.8, cx=30.5, cy=24.5, r=1.5)
        if kind == "winter":
            s.part("ellipse", WHITE, line=1.1, ol=False, cx=24, cy=46.5, rx=5, ry=2)
    elif kind == "holly":
        for d in ("M32 50 C24 44 16 46 10 40 C16 38 18 34 22 34 C24 38 28 40 32 44 Z",
                  "M32 50 C40 44 48 46 54 40 C48 38 46 34 42 34 C40 38 36 40 32 44 Z"):
            s.path(d, "#2f7a5a", line=1.3)
        for x, y in ((28, 44), (34, 42), (31, 37)):
            s.circle(x, y, 4.4, "#ff4d5e", line=1.3)
            s.detail("circle", WHITE, opacity=0.8, cx=x - 1.3, cy=y - 1.4, r=1.2)
        s.part("ellipse", WHITE, line=1.2, cx=32, cy=58, rx=18, ry=3.5)
    elif kind == "glowcap":
        for x, h, r_ in ((26, 18, 11), (42, 12, 7)):
            s.rect(x - 3, 61 - h, 6, h, "#fff0d0", rx=3)
            s.path(f"M{x - r_} {61 - h + 2} C{x - r_} {61 - h - r_} {x + r_} {61 - h - r_} {x + r_} {61 - h + 2} Z", "#ffd83f")
            s.detail("circle", "#ff8a1f", cx=x + r_ * 0.3, cy=61 - h - r_ * 0.3, r=r_ * 0.18)
            s.detail("circle", WHITE, opacity=0.8, cx=x - r_ * 0.35, cy=61 - h - r_ * 0.4, r=r_ * 0.2)
    elif kind in ("torch", "candle"):
        if kind == "torch":
            s.rect(28, 30, 8, 31, "#6a3b20", rx=2)
            s.rect(24, 26, 16, 8, "#8a7a94", rx=2)
            s.path("M32 4 C24 12 22 20 26 26 L38 26 C42 20 40 12 32 4 Z", "#ff8a1f")
            s.detail("path", "#ffe27a", d="M32 12 C28 17 28 22 30 25 L34 25 C36 22 36 17 32 12 Z")
        else:
            for x, h in ((22, 26), (34, 34), (45, 20)):
                s.rect(x - 4, 61 - h, 8, h, "#fff6dc", rx=2)
                s.path(f"M{x} {61 - h - 12} C{x - 4} {61 - h - 6} {x - 4} {61 - h - 2} {x} {61 - h - 1} "
                       f"C{x + 4} {61 - h - 2} {x + 4} {61 - h - 6} {x} {61 - h - 12} Z", "#ffd83f", line=1.2)
                s.line(f"M{x - 2} {64 - h} l0 6", "#e8d8b0", 1.3)
    elif kind == "crystal":
        for x, h, w, c in ((24, 30, 7, "#ff6f8f"), (36, 40, 8, "#ff4d5e"), (46, 22, 6, "#ff8fb0")):
            s.path(f"M{x - w} 61 L{x - w} {61 - h + w} L{x} {61 - h} L{x + w} {61 - h + w} L{x + w} 61 Z", c)
            s.detail("path", WHITE, opacity=0.55, d=f"M{x - w + 2} 59 L{x - w + 2} {61 - h + w + 1} L{x - 1} {61 - h + 3} L{x - 1} 59 Z")
    elif kind == "anemone":
        for i in range(7):
            a = -150 + i * 20
            x, y = polar(32, 48, 20, a)
            s.stroke(f"M32 48 Q{n((32 + x) / 2 + 3)} {n((48 + y) / 2)} {n(x)} {n(y)}", "#ff6f8f", 4)
            s.circle(x, y, 2.6, "#ffc4dc", line=1.1)
        s.path("M18 61 C18 50 46 50 46 61 Z", "#e0506a")
    elif kind == "starfish":
        s.path(round_star_path(32, 44, 18, 8, soft=0.3, rot=-100), "#ffb02e")
        for a in range(5):
            x, y = polar(32, 44, 10, -100 + a * 72)
            s.detail("circle", "#fff0a0", cx=x, cy=y, r=1.6)
        s.detail("circle", "#fff0a0", cx=32, cy=44, r=2)
    return s


def fence(theme, part):
    kind = THEMES[theme]["fence"]
    s = Svg(64, 64)
    x0 = 6 if part == "left" else -2
    x1 = 58 if part == "right" else 66
    if kind == "iron":
        bar = "#4a4258"
        s.rect(x0, 30, x1 - x0, 5, bar, rx=2)
        s.rect(x0, 50, x1 - x0, 5, bar, rx=2)
        for x in (8, 24, 40, 56):
            if x0 <= x <= x1:
                s.rect(x - 2.5, 26, 5, 35, bar, rx=1.5)
                s.path(f"M{x - 5} 28 L{x} 18 L{x + 5} 28 Z", "#8a7a94", line=1.3)
        s.layer()
        for x in (8, 24, 40, 56):
            if x0 <= x <= x1:
                s.line(f"M{x - 1} 30 L{x - 1} 58", "#8a82aa", 1.2, opacity=0.8)
        return s
    if kind == "rope":
        post = ("#c98a4b", "#f0bd7c") if theme == "world2" else ("#a8703e", "#d9a06a")
        s.stroke(f"M{x0} 36 Q{(x0 + x1) / 2} 44 {x1} 36", "#e8c88a", 2.6)
        for x in (16, 48):
            if x0 <= x - 5 and x + 5 <= x1 + 6:
                s.rect(x - 5, 26, 10, 35, post[0], rx=3)
                s.line(f"M{x - 2} 29 L{x - 2} 58", post[1], 1.4)
                s.rect(x - 6, 33, 12, 5, "#e8c88a", rx=2, line=1.2)
        return s
    rail, picket, hl = {"snowwood": ("#a8703e", "#d9a06a", "#f0c898"), "algaewood": ("#94a870", "#c8d8a0", "#e8f0c8"),
                        "cloud": ("#ffc61a", "#ffffff", "#ffffff")}.get(kind, ("#c98a4b", "#f0bd7c", "#fff0d8"))
    s.rect(x0, 34, x1 - x0, 7, rail, rx=2)
    s.rect(x0, 48, x1 - x0, 7, rail, rx=2)
    for x in (16, 48):
        s.path(f"M{x - 5.5} 62 L{x - 5.5} 26 L{x} 21 L{x + 5.5} 26 L{x + 5.5} 62 Z", picket)
    s.layer()
    for x in (16, 48):
        s.line(f"M{x - 2.5} 28 L{x - 2.5} 58", hl, 1.4)
    if kind == "snowwood":
        for x in (16, 48):
            s.part("path", WHITE, line=1.2, d=f"M{x - 7} 26 C{x - 7} 20 {x + 7} 20 {x + 7} 26 L{x + 5.5} 27 L{x - 5.5} 27 Z")
        s.part("path", WHITE, line=1.2, d=f"M{x0} 34 C{x0 + 8} 31 {x1 - 8} 31 {x1} 34 Z")
    if kind == "algaewood":
        for x, y in ((10, 40), (34, 54), (56, 38)):
            s.detail("ellipse", "#4ccf9a", cx=x, cy=y, rx=3.5, ry=1.8)
    return s


def tuft(theme):
    kind = THEMES[theme]["tuft"]
    s = Svg(64, 64)
    cols = {"dry": ("#d9b070", "#f5dca0"), "frost": ("#a8d8e8", "#ffffff"), "ember": ("#3a2a3e", "#ff8a1f"),
            "cave": ("#3ec8a8", "#9ff0d8"), "seaweed": ("#3fb06a", "#9ff0b0"), "wisp": ("#ffffff", "#e2d0f5")}
    if kind == "bones":
        bone = "#efe4cc"
        s.circle(38, 48, 9, bone)
        s.rect(33, 52, 11, 8, bone, rx=2)
        s.detail("ellipse", "#3a2840", cx=35, cy=48, rx=2.4, ry=2.8)
        s.detail("ellipse", "#3a2840", cx=42, cy=48, rx=2.2, ry=2.6)
        for x1, y1, x2, y2 in ((10, 60, 28, 54), (18, 52, 24, 61)):
            for x, y in ((x1, y1), (x2, y2)):
                s.circle(x, y, 2.6, bone, line=1.2)
            s.stroke(f"M{x1} {y1} L{x2} {y2}", bone, 3.2)
        return s
    base, light = cols[kind]
    if kind == "seaweed":
        for x, h, sw in ((24, 40, 6), (34, 50, -6), (44, 34, 5)):
            s.stroke(f"M{x} 61 C{x + sw} {61 - h * 0.33} {x - sw} {61 - h * 0.66} {x + sw * 0.5} {61 - h}", base, 5)
        s.line("M24 58 C30 48 18 40 26 28", light, 1.4, opacity=0.8)
        return s
    if kind == "wisp":
        for cx, cy, r_ in ((20, 52, 8), (32, 48, 10), (44, 52, 8)):
            s.circle(cx, cy, r_, base)
        s.rect(12, 52, 40, 8, base, rx=4)
        s.line("M22 56 q4 -3 8 0", light, 1.4)
        return s
    s.path("M14 62 C14 52 10 46 6 42 C14 44 19 50 22 56 C22 46 24 38 30 32 C30 42 31 50 32 56 "
           "C34 46 40 40 48 38 C43 44 41 52 42 62 Z", base)
    s.line("M20 60 C20 54 17 49 12 45", light, 1.6)
    s.line("M30 58 C29 50 29 44 30 36", light, 1.6)
    if kind == "ember":
        for x, y in ((6, 42), (30, 32), (48, 38)):
            s.circle(x, y, 2.4, "#ff8a1f", line=1.1)
    if kind == "frost":
        for x, y in ((12, 48), (34, 44)):
            sparkle(s, x, y, 3.5)
    return s


def rock(theme):
    kind = THEMES[theme]["rock"]
    s = Svg(64, 64)
    base, light, dark = {"sandstone": ("#e8875a", "#ffb88a", "#b0553a"), "snowrock": ("#9aa4b5", "#c9d1dc", "#6c7689"),
                         "obsidian": ("#3e3448", "#6a5a78", "#241c2e"), "rubble": ("#8a7aa8", "#b8acd0", "#5e5078"),
                         "bluerock": ("#6a7ab0", "#9aa8d8", "#465284"), "barnacle": ("#6ab0b0", "#a8d8d0", "#3e8088"),
                         "cloudrock": ("#d8c4f0", "#f4eaff", "#b49ad8")}[kind]
    s.path("M8 62 C6 52 12 40 24 36 C34 32 46 34 53 42 C59 49 59 56 57 62 Z", base)
    s.detail("path", light, d="M14 60 C13 52 17 45 25 42 C31 40 38 41 42 44 C34 44 26 48 22 60 Z")
    s.detail("path", dark, d="M57 62 C58 54 55 47 50 43 C52 50 50 56 46 62 Z")
    if kind == "sandstone":
        s.line("M14 52 Q32 48 54 52", dark, 1.4, opacity=0.8)
    elif kind == "snowrock":
        s.part("path", WHITE, line=1.3, d="M15 44 C20 37 30 33 40 34 C48 35 53 40 54 44 C48 42 44 44 40 42 C34 44 28 42 22 46 C20 45 17 45 15 44 Z")
    elif kind == "obsidian":
        s.line("M20 52 L28 48 L34 53 L44 47", "#ff6a1f", 2.4)
        s.line("M20 52 L28 48 L34 53 L44 47", "#ffd83f", 1)
    elif kind == "rubble":
        s.rect(40, 52, 12, 9, base, rx=2, line=1.4)
        s.line("M22 50 L30 46", dark, 1.4)
    elif kind == "bluerock":
        s.part("path", "#8fe8ff", line=1.2, d="M40 40 L44 32 L48 40 Z")
    elif kind == "barnacle":
        for x, y in ((24, 46), (36, 42), (44, 50)):
            s.circle(x, y, 3, "#f0e8dc", line=1.2)
            s.detail("circle", "#b8a890", cx=x, cy=y, r=1.2)
    elif kind == "cloudrock":
        s.detail("ellipse", WHITE, opacity=0.8, cx=28, cy=44, rx=7, ry=2.4)
    return s


def sign(theme):
    board = THEMES[theme]["sign"]
    s = Svg(64, 64)
    post = "#925a2b" if theme not in ("world4", "castle") else "#4a4258"
    s.rect(28.5, 30, 7, 32, post, rx=1.5)
    s.path("M8 14 L46 14 L58 24 L46 34 L8 34 Q5 34 5 31 L5 17 Q5 14 8 14 Z", board)
    s.line("M10 18.5 L44 18.5", WHITE, 1.6, opacity=0.6)
    arrow = "#6e3a22" if theme not in ("world4", "castle") else "#ffd83f"
    s.line("M16 24 L34 24 M28 19 L35 24 L28 29", arrow, 3)
    s.part("circle", "#c9d1dc", line=1, ol=False, cx=31.5, cy=36, r=1.4)
    if theme == "world3":
        s.part("path", WHITE, line=1.2, d="M6 15 C10 9 40 9 47 14 C40 16 20 16 6 15 Z")
    if theme == "underwater":
        s.detail("ellipse", "#4ccf9a", cx=12, cy=31, rx=4, ry=2)
    return s


def build():
    for theme in THEMES:
        for name in NAMES:
            if name in GROUND:
                s = ground(theme, name)
            elif name == "stone_wall":
                s = stone_wall(theme)
            elif name == "brick_wall":
                s = brick_wall(theme)
            elif name.startswith("platform_"):
                side = name[len("platform_"):]
                s = platform(theme, side in ("left", "single"), side in ("right", "single"))
            elif name == "bush":
                s = bush(theme)
            elif name == "flower_red":
                s = flower(theme, "red")
            elif name == "flower_yellow":
                s = flower(theme, "yellow")
            elif name.startswith("fence_"):
                s = fence(theme, name[len("fence_"):])
            elif name == "grass_tuft":
                s = tuft(theme)
            elif name == "rock":
                s = rock(theme)
            elif name == "sign_arrow":
                s = sign(theme)
            tile(theme, name, s)
