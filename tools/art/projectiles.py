"""The player's shots: the small fireball, the laser beam, the flame, the bomb and its blast."""

import math

from reg import sprite
from svgkit import Svg, INK, WHITE, n, pts, polar, sparkle, smooth_closed


def bullet(frame):
    s = Svg(32, 32)
    core = s.rad("core", [(0, "#ffffff"), (0.3, "#fff0a0"), (0.7, "#ffb02e"), (1, "#ff5a1f")], 40, 35, 70)
    tail = s.lin("tail", [(0, "#ff4d5e"), (1, "#ffb02e")], 0, 0, 100, 0)
    if frame == 0:
        d = "M20 8 C12 8 8 10 3 9 C6 12 6 14 4 16 C7 17 7 20 3 23 C8 22 12 24 20 24 Z"
    else:
        d = "M20 8 C14 9 9 7 5 11 C8 13 6 15 3 16 C7 18 6 20 5 22 C10 24 14 23 20 24 Z"
    s.path(d, tail, line=1.3)
    s.circle(20, 16, 8.5, core, line=1.4)
    s.hl(18, 12.5, 3, 1.6, 0.9, rot=-30)
    return s


def laser(frame):
    """One 64 px segment of the beam; it repeats along x."""
    s = Svg(64, 32)
    glow = s.vert("glow", "#ff8fc8", "#ff8fc8", "#ff4fa0", 0.5)
    s.rect(-4, 5, 72, 22, glow, line=0, ol=False)
    s.line("M-4 5 L68 5 M-4 27 L68 27", INK, 2.4)
    s.detail("rect", "#ffd0ea", x=-4, y=10, width=72, height=12)
    s.detail("rect", WHITE, x=-4, y=13.5, width=72, height=5)
    off = 0 if frame == 0 else 16
    for x in range(-32 + off, 80, 32):
        s.line(f"M{x} 11 Q{x + 8} 7.5 {x + 16} 11 Q{x + 24} 14.5 {x + 32} 11", WHITE, 1.4, opacity=0.8)
        s.line(f"M{x} 21 Q{x + 8} 24.5 {x + 16} 21 Q{x + 24} 17.5 {x + 32} 21", WHITE, 1.4, opacity=0.8)
    return s


def flame(frame):
    s = Svg(64, 64)
    outer = s.lin("outer", [(0, "#ffd83f"), (0.45, "#ff8a1f"), (1, "#ff4d5e")], 0, 0, 100, 0)
    w = 0 if frame == 0 else 1
    if w == 0:
        d = ("M4 32 C10 26 16 20 24 14 C26 18 28 20 32 16 C34 12 38 8 44 5 C44 10 46 12 50 10 C54 8 58 9 61 12 "
             "C58 18 60 22 61 26 C58 30 58 34 61 38 C60 42 58 46 61 52 C57 55 53 56 50 54 C46 52 44 54 44 59 "
             "C38 56 34 52 32 48 C28 44 26 46 24 50 C16 44 10 38 4 32 Z")
    else:
        d = ("M4 32 C10 25 18 22 24 12 C27 17 30 18 33 14 C36 10 40 6 46 4 C45 9 48 11 52 9 C56 9 59 11 61 15 "
             "C58 20 61 24 61 28 C58 32 59 36 61 40 C60 45 59 48 61 54 C56 56 52 55 49 52 C46 50 44 54 45 60 "
             "C39 57 35 53 33 50 C29 46 26 48 24 52 C17 45 10 38 4 32 Z")
    s.path(d, outer)
    inner = ("M8 32 C14 28 20 24 26 22 C28 26 32 24 36 21 C38 25 41 25 46 24 C44 29 44 35 46 40 "
             "C41 39 38 39 36 43 C32 40 28 38 26 42 C20 40 14 36 8 32 Z")
    s.detail("path", "#ffe27a", d=inner)
    s.detail("path", WHITE, opacity=0.85, d="M8 32 C14 30 22 28 32 29 C30 31 30 33 32 35 C22 36 14 34 8 32 Z")
    return s


def bomb(frame):
    s = Svg(48, 48)
    iron = s.ball("iron", "#7a7290", "#3a3350", "#1f1a2e")
    s.stroke("M30 12 C32 6 38 5 41 8", "#c98a4b", 2.4)
    s.rect(25, 10, 10, 7, "#6c7689", rx=2, line=1.3)
    s.circle(22, 29, 16, iron)
    s.hl(15, 21, 5, 2.8, 0.6, rot=-35)
    s.detail("circle", WHITE, opacity=0.8, cx=11.5, cy=27, r=1.5)
    if frame == 0:
        sparkle(s, 42, 8, 5.5, "#ffd83f")
    else:
        sparkle(s, 42, 8, 4, "#fff6b0")
        s.detail("circle", "#ff8a1f", cx=45, cy=4, r=1.4)
        s.detail("circle", "#ffd83f", cx=38, cy=3, r=1.1)
    return s


def explosion(frame):
    s = Svg(128, 128)
    fire = s.rad("fire", [(0, "#ffffff"), (0.25, "#fff0a0"), (0.6, "#ffb02e"), (1, "#ff4d1f")], 45, 45, 65)
    c = 64
    if frame == 0:
        p = []
        for i in range(16):
            p.append(polar(c, c, 34 if i % 2 == 0 else 16, i * 22.5 - 90))
        s.poly(p, fire)
        s.circle(c, c, 10, WHITE, line=0)
    elif frame == 1:
        p = []
        for i in range(24):
            p.append(polar(c, c, 58 if i % 2 == 0 else 44, i * 15))
        s.path(smooth_closed(p, 0.55), fire)
        s.detail("path", "#fff6c8", opacity=0.85, d=smooth_closed([polar(c - 4, c - 4, 24 if i % 2 == 0 else 18, i * 30)
                                                                  for i in range(12)], 0.6))
        for a in (20, 140, 250):
            x, y = polar(c, c, 52, a)
            s.circle(x, y, 6, "#ff8a1f", line=1.4)
    else:
        smoke = s.ball("smoke", "#f4f0f8", "#c9c2d4", "#8a8299")
        for x, y, r in ((44, 70, 22), (82, 72, 20), (64, 48, 24), (40, 44, 14), (90, 44, 14), (64, 88, 16)):
            s.circle(x, y, r, smoke)
        for x, y, r in ((56, 40, 6), (34, 62, 4), (80, 62, 5)):
            s.hl(x, y, r, r * 0.55, 0.6, rot=-30)
        for a in (30, 120, 210, 300):
            x, y = polar(c, c, 56, a)
            s.circle(x, y, 3.5, "#ffb02e", line=1.2)
    return s


def build():
    p = "projectiles/"
    for f in (0, 1):
        sprite(p + f"bullet/fly_{f}", bullet(f))
        sprite(p + f"laser/beam_{f}", laser(f))
        sprite(p + f"flame/burst_{f}", flame(f))
        sprite(p + f"bomb/idle_{f}", bomb(f))
    for f in range(3):
        sprite(p + f"explosion/boom_{f}", explosion(f))
