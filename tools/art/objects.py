"""Prizes, store items and level objects."""

import math

from reg import sprite, BOTTOM
from svgkit import (Svg, INK, WHITE, n, pts, dot_eye, eye, brow, sparkle, polar, round_star_path,
                    star_points, rrect_path, smooth_closed, circle_band_y)


# ---------------------------------------------------------------- prizes

def mushroom():
    s = Svg(64, 64)
    cap = s.ball("cap", "#ffc58a", "#ff7a2e", "#d9501f", 35, 25)
    stem = s.cel("stem", "#fff6e4", "#f0d8b0", 0.6)
    s.path("M20 38 L44 38 C46 46 46 54 44 58 Q43 61 40 61 L24 61 Q21 61 20 58 C18 54 18 46 20 38 Z", stem)
    dot_eye(s, 27.5, 47, 2.1, 3.2)
    dot_eye(s, 37.5, 47, 2.1, 3.2)
    s.detail("ellipse", "#ff9f9f", opacity=0.6, cx=24, cy=53, rx=2.4, ry=1.4)
    s.detail("ellipse", "#ff9f9f", opacity=0.6, cx=41, cy=53, rx=2.4, ry=1.4)
    s.line("M30 53.5 q2.5 2 5 0", INK, 1.5)
    s.path("M5 36 C5 16 18 5 32 5 C46 5 59 16 59 36 C59 41 54 42 48 40 C38 37 26 37 16 40 C10 42 5 41 5 36 Z", cap)
    for x, y, r in ((20, 17, 5), (38, 13, 4.2), (48, 26, 5.5), (29, 28, 3.6), (11, 30, 3.2)):
        s.circle(x, y, r, "#fff3c8", line=1.2)
    s.hl(16, 12, 5, 2.4, 0.55, rot=-35)
    return s


def star(frame):
    s = Svg(64, 64)
    g = s.cel3("gold", "#fff0a0", "#ffc61a", "#e58f00", 0.2, 0.62)
    s.path(round_star_path(32, 34, 28, 13, soft=0.2), g)
    s.detail("path", "#fff6c8", opacity=0.85, d=round_star_path(30.5, 31.5, 14, 6.5, soft=0.25))
    s.hl(22, 22, 4, 2, 0.8, rot=-35)
    if frame == 0:
        sparkle(s, 54, 12, 6)
        sparkle(s, 9, 50, 3.5)
    else:
        sparkle(s, 10, 14, 5)
        sparkle(s, 55, 52, 4)
    return s


def diamond(frame):
    s = Svg(64, 64)
    g = s.cel3("gem", "#e8fbff", "#5ad1ff", "#1f8fc8", 0.25, 0.6)
    outer = [(20, 10), (44, 10), (58, 24), (32, 58), (6, 24)]
    s.poly(outer, g)
    s.line("M6 24 L58 24 M20 10 L16 24 L32 58 L48 24 L44 10 M32 10 L24 24 M32 10 L40 24", "#1f6fa8", 1.3)
    s.detail("polygon", WHITE, opacity=0.7, points=pts([(21, 12), (30, 12), (23, 22), (15, 22)]))
    s.detail("polygon", WHITE, opacity=0.35, points=pts([(18, 27), (24, 27), (30, 48)]))
    if frame == 1:
        sparkle(s, 46, 16, 8)
        sparkle(s, 12, 46, 4)
    return s


def balloon():
    s = Svg(64, 96)
    g = s.ball("rubber", "#ffa0aa", "#ff4d5e", "#c42a44")
    s.stroke("M32 64 C26 72 38 78 32 84 C28 88 34 90 32 93", "#f4f0ff", 1.6, olw=3)
    s.path("M28 66 L36 66 L34 61 L30 61 Z", "#c42a44", line=1.3)
    s.ellipse(32, 33, 24, 28, g)
    s.hl(21, 18, 6, 3.5, 0.7, rot=-35)
    s.detail("circle", WHITE, opacity=0.8, cx=16, cy=28, r=1.8)
    s.part("path", "#ffd83f", line=1.3, ol=False, d=round_star_path(36, 36, 9, 4.2, soft=0.25))
    return s


def fire_flower(frame):
    s = Svg(64, 64)
    petal = s.lin("petal", [(0, "#ffe27a"), (0.35, "#ff8a1f"), (1, "#e0302e")], 0, 0, 0, 100)
    s.rect(30, 34, 4, 26, "#2f9a3a", rx=2)
    s.path("M32 52 C26 47 20 48 14 44 C20 40 28 44 32 50 Z", "#62c93b", line=1.3)
    s.path("M32 48 C38 43 44 44 50 40 C44 36 36 40 32 46 Z", "#62c93b", line=1.3)
    s.line("M16 44.2 Q24 44 31 49 M48 40.2 Q40 40 33 45", "#2f9a3a", 1.1)
    cx, cy = 32, 24
    rot = 8 if frame else 0
    for a in range(0, 360, 60):
        with s.at(f"rotate({a + rot} {cx} {cy})"):
            s.path(f"M{cx - 7} {cy - 6} C{cx - 8} {cy - 14} {cx - 2} {cy - 18} {cx + 1} {cy - 23} "
                   f"C{cx + 4} {cy - 17} {cx + 8} {cy - 13} {cx + 7} {cy - 6} Z", petal, line=1.3)
    s.circle(cx, cy, 10, "#ffd83f", line=1.4)
    dot_eye(s, cx - 3.5, cy - 1, 1.6, 2.6)
    dot_eye(s, cx + 3.5, cy - 1, 1.6, 2.6)
    s.line(f"M{cx - 2.5} {cy + 4} q2.5 2 5 0", INK, 1.4)
    s.hl(cx - 4, cy - 6, 2.6, 1.3, 0.7, rot=-35)
    return s


def strawberry():
    s = Svg(64, 64)
    g = s.ball("berry", "#ff9aa0", "#f0303e", "#a81c2e", 35, 30)
    s.path("M32 60 C20 56 8 42 8 30 C8 20 16 16 24 18 C28 19 30 20 32 20 C34 20 36 19 40 18 C48 16 56 20 56 30 "
           "C56 42 44 56 32 60 Z", g)
    for x, y in ((20, 30), (30, 28), (42, 30), (16, 40), (26, 40), (38, 40), (48, 38), (24, 50), (34, 50), (42, 47)):
        s.detail("ellipse", "#ffe27a", cx=x, cy=y, rx=1.3, ry=1.9)
    s.path("M32 22 L22 14 L28 16 L26 8 L32 14 L38 8 L36 16 L42 14 Z", "#62c93b", line=1.4)
    s.stroke("M32 12 Q33 6 36 4", "#2f9a3a", 2.4)
    s.hl(19, 24, 5, 2.5, 0.6, rot=-35)
    return s


def lollipop():
    s = Svg(64, 64)
    s.rect(29.5, 36, 5, 25, "#fff6e4", rx=2.5)
    s.line("M31 40 L31 58", "#e8d8b8", 1.2)
    cx, cy, r = 32, 24, 20
    s.circle(cx, cy, r, "#ff8fc8")
    # the swirl: a spiral stroke of white
    p = []
    for i in range(60):
        t = i / 59
        ang = t * 720
        rr = 2 + t * (r - 4)
        p.append(polar(cx, cy, rr, ang))
    d = "M" + " L".join(f"{n(x)} {n(y)}" for x, y in p)
    s.line(d, WHITE, 4.2)
    s.line(d, "#ff4fa0", 1.2, opacity=0.5)
    s.hl(cx - 9, cy - 10, 5, 2.6, 0.7, rot=-35)
    s.rect(26, 41, 12, 5, "#3fb6ff", rx=2.5, line=1.3)
    return s


def shield():
    s = Svg(64, 64)
    g = s.cel("shield", "#5ab4f0", "#2f7fd0", 0.55)
    rim = s.cel("rim", "#ffe27a", "#e58f00", 0.55)
    s.path("M32 4 C42 8 50 9 58 8 C58 34 52 50 32 61 C12 50 6 34 6 8 C14 9 22 8 32 4 Z", rim)
    s.path("M32 10 C40 13 46 14 52 14 C51 34 46 46 32 54 C18 46 13 34 12 14 C18 14 24 13 32 10 Z", g, line=1.4)
    s.part("path", "#ffd83f", line=1.3, ol=False, d=round_star_path(32, 32, 12, 5.5, soft=0.25))
    s.detail("path", WHITE, opacity=0.45, d="M16 17 C20 17 25 16 30 14 L30 20 C26 22 21 22 17 22 Z")
    return s


def heart():
    s = Svg(64, 64)
    g = s.ball("heart", "#ffa0aa", "#ff4d5e", "#c42a44", 35, 30)
    s.path("M32 58 C22 50 6 40 6 24 C6 14 13 8 21 8 C26 8 30 11 32 15 C34 11 38 8 43 8 C51 8 58 14 58 24 "
           "C58 40 42 50 32 58 Z", g)
    s.hl(17, 18, 6, 3.4, 0.7, rot=-40)
    s.detail("circle", WHITE, opacity=0.8, cx=13, cy=27, r=1.8)
    return s


# ---------------------------------------------------------------- level objects

def trampoline(frame):
    """Two tiles high, standing on the floor of its tile. The pad's top is 1.2 units above
    the floor when relaxed and goes 0.3 units (19.2 px) down with each frame, as the
    trampoline lowers the player standing on it."""
    s = Svg(64, 128)
    pad_y = 51.2 + 19.2 * frame
    metal = s.cel("metal", "#c9d1dc", "#6c7689", 0.5, 0, 100)
    pad = s.cel("pad", "#ff4d5e", "#c42a44", 0.6, 0, 100)
    # spring
    top, bot = pad_y + 8, 118
    coils = 5
    d = f"M32 {n(top)}"
    for i in range(coils * 2):
        y = top + (bot - top) * (i + 0.5) / (coils * 2)
        d += f" L{20 if i % 2 == 0 else 44} {n(y)}"
    d += f" L32 {bot}"
    s.stroke(d, "#c9d1dc", 3.4)
    s.line(d, WHITE, 1, opacity=0.6)
    s.rect(6, 118, 52, 9, metal, rx=3)
    s.rect(4, n(pad_y), 56, 9, pad, rx=4.5)
    s.line(f"M10 {n(pad_y + 3)} L54 {n(pad_y + 3)}", "#ffb0b8", 2)
    for x in (14, 26, 38, 50):
        s.detail("rect", WHITE, opacity=0.85, x=x - 2, y=n(pad_y + 5), width=4, height=2.5, rx=1)
    return s


def swim_bubble():
    s = Svg(32, 32)
    s.detail("circle", "#bfe8ff", opacity=0.35, cx=16, cy=16, r=11)
    s.raw('<circle cx="16" cy="16" r="11" fill="none" stroke="#2f7fb8" stroke-width="1.8"/>')
    s.raw('<circle cx="16" cy="16" r="9.4" fill="none" stroke="#e8f8ff" stroke-width="1.4" stroke-opacity="0.7"/>')
    s.hl(12, 11, 3.5, 2, 0.9, rot=-35)
    s.detail("circle", WHITE, opacity=0.8, cx=21, cy=21, r=1.3)
    return s


def plank(w, kind="wood"):
    """A moving platform w px wide and 32 tall: the walking surface is its top edge."""
    s = Svg(w, 32)
    if kind == "wood":
        body = s.vert("wood", "#f0bd7c", "#925a2b", "#c98a4b", 0.5)
        s.rect(2, 2, w - 4, 28, body, rx=8)
        s.line(f"M12 6.5 L{w - 12} 6.5", "#ffe2b8", 2, opacity=0.8)
        s.line(f"M8 16 L{w - 8} 16", "#925a2b", 1.6)
        for x in range(16, w - 10, 40):
            s.line(f"M{x} 22 q6 -2 12 0", "#925a2b", 1.3, opacity=0.7)
        # metal end caps mark it as a machine part
        cap = s.cel("cap", "#c9d1dc", "#6c7689", 0.5, 0, 100)
        for x in (2, w - 16):
            s.rect(x, 2, 14, 28, cap, rx=6 if x == 2 else 6, line=1.6)
            s.circle(x + 7, 10, 2, "#e8edf3", line=1.2)
            s.circle(x + 7, 22, 2, "#e8edf3", line=1.2)
    elif kind == "steel":
        body = s.vert("steel", "#d4dbe4", "#6c7689", "#9aa4b5", 0.5)
        s.rect(2, 2, w - 4, 28, body, rx=7)
        s.line(f"M10 6.5 L{w - 10} 6.5", WHITE, 2, opacity=0.65)
        for x in range(8, w - 4, 24):
            s.detail("polygon", "#ffd83f", points=pts([(x, 23), (x + 10, 23), (x + 16, 28), (x + 6, 28)]))
        s.line(f"M4 22 L{w - 4} 22", INK, 1.4)
        for x in range(16, w - 8, 32):
            s.circle(x, 14, 2.2, "#e8edf3", line=1.2)
    elif kind == "drop":
        body = s.vert("wood", "#ffb38a", "#a8432f", "#e0673f", 0.5)
        s.rect(2, 2, w - 4, 28, body, rx=8)
        s.line(f"M12 6.5 L{w - 12} 6.5", "#ffe0cc", 2, opacity=0.8)
        s.line(f"M8 16 L{w - 8} 16", "#a8432f", 1.6)
        for x in range(40, w - 20, 56):
            s.line(f"M{x} 2 L{x + 4} 10 L{x - 2} 16 L{x + 3} 24", INK, 1.6)
        for x in range(20, w - 10, 56):
            s.part("path", "#ffd83f", line=1.2, ol=False,
                   d=f"M{x} 19 L{x + 5} 27 L{x - 5} 27 Z")
            s.line(f"M{x} 21.5 L{x} 24", INK, 1.3)
    return s


def platform_joint():
    s = Svg(64, 64)
    steel = s.ball("steel", "#e8edf3", "#9aa4b5", "#5a6478")
    teeth = 10
    p = []
    for i in range(teeth):
        a = i * 360 / teeth
        for da, r in ((-9, 22), (-6, 28), (6, 28), (9, 22)):
            p.append(polar(32, 32, r, a + da))
    s.poly(p, "#9aa4b5")
    s.circle(32, 32, 22, steel)
    s.circle(32, 32, 12, "#ffc61a", line=1.6)
    s.circle(32, 32, 5, "#5a6478", line=1.4)
    s.line("M29 32 L35 32", "#c9d1dc", 1.4)
    s.hl(24, 22, 5, 2.6, 0.6, rot=-35)
    return s


def platform_rod():
    s = Svg(64, 16)
    s.rect(-4, 4, 72, 8, s.vert("rod", "#d4dbe4", "#6c7689", "#9aa4b5", 0.5), line=1.4, olw=4)
    s.line("M-2 6.5 L66 6.5", WHITE, 1.4, opacity=0.6)
    s.circle(32, 8, 2, "#e8edf3", line=1.2)
    return s


def crumble_block(frame):
    s = Svg(64, 64)
    g = s.cel3("sand", "#ffe7b8", "#e2b874", "#b08446", 0.2, 0.66)
    if frame < 3:
        s.rect(1.5, 1.5, 61, 61, g, rx=8, line=3, ol=False)
        s.line("M7 56 L7 10 Q7 7 10 7 L54 7", WHITE, 2.4, opacity=0.5)
        s.line("M14 40 h10 M36 20 h14 M30 50 h16", "#b08446", 1.4)
        if frame == 0:
            s.line("M40 8 L36 16 L40 20", INK, 1.5)
        elif frame == 1:
            s.line("M40 2 L34 14 L40 22 L32 32 M34 14 L24 17", INK, 1.6)
        else:
            s.line("M40 2 L34 14 L40 22 L30 34 L34 44 L28 62 M34 14 L22 18 M30 34 L14 30 L8 36 M40 22 L54 30 L62 28", INK, 1.8)
    else:
        # broken apart into chunks with gaps
        pieces = [
            [(5, 3), (31, 3), (28, 14), (33, 23), (23, 31), (3, 28), (3, 6)],
            [(38, 5), (59, 3), (61, 26), (52, 28), (41, 23), (35, 14)],
            [(3, 36), (21, 39), (28, 37), (26, 61), (5, 61), (3, 58)],
            [(35, 41), (39, 31), (52, 36), (61, 34), (61, 58), (58, 61), (33, 61)],
        ]
        for pc in pieces:
            s.poly(pc, g, line=2.8, ol=False)
        s.line("M6 6 L26 6 M42 5 L58 5", WHITE, 2, opacity=0.5)
        for x, y in ((20, 33), (44, 30), (32, 36)):
            s.rect(x, y, 3, 3, "#b08446", line=1)
    return s


def hidden_block(used):
    s = Svg(64, 64)
    if not used:
        # shown by the store's reveal: a faint glassy block
        s.detail("rect", "#fff6dc", opacity=0.35, x=3, y=3, width=58, height=58, rx=8)
        s.raw('<rect x="3" y="3" width="58" height="58" rx="8" fill="none" stroke="#2b1b2e" '
              'stroke-width="2.4" stroke-dasharray="7 5" stroke-opacity="0.7"/>')
        s.raw('<path d="M24 24 C24 17 28 14 33 14 C38 14 41 17.5 41 22 C41 26 38.5 28 36 29.5 C34.5 30.4 34.2 31.5 34.2 33.5 '
              'L34.2 35 L29 35 L29 33 C29 29.5 30.5 27.6 33 26 C35 24.7 36 23.8 36 22 C36 20 34.6 18.8 32.8 18.8 '
              'C30.8 18.8 29.5 20.4 29.5 22.8 Z" fill="#ffffff" fill-opacity="0.6" stroke="#2b1b2e" stroke-width="1.6" '
              'stroke-opacity="0.6" stroke-linejoin="round"/>')
        s.raw('<rect x="28.6" y="39" width="6" height="6" rx="2" fill="#ffffff" fill-opacity="0.6" stroke="#2b1b2e" '
              'stroke-width="1.6" stroke-opacity="0.6"/>')
        return s
    g = s.cel3("blk", "#e8cfa8", "#c9a070", "#94683e", 0.2, 0.66)
    s.rect(1.5, 1.5, 61, 61, g, rx=8, line=3, ol=False)
    s.line("M7 56 L7 10 Q7 7 10 7 L54 7", WHITE, 2.6, opacity=0.5)
    s.line("M10 57 L54 57 Q57 57 57 54 L57 10", INK, 2.2, opacity=0.25)
    s.detail("path", "#94683e", d=round_star_path(32, 33, 13, 6, soft=0.25))
    s.detail("path", "#e8cfa8", opacity=0.7, d=round_star_path(31, 31.5, 9, 4, soft=0.25))
    return s


def checkpoint(raised):
    s = Svg(64, 128)
    stone = s.cel("stone", "#c9d1dc", "#6c7689", 0.55)
    s.rect(14, 14, 6, 104, "#c9d1dc", rx=3)
    s.line("M15.8 18 L15.8 114", WHITE, 1.4, opacity=0.8)
    s.circle(17, 12, 5, "#ffc61a")
    s.hl(15.5, 10.5, 1.6, 1, 0.9)
    s.rect(6, 114, 24, 11, stone, rx=3)
    s.line("M9 117 L27 117", WHITE, 1.4, opacity=0.6)
    if raised:
        flag = s.cel("flag", "#ffb35c", "#ff7a2e", 0.62, 100, 100)
        s.path("M20 20 C30 17 40 24 50 21 C54 20 57 19 60 18 L56 30 L60 42 C52 45 42 40 32 43 C28 44 24 45 20 45 Z", flag)
        s.circle(37, 32, 7.5, WHITE, line=1.3)
        s.line("M33.5 32 L36.5 35 L41 29", "#2f9a3a", 2.2)
        s.line("M22 23.5 C30 21 38 27 48 24.5", "#ffe0b0", 1.6, opacity=0.8)
    else:
        s.path("M20 84 C22 90 21 100 24 110 C30 110 36 111 42 108 C40 100 39 92 41 86 C34 88 27 86 20 84 Z", "#aab4c8")
        s.line("M25 88 C26 96 26 102 28 107", "#e8edf3", 1.6, opacity=0.8)
        s.circle(32, 97, 5, "#e8edf3", line=1.2)
    return s


def bonus_marker(enter):
    s = Svg(64, 64)
    g = s.ball("badge", "#fff0a0", "#ffc61a", "#e58f00") if enter else s.ball("badge", "#b8f5a0", "#3ec86a", "#1f8f4b")
    s.circle(32, 32, 26, g)
    s.circle(32, 32, 20, "none", line=1.4)
    if enter:
        d = "M26 14 L38 14 L38 32 L46 32 L32 50 L18 32 L26 32 Z"
    else:
        d = "M26 50 L38 50 L38 32 L46 32 L32 14 L18 32 L26 32 Z"
    s.part("path", WHITE, line=1.8, ol=False, d=d)
    s.hl(20, 17, 5, 2.4, 0.7, rot=-35)
    return s


def build():
    o = "objects/"
    sprite(o + "mushroom/idle_0", mushroom())
    for f in (0, 1):
        sprite(o + f"star/idle_{f}", star(f))
        sprite(o + f"diamond/idle_{f}", diamond(f))
        sprite(o + f"flower/idle_{f}", fire_flower(f))
    sprite(o + "balloon/idle_0", balloon())
    sprite(o + "strawberry/idle_0", strawberry())
    sprite(o + "lollipop/idle_0", lollipop())
    sprite(o + "shield/idle_0", shield())
    sprite(o + "heart/idle_0", heart())
    for f in range(4):
        sprite(o + f"trampoline/idle_{f}", trampoline(f), BOTTOM)
    sprite(o + "swim_bubble/idle_0", swim_bubble())
    sprite(o + "platform/plank_0", plank(192, "wood"))
    sprite(o + "platform/small_0", plank(64, "wood"))
    sprite(o + "platform/quad_0", plank(256, "steel"))
    sprite(o + "platform/drop_0", plank(192, "drop"))
    sprite(o + "platform/joint_0", platform_joint())
    sprite(o + "platform/rod_0", platform_rod())
    for f in range(4):
        sprite(o + f"crumble_block/idle_{f}", crumble_block(f))
    sprite(o + "hidden_block/idle_0", hidden_block(False))
    sprite(o + "hidden_block/used_0", hidden_block(True))
    sprite(o + "checkpoint/down_0", checkpoint(False), BOTTOM)
    sprite(o + "checkpoint/raised_0", checkpoint(True), BOTTOM)
    sprite(o + "bonus_marker/enter_0", bonus_marker(True))
    sprite(o + "bonus_marker/exit_0", bonus_marker(False))
