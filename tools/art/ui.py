"""Interface pictures: touch controls, round icon buttons, level buttons and frames.

Text is never drawn here (the font draws it); the letters on the A and B buttons are
paths. Frames meant for nine-slice scaling keep their corner art inside the margins
named in ART.md and draw their edges evenly, so they stretch cleanly.
"""

import math

from reg import sprite
from svgkit import Svg, INK, WHITE, n, pts, polar, sparkle, round_star_path, rrect_path

GLYPH = WHITE


def disc_button(s, cx, cy, r, light, base, dark, pressed=False):
    """A round, raised button: a darker lip below, the face, a gloss band at the top."""
    face = s.lin("face", [(0, light), (0.5, base), (1, dark)], 0, 0, 0, 100)
    off = 3 if pressed else 0
    if not pressed:
        s.circle(cx, cy + 5, r, dark, line=3, ol=False)
    s.circle(cx, cy + off, r, face, line=3, ol=False)
    s.detail("ellipse", WHITE, opacity=0.35, cx=cx, cy=cy - r * 0.5 + off, rx=r * 0.62, ry=r * 0.24)
    return off


def glyph(s, d, width=None, fill=GLYPH):
    """A white glyph with a thin ink edge. With width, d is a stroked line."""
    if width:
        s.stroke(d, fill, width, olw=3.2)
    else:
        s.part("path", fill, line=0, olw=3.2, d=d)


def icon(kind):
    col = {"pause": ("#8fd3ff", "#2f9ae8", "#1f62c9"), "play": ("#a8f06a", "#5ccc3a", "#2f8f2e"),
           "restart": ("#ffc27a", "#ff8a1f", "#d9620a"), "menu": ("#b4a6ff", "#7a62f0", "#4a3ab8"),
           "next": ("#a8f06a", "#5ccc3a", "#2f8f2e"), "sound_on": ("#8fd3ff", "#2f9ae8", "#1f62c9"),
           "sound_off": ("#c9d1dc", "#8a94a8", "#5a6478"), "store": ("#ffb0d8", "#ff4fa0", "#c42a7a"),
           "close": ("#ffa0aa", "#ff4d5e", "#c42a44")}[kind]
    s = Svg(96, 96)
    disc_button(s, 48, 44, 40, *col)
    s.layer()
    c, y = 48, 44
    if kind == "pause":
        glyph(s, rrect_path(c - 15, y - 17, 10, 34, 3))
        glyph(s, rrect_path(c + 5, y - 17, 10, 34, 3))
    elif kind == "play":
        glyph(s, f"M{c - 11} {y - 19} Q{c - 13} {y - 21} {c - 13} {y - 16} L{c - 13} {y + 16} Q{c - 13} {y + 21} {c - 9} {y + 19} "
                 f"L{c + 18} {y + 3} Q{c + 21} {y} {c + 18} {y - 3} Z")
    elif kind == "next":
        glyph(s, f"M{c - 18} {y - 17} L{c + 4} {y} L{c - 18} {y + 17} Z")
        glyph(s, f"M{c - 2} {y - 17} L{c + 18} {y - 2} L{c + 18} {y + 2} L{c - 2} {y + 17} Z")
    elif kind == "restart":
        r, a0, a1 = 17, 120, 390
        x0, y0 = polar(c, y, r, a0)
        x1, y1 = polar(c, y, r, a1)
        glyph(s, f"M{n(x0)} {n(y0)} A{r} {r} 0 1 1 {n(x1)} {n(y1)}", width=7)
        t = math.radians(a1)
        tx, ty = -math.sin(t), math.cos(t)      # direction of travel at the end
        nx, ny = math.cos(t), math.sin(t)
        tip = (x1 + tx * 10, y1 + ty * 10)
        b1 = (x1 + nx * 10 - tx * 2, y1 + ny * 10 - ty * 2)
        b2 = (x1 - nx * 10 - tx * 2, y1 - ny * 10 - ty * 2)
        glyph(s, f"M{n(tip[0])} {n(tip[1])} L{n(b1[0])} {n(b1[1])} L{n(b2[0])} {n(b2[1])} Z")
    elif kind == "menu":
        for dy in (-13, 0, 13):
            glyph(s, f"M{c - 16} {y + dy} L{c + 16} {y + dy}", width=7)
    elif kind in ("sound_on", "sound_off"):
        glyph(s, f"M{c - 20} {y - 8} L{c - 10} {y - 8} L{c + 2} {y - 19} L{c + 2} {y + 19} L{c - 10} {y + 8} L{c - 20} {y + 8} Z")
        if kind == "sound_on":
            glyph(s, f"M{c + 9} {y - 8} Q{c + 14} {y} {c + 9} {y + 8}", width=4.5)
            glyph(s, f"M{c + 15} {y - 16} Q{c + 25} {y} {c + 15} {y + 16}", width=4.5)
        else:
            glyph(s, f"M{c + 9} {y - 9} L{c + 23} {y + 9} M{c + 23} {y - 9} L{c + 9} {y + 9}", width=5.5, fill="#ff4d5e")
    elif kind == "store":
        glyph(s, f"M{c - 11} {y - 8} C{c - 11} {y - 22} {c + 11} {y - 22} {c + 11} {y - 8}", width=4.5)
        glyph(s, f"M{c - 19} {y - 9} L{c + 19} {y - 9} L{c + 16} {y + 19} L{c - 16} {y + 19} Z")
        s.part("circle", "#ffc61a", line=1.6, ol=False, cx=c, cy=y + 5, r=7.5)
        s.line(f"M{c} {y + 1} L{c} {y + 9}", "#e58f00", 2)
    elif kind == "close":
        glyph(s, f"M{c - 14} {y - 14} L{c + 14} {y + 14} M{c + 14} {y - 14} L{c - 14} {y + 14}", width=8)
    return s


def padlock(w=64, gold=True):
    s = Svg(w, w)
    k = w / 64
    body = s.cel("lock", "#ffd83f", "#e58f00", 0.55) if gold else s.cel("lock", "#c9d1dc", "#6c7689", 0.55)
    with s.at(f"scale({n(k)})"):
        s.stroke("M20 30 L20 20 C20 8 44 8 44 20 L44 30", "#c9d1dc", 6)
        s.rect(12, 28, 40, 30, body, rx=7)
        s.circle(32, 40, 4.5, INK, line=0)
        s.rect(30, 41, 4, 9, INK, rx=2, line=0)
        s.line("M17 33 L47 33", WHITE, 2, opacity=0.55)
    return s


# ---------------------------------------------------------------- touch controls

def dpad(lit):
    """The pad: left and right halves walk, the bottom key (at least 80 px below the
    centre) squats. `lit` is the pressed direction, or None."""
    s = Svg(256, 256)
    plate = s.rad("plate", [(0, "#6a6288"), (0.7, "#4a4266"), (1, "#332c4a")], 40, 30, 75)
    s.circle(128, 128, 122, plate, line=3, ol=False)
    s.raw('<circle cx="128" cy="128" r="112" fill="none" stroke="#8a82aa" stroke-width="3" stroke-opacity="0.7"/>')
    # the split between the halves and the squat band
    s.line("M128 26 L128 196", "#2b2440", 3, opacity=0.8)
    s.line("M62 208 Q128 222 194 208", "#2b2440", 3, opacity=0.8)

    def key(cx, cy, d, on):
        r = 34
        col = ("#fff6b0", "#ffd83f", "#e5a21f") if on else ("#8a82aa", "#6a6288", "#4a4266")
        face = s.lin(f"key{cx}{cy}", [(0, col[0]), (0.5, col[1]), (1, col[2])], 0, 0, 0, 100)
        dy = 3 if on else 0
        if not on:
            s.circle(cx, cy + 4, r, "#2b2440", line=2.4, ol=False)
        s.circle(cx, cy + dy, r, face, line=2.4, ol=False)
        with s.at(f"translate({cx} {cy + dy})"):
            s.part("path", WHITE if not on else "#fffbe8", line=0, olw=3.2, d=d)

    left = "M-16 0 L6 -18 L6 -7 L16 -7 L16 7 L6 7 L6 18 Z"
    right = "M16 0 L-6 -18 L-6 -7 L-16 -7 L-16 7 L-6 7 L-6 18 Z"
    down = "M0 18 L-18 -2 L-7 -2 L-7 -16 L7 -16 L7 -2 L18 -2 Z"
    key(62, 120, left, lit == "left")
    key(194, 120, right, lit == "right")
    key(128, 222, down, lit == "down")
    s.detail("ellipse", WHITE, opacity=0.16, cx=100, cy=52, rx=60, ry=20)
    return s


LETTER_A = "M-15 22 L0 -21 L15 22 M-8.5 7 L8.5 7"
LETTER_B = "M-9 -20 L-9 20 M-9 -20 L3 -20 C14 -20 14 0 3 0 L-9 0 M3 0 C16 0 16 20 3 20 L-9 20"


def ab_button(letter, pressed):
    s = Svg(160, 160)
    col = ("#ffa0aa", "#ff4d5e", "#c42a44") if letter == "A" else ("#8fd3ff", "#2f9ae8", "#1f62c9")
    off = disc_button(s, 80, 74, 70, *col, pressed=pressed)
    s.raw(f'<circle cx="80" cy="{74 + off}" r="60" fill="none" stroke="#ffffff" stroke-width="3" stroke-opacity="0.35"/>')
    s.layer()
    with s.at(f"translate(80 {76 + off}) scale(1.5)"):
        s.stroke(LETTER_A if letter == "A" else LETTER_B, WHITE, 7, olw=2.6)
    return s


def weapon_button(kind):
    s = Svg(112, 112)
    disc_button(s, 56, 52, 48, "#fff0a0", "#ffb62e", "#e07800")
    s.circle(56, 52, 38, "#fff6dc", line=2, ol=False)
    s.layer()
    c, y = 56, 52
    if kind == "bomb":
        iron = s.ball("iron", "#7a7290", "#3a3350", "#1f1a2e")
        s.stroke(f"M{c + 8} {y - 14} C{c + 10} {y - 22} {c + 18} {y - 24} {c + 22} {y - 20}", "#c98a4b", 3)
        s.rect(c + 2, y - 16, 11, 8, "#6c7689", rx=2, line=1.3)
        s.circle(c - 2, y + 4, 17, iron)
        s.hl(c - 9, y - 4, 5, 2.8, 0.6, rot=-35)
        sparkle(s, c + 24, y - 22, 6.5, "#ff8a1f")
    elif kind == "flame":
        outer = s.lin("fl", [(0, "#ffd83f"), (0.45, "#ff8a1f"), (1, "#e0302e")], 0, 0, 0, 100)
        s.path(f"M{c} {y + 24} C{c - 20} {y + 24} {c - 24} {y + 4} {c - 14} {y - 10} C{c - 12} {y - 2} {c - 8} {y} {c - 6} {y - 2} "
               f"C{c - 10} {y - 14} {c - 2} {y - 24} {c + 4} {y - 28} C{c + 4} {y - 18} {c + 10} {y - 14} {c + 14} {y - 8} "
               f"C{c + 16} {y - 12} {c + 16} {y - 14} {c + 16} {y - 16} C{c + 26} {y - 4} {c + 22} {y + 24} {c} {y + 24} Z", outer)
        s.detail("path", "#ffe27a", d=f"M{c} {y + 20} C{c - 10} {y + 20} {c - 12} {y + 8} {c - 6} {y} C{c - 4} {y + 6} {c} {y + 6} "
                                      f"{c + 2} {y - 6} C{c + 8} {y} {c + 12} {y + 8} {c + 10} {y + 14} C{c + 8} {y + 18} {c + 4} {y + 20} {c} {y + 20} Z")
    elif kind == "laser":
        glow = s.lin("lz", [(0, "#ff8fc8"), (1, "#ff4fa0")], 0, 0, 0, 100)
        with s.at(f"rotate(-30 {c} {y})"):
            s.rect(c - 26, y - 6, 52, 12, glow, rx=6)
            s.detail("rect", WHITE, x=c - 22, y=y - 2, width=44, height=4, rx=2)
        sparkle(s, c + 22, y - 13, 9, "#fff6b0")
        sparkle(s, c - 22, y + 13, 5, "#ffd0ea")
    return s


# ---------------------------------------------------------------- level and page frames

def level_button(locked):
    s = Svg(128, 128)
    if locked:
        face = s.lin("face", [(0, "#c9d1dc"), (0.5, "#9aa4b5"), (1, "#6c7689")], 0, 0, 0, 100)
        lip = "#4a5264"
    else:
        face = s.lin("face", [(0, "#ffe27a"), (0.5, "#ffb62e"), (1, "#e07800")], 0, 0, 0, 100)
        lip = "#b85a00"
    s.rect(4, 10, 120, 112, lip, rx=24, line=3, ol=False)
    s.rect(4, 4, 120, 110, face, rx=24, line=3, ol=False)
    s.detail("rect", WHITE, opacity=0.38, x=18, y=10, width=92, height=14, rx=7)
    if locked:
        s.layer()
        with s.at("translate(32 28)"):
            s.stroke("M20 30 L20 20 C20 8 44 8 44 20 L44 30", "#e8edf3", 6)
            body = s.cel("lock", "#ffd83f", "#e58f00", 0.55)
            s.rect(12, 28, 40, 30, body, rx=7)
            s.circle(32, 40, 4.5, INK, line=0)
            s.rect(30, 41, 4, 9, INK, rx=2, line=0)
    else:
        # the number goes on this paper plate, drawn by the font
        s.rect(22, 28, 84, 64, "#fff8e8", rx=16, line=2.2, ol=False)
        s.detail("rect", "#ffe9c4", x=26, y=72, width=76, height=16, rx=8)
    return s


WORLD_FRAMES = {
    1: ("#a6ec55", "#62c93b", "#2f9a3a", "leaf"),
    2: ("#ffe08a", "#f5b84a", "#d9802b", "sun"),
    3: ("#d8f2ff", "#8fcff5", "#4a9ad8", "flake"),
    4: ("#ffb08a", "#e0502e", "#8a2a2a", "flame"),
}


def nine_frame(w, h, light, base, dark, paper=("#fffaf0", "#ffe9c4"), margin=48, radius=40):
    """A frame and paper that nine-slice cleanly with the given margin."""
    s = Svg(w, h)
    fr = s.lin("frame", [(0, light), (0.5, base), (1, dark)], 0, 0, 0, 100)
    pp = s.lin("paper", [(0, paper[0]), (1, paper[1])], 0, 0, 0, 100)
    s.rect(2, 2, w - 4, h - 4, fr, rx=radius, line=4, ol=False)
    s.line(f"M{radius} 12 L{w - radius} 12", WHITE, 3, opacity=0.6)
    s.rect(28, 28, w - 56, h - 56, pp, rx=26, line=3, ol=False)
    s.raw(f'<rect x="38" y="38" width="{w - 76}" height="{h - 76}" rx="18" fill="none" stroke="{dark}" '
          f'stroke-width="2.4" stroke-opacity="0.35"/>')
    return s


def corner_mark(s, cx, cy, kind):
    if kind == "leaf":
        s.part("path", "#62c93b", line=1.4, d=f"M{cx - 10} {cy + 8} C{cx - 12} {cy - 6} {cx} {cy - 12} {cx + 12} {cy - 12} "
                                              f"C{cx + 12} {cy} {cx + 4} {cy + 10} {cx - 10} {cy + 8} Z")
        s.line(f"M{cx - 8} {cy + 6} Q{cx + 2} {cy - 2} {cx + 9} {cy - 9}", "#2f9a3a", 1.4)
    elif kind == "sun":
        for a in range(0, 360, 45):
            x, y = polar(cx, cy, 12, a)
            s.part("circle", "#ffd83f", line=1.2, cx=x, cy=y, r=3.5)
        s.part("circle", "#ffb02e", line=1.4, cx=cx, cy=cy, r=8.5)
    elif kind == "flake":
        s.stroke(" ".join(f"M{cx} {cy} L{n(polar(cx, cy, 12, a)[0])} {n(polar(cx, cy, 12, a)[1])}" for a in range(0, 360, 60)),
                 WHITE, 3.4)
        s.part("circle", "#bfe8ff", line=1.2, cx=cx, cy=cy, r=4)
    elif kind == "flame":
        s.part("path", "#ff8a1f", line=1.4, d=f"M{cx} {cy + 12} C{cx - 11} {cy + 12} {cx - 12} {cy + 2} {cx - 7} {cy - 5} "
                                              f"C{cx - 5} {cy} {cx - 3} {cy} {cx - 2} {cy - 2} C{cx - 4} {cy - 8} {cx} {cy - 12} {cx + 3} {cy - 14} "
                                              f"C{cx + 3} {cy - 8} {cx + 12} {cy - 4} {cx + 10} {cy + 4} C{cx + 9} {cy + 9} {cx + 5} {cy + 12} {cx} {cy + 12} Z")
        s.detail("circle", "#ffe27a", cx=cx, cy=cy + 5, r=4)


def world_frame(world):
    light, base, dark, mark = WORLD_FRAMES[world]
    s = nine_frame(768, 576, light, base, dark)
    s.layer()
    for cx, cy in ((24, 24), (744, 24), (24, 552), (744, 552)):
        with s.at(f"translate({cx} {cy}) scale(1.5) translate({-cx} {-cy})"):
            corner_mark(s, cx, cy, mark)
    return s


def store_item_frame():
    """A store card 256 x 320: the item picture goes in the top window (centre 128, 116,
    128 x 128), the title under it, the price on the ribbon at the bottom."""
    s = Svg(256, 320)
    fr = s.lin("frame", [(0, "#b4a6ff"), (0.5, "#7a62f0"), (1, "#4a3ab8")], 0, 0, 0, 100)
    s.rect(2, 2, 252, 316, fr, rx=28, line=4, ol=False)
    s.line("M30 12 L226 12", WHITE, 3, opacity=0.55)
    s.rect(22, 22, 212, 190, s.rad("win", [(0, "#ffffff"), (0.7, "#f2eeff"), (1, "#d8d0ff")], 50, 45, 70), rx=20, line=3, ol=False)
    for a in range(0, 360, 30):
        x, y = polar(128, 116, 84, a)
        s.detail("path", "#e6e0ff", opacity=0.8, d=f"M128 116 L{n(polar(128, 116, 96, a - 6)[0])} {n(polar(128, 116, 96, a - 6)[1])} "
                                                     f"L{n(polar(128, 116, 96, a + 6)[0])} {n(polar(128, 116, 96, a + 6)[1])} Z")
    s.rect(22, 22, 212, 190, "none", rx=20, line=3, ol=False)
    # price ribbon
    s.layer()
    rib = s.lin("rib", [(0, "#ffe27a"), (0.5, "#ffb62e"), (1, "#e07800")], 0, 0, 0, 100)
    s.path("M10 252 L246 252 L236 272 L246 292 L10 292 L20 272 Z", rib, line=3, ol=False)
    s.line("M24 258 L232 258", WHITE, 2.4, opacity=0.5)
    s.circle(46, 272, 12, "#ffc61a", line=2, ol=False)
    s.part("path", "#fff0a0", line=1.2, ol=False, d=round_star_path(46, 272, 7, 3.2, soft=0.25))
    return s


def store_video():
    """128 x 128: a little screen with a play mark and a coin beside it, for the card
    that offers coins for a video."""
    s = Svg(128, 128)
    body = s.lin("tv", [(0, "#b4a6ff"), (0.5, "#7a62f0"), (1, "#4a3ab8")], 0, 0, 0, 100)
    s.rect(10, 24, 96, 72, body, rx=14)
    s.rect(20, 34, 76, 52, s.lin("glass", [(0, "#2f3a5c"), (1, "#18203a")], 0, 0, 0, 100), rx=8, line=2)
    s.hl(40, 42, 14, 4, opacity=0.25)
    s.layer()
    glyph(s, "M50 46 Q48 44 48 48 L48 72 Q48 76 51 74 L70 62 Q72 60 70 58 Z")
    s.layer()
    coin = s.ball("coin", "#fff0a0", "#ffc61a", "#e58f00")
    s.circle(100, 96, 20, coin)
    s.part("path", "#fff0a0", line=1.2, ol=False, d=round_star_path(100, 96, 10, 4.5, soft=0.25))
    return s


def store_reveal():
    """128 x 128: the hidden block's dashed outline under a magnifying glass."""
    s = Svg(128, 128)
    s.raw('<rect x="14" y="14" width="70" height="70" rx="10" fill="#fff6dc" fill-opacity="0.8" stroke="#2b1b2e" '
          'stroke-width="3" stroke-dasharray="9 6"/>')
    s.raw('<path d="M38 38 C38 29 43 25 49 25 C55 25 59 29.5 59 35 C59 40 56 42.5 53 44.5 C51 45.7 50.6 47 50.6 49.5 '
          'L50.6 51.5 L44.4 51.5 L44.4 49 C44.4 44.8 46.2 42.4 49.2 40.4 C51.6 38.8 52.8 37.6 52.8 35.4 C52.8 33 51 31.6 '
          '48.9 31.6 C46.5 31.6 45 33.5 45 36.4 Z" fill="#c9a070" stroke="#2b1b2e" stroke-width="1.8" stroke-linejoin="round"/>')
    s.raw('<rect x="44" y="56" width="7" height="7" rx="2" fill="#c9a070" stroke="#2b1b2e" stroke-width="1.8"/>')
    s.layer()
    s.stroke("M88 88 L112 112", "#8a5a2e", 12)
    s.circle(74, 74, 24, "none", line=0, olw=14)
    s.part("circle", "#ffffff", line=0, ol=False, opacity=0.35, cx=74, cy=74, r=21)
    s.raw('<circle cx="74" cy="74" r="22" fill="none" stroke="#c9d1dc" stroke-width="6"/>')
    s.hl(66, 64, 8, 4, opacity=0.7, rot=-35)
    return s


def toast_frame():
    """480 x 96: the dark rounded band a toast's words sit on (nine-slice margins 40)."""
    s = Svg(480, 96)
    s.rect(3, 8, 474, 84, "#2b1b2e", rx=40, line=0, ol=False, opacity=0.35)
    s.rect(3, 3, 474, 84, s.lin("toast", [(0, "#4a3a56"), (1, "#2b1b2e")], 0, 0, 0, 100), rx=40, line=3, ol=False)
    s.line("M40 14 L440 14", WHITE, 2.4, opacity=0.3)
    return s


def dialog_frame():
    """640 x 400, nine-slice margins 48; the title band lies inside the top margin."""
    s = Svg(640, 400)
    fr = s.lin("frame", [(0, "#8fd3ff"), (0.5, "#2f9ae8"), (1, "#1f62c9")], 0, 0, 0, 100)
    pp = s.lin("paper", [(0, "#ffffff"), (1, "#eaf4ff")], 0, 0, 0, 100)
    s.rect(2, 2, 636, 396, fr, rx=36, line=4, ol=False)
    s.line("M36 11 L604 11", WHITE, 3, opacity=0.6)
    s.rect(24, 44, 592, 332, pp, rx=22, line=3, ol=False)
    s.raw('<rect x="34" y="54" width="572" height="312" rx="14" fill="none" stroke="#1f62c9" '
          'stroke-width="2.4" stroke-opacity="0.25"/>')
    return s


def build():
    u = "ui/"
    for k in ("pause", "play", "restart", "menu", "next", "sound_on", "sound_off", "store", "close"):
        sprite(u + f"icons/{k}_0", icon(k))
    sprite(u + "icons/lock_0", padlock())
    sprite(u + "touch/dpad_0", dpad(None))
    for d in ("left", "right", "down"):
        sprite(u + f"touch/dpad_{d}_0", dpad(d))
    for L in ("A", "B"):
        sprite(u + f"touch/button_{L.lower()}_0", ab_button(L, False))
        sprite(u + f"touch/button_{L.lower()}_pressed_0", ab_button(L, True))
    for k in ("bomb", "flame", "laser"):
        sprite(u + f"touch/weapon_{k}_0", weapon_button(k))
    sprite(u + "level/locked_0", level_button(True))
    sprite(u + "level/unlocked_0", level_button(False))
    for w in (1, 2, 3, 4):
        sprite(u + f"world_page/world{w}/frame_0", world_frame(w))
    sprite(u + "store/item_frame_0", store_item_frame())
    sprite(u + "store/video_0", store_video())
    sprite(u + "store/reveal_0", store_reveal())
    sprite(u + "store/toast_0", toast_frame())
    sprite(u + "dialog/dialog_0", dialog_frame())
