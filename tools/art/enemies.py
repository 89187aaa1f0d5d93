"""Enemies: walkers, flyers, swimmers and hazards. All face right, 64 px per unit."""

import math

from reg import sprite, BOTTOM
from svgkit import (Svg, INK, WHITE, n, pts, eye, dot_eye, x_eye, brow, sparkle, polar,
                    smooth_closed, smooth_open, ellipse_band, circle_band_y, star_points)


def mouth_grin(s, x, y, w, teeth=True, depth=4.0):
    d = f"M{n(x)} {n(y)} Q{n(x + w / 2)} {n(y + depth)} {n(x + w)} {n(y)} Z"
    s.part("path", "#7a1f3a", line=1.4, ol=False, d=d)
    if teeth:
        s.detail("path", WHITE, d=f"M{n(x + w * 0.25)} {n(y + 0.3)} l{n(w * 0.12)} {n(depth * 0.45)} "
                                   f"l{n(w * 0.12)} {n(-depth * 0.45)} Z")


# ---------------------------------------------------------------------------- snail

def snail(frame, die=False):
    s = Svg(64, 64)
    body = s.cel("body", "#ffd98a", "#e8a24e", 0.62, 40, 100)
    shell = s.ball("shell", "#ffb3dc", "#e0529b", "#a8346f")
    if die:
        # Only the shell, rolled over a little and squashed: the snail is hiding.
        with s.at("translate(32 44) scale(1.08 0.9)"):
            s.circle(0, 0, 18, shell)
            s.line("M2 -1 C6 -1 6 5 1 6 C-5 7 -8 1 -6 -4 C-4 -10 5 -12 10 -7 C14 -2 13 7 6 11",
                   "#7a1f52", 2.2)
            s.hl(-7, -9, 5, 2.6, 0.55, rot=-30)
        s.ellipse(40, 58, 8, 3, "#e8a24e")
        s.detail("ellipse", "#ffd98a", cx=38, cy=57, rx=5, ry=1.3)
        s.detail("path", INK, d="M34 60 q1 -2 3 0 q1 2 3 0 q1 -2 3 0")  # zig of a tired foot
        return s
    st = 3 if frame else 0     # the foot stretches forward
    hx = 45 + st
    foot = (f"M5 59 C5 55 12 53 20 53 L{n(hx - 4)} 52 C{n(hx - 6)} 44 {n(hx - 4)} 33 {n(hx + 2)} 31 "
            f"C{n(hx + 9)} 29 {n(hx + 11)} 38 {n(hx + 10)} 46 C{n(hx + 10)} 52 {n(hx + 9)} 58 {n(hx + 7)} 60 "
            f"L9 61 C6 61 5 60 5 59 Z")
    # eye stalks behind the head
    s.stroke(f"M{n(hx - 1)} 34 Q{n(hx - 3)} 24 {n(hx - 4)} 18", "#e8a24e", 3)
    s.stroke(f"M{n(hx + 5)} 33 Q{n(hx + 7)} 24 {n(hx + 8)} 17", "#ffd98a", 3)
    s.circle(hx - 4, 16, 4.2, WHITE, line=1.4)
    s.circle(hx + 8, 15, 4.3, WHITE, line=1.4)
    s.path(foot, body)
    s.detail("path", "#fff0c8", opacity=0.7, d=f"M{n(hx + 1)} 35 C{n(hx + 4)} 34 {n(hx + 6)} 37 {n(hx + 6)} 41 "
                                           f"C{n(hx + 3)} 40 {n(hx + 1)} 38 {n(hx + 1)} 35 Z")
    s.line(f"M10 58 L{n(hx + 5)} 58", "#c07a34", 1.4, opacity=0.8)
    s.detail("circle", INK, cx=hx - 3 + 0.8, cy=16.5, r=2)
    s.detail("circle", INK, cx=hx + 9, cy=15.5, r=2.1)
    s.detail("circle", WHITE, cx=hx - 2.5, cy=15.6, r=0.8)
    s.detail("circle", WHITE, cx=hx + 8.4, cy=14.5, r=0.9)
    s.line(f"M{n(hx + 4)} 44 q2.5 2 5 -0.5", INK, 1.6)
    s.detail("ellipse", "#ff8f8f", opacity=0.55, cx=hx + 5, cy=40, rx=2.2, ry=1.3)
    # the shell sits on the foot
    s.layer()
    cx = 24 + st * 0.4
    s.circle(cx, 36, 18, shell)
    s.line(f"M{n(cx + 2)} 37 C{n(cx + 6)} 37 {n(cx + 6)} 43 {n(cx + 1)} 44 C{n(cx - 5)} 45 {n(cx - 8)} 39 "
           f"{n(cx - 6)} 34 C{n(cx - 4)} 28 {n(cx + 5)} 26 {n(cx + 10)} 31 C{n(cx + 14)} 36 {n(cx + 13)} 45 "
           f"{n(cx + 6)} 49", "#7a1f52", 2.2)
    s.hl(cx - 7, 26, 5.5, 2.8, 0.6, rot=-35)
    s.detail("circle", WHITE, opacity=0.8, cx=cx - 11, cy=31, r=1.3)
    return s


# ---------------------------------------------------------------------------- turtle

def turtle(frame, shell_only=False):
    s = Svg(64, 64)
    skin = s.cel("skin", "#ffd84d", "#e5a21f", 0.6)
    shell = s.lin("shell", [(0, "#9fc0ff"), (0.3, "#9fc0ff"), (0.3, "#5b7cf0"), (0.72, "#5b7cf0"),
                            (0.72, "#3a4fb8"), (1, "#3a4fb8")], 0, 0, 60, 100)
    rim = "#fff0c8"
    if shell_only:
        oy = 6
        s.path(f"M10 {48 + oy} C10 {28 + oy} 20 {19 + oy} 32 {19 + oy} C44 {19 + oy} 54 {28 + oy} 54 {48 + oy} Z", shell)
        s.rect(7, 44 + oy, 50, 9, rim, rx=4.5)
        _shell_plates(s, oy)
        return s
    a = 1 if frame else -1
    # far legs (darker), then tail and head, shell on top, near legs in front
    s.rect(18 - 3 * a, 48, 9, 12, "#e5a21f", rx=4)
    s.rect(40 + 3 * a, 48, 9, 12, "#e5a21f", rx=4)
    s.path("M10 46 L3 49 L10 51 Z", skin, line=1.4)
    s.path("M10 48 C10 28 20 19 32 19 C44 19 54 28 54 48 Z", shell)
    s.rect(7, 44, 50, 9, rim, rx=4.5)
    _shell_plates(s, 0)
    s.layer()
    s.path("M44 47 C45 42 46 40 48 38 L55 41 C54 44 53 46 52 48 Z", skin)
    s.circle(52, 34, 9, skin)
    for x in (13 + 3 * a, 35 - 3 * a):
        s.path(f"M{x} 50 L{x + 10} 50 L{x + 10} 58 Q{x + 10} 61 {x + 13} 61 L{x + 1} 61 Q{x} 61 {x} 58 Z", skin, line=1.4)
        s.line(f"M{x + 7} 61 l0 -2.2 M{x + 10} 61 l0 -2", "#b8780f", 1.2)
    # face
    eye(s, 54, 32.5, 3.4, 4.2, look=(1, 0.1))
    brow(s, 50, 27, 57.5, 29, 2.2)
    s.line("M54 40 q2.4 1.2 5 -0.6", INK, 1.6)
    s.hl(48.5, 29.5, 3, 1.6, 0.6, rot=-30)
    return s


def _shell_plates(s, oy):
    s.line(f"M24 {45 + oy} L26 {31 + oy} L38 {31 + oy} L40 {45 + oy} M26 {31 + oy} L20 {24 + oy} "
           f"M38 {31 + oy} L44 {24 + oy} M32 {31 + oy} L32 {20 + oy}", "#2f3f99", 1.6)
    s.hl(22, 27 + oy, 6, 3, 0.55, rot=-35)
    s.line(f"M10 {47.5 + oy} L54 {47.5 + oy}", "#e8c88a", 1.4)


# ---------------------------------------------------------------------------- worm

def worm(frame, die=False):
    s = Svg(64, 64)
    light, base, dark = "#ffc09a", "#f07848", "#b8502c"
    g = s.ball("seg", light, base, dark)
    if die:
        s.ellipse(28, 57.5, 22, 4, g)
        s.ellipse(48, 55, 11, 6.5, g)
        for x in (14, 22, 30):
            s.line(f"M{x} 54.5 l0 6", dark, 1.4)
        x_eye(s, 45, 54, 2.2)
        x_eye(s, 52.5, 54, 2.2)
        s.hl(44, 51, 3.5, 1.4, 0.55)
        return s
    if frame == 0:
        segs = [(10, 54, 7.5), (20, 53, 8.5), (31, 52, 9.5)]
        head = (45, 44, 13)
    else:
        segs = [(12, 54, 7.5), (21, 46, 8.5), (31, 45, 9.5)]
        head = (44, 41, 13)
    for i, (x, y, r) in enumerate(segs):
        s.circle(x, y, r, g, line=1.6)
        s.hl(x - r * 0.35, y - r * 0.45, r * 0.35, r * 0.2, 0.55, rot=-30)
    hx, hy, hr = head
    # a leaf sprout on the head
    s.part("path", "#62c93b", line=1.4, d=f"M{hx - 2} {hy - hr + 1} C{hx - 6} {hy - hr - 6} {hx - 3} {hy - hr - 10} "
                                          f"{hx + 3} {hy - hr - 11} C{hx + 4} {hy - hr - 5} {hx + 1} {hy - hr - 1} {hx - 2} {hy - hr + 1} Z")
    s.line(f"M{hx - 1} {hy - hr + 0.5} Q{hx} {hy - hr - 5} {hx + 2} {hy - hr - 9}", "#2f9a3a", 1.2)
    s.circle(hx, hy, hr, g)
    s.hl(hx - 5, hy - 6, 4.5, 2.4, 0.6, rot=-30)
    eye(s, hx + 1, hy - 1, 3.4, 4.4, look=(1, 0))
    eye(s, hx + 8.5, hy - 1.5, 3, 4.0, look=(1, 0))
    brow(s, hx - 2.5, hy - 7.5, hx + 4.5, hy - 5.2)
    brow(s, hx + 6.5, hy - 5.5, hx + 11.5, hy - 7.2, 2.0)
    s.line(f"M{hx + 2} {hy + 6} q3 -2 7 0", INK, 1.7)
    s.detail("ellipse", "#ff6f6f", opacity=0.45, cx=hx - 3, cy=hy + 4, rx=2.4, ry=1.4)
    # tiny feet under the segments
    for x, y, r in segs:
        s.detail("ellipse", dark, cx=x + 1, cy=y + r - 1.5, rx=2.4, ry=1.2)
    return s


# ---------------------------------------------------------------------------- frog

FROG = ("#a8ecff", "#37a8e8", "#1f6fb8")


def frog(pose):
    """pose: idle0, idle1 (throat puff), jump0 (legs out), jump1 (tucked), die."""
    s = Svg(64, 64)
    light, base, dark = FROG
    g = s.ball("skin", light, base, dark, 35, 25)
    belly = "#fff0c0"
    if pose == "die":
        s.ellipse(32, 55, 25, 7.5, g)
        s.ellipse(18, 52, 6, 5, g)
        s.ellipse(42, 51, 6, 5, g)
        x_eye(s, 18, 52, 2.4)
        x_eye(s, 42, 51, 2.4)
        s.detail("ellipse", belly, cx=31, cy=58.5, rx=14, ry=2.4)
        s.line("M26 57 q4 -2 8 0", INK, 1.6)
        return s
    if pose in ("idle0", "idle1"):
        puff = pose == "idle1"
        # back legs folded at the sides
        s.ellipse(13, 52, 10, 8, g)
        s.ellipse(52, 52, 9, 8, g)
        s.ellipse(10, 59, 8, 3.2, base, line=1.4)
        s.ellipse(54, 59, 8, 3.2, base, line=1.4)
        s.ellipse(32, 45 + (1 if puff else 0), 21, 15 - (1 if puff else 0), g)
        s.circle(23, 29 + (1 if puff else 0), 8, g)
        s.circle(41, 29 + (1 if puff else 0), 8, g)
        yb = 1 if puff else 0
        s.ellipse(33, 51 + yb, 13 + (2 if puff else 0), 8 + (3 if puff else 0), belly, line=1.3)
        s.hl(18, 36, 5, 2.5, 0.5, rot=-25)
        # front feet
        s.ellipse(24, 59, 5, 2.8, base, line=1.4)
        s.ellipse(41, 59, 5, 2.8, base, line=1.4)
        eye(s, 24, 28 + yb, 4.4, 4.8, look=(0.8, 0.1))
        eye(s, 42, 28 + yb, 4.4, 4.8, look=(0.8, 0.1))
        brow(s, 19, 22 + yb, 28, 24 + yb, 2.0)
        brow(s, 37.5, 24 + yb, 46.5, 22 + yb, 2.0)
        s.line(f"M22 {41 + yb} Q33 {46 + yb} 45 {40 + yb}", INK, 1.8)
        for x, y in ((14, 44), (50, 45), (30, 36)):
            s.detail("circle", dark, opacity=0.8, cx=x, cy=y, r=2)
        return s
    # in the air, seen from the side
    tuck = pose == "jump1"
    if tuck:
        s.ellipse(19, 42, 10, 8, g)
        s.path("M12 46 C8 50 10 54 16 54 L26 53 L24 49 Z", base, line=1.4)
        s.path("M42 38 C46 42 48 46 46 50 L40 50 L40 46 C39 44 38 42 37 41 Z", g, line=1.4)
    else:
        s.path("M22 36 C14 40 9 46 7 53 L3 58 L15 60 L13 55 C15 50 19 46 26 44 Z", g)
        s.path("M42 36 C48 40 52 44 55 50 L60 51 L57 56 L51 54 C49 48 45 44 38 41 Z", g, line=1.4)
    with s.at("rotate(-22 31 34)"):
        s.ellipse(31, 34, 19, 12, g)
        s.ellipse(33, 40, 13, 5.5, belly, line=1.3)
        s.hl(23, 27, 6, 2.4, 0.5)
        for x, y in ((22, 32), (31, 27)):
            s.detail("circle", dark, opacity=0.8, cx=x, cy=y, r=2)
    s.circle(45, 20, 9, g)
    s.hl(41, 15, 3, 1.6, 0.6, rot=-30)
    eye(s, 46, 16.5, 4.4, 4.8, look=(0.9, -0.2))
    brow(s, 41.5, 11, 50.5, 12.5, 2.0)
    s.line("M45 26 Q50 28 53 24", INK, 1.8)
    return s


# ---------------------------------------------------------------------------- hedgehog

def hedgehog(frame, die=False):
    s = Svg(64, 64)
    spike = s.cel("spike", "#a86c44", "#6e4128", 0.55)
    face = s.ball("face", "#fff2dc", "#f5cf9c", "#d9a46c")
    # the spiky back: a zig-zag around a half disc
    cx, cy, r1, r2 = 28, 46 if not die else 52, 22, 15
    sq = 0.7 if die else 1.0
    p = []
    count = 11
    for i in range(count * 2 + 1):
        a = math.radians(180 + 180 * i / (count * 2))
        r = r1 if i % 2 else r2
        p.append((cx + r * math.cos(a) * 1.05, cy + r * math.sin(a) * sq))
    d = f"M{n(cx - r2 * 1.05)} {n(cy + 8)} L" + " L".join(f"{n(x)} {n(y)}" for x, y in p) + f" L{n(cx + r2)} {n(cy + 8)} Z"
    if not die:
        a = 1 if frame else -1
        s.ellipse(19 - 3 * a, 58, 5, 4, "#6e4128")
        s.ellipse(40 + 3 * a, 58, 5, 4, "#6e4128")
    s.path(d, spike)
    s.line(" ".join(f"M{n(cx + (r1 - 6) * math.cos(math.radians(a)) * 1.05)} "
                    f"{n(cy + (r1 - 6) * math.sin(math.radians(a)) * sq)} "
                    f"L{n(cx + (r1 - 1) * math.cos(math.radians(a)) * 1.05)} "
                    f"{n(cy + (r1 - 1) * math.sin(math.radians(a)) * sq)}"
                    for a in range(196, 345, 22)), "#d9a476", 1.6)
    s.hl(18, cy - 14 * sq, 5, 2.2, 0.35, rot=-35)
    if die:
        s.path("M36 46 C40 42 50 42 56 48 C60 52 58 58 52 59 L34 60 C32 56 32 50 36 46 Z", face)
        x_eye(s, 46, 50, 2.2)
        s.circle(58, 52, 2.6, "#ff6f8f", line=1.2)
        s.line("M44 56 q3 -1.5 6 0", INK, 1.5)
        return s
    # face / snout
    s.path("M34 36 C40 30 50 32 56 40 C60 44 61 48 58 51 C54 54 44 54 38 54 C32 54 30 42 34 36 Z", face)
    s.circle(60, 44, 3, "#ff6f8f", line=1.2)
    s.detail("circle", WHITE, opacity=0.8, cx=59.2, cy=43, r=0.9)
    eye(s, 47, 40, 3.2, 4, look=(1, 0))
    brow(s, 43.5, 35, 50.5, 36.5, 2.0)
    s.line("M50 49 q3 2 6 -0.5", INK, 1.6)
    s.detail("ellipse", "#ff9f9f", opacity=0.55, cx=44, cy=47, rx=2.4, ry=1.4)
    s.layer()
    a = 1 if frame else -1
    s.ellipse(24 + 3 * a, 59, 5.5, 3.2, "#f5cf9c", line=1.4)
    s.ellipse(44 - 3 * a, 59, 5.5, 3.2, "#f5cf9c", line=1.4)
    return s


# ---------------------------------------------------------------------------- spider

def spider(frame, die=False):
    s = Svg(64, 64)
    body = s.ball("body", "#c7a0f0", "#7a4fb8", "#4a2a80")
    leg = "#5a3590"
    lift = 3 if frame else -1
    for side in (-1, 1):
        for i, (ky, fy, spread) in enumerate(((-6, -16, 16), (-1, -4, 20), (4, 10, 19), (8, 22, 14))):
            sx = 32 + side * 9
            kx = 32 + side * (spread + 2)
            fx = 32 + side * (spread + 8 - i)
            ly = lift if (i % 2 == 0) else -lift
            if die:
                ky2, fy2 = ky - 6, fy - 12
            else:
                ky2, fy2 = ky + ly, fy + ly * 0.6
            s.stroke(f"M{n(sx)} {n(36 + ky * 0.4)} L{n(kx)} {n(30 + ky2)} L{n(fx)} {n(36 + fy2)}", leg, 3.2)
    s.circle(32, 26, 14, body)                  # abdomen
    s.circle(32, 42, 11, body)                  # head
    s.path("M26 19 L32 13 L38 19 L32 25 Z", "#ffd83f", line=1.2)   # a yellow mark
    s.hl(26, 20, 4.5, 2.4, 0.5, rot=-35)
    s.hl(27, 37, 3.2, 1.8, 0.45, rot=-35)
    if die:
        x_eye(s, 27.5, 42, 2.4)
        x_eye(s, 36.5, 42, 2.4)
    else:
        eye(s, 27.5, 41, 3.4, 4, look=(0, 0.5))
        eye(s, 36.5, 41, 3.4, 4, look=(0, 0.5))
        s.detail("circle", INK, cx=24, cy=36.5, r=1.1)
        s.detail("circle", INK, cx=40, cy=36.5, r=1.1)
        brow(s, 23.5, 36.5 - 1.5, 30, 38 - 0.5, 1.6)
        brow(s, 34, 37.5, 40.5, 35, 1.6)
    s.part("path", WHITE, line=1.2, ol=False, d="M28.5 49.5 L30 54 L31.5 49.8 Z")
    s.part("path", WHITE, line=1.2, ol=False, d="M32.5 49.8 L34 54 L35.5 49.5 Z")
    return s


def spider_web():
    s = Svg(16, 64)
    s.stroke("M8 -4 L8 68", "#f4f0ff", 2.2, olw=3)
    for y in (14, 44):
        s.ellipse(8, y, 2.2, 3, "#f4f0ff", line=1.2, olw=3)
    return s


# ---------------------------------------------------------------------------- birds

BIRD_RED = ("#ff9aa0", "#ff4d5e", "#c42a44")
BIRD_BLUE = ("#b4e4ff", "#3d9af0", "#2462b8")


def bird(frame, colours, die=False):
    s = Svg(64, 64)
    light, base, dark = colours
    g = s.ball("body", light, base, dark)
    wing = s.cel("wing", base, dark, 0.55)
    up = frame == 0
    # far wing
    if not die:
        if up:
            s.path("M26 28 C22 16 26 6 34 3 C36 12 36 20 34 28 Z", dark)
        else:
            s.path("M26 36 C20 44 20 52 26 58 C31 52 33 44 33 36 Z", dark)
    # tail
    s.path("M13 32 L3 26 L5 33 L2 39 L13 38 Z", wing)
    s.circle(31, 35, 17, g)
    s.ellipse(35, 42, 10, 8, "#fff3e0", line=1.3)
    # crest
    s.path("M30 18 C27 12 29 8 33 7 C33 11 35 14 36 19 Z", base, line=1.4)
    # beak
    s.path("M46 32 L58 35 L46 40 Z", "#ffc61a", line=1.4)
    s.line("M47 36.2 L55 35.4", "#e58f00", 1.2)
    s.hl(24, 26, 6, 3, 0.55, rot=-35)
    if die:
        x_eye(s, 40, 30, 2.6)
        s.path("M22 38 C16 42 16 48 20 52 C24 50 27 46 28 40 Z", wing)
        s.part("path", light, line=1.2, ol=True, d="M50 12 C54 10 58 12 58 15 C54 16 51 15 50 12 Z")
        return s
    eye(s, 40, 30, 4, 4.6, look=(1, 0))
    brow(s, 35.5, 24, 44.5, 26.5, 2.2)
    s.layer()
    if up:
        s.path("M22 34 C14 24 14 12 20 4 C27 10 31 20 32 32 Z", wing)
        s.line("M20 10 C22 18 25 24 28 30", light, 1.4, opacity=0.8)
    else:
        s.path("M22 38 C14 46 14 54 19 60 C26 55 30 48 32 40 Z", wing)
        s.line("M20 54 C22 49 25 45 28 41", light, 1.4, opacity=0.8)
    return s


# ---------------------------------------------------------------------------- bee

def bee(frame, die=False):
    s = Svg(64, 64)
    yel = s.cel("yel", "#ffe27a", "#ffc61a", 0.6, 30, 100)
    cx, cy, rx, ry = 28, 38, 17, 13
    up = frame == 0
    wing = "#eaf7ff"
    if not die:
        ang = -28 if up else 8
        with s.at(f"rotate({ang} 30 26)"):
            s.ellipse(24, 18, 7, 11, wing, line=1.3)
        with s.at(f"rotate({ang + 20} 34 26)"):
            s.ellipse(38, 17, 6, 10, wing, line=1.3)
    s.path(f"M{cx - rx + 2} {cy + 1} L4 {cy + 4} L{cx - rx + 3} {cy + 7} Z", "#3a2a3e", line=1.2)
    s.ellipse(cx, cy, rx, ry, yel)
    for x0, x1 in ((17, 22.5), (27, 32.5)):
        s.detail("path", "#3a2a3e", d=ellipse_band(cx, cy, rx, ry, x0, x1))
    s.hl(22, 30, 6, 2.4, 0.6, rot=-20)
    # head
    s.circle(47, 33, 11, yel)
    s.stroke("M44 23 Q42 15 38 12", "#3a2a3e", 1.8)
    s.stroke("M50 23 Q52 15 57 13", "#3a2a3e", 1.8)
    s.circle(38, 12, 2.4, "#3a2a3e", line=0)
    s.circle(57, 13, 2.4, "#3a2a3e", line=0)
    s.hl(43, 27, 3.5, 2, 0.6, rot=-30)
    if die:
        x_eye(s, 50, 32, 2.4)
        with s.at("rotate(60 30 26)"):
            s.ellipse(30, 16, 6, 10, wing, line=1.3)
        return s
    eye(s, 50, 32, 3.8, 4.6, look=(1, 0.1))
    brow(s, 46, 26.5, 54, 28.5, 2.0)
    s.line("M50 40 q3 1.5 5.5 -1", INK, 1.6)
    s.detail("ellipse", "#ff8f6f", opacity=0.5, cx=45, cy=38, rx=2.2, ry=1.3)
    # legs
    for x in (22, 30):
        s.line(f"M{x} 50.5 l-1 5", "#3a2a3e", 2.4)
    return s


# ---------------------------------------------------------------------------- cactus

def cactus(frame, die=False):
    s = Svg(64, 128)
    g = s.lin("cactus", [(0, "#9ff0a8"), (0.22, "#9ff0a8"), (0.22, "#3fc070"), (0.7, "#3fc070"),
                         (0.7, "#22905a"), (1, "#22905a")], 0, 0, 100, 0)
    top = 34 if not die else 50
    sway = 3 if frame else -3
    if die:
        # slumped: the arms droop
        s.path("M18 80 C10 80 6 84 6 92 L6 100 L16 100 L16 94 C16 91 18 90 20 90 Z", g)
        s.path("M46 72 C54 72 58 76 58 84 L58 96 L48 96 L48 86 C48 83 46 82 44 82 Z", g)
    else:
        la = 52 + sway
        ra = 44 - sway
        s.path(f"M20 {la + 24} L12 {la + 24} C7 {la + 24} 5 {la + 20} 5 {la + 14} L5 {la} C5 {la - 4} 8 {la - 6} 11 {la - 6} "
               f"C14 {la - 6} 17 {la - 4} 17 {la} L17 {la + 12} L20 {la + 12} Z", g)
        s.path(f"M44 {ra + 22} L52 {ra + 22} C57 {ra + 22} 59 {ra + 18} 59 {ra + 12} L59 {ra} C59 {ra - 4} 56 {ra - 6} 53 {ra - 6} "
               f"C50 {ra - 6} 47 {ra - 4} 47 {ra} L47 {ra + 10} L44 {ra + 10} Z", g)
    s.path(f"M17 125 L17 {top + 12} C17 {top + 2} 24 {top - 4} 32 {top - 4} C40 {top - 4} 47 {top + 2} 47 {top + 12} L47 125 Z", g)
    s.line(f"M25 {top + 30} L25 122 M39 {top + 30} L39 122", "#22905a", 1.4, opacity=0.8)
    s.hl(23, top + 8, 3, 6, 0.4)
    # spines
    sp = []
    for x, y in ((21, top + 40), (31, top + 52), (43, top + 44), (22, top + 66), (36, top + 72), (44, top + 82),
                 (26, 112), (40, 104)):
        sp.append(f"M{x} {y} l-2.5 -2.5 M{x} {y} l2.5 -2.5")
    s.line(" ".join(sp), "#fff6d0", 1.3)
    # flower on top
    fy = top - 6
    if not die:
        for a in range(0, 360, 72):
            px, py = polar(32, fy, 5, a - 90 + frame * 10)
            s.circle(px, py, 4.2, "#ff8fc8", line=1.2)
        s.circle(32, fy, 3.2, "#ffd83f", line=1.2)
    # face
    fy2 = top + 16
    if die:
        x_eye(s, 26, fy2, 2.6)
        x_eye(s, 38, fy2, 2.6)
        s.line(f"M27 {fy2 + 10} q5 -3 10 0", INK, 1.8)
    else:
        eye(s, 26, fy2, 4, 5, look=(0.6, 0.2))
        eye(s, 39, fy2, 4, 5, look=(0.6, 0.2))
        brow(s, 21, fy2 - 7, 29.5, fy2 - 4.5)
        brow(s, 35.5, fy2 - 4.5, 44, fy2 - 7)
        mouth_grin(s, 27, fy2 + 9, 12, True, 5)
    return s


# ---------------------------------------------------------------------------- snowman

def snowman(pose):
    """pose: idle, shot0 (muzzle flash), shot1 (recoil, smoke), die."""
    s = Svg(64, 96)
    snow = s.ball("snow", "#ffffff", "#eef7ff", "#a9cdef")
    iron = s.cel("iron", "#7a8498", "#4a5264", 0.5, 0, 100)
    wood = s.cel("wood", "#f0bd7c", "#c98a4b", 0.55)
    dy = {"idle": 0, "shot0": 1, "shot1": -1, "die": 7}[pose]
    back = -3 if pose == "shot1" else 0
    # the snowman stands behind its cannon
    s.stroke("M10 64 L3 54 M6 58 L2 60", "#925a2b", 2.4)
    s.circle(24, 72, 20, snow)
    s.hl(15, 62, 6, 3.5, 0.8, rot=-30)
    hx, hy = 25, 41 + dy
    s.circle(hx, hy, 14, snow)
    s.hl(hx - 6, hy - 7, 4.5, 2.5, 0.8, rot=-30)
    s.path(f"M{hx - 14} {hy + 10} Q{hx} {hy + 17} {hx + 15} {hy + 9} L{hx + 16} {hy + 15} Q{hx} {hy + 23} {hx - 14} {hy + 16} Z",
           "#8fd3ff", line=1.4)
    s.path(f"M{hx - 9} {hy + 15} L{hx - 13} {hy + 29} L{hx - 6} {hy + 29} L{hx - 4} {hy + 16} Z", "#5ab4f0", line=1.4)
    tilt = -16 if pose == "die" else -5
    with s.at(f"rotate({tilt} {hx} {hy - 13})"):
        s.rect(hx - 14, hy - 16, 28, 5, "#e0672f", rx=2.5, line=1.4)
        s.path(f"M{hx - 10} {hy - 14} L{hx - 8} {hy - 27} L{hx + 8} {hy - 27} L{hx + 10} {hy - 14} Z", "#ff4d5e", line=1.4)
        s.line(f"M{hx - 6} {hy - 23} L{hx - 5} {hy - 17}", "#ffb0b8", 1.6)
    s.part("path", "#ff8a1f", line=1.3, d=f"M{hx + 10} {hy - 1} L{hx + 19} {hy + 1} L{hx + 10} {hy + 3} Z")
    if pose == "die":
        x_eye(s, hx - 1, hy - 4, 2.3)
        x_eye(s, hx + 7, hy - 5, 2.3)
        s.line(f"M{hx} {hy + 6} q4 -2 8 0", INK, 1.6)
    else:
        for ex, r in ((hx - 1, 2.3), (hx + 7, 2.5)):
            s.detail("circle", INK, cx=ex, cy=hy - 5, r=r)
            s.detail("circle", WHITE, cx=ex - 0.8, cy=hy - 5.8, r=0.8)
        brow(s, hx - 5, hy - 10.5, hx + 2, hy - 8.5)
        brow(s, hx + 4, hy - 8.5, hx + 11, hy - 11)
        for i in range(4):
            s.detail("circle", "#3a3340", cx=hx - 2 + i * 3, cy=hy + 6 + (1 if i in (1, 2) else 0), r=1.1)
    for y in (64, 74, 84):
        s.detail("circle", "#3a3340", cx=26, cy=y, r=2.1)
    # the cannon: an iron barrel on a wooden wheel, aimed forward
    s.layer()
    with s.at(f"translate({back} 0) rotate(-8 40 70)"):
        s.rect(24, 63, 30, 13, iron, rx=5)
        s.rect(50, 61, 8, 17, "#5a6478", rx=3)
        s.detail("ellipse", "#1a1420", cx=56.5, cy=69.5, rx=1.6, ry=5)
        s.line("M28 66.5 L48 66.5", "#aab4c8", 1.8)
        s.rect(34, 62, 4, 15, "#5a6478", rx=1.5, line=1.3)
    s.circle(36 + back, 82, 10, wood)
    s.circle(36 + back, 82, 3, "#925a2b", line=1.3)
    s.line(" ".join(f"M{n(36 + back + 3.2 * math.cos(math.radians(a)))} {n(82 + 3.2 * math.sin(math.radians(a)))} "
                    f"L{n(36 + back + 8.5 * math.cos(math.radians(a)))} {n(82 + 8.5 * math.sin(math.radians(a)))}"
                    for a in range(0, 360, 60)), "#925a2b", 1.6)
    # the near twig arm rests on the barrel
    s.stroke("M34 60 L42 56 M39 57.5 L41 53", "#925a2b", 2.4)
    if pose == "shot0":
        s.layer()
        fx, fy = 59, 65
        s.part("path", "#ffd83f", line=1.4, d=f"M{fx} {fy - 6} L{fx + 2} {fy - 1} L{fx + 4} {fy + 2} L{fx + 1} {fy + 5} L{fx} {fy + 9} Z")
    if pose == "shot1":
        s.layer()
        for x, y, r in ((57, 60, 3.6), (60, 54, 2.8), (59, 48, 2)):
            s.circle(x, y, r, "#dfe6f0", line=1.3)
    return s


def snowball(frame):
    s = Svg(32, 32)
    g = s.ball("snow", "#ffffff", "#eef7ff", "#9cc4ec")
    s.circle(16, 16, 12, g)
    s.hl(11.5, 11, 3.5, 2, 0.9, rot=-35)
    a = frame * 40
    for i, (dx, dy) in enumerate(((4, 3), (-3, 6), (6, -4))):
        x, y = polar(16, 16, math.hypot(dx, dy), math.degrees(math.atan2(dy, dx)) + a)
        s.detail("circle", "#c4dcf4", cx=x, cy=y, r=1.6)
    return s


# ---------------------------------------------------------------------------- tamrel

def tamrel(frame, die=False):
    s = Svg(64, 64)
    fur = s.ball("fur", "#e4d0ff", "#9a6ef0", "#6a45c0", 35, 28)
    if die:
        p = [(32 + 24 * math.cos(math.radians(a)) + (2 if i % 2 else 0) * math.cos(math.radians(a)),
              54 + 8 * math.sin(math.radians(a)) + (1.5 if i % 2 else 0) * math.sin(math.radians(a)))
             for i, a in enumerate(range(0, 360, 20))]
        s.path(smooth_closed(p), fur)
        x_eye(s, 26, 53, 2.4)
        x_eye(s, 38, 53, 2.4)
        return s
    a = 1 if frame else -1
    bob = 1 if frame else 0
    s.ellipse(23 - 3 * a, 58, 6.5, 4, "#6a45c0")
    s.ellipse(42 + 3 * a, 58, 6.5, 4, "#6a45c0")
    cy = 36 + bob
    p = []
    for i, ang in enumerate(range(0, 360, 15)):
        r = 21 + (2.2 if i % 2 else 0)
        p.append(polar(32, cy, r, ang))
    s.path(smooth_closed(p, 0.6), fur)
    # tuft
    s.path(f"M28 {cy - 20} C26 {cy - 28} 30 {cy - 31} 33 {cy - 30} C32 {cy - 26} 34 {cy - 23} 36 {cy - 20} Z", "#9a6ef0", line=1.4)
    s.hl(23, cy - 11, 6, 3, 0.55, rot=-30)
    s.detail("ellipse", "#f2e6ff", cx=36, cy=cy + 9, rx=11, ry=7, opacity=0.9)
    eye(s, 31, cy - 3, 5.2, 6, look=(0.7, 0.1))
    eye(s, 43, cy - 3, 4.6, 5.6, look=(0.7, 0.1))
    brow(s, 25.5, cy - 11, 34.5, cy - 8.5, 2.2)
    brow(s, 39.5, cy - 8.5, 47, cy - 11, 2.2)
    s.line(f"M33 {cy + 7} q4 3 8 0", INK, 1.8)
    s.part("path", WHITE, line=1.1, ol=False, d=f"M34.5 {cy + 8.2} l1 2.6 l1.2 -2.2 Z")
    s.layer()
    s.ellipse(26 + 3 * a, 59, 6, 3.2, "#b48ef5", line=1.4)
    s.ellipse(40 - 3 * a, 59, 6, 3.2, "#b48ef5", line=1.4)
    return s


# ---------------------------------------------------------------------------- fish

def flying_fish(frame, die=False):
    s = Svg(64, 64)
    g = s.cel("scale", "#ffb347", "#f27a1f", 0.58, 40, 100)
    fin = s.cel("fin", "#eaf7ff", "#9fd6ff", 0.6)
    up = frame == 0
    # far wing-fin
    if up:
        s.path("M40 28 C36 20 30 12 22 8 C24 14 25 18 26 22 C30 22 34 25 36 30 Z", "#7fc2f0")
    else:
        s.path("M40 38 C36 46 30 54 22 58 C24 52 25 48 26 44 C30 44 34 42 36 36 Z", "#7fc2f0")
    s.path("M14 34 L3 24 L6 34 L3 44 Z", fin)
    s.ellipse(33, 34, 21, 11.5, g)
    s.detail("path", "#fff0b0", d=ellipse_band(33, 34, 21, 11.5, 12, 54).replace("Z", "Z"), opacity=0)
    s.part("path", "#fff3c8", line=1.2, ol=False, d="M18 38 C26 44 40 45 50 40 C44 42 28 42 18 38 Z")
    s.line("M26 26 C24 30 24 38 26 42", "#c25a10", 1.4)
    s.hl(30, 27, 8, 2.4, 0.55, rot=-8)
    if die:
        x_eye(s, 44, 31, 2.6)
        s.path("M28 34 C22 40 22 46 26 50 C30 46 32 42 34 36 Z", fin)
        return s
    eye(s, 44, 31, 4, 4.4, look=(1, 0))
    brow(s, 40, 25.5, 48, 27.5, 2)
    s.line("M50 38 q2.5 0.5 4 -1.5", INK, 1.6)
    s.layer()
    if up:
        s.path("M36 32 C30 22 20 12 6 8 C10 15 12 20 13 26 C20 25 27 27 31 34 Z", fin)
        s.line("M33 31 C28 24 20 17 11 13 M31 32 C26 27 20 23 13 21", "#6fb2e6", 1.2)
    else:
        s.path("M36 36 C30 46 20 54 6 58 C10 51 12 46 13 40 C20 41 27 39 31 32 Z", fin)
        s.line("M33 37 C28 44 20 50 11 53 M31 36 C26 41 20 44 13 46", "#6fb2e6", 1.2)
    return s


def sea_fish(frame, die=False):
    s = Svg(64, 64)
    g = s.ball("scale", "#b9ccff", "#5b7cf0", "#3446b0")
    t = 4 if frame else -4
    s.path(f"M16 32 L3 {22 + t} L6 32 L3 {42 + t} Z", "#ffd83f", line=1.4)
    s.path("M24 20 L30 9 L36 16 L42 10 L44 21 Z", "#ffd83f", line=1.4)
    s.path(f"M30 46 L{24 + t * 0.5} 56 L40 48 Z", "#ffd83f", line=1.3)
    s.ellipse(34, 33, 21, 16, g)
    for x0, x1 in ((24, 28), (34, 38)):
        s.detail("path", "#ffd83f", d=ellipse_band(34, 33, 21, 16, x0, x1), opacity=0.9)
    s.hl(28, 24, 7, 3, 0.55, rot=-20)
    if die:
        x_eye(s, 45, 29, 2.8)
        s.line("M46 41 q3 -2 6 0", INK, 1.7)
        return s
    eye(s, 45, 29, 4.6, 5, look=(1, 0.1))
    brow(s, 40, 22.5, 50, 25, 2.2)
    s.path("M49 38 Q53 40 55 37 L55 41 Q52 44 48 41 Z", "#7a1f3a", line=1.3, ol=False)
    return s


# ---------------------------------------------------------------------------- sea bomb

def sea_bomb(frame):
    s = Svg(64, 64)
    iron = s.ball("iron", "#b0b8c8", "#5a6478", "#323a4c")
    cx, cy, r = 32, 28, 17
    # chain stub to the anchor below
    s.stroke("M32 44 L32 66", "#6c7689", 3)
    for y in (50, 58):
        s.ellipse(32, y, 2.6, 3.8, "#9aa4b5", line=1.2)
    for a in range(0, 360, 45):
        bx, by = polar(cx, cy, r - 1, a)
        tx, ty = polar(cx, cy, r + 9, a)
        lx, ly = polar(cx, cy, r - 1, a - 14)
        rx_, ry_ = polar(cx, cy, r - 1, a + 14)
        s.path(f"M{n(lx)} {n(ly)} L{n(tx)} {n(ty)} L{n(rx_)} {n(ry_)} Z", "#8a94a8", line=1.3)
    s.circle(cx, cy, r, iron)
    s.hl(26, 21, 5, 2.6, 0.6, rot=-35)
    s.line("M16 30 Q32 36 48 30", "#3a4152", 1.4)
    lit = frame == 1
    if lit:
        s.detail("circle", "#ff4d5e", opacity=0.35, cx=32, cy=11, r=7)
    s.rect(28, 8, 8, 5, "#4a5264", rx=1.5, line=1.3)
    s.circle(32, 8, 3.2, "#ff4d5e" if lit else "#8a2a36", line=1.3)
    if lit:
        s.detail("circle", WHITE, cx=31, cy=7, r=1.1)
    # a grumpy face
    s.detail("ellipse", "#fff2a0", cx=26.5, cy=27, rx=2.4, ry=2.8)
    s.detail("ellipse", "#fff2a0", cx=37.5, cy=27, rx=2.4, ry=2.8)
    brow(s, 22.5, 22, 29.5, 24.5, 2)
    brow(s, 34.5, 24.5, 41.5, 22, 2)
    return s


# ---------------------------------------------------------------------------- octopus

def octopus(pose):
    """pose: sink (arms spread, drifting down), rise (arms together, pushing up), die."""
    s = Svg(64, 64)
    light, base, dark = "#ffb3e0", "#e85fb0", "#a83c80"
    g = s.ball("skin", light, base, dark, 35, 25)
    arm = base
    if pose == "rise":
        head = (32, 20, 14, 17)
        arms = ["M22 30 C18 42 20 52 13 59", "M28 32 C27 44 26 52 23 60",
                "M36 32 C37 44 38 52 41 60", "M42 30 C46 42 44 52 51 59"]
    else:
        head = (32, 24, 17, 15)
        arms = []
        for i, x in enumerate((20, 27, 37, 44)):
            sgn = -1 if x < 32 else 1
            arms.append(f"M{x} 34 C{x + sgn * 6} 42 {x + sgn * 14} 42 {x + sgn * (18 - i % 2 * 6)} "
                        f"{52 - (i % 2) * 4} C{x + sgn * (20 - i % 2 * 6)} {56 - i % 2 * 4} {x + sgn * (16 - i % 2 * 6)} 58 "
                        f"{x + sgn * (13 - i % 2 * 6)} 55")
    for d in arms:
        s.stroke(d, arm, 5.5)
    hx, hy, rx, ry = head
    s.ellipse(hx, hy, rx, ry, g)
    s.hl(hx - 7, hy - 8, 5, 3, 0.6, rot=-30)
    for x, y, r in ((hx + 8, hy - 8, 2), (hx + 11, hy - 2, 1.4), (hx - 10, hy + 2, 1.5)):
        s.detail("circle", dark, opacity=0.6, cx=x, cy=y, r=r)
    ey = hy + 3
    if pose == "die":
        x_eye(s, hx - 5, ey, 2.6)
        x_eye(s, hx + 5, ey, 2.6)
    else:
        eye(s, hx - 5, ey, 3.8, 4.6, look=(0.3, 0.3))
        eye(s, hx + 5.5, ey, 3.8, 4.6, look=(0.3, 0.3))
        brow(s, hx - 10, ey - 7, hx - 2, ey - 5)
        brow(s, hx + 2, ey - 5, hx + 10, ey - 7)
    s.ellipse(hx + 0.5, ey + 8, 2.4, 1.8, "#7a1f52", line=1.2, ol=False)
    return s


# ---------------------------------------------------------------------------- crab

def crab(frame, die=False):
    s = Svg(64, 64)
    g = s.ball("shell", "#ffab8a", "#f0502e", "#b8341f", 35, 25)
    leg = "#c23a22"
    a = 2 if frame else -2
    for side in (-1, 1):
        for i in range(3):
            x0 = 32 + side * (10 + i * 4)
            s.stroke(f"M{x0} 48 L{x0 + side * 8} {52 + a * (1 if i % 2 else -1)} L{x0 + side * 9} 61", leg, 2.6)
    ca = -4 if frame else 0
    if die:
        ca = 10
    # claws
    for side in (-1, 1):
        bx = 32 + side * 18
        s.stroke(f"M{32 + side * 12} 42 Q{bx} 40 {bx + side * 2} {30 + ca}", leg, 4)
        cxp = bx + side * 4
        cy = 22 + ca
        s.path(f"M{cxp - 8} {cy + 6} C{cxp - 10} {cy - 4} {cxp - 4} {cy - 10} {cxp + 2} {cy - 8} L{cxp} {cy - 1} "
               f"L{cxp + 6} {cy - 4} C{cxp + 9} {cy + 2} {cxp + 6} {cy + 10} {cxp} {cy + 11} C{cxp - 4} {cy + 11} {cxp - 7} {cy + 9} "
               f"{cxp - 8} {cy + 6} Z", g)
    # eye stalks
    for x in (26, 38):
        s.stroke(f"M{x} 36 L{x} 28", leg, 2.6)
    if die:
        x_eye(s, 26, 25, 3)
        x_eye(s, 38, 25, 3)
    else:
        s.circle(26, 25, 4.6, WHITE, line=1.4)
        s.circle(38, 25, 4.6, WHITE, line=1.4)
        s.detail("circle", INK, cx=27.4, cy=25.6, r=2.2)
        s.detail("circle", INK, cx=39.4, cy=25.6, r=2.2)
        s.detail("circle", WHITE, cx=26.8, cy=24.8, r=0.8)
        s.detail("circle", WHITE, cx=38.8, cy=24.8, r=0.8)
    s.ellipse(32, 44, 19, 11, g)
    s.hl(25, 38, 6, 2.4, 0.55, rot=-15)
    if die:
        s.line("M27 49 q5 -3 10 0", INK, 1.7)
    else:
        brow(s, 22, 19, 29, 21)
        brow(s, 35, 21, 42, 19)
        s.line("M27 47 q5 3 10 0", INK, 1.7)
    return s


# ---------------------------------------------------------------------------- fireball

def fireball(frame):
    s = Svg(64, 64)
    core = s.rad("core", [(0, "#fff6c0"), (0.35, "#ffd83f"), (0.7, "#ff8a1f"), (1, "#e0462a")], 40, 35, 70)
    flame = s.vert("flame", "#ff8a1f", "#ff4d5e", "#ffb02e", 0.4)
    if frame == 0:
        tongues = "M18 28 C14 40 18 50 22 58 C24 50 26 48 28 46 C28 54 30 60 33 63 C34 56 36 52 38 48 C40 54 43 58 46 60 C48 50 50 40 46 28 Z"
    else:
        tongues = "M18 28 C16 42 20 52 25 60 C25 52 27 49 29 47 C30 54 31 58 32 62 C35 55 37 50 39 46 C41 52 42 55 44 58 C49 48 50 38 46 28 Z"
    s.path(tongues, flame)
    s.detail("path", "#ffe27a", opacity=0.85,
             d="M24 34 C23 42 25 48 27 52 C28 46 30 44 32 42 C33 48 34 51 36 54 C37 48 39 44 40 34 Z")
    s.circle(32, 25, 16, core)
    s.hl(25, 17, 5, 2.6, 0.8, rot=-35)
    eye(s, 27, 26, 3.2, 4, look=(0, -0.6))
    eye(s, 37, 26, 3.2, 4, look=(0, -0.6))
    brow(s, 22.5, 20, 29.5, 23)
    brow(s, 34.5, 23, 41.5, 20)
    s.line("M28 33.5 q4 2.5 8 0", "#7a1f1a", 1.6)
    return s


# ---------------------------------------------------------------------------- saw

def saw(frame):
    s = Svg(128, 128)
    steel = s.rad("steel", [(0, "#f4f7fb"), (0.45, "#c9d1dc"), (0.8, "#9aa4b5"), (1, "#6c7689")], 35, 30, 75)
    cx = cy = 64
    teeth = 16
    rot = frame * (180 / teeth)
    p = []
    for i in range(teeth):
        a0 = rot + i * 360 / teeth
        p.append(polar(cx, cy, 48, a0))
        p.append(polar(cx, cy, 60, a0 + 360 / teeth * 0.35))
        p.append(polar(cx, cy, 57, a0 + 360 / teeth * 0.55))
    s.poly(p, "#b7c0cc")
    s.circle(cx, cy, 49, steel)
    s.circle(cx, cy, 38, "none", line=1.4)
    for i in range(3):
        hx, hy = polar(cx, cy, 26, rot * 2 + i * 120 + 30)
        s.circle(hx, hy, 6, "#6c7689", line=1.4)
        s.detail("circle", "#4a5264", cx=hx + 1, cy=hy + 1, r=4)
    s.detail("path", WHITE, opacity=0.55, d="M28 52 C32 38 42 28 56 24 C46 32 38 42 34 56 Z")
    s.circle(cx, cy, 12, "#ff4d5e", line=1.6)
    s.circle(cx, cy, 5, "#c9d1dc", line=1.4)
    s.line(f"M{cx - 3} {cy} L{cx + 3} {cy}" if frame == 0 else f"M{cx} {cy - 3} L{cx} {cy + 3}", INK, 1.6)
    s.hl(cx - 4.5, cy - 5, 3, 1.6, 0.7, rot=-35)
    return s


# ---------------------------------------------------------------------------- chain

def chain_link():
    s = Svg(32, 32)
    s.stroke("M4.5 16 A11.5 7 0 1 0 27.5 16 A11.5 7 0 1 0 4.5 16 Z", "#9aa4b5", 4.2)
    s.line("M8 12.5 Q16 8 24 12", WHITE, 1.4, opacity=0.75)
    return s


def chain_ball():
    s = Svg(96, 96)
    iron = s.ball("iron", "#b0b8c8", "#5a6478", "#323a4c")
    cx = cy = 48
    for a in range(0, 360, 30):
        lx, ly = polar(cx, cy, 27, a - 9)
        tx, ty = polar(cx, cy, 43, a)
        rx_, ry_ = polar(cx, cy, 27, a + 9)
        s.path(f"M{n(lx)} {n(ly)} L{n(tx)} {n(ty)} L{n(rx_)} {n(ry_)} Z", "#c9d1dc", line=1.4)
    s.circle(cx, cy, 29, iron)
    s.hl(38, 36, 8, 4, 0.55, rot=-35)
    s.detail("circle", WHITE, opacity=0.8, cx=33, cy=40, r=2)
    s.circle(cx, cy, 7, "#9aa4b5", line=1.4)
    s.detail("circle", "#323a4c", cx=cx, cy=cy, r=3)
    return s


def chain_anchor():
    s = Svg(64, 64)
    g = s.cel3("blk", "#c9d1dc", "#9aa4b5", "#6c7689", 0.2, 0.7)
    s.rect(4, 4, 56, 56, g, rx=10, line=1.6)
    s.line("M10 54 L10 14 Q10 10 14 10 L50 10", WHITE, 2.4, opacity=0.55)
    for x, y in ((12, 12), (52, 12), (12, 52), (52, 52)):
        s.circle(x, y, 2.6, "#6c7689", line=1.2)
    s.circle(32, 32, 13, "#5a6478", line=1.6)
    s.circle(32, 32, 7, "#ffc61a", line=1.4)
    s.hl(29.5, 29.5, 2.4, 1.4, 0.8, rot=-35)
    return s


# ---------------------------------------------------------------------------- falling block

def falling_block(landed):
    s = Svg(128, 128)
    g = s.cel3("stone", "#d4dbe4", "#9aa4b5", "#6c7689", 0.18, 0.68)
    s.rect(4, 4, 120, 120, g, rx=16, line=1.6)
    s.line("M14 110 L14 20 Q14 14 20 14 L108 14", WHITE, 3, opacity=0.5)
    # cracks and rivets
    s.line("M100 24 L92 34 L96 42 M22 96 L32 90 L30 82", "#5a6478", 1.6)
    for x, y in ((18, 18), (110, 18), (18, 110), (110, 110)):
        s.circle(x, y, 3.4, "#6c7689", line=1.3)
        s.detail("circle", WHITE, opacity=0.7, cx=x - 1, cy=y - 1, r=1)
    if not landed:
        for x in (36, 84):
            s.part("ellipse", WHITE, line=1.4, ol=False, cx=x + (4 if x > 64 else -4), cy=54, rx=11, ry=12)
            s.detail("circle", INK, cx=x + (2 if x > 64 else -2), cy=57, r=5.5)
            s.detail("circle", WHITE, cx=x + (0.5 if x > 64 else -3.5), cy=55, r=1.8)
        s.line("M20 36 L48 46 M108 36 L80 46", INK, 5)
        s.part("path", "#7a1f3a", line=1.6, ol=False, d="M38 82 L90 82 Q92 98 78 100 L50 100 Q36 98 38 82 Z")
        s.detail("path", WHITE, d="M42 83 L86 83 L84 89 L78 86 L72 90 L66 86 L60 90 L54 86 L48 90 L44 87 Z")
        s.detail("path", WHITE, d="M48 99 L52 94 L57 98 L63 94 L69 98 L75 94 L80 99 Z")
    else:
        s.line("M24 56 Q34 48 46 56 M82 56 Q94 48 104 56", INK, 4)
        s.line("M50 88 Q64 94 78 88", INK, 3.4)
        s.detail("ellipse", "#ff9f9f", opacity=0.35, cx=30, cy=72, rx=8, ry=4)
        s.detail("ellipse", "#ff9f9f", opacity=0.35, cx=98, cy=72, rx=8, ry=4)
    return s


# ---------------------------------------------------------------------------- cannon ball

def cannon_ball():
    s = Svg(48, 48)
    iron = s.ball("iron", "#8a94a8", "#3f4658", "#22262f")
    s.circle(24, 24, 19, iron)
    s.hl(16, 15, 5.5, 3, 0.6, rot=-35)
    s.detail("circle", WHITE, opacity=0.8, cx=12.5, cy=20, r=1.5)
    s.detail("ellipse", "#fff2a0", cx=26, cy=23, rx=2.6, ry=3.2)
    s.detail("ellipse", "#fff2a0", cx=35, cy=23, rx=2.6, ry=3.2)
    s.detail("circle", INK, cx=27, cy=23.5, r=1.4)
    s.detail("circle", INK, cx=36, cy=23.5, r=1.4)
    brow(s, 22, 18, 29, 20.5, 2)
    brow(s, 32, 20.5, 39, 18, 2)
    return s


# ---------------------------------------------------------------------------- build

def build():
    c = "enemies/"
    for f in (0, 1):
        sprite(c + f"snail/walk_{f}", snail(f), BOTTOM)
        sprite(c + f"turtle/walk_{f}", turtle(f), BOTTOM)
        sprite(c + f"worm/walk_{f}", worm(f), BOTTOM)
        sprite(c + f"hedgehog/walk_{f}", hedgehog(f), BOTTOM)
        sprite(c + f"tamrel/walk_{f}", tamrel(f), BOTTOM)
        sprite(c + f"crab/walk_{f}", crab(f), BOTTOM)
        sprite(c + f"cactus/walk_{f}", cactus(f), BOTTOM)
        sprite(c + f"spider/hang_{f}", spider(f))
        sprite(c + f"bird/fly_{f}", bird(f, BIRD_RED))
        sprite(c + f"vbird/fly_{f}", bird(f, BIRD_BLUE))
        sprite(c + f"bee/fly_{f}", bee(f))
        sprite(c + f"flying_fish/swim_{f}", flying_fish(f))
        sprite(c + f"sea_fish/swim_{f}", sea_fish(f))
        sprite(c + f"sea_bomb/idle_{f}", sea_bomb(f))
        sprite(c + f"fireball/fly_{f}", fireball(f))
        sprite(c + f"saw/spin_{f}", saw(f))
        sprite(c + f"snowman/ball_{f}", snowball(f))
        sprite(c + f"frog/idle_{f}", frog(f"idle{f}"), BOTTOM)
        sprite(c + f"frog/jump_{f}", frog(f"jump{f}"), BOTTOM)
    sprite(c + "snail/die_0", snail(0, die=True), BOTTOM)
    sprite(c + "turtle/shell_0", turtle(0, shell_only=True), BOTTOM)
    sprite(c + "worm/die_0", worm(0, die=True), BOTTOM)
    sprite(c + "hedgehog/die_0", hedgehog(0, die=True), BOTTOM)
    sprite(c + "tamrel/die_0", tamrel(0, die=True), BOTTOM)
    sprite(c + "crab/die_0", crab(0, die=True), BOTTOM)
    sprite(c + "cactus/die_0", cactus(0, die=True), BOTTOM)
    sprite(c + "frog/die_0", frog("die"), BOTTOM)
    sprite(c + "spider/die_0", spider(0, die=True))
    sprite(c + "spider/web_0", spider_web())
    sprite(c + "bird/die_0", bird(0, BIRD_RED, die=True))
    sprite(c + "vbird/die_0", bird(0, BIRD_BLUE, die=True))
    sprite(c + "bee/die_0", bee(0, die=True))
    sprite(c + "flying_fish/die_0", flying_fish(0, die=True))
    sprite(c + "sea_fish/die_0", sea_fish(0, die=True))
    sprite(c + "octopus/sink_0", octopus("sink"))
    sprite(c + "octopus/rise_0", octopus("rise"))
    sprite(c + "octopus/die_0", octopus("die"))
    sprite(c + "snowman/idle_0", snowman("idle"), BOTTOM)
    sprite(c + "snowman/shot_0", snowman("shot0"), BOTTOM)
    sprite(c + "snowman/shot_1", snowman("shot1"), BOTTOM)
    sprite(c + "snowman/die_0", snowman("die"), BOTTOM)
    sprite(c + "chain/link_0", chain_link())
    sprite(c + "chain/ball_0", chain_ball())
    sprite(c + "chain/anchor_0", chain_anchor())
    sprite(c + "falling_block/fall_0", falling_block(False))
    sprite(c + "falling_block/landed_0", falling_block(True))
    sprite(c + "cannon_ball/idle_0", cannon_ball())
