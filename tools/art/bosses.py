"""The eight bosses, about 3 x 3 units (192 px), facing right.

Each has walk_0 and walk_1 (a stride each way) and hit_0 (flinching, eyes shut, with
impact sparks). The leaping boss also has crouch_0, shown before each leap.
"""

import math

from reg import sprite, BOTTOM
from svgkit import Svg, INK, WHITE, n, eye, x_eye, brow, sparkle, polar, smooth_closed, circle_band_y

BONE = ("#fffbef", "#efe4cc", "#bfae90")


def bone(s, x1, y1, x2, y2, w=9, col=BONE[1], knob=True):
    """A bone from (x1, y1) to (x2, y2): two round knobs at each end and the shaft."""
    if knob:
        dx, dy = x2 - x1, y2 - y1
        L = math.hypot(dx, dy) or 1
        px, py = -dy / L, dx / L
        for x, y in ((x1, y1), (x2, y2)):
            for sg in (1, -1):
                s.circle(x + px * w * 0.42 * sg, y + py * w * 0.42 * sg, w * 0.5, col, line=1.3)
    s.stroke(f"M{n(x1)} {n(y1)} L{n(x2)} {n(y2)}", col, w)


def socket_eyes(s, pts_, r, glow, hurt=False):
    for (x, y) in pts_:
        if hurt:
            s.detail("ellipse", "#3a2840", cx=x, cy=y, rx=r, ry=r * 0.9)
        else:
            s.part("ellipse", "#3a2840", line=1.4, ol=False, cx=x, cy=y, rx=r, ry=r * 1.05)
            s.detail("circle", glow, opacity=0.35, cx=x + r * 0.15, cy=y + r * 0.1, r=r * 0.75)
            s.detail("circle", glow, cx=x + r * 0.2, cy=y + r * 0.1, r=r * 0.42)
            s.detail("circle", WHITE, cx=x + r * 0.05, cy=y - r * 0.1, r=r * 0.16)
    if hurt:
        (x1, y1), (x2, y2) = pts_[0], pts_[1]
        q = r * 0.6
        s.line(f"M{n(x1 - q)} {n(y1 - q)} L{n(x1 + q)} {n(y1)} L{n(x1 - q)} {n(y1 + q)}", glow, 2.6)
        s.line(f"M{n(x2 + q)} {n(y2 - q)} L{n(x2 - q)} {n(y2)} L{n(x2 + q)} {n(y2 + q)}", glow, 2.6)


def skull(s, cx, cy, r, grad, glow, hurt=False, jaw=0.0, teeth=6, nose=True):
    """A big round skull facing a little to the right."""
    s.path(f"M{n(cx - r * 0.55)} {n(cy + r * 0.45)} L{n(cx + r * 0.85)} {n(cy + r * 0.45)} "
           f"L{n(cx + r * 0.8)} {n(cy + r * 0.95 + jaw)} Q{n(cx + r * 0.78)} {n(cy + r * 1.12 + jaw)} {n(cx + r * 0.6)} {n(cy + r * 1.12 + jaw)} "
           f"L{n(cx - r * 0.3)} {n(cy + r * 1.12 + jaw)} Q{n(cx - r * 0.5)} {n(cy + r * 1.12 + jaw)} {n(cx - r * 0.52)} {n(cy + r * 0.95 + jaw)} Z", grad)
    s.circle(cx, cy, r, grad)
    s.hl(cx - r * 0.42, cy - r * 0.55, r * 0.3, r * 0.15, 0.7, rot=-35)
    ex = cx + r * 0.12
    socket_eyes(s, [(ex - r * 0.38, cy + r * 0.05), (ex + r * 0.42, cy + r * 0.02)], r * 0.26, glow, hurt)
    if nose:
        s.part("path", "#3a2840", line=1.2, ol=False,
               d=f"M{n(ex + r * 0.02)} {n(cy + r * 0.32)} L{n(ex - r * 0.09)} {n(cy + r * 0.5)} L{n(ex + r * 0.13)} {n(cy + r * 0.5)} Z")
    # teeth
    ty = cy + r * 0.72
    w = r * 1.1 / teeth
    x0 = cx - r * 0.35
    s.part("rect", "#3a2840", line=1.2, ol=False, x=x0 - 1, y=ty - 1, width=r * 1.1 + 2, height=r * 0.26 + jaw + 2, rx=2)
    for i in range(teeth):
        s.part("rect", BONE[0], line=1.1, ol=False, x=x0 + i * w + 0.4, y=ty, width=w - 0.8, height=r * 0.13, rx=1)
        s.part("rect", BONE[0], line=1.1, ol=False, x=x0 + i * w + 0.4, y=ty + r * 0.14 + jaw, width=w - 0.8,
               height=r * 0.12, rx=1)


def ribcage(s, cx, cy, w, h, grad, rib_col="#a8977a"):
    s.path(f"M{n(cx - w / 2)} {n(cy - h * 0.2)} C{n(cx - w / 2)} {n(cy - h * 0.6)} {n(cx + w / 2)} {n(cy - h * 0.6)} "
           f"{n(cx + w / 2)} {n(cy - h * 0.2)} C{n(cx + w / 2)} {n(cy + h * 0.3)} {n(cx + w * 0.3)} {n(cy + h * 0.5)} {n(cx)} {n(cy + h * 0.5)} "
           f"C{n(cx - w * 0.3)} {n(cy + h * 0.5)} {n(cx - w / 2)} {n(cy + h * 0.3)} {n(cx - w / 2)} {n(cy - h * 0.2)} Z", grad)
    for i in range(3):
        y = cy - h * 0.2 + i * h * 0.2
        k = 1 - i * 0.12
        s.detail("path", "#3a2840", opacity=0.85,
                 d=f"M{n(cx - w * 0.36 * k)} {n(y)} Q{n(cx - w * 0.2)} {n(y + h * 0.09)} {n(cx - w * 0.05)} {n(y + 1)} "
                   f"L{n(cx - w * 0.05)} {n(y + h * 0.08)} Q{n(cx - w * 0.22)} {n(y + h * 0.16)} {n(cx - w * 0.36 * k)} {n(y + h * 0.07)} Z")
        s.detail("path", "#3a2840", opacity=0.85,
                 d=f"M{n(cx + w * 0.36 * k)} {n(y)} Q{n(cx + w * 0.2)} {n(y + h * 0.09)} {n(cx + w * 0.05)} {n(y + 1)} "
                   f"L{n(cx + w * 0.05)} {n(y + h * 0.08)} Q{n(cx + w * 0.22)} {n(y + h * 0.16)} {n(cx + w * 0.36 * k)} {n(y + h * 0.07)} Z")
    s.line(f"M{n(cx)} {n(cy - h * 0.42)} L{n(cx)} {n(cy + h * 0.45)}", rib_col, 3)
    s.hl(cx - w * 0.28, cy - h * 0.35, w * 0.12, h * 0.06, 0.7, rot=-25)


def impact(s, pts_):
    for x, y, r in pts_:
        sparkle(s, x, y, r, "#fff6b0", 1.4)


def hit_wrap(pose):
    return "translate(-3 0)" if pose == "hit" else "translate(0 0)"


# ---------------------------------------------------------------- 1: bone knight

def boss1(pose):
    s = Svg(192, 192)
    bg = s.ball("bone", *BONE)
    iron = s.cel3("iron", "#d4dbe4", "#9aa4b5", "#6c7689", 0.2, 0.65)
    wood = s.ball("wood", "#f0bd7c", "#c98a4b", "#925a2b")
    a = {"walk0": 1, "walk1": -1, "hit": 0}[pose]
    hurt = pose == "hit"
    bob = 2 if a == 0 else 0
    with s.at(hit_wrap(pose)):
        # legs
        for hip, foot in (((88, 132), (78 - 12 * a, 176)), ((104, 132), (112 + 12 * a, 176))):
            knee = ((hip[0] + foot[0]) / 2 + 4, (hip[1] + foot[1]) / 2)
            bone(s, hip[0], hip[1], knee[0], knee[1], 9)
            bone(s, knee[0], knee[1], foot[0], foot[1], 9)
            s.path(f"M{foot[0] - 12} 189 L{foot[0] - 10} {foot[1] - 4} L{foot[0] + 8} {foot[1] - 4} "
                   f"C{foot[0] + 18} {foot[1] - 2} {foot[0] + 22} 183 {foot[0] + 22} 189 Z", iron)
        # shield on the far arm
        s.circle(58, 106 + bob, 27, wood)
        s.circle(58, 106 + bob, 21, "none", line=1.4)
        s.circle(58, 106 + bob, 8, iron, line=1.4)
        s.line(f"M58 {81 + bob} L58 {131 + bob} M33 {106 + bob} L83 {106 + bob}", "#925a2b", 1.6)
        s.hl(47, 92 + bob, 8, 4, 0.5, rot=-35)
        s.ellipse(96, 130, 22, 9, bg)
        ribcage(s, 96, 104 + bob, 56, 50, bg)
        # head and helmet
        hx, hy = 104, 52 + bob
        skull(s, hx, hy, 32, bg, "#ff4d5e", hurt)
        s.path(f"M{hx - 35} {hy - 2} C{hx - 35} {hy - 42} {hx + 35} {hy - 42} {hx + 35} {hy - 2} "
               f"L{hx + 24} {hy - 4} L{hx + 20} {hy - 14} L{hx - 30} {hy - 14} L{hx - 30} {hy} Z", iron)
        s.rect(hx - 38, hy - 12, 76, 9, "#c9d1dc", rx=4, line=1.6)
        for x in range(hx - 30, hx + 36, 12):
            s.detail("circle", "#6c7689", cx=x, cy=hy - 7.5, r=1.8)
        s.hl(hx - 18, hy - 30, 10, 4, 0.6, rot=-25)
        # plume
        s.path(f"M{hx - 2} {hy - 34} C{hx - 16} {hy - 50} {hx - 40} {hy - 48} {hx - 56} {hy - 34} "
               f"C{hx - 40} {hy - 38} {hx - 26} {hy - 32} {hx - 14} {hy - 26} Z", "#ff4d5e")
        s.line(f"M{hx - 10} {hy - 32} C{hx - 22} {hy - 40} {hx - 34} {hy - 42} {hx - 46} {hy - 38}", "#ffb0b8", 1.8)
        # near arm with the bone club
        sh = (112, 90 + bob)
        hand = (146, 118 + bob - 6 * a) if not hurt else (136, 100)
        el = (124, 122 + bob)
        bone(s, sh[0], sh[1], el[0], el[1], 8)
        bone(s, el[0], el[1], hand[0], hand[1], 8)
        ang = -62 if not hurt else -84
        with s.at(f"rotate({ang} {hand[0]} {hand[1]})"):
            cxh, cyh = hand
            s.path(f"M{cxh - 6} {cyh - 6} L{cxh + 40} {cyh - 9} C{cxh + 54} {cyh - 22} {cxh + 66} {cyh - 8} {cxh + 58} {cyh} "
                   f"C{cxh + 66} {cyh + 8} {cxh + 54} {cyh + 22} {cxh + 40} {cyh + 9} L{cxh - 6} {cyh + 6} Z", bg)
            s.hl(cxh + 50, cyh - 8, 6, 2.5, 0.6)
        s.circle(hand[0], hand[1], 8, bg, line=1.4)
    if hurt:
        impact(s, [(150, 40, 12), (168, 70, 8), (34, 52, 9)])
    return s


# ---------------------------------------------------------------- 2: bone toad (leaps)

def boss2(pose):
    s = Svg(192, 192)
    skin = s.ball("skin", "#b8e890", "#5aa84a", "#2f6f3a", 35, 25)
    bg = s.ball("bone", *BONE)
    hurt = pose == "hit"
    crouch = pose == "crouch"
    a = {"walk0": 1, "walk1": -1, "hit": 0, "crouch": 0}[pose]
    sq = 14 if crouch else 0
    with s.at(hit_wrap(pose)):
        # back legs (big folded thighs)
        for x, dx in ((44, -1), (150, 1)):
            s.ellipse(x + 4 * a * dx, 158 + sq * 0.3, 30, 24 - sq * 0.3, skin)
            s.path(f"M{x - 26 + 6 * a * dx} 189 C{x - 26 + 6 * a * dx} 178 {x + 28 + 6 * a * dx} 178 {x + 30 + 6 * a * dx} 189 Z", "#4a8f3e")
            for k in range(3):
                s.detail("ellipse", BONE[1], cx=x - 14 + k * 14 + 6 * a * dx, cy=187, rx=5, ry=3)
        # body
        by = 122 + sq
        s.ellipse(96, by, 70, 50 - sq * 0.4, skin)
        s.ellipse(104, by + 22 - sq * 0.2, 46, 22 - sq * 0.3, "#e6f2b8", line=1.4)
        # bony back plates
        for i, x in enumerate((44, 64, 86, 108)):
            s.path(f"M{x - 10} {by - 40 + abs(i - 1.5) * 4} L{x} {by - 62 + abs(i - 1.5) * 6} L{x + 10} {by - 40 + abs(i - 1.5) * 4} Z",
                   bg, line=1.4)
        for x, y, r in ((50, by - 14, 5), (72, by - 28, 4), (40, by + 10, 4)):
            s.detail("circle", "#2f6f3a", opacity=0.8, cx=x, cy=y, r=r)
        s.hl(60, by - 30, 16, 7, 0.35, rot=-25)
        # the skull-head at the front
        hx, hy = 134, 88 + sq
        # front legs: short and sturdy, with webbed feet
        for i, x in enumerate((108 + 6 * a, 156 - 6 * a)):
            s.rect(x - 9, 142 + sq * 0.5, 18, 42 - sq * 0.5, skin, rx=9, line=1.6)
            s.path(f"M{x - 18} 189 C{x - 18} 181 {x - 8} 178 {x} 178 C{x + 8} 178 {x + 20} 181 {x + 22} 189 Z", "#4a8f3e", line=1.6)
            s.line(f"M{x - 5} 189 l0 -5 M{x + 7} 189 l0 -5", "#2f6f3a", 1.4)
        s.layer()
        skull(s, hx, hy, 38, bg, "#ffd83f", hurt, jaw=10 if (hurt or crouch) else 4, teeth=7)
    if hurt:
        impact(s, [(176, 50, 11), (150, 30, 7), (30, 80, 8)])
    return s


# ---------------------------------------------------------------- 3: sand mummy

def boss3(pose):
    s = Svg(192, 192)
    wrap = s.cel3("wrap", "#fff6dc", "#e8d8b0", "#b8a47a", 0.22, 0.68)
    gold = s.cel("gold", "#ffc61a", "#e58f00", 0.55)
    a = {"walk0": 1, "walk1": -1, "hit": 0}[pose]
    hurt = pose == "hit"
    with s.at(hit_wrap(pose)):
        # trailing bandage
        s.path("M70 96 C50 100 30 96 12 104 C24 108 40 110 54 108 C40 116 30 122 22 132 C40 126 56 116 72 110 Z", wrap)
        # legs
        for x, dx in ((80, -1), (108, 1)):
            fx = x + 12 * a * dx
            s.path(f"M{x - 12} 130 L{x + 12} 130 L{fx + 11} 182 L{fx + 20} 189 L{fx - 12} 189 Z", wrap)
            for y in (146, 162, 176):
                t = (y - 130) / 52
                xx = x + (fx - x) * t
                s.line(f"M{n(xx - 11)} {y} L{n(xx + 11)} {y + 4}", "#a8946a", 1.4)
        # body
        s.path("M66 70 C66 56 126 56 126 70 L130 134 C112 140 82 140 62 134 Z", wrap)
        for y in (80, 94, 108, 122):
            s.line(f"M66 {y} L128 {y + 6}", "#a8946a", 1.5)
        # collar
        s.path("M70 66 C80 78 112 78 124 66 L128 74 C114 92 80 92 66 74 Z", gold)
        for x in (78, 90, 102, 114):
            s.detail("circle", "#3fb6ff", cx=x, cy=78 + (3 if 84 < x < 110 else 0), r=2.6)
        # head
        hx, hy = 100, 44
        s.circle(hx, hy, 28, wrap)
        s.path(f"M{hx - 30} {hy - 8} C{hx - 20} {hy - 34} {hx + 20} {hy - 34} {hx + 30} {hy - 8} "
               f"L{hx + 30} {hy + 2} L{hx - 30} {hy + 2} Z", "#3fb6ff")
        s.path(f"M{hx - 30} {hy - 2} L{hx - 40} {hy + 30} L{hx - 26} {hy + 26} L{hx - 22} {hy + 4} Z", "#3fb6ff")
        s.line(f"M{hx - 26} {hy - 16} L{hx + 26} {hy - 16} M{hx - 30} {hy - 6} L{hx + 30} {hy - 6}", "#ffc61a", 3)
        s.hl(hx - 14, hy - 22, 8, 3, 0.5, rot=-15)
        for y in (hy + 12, hy + 20):
            s.line(f"M{hx - 26} {y} L{hx + 27} {y - 4}", "#a8946a", 1.4)
        # one eye shows between the bands, the other glows through
        if hurt:
            s.line(f"M{hx + 6} {hy + 2} L{hx + 14} {hy + 6} L{hx + 6} {hy + 10}", INK, 2.6)
        else:
            s.part("ellipse", "#3a2840", line=1.4, ol=False, cx=hx + 12, cy=hy + 6, rx=7, ry=5)
            s.detail("circle", "#7dff6a", cx=hx + 14, cy=hy + 6, r=3)
            s.detail("circle", "#7dff6a", opacity=0.5, cx=hx - 6, cy=hy + 6, r=4)
        # arms reaching forward
        for i, (sy, reach) in enumerate(((84, 40), (96, 34))):
            y2 = sy + 4 - 6 * a * (1 if i else -1) if not hurt else sy - 14
            s.path(f"M112 {sy - 8} L{112 + reach} {y2 - 7} C{118 + reach} {y2 - 7} {120 + reach} {y2 + 7} {112 + reach} {y2 + 7} "
                   f"L112 {sy + 8} Z", wrap)
            s.line(f"M{124} {sy - 7} l0 14 M{136} {sy - 7 + (y2 - sy) * 0.4} l0 14", "#a8946a", 1.3)
    if hurt:
        impact(s, [(150, 30, 11), (170, 60, 7), (40, 40, 8)])
    return s


# ---------------------------------------------------------------- 4: frost skeleton

def boss4(pose):
    s = Svg(192, 192)
    ice_bone = s.ball("bone", "#ffffff", "#d6ecff", "#8fb8e0")
    ice = s.cel("ice", "#c8f0ff", "#6fc4f0", 0.55)
    cape = s.cel("cape", "#5a7cf0", "#3446b0", 0.6)
    a = {"walk0": 1, "walk1": -1, "hit": 0}[pose]
    hurt = pose == "hit"
    with s.at(hit_wrap(pose)):
        # cape behind
        s.path(f"M78 66 C54 90 44 130 38 {174 + 4 * a} L70 {168 - 4 * a} L96 {176 + 4 * a} L110 90 Z", cape)
        s.path(f"M60 80 C62 74 70 70 78 70 L70 84 Z", "#ffffff", line=1.3)
        for hip, foot in (((88, 132), (80 - 12 * a, 180)), ((104, 132), (112 + 12 * a, 180))):
            knee = ((hip[0] + foot[0]) / 2 + 4, (hip[1] + foot[1]) / 2)
            bone(s, hip[0], hip[1], knee[0], knee[1], 9, "#d6ecff")
            bone(s, knee[0], knee[1], foot[0], foot[1], 9, "#d6ecff")
            s.path(f"M{foot[0] - 10} 189 L{foot[0] - 8} {foot[1] - 2} L{foot[0] + 10} {foot[1] - 2} L{foot[0] + 18} 189 Z", "#d6ecff")
        s.ellipse(96, 130, 22, 9, ice_bone)
        ribcage(s, 96, 104, 56, 50, ice_bone, "#7aa8d8")
        # fur collar of snow
        s.path("M66 80 C72 68 86 70 96 74 C106 68 122 70 128 80 C120 86 110 84 104 82 C96 90 82 88 76 84 C72 86 68 84 66 80 Z", "#ffffff")
        hx, hy = 104, 54
        skull(s, hx, hy, 30, ice_bone, "#3fe0ff", hurt)
        # icicle beard under the jaw
        s.path(f"M{hx - 14} {hy + 34} L{hx - 10} {hy + 50} L{hx - 5} {hy + 35} L{hx} {hy + 56} L{hx + 6} {hy + 35} "
               f"L{hx + 11} {hy + 48} L{hx + 16} {hy + 33} Z", ice)
        # crown of ice crystals
        for i, (dx, h) in enumerate(((-22, 10), (-8, 18), (8, 14), (22, 9))):
            x0 = hx + dx
            base = hy - 26 + abs(dx) * 0.25
            s.path(f"M{x0 - 7} {base} L{x0 - 3} {base - h} L{x0} {base - h - 5} L{x0 + 3} {base - h} L{x0 + 7} {base} Z", ice, line=1.4)
            s.line(f"M{x0 - 1.5} {base - 2} L{x0 - 1.5} {base - h + 2}", WHITE, 1.4, opacity=0.8)
        s.rect(hx - 30, hy - 30, 60, 8, "#9fe0ff", rx=4, line=1.5)
        # near arm holding an ice axe
        sh = (112, 90)
        hand = (146, 112 - 6 * a) if not hurt else (142, 100)
        el = (126, 120)
        with s.at(f"rotate({18 if not hurt else -8} {hand[0]} {hand[1]})"):
            hx2, hy2 = hand
            s.rect(hx2 - 4, hy2 - 60, 8, 84, "#925a2b", rx=3)
            s.path(f"M{hx2 + 4} {hy2 - 58} C{hx2 + 30} {hy2 - 64} {hx2 + 36} {hy2 - 40} {hx2 + 30} {hy2 - 30} "
                   f"C{hx2 + 24} {hy2 - 42} {hx2 + 14} {hy2 - 46} {hx2 + 4} {hy2 - 42} Z", ice)
            s.path(f"M{hx2 - 4} {hy2 - 56} L{hx2 - 20} {hy2 - 50} L{hx2 - 4} {hy2 - 44} Z", ice, line=1.4)
            s.line(f"M{hx2 + 8} {hy2 - 55} C{hx2 + 20} {hy2 - 58} {hx2 + 28} {hy2 - 50} {hx2 + 30} {hy2 - 40}", WHITE, 1.6, opacity=0.8)
        bone(s, sh[0], sh[1], el[0], el[1], 8, "#d6ecff")
        bone(s, el[0], el[1], hand[0], hand[1], 8, "#d6ecff")
        s.circle(hand[0], hand[1], 8, ice_bone, line=1.4)
    if hurt:
        impact(s, [(150, 30, 11), (168, 64, 7), (36, 48, 8)])
    return s


# ---------------------------------------------------------------- 5: magma golem

def boss5(pose):
    s = Svg(192, 192)
    rock = s.cel3("rock", "#8a7088", "#5e4660", "#3e2c42", 0.2, 0.62)
    lava = "#ffb02e"
    a = {"walk0": 1, "walk1": -1, "hit": 0}[pose]
    hurt = pose == "hit"

    def crack(d):
        s.line(d, "#ff6a1f", 5)
        s.line(d, "#ffe27a", 2)

    with s.at(hit_wrap(pose)):
        # legs: stumpy boulders
        for x, dx in ((72, -1), (120, 1)):
            fx = x + 10 * a * dx
            s.path(f"M{fx - 22} 189 C{fx - 26} 170 {fx - 16} 150 {x} 148 C{fx + 16} 150 {fx + 26} 170 {fx + 22} 189 Z", rock)
            crack(f"M{fx - 8} 166 L{fx} 174 L{fx + 8} 168")
        # far arm
        s.path(f"M52 84 C34 92 26 118 30 {140 - 6 * a} C40 {150 - 6 * a} 54 {146 - 6 * a} 58 {134 - 6 * a} C58 118 62 104 70 96 Z", rock)
        # body: a heap of stone around a glowing core
        s.path("M44 120 C36 84 60 52 96 50 C134 50 158 80 152 118 C150 140 132 156 96 156 C62 156 46 142 44 120 Z", rock)
        s.circle(96, 108, 20, s.rad("core", [(0, "#fff6c0"), (0.4, "#ffd83f"), (0.8, "#ff8a1f"), (1, "#e0462a")], 50, 50, 60), line=1.6)
        crack("M96 88 L90 72 L96 62 M80 112 L62 104 L54 112 M112 116 L130 124 L140 118 M100 128 L104 146")
        s.hl(70, 70, 14, 6, 0.25, rot=-30)
        # head: a smaller boulder with ember eyes
        hx, hy = 106, 44
        s.path(f"M{hx - 26} {hy + 12} C{hx - 30} {hy - 10} {hx - 14} {hy - 26} {hx + 2} {hy - 26} C{hx + 22} {hy - 26} {hx + 32} {hy - 8} "
               f"{hx + 28} {hy + 12} C{hx + 24} {hy + 22} {hx - 20} {hy + 22} {hx - 26} {hy + 12} Z", rock)
        if hurt:
            s.line(f"M{hx - 10} {hy - 4} L{hx - 2} {hy} L{hx - 10} {hy + 4} M{hx + 20} {hy - 4} L{hx + 12} {hy} L{hx + 20} {hy + 4}", lava, 3)
        else:
            for ex in (hx - 6, hx + 16):
                s.part("ellipse", "#ffe27a", line=1.4, ol=False, cx=ex, cy=hy, rx=6, ry=4.5)
                s.detail("circle", "#ff4d1f", cx=ex + 1.5, cy=hy + 0.5, r=2.4)
            brow(s, hx - 14, hy - 9, hx, hy - 5, 4)
            brow(s, hx + 9, hy - 5, hx + 24, hy - 10, 4)
        crack(f"M{hx - 8} {hy + 12} L{hx + 2} {hy + 15} L{hx + 14} {hy + 12}")
        s.hl(hx - 12, hy - 16, 7, 3, 0.3, rot=-30)
        # near arm: a huge fist
        s.layer()
        fy = 124 + 8 * a if not hurt else 96
        s.path(f"M128 78 C146 82 156 96 156 {fy - 16} L140 {fy - 12} C138 100 132 92 120 90 Z", rock)
        s.path(f"M134 {fy - 18} C134 {fy - 32} 178 {fy - 32} 178 {fy - 14} C180 {fy + 4} 172 {fy + 14} 156 {fy + 14} "
               f"C140 {fy + 14} 132 {fy + 4} 134 {fy - 18} Z", rock)
        s.line(f"M150 {fy - 10} l0 10 M162 {fy - 12} l0 10", "#2e2032", 2)
        crack(f"M140 {fy - 4} L148 {fy + 2}")
        s.hl(146, fy - 22, 8, 3, 0.3, rot=-20)
    if hurt:
        impact(s, [(150, 26, 11), (176, 56, 7), (30, 40, 8)])
    return s


# ---------------------------------------------------------------- 6: bat skull (swoops)

def boss6(pose):
    s = Svg(192, 192)
    bg = s.ball("bone", *BONE)
    wing = s.cel("wing", "#8a5ac0", "#5a3590", 0.55)
    membrane = "#b48ee0"
    hurt = pose == "hit"
    up = pose == "walk0"
    with s.at("rotate(-6 96 96)" if hurt else "translate(0 0)"):
        for side in (-1, 1):
            if up or hurt:
                tip = (96 + side * 90, 20)
                d = (f"M{96 + side * 20} 92 C{96 + side * 40} 50 {96 + side * 66} 28 {tip[0]} {tip[1]} "
                     f"C{96 + side * 80} 46 {96 + side * 84} 64 {96 + side * 84} 82 C{96 + side * 72} 76 {96 + side * 64} 82 {96 + side * 60} 92 "
                     f"C{96 + side * 52} 86 {96 + side * 42} 90 {96 + side * 38} 100 Z")
                bones = (f"M{96 + side * 20} 90 L{tip[0]} {tip[1]} M{96 + side * 56} 50 L{96 + side * 84} 80 "
                         f"M{96 + side * 46} 62 L{96 + side * 60} 90")
            else:
                tip = (96 + side * 88, 150)
                d = (f"M{96 + side * 20} 96 C{96 + side * 44} 100 {96 + side * 70} 120 {tip[0]} {tip[1]} "
                     f"C{96 + side * 76} 140 {96 + side * 70} 142 {96 + side * 62} 146 C{96 + side * 60} 134 {96 + side * 52} 130 {96 + side * 46} 132 "
                     f"C{96 + side * 44} 122 {96 + side * 36} 118 {96 + side * 26} 120 Z")
                bones = (f"M{96 + side * 20} 98 L{tip[0]} {tip[1]} M{96 + side * 60} 118 L{96 + side * 62} 146 "
                         f"M{96 + side * 44} 110 L{96 + side * 46} 132")
            s.path(d, wing)
            s.line(bones, membrane, 2.4)
        # skull in the middle, jaw hanging
        skull(s, 98, 88, 40, bg, "#ff4dd2", hurt, jaw=12 if hurt else 6, teeth=7)
        # fangs
        s.part("path", WHITE, line=1.3, ol=False, d="M80 124 L84 136 L88 124 Z")
        s.part("path", WHITE, line=1.3, ol=False, d="M112 124 L116 136 L120 124 Z")
        # little ears / horns
        s.path("M70 60 L60 34 L84 52 Z", bg, line=1.5)
        s.path("M122 56 L140 32 L134 62 Z", bg, line=1.5)
    if hurt:
        impact(s, [(160, 160, 11), (30, 166, 8), (176, 118, 7)])
    return s


# ---------------------------------------------------------------- 7: horned ogre

def boss7(pose):
    s = Svg(192, 192)
    skin = s.cel3("skin", "#ff9a8a", "#e0506a", "#a8344f", 0.2, 0.65)
    belly = s.ball("belly", "#fff0e0", "#ffd0b0", "#e8a080")
    horn = s.cel("horn", "#fffbef", "#c9b89a", 0.55)
    a = {"walk0": 1, "walk1": -1, "hit": 0}[pose]
    hurt = pose == "hit"
    with s.at(hit_wrap(pose)):
        # far arm
        s.path(f"M58 92 C40 102 34 124 38 {144 - 6 * a} C46 {152 - 6 * a} 58 {150 - 6 * a} 60 {140 - 6 * a} C58 124 64 110 72 104 Z", "#a8344f")
        # legs
        for x, dx in ((76, -1), (116, 1)):
            fx = x + 10 * a * dx
            s.path(f"M{x - 14} 140 L{x + 14} 140 L{fx + 14} 178 L{fx + 22} 189 L{fx - 16} 189 L{fx - 14} 178 Z", skin)
            for k in range(3):
                s.part("path", "#fffbef", line=1.2, ol=False, d=f"M{fx - 12 + k * 11} 189 l3 -6 l3 6 Z")
        # body with belly and a loincloth
        s.path("M48 128 C40 90 64 64 96 64 C130 64 154 90 146 128 C142 150 124 158 96 158 C68 158 52 150 48 128 Z", skin)
        s.ellipse(102, 120, 34, 30, belly, line=1.4)
        s.path("M60 140 L132 140 L126 162 L112 152 L98 164 L84 152 L68 162 Z", "#6a3b20", line=1.6)
        s.line("M60 142 L132 142", "#94552f", 2)
        # bone necklace
        for i in range(5):
            x = 72 + i * 12
            y = 86 + (abs(i - 2) * -3) + 8
            s.ellipse(x, y, 4, 6, BONE[1], line=1.3)
        # head
        hx, hy = 104, 52
        s.path(f"M{hx - 16} {hy - 18} C{hx - 24} {hy - 36} {hx - 40} {hy - 40} {hx - 50} {hy - 36} C{hx - 38} {hy - 30} {hx - 30} {hy - 22} {hx - 26} {hy - 10} Z", horn)
        s.path(f"M{hx + 16} {hy - 20} C{hx + 22} {hy - 40} {hx + 38} {hy - 46} {hx + 50} {hy - 42} C{hx + 40} {hy - 34} {hx + 32} {hy - 24} {hx + 28} {hy - 10} Z", horn)
        s.ellipse(hx, hy, 32, 28, skin)
        s.hl(hx - 14, hy - 16, 10, 4, 0.45, rot=-25)
        if hurt:
            s.line(f"M{hx - 14} {hy - 6} L{hx - 4} {hy - 1} L{hx - 14} {hy + 4} M{hx + 22} {hy - 6} L{hx + 12} {hy - 1} L{hx + 22} {hy + 4}", INK, 3)
        else:
            eye(s, hx - 8, hy - 2, 7, 8, look=(0.8, 0.2))
            eye(s, hx + 16, hy - 3, 6.5, 7.5, look=(0.8, 0.2))
            brow(s, hx - 18, hy - 14, hx - 1, hy - 8, 3.4)
            brow(s, hx + 9, hy - 9, hx + 26, hy - 15, 3.4)
        # jaw with tusks
        s.path(f"M{hx - 16} {hy + 12} Q{hx + 4} {hy + 28} {hx + 26} {hy + 10} L{hx + 24} {hy + 18} Q{hx + 4} {hy + 34} {hx - 14} {hy + 20} Z", "#7a1f3a", line=1.4)
        s.part("path", BONE[0], line=1.3, ol=False, d=f"M{hx - 10} {hy + 18} L{hx - 12} {hy + 4} L{hx - 4} {hy + 16} Z")
        s.part("path", BONE[0], line=1.3, ol=False, d=f"M{hx + 18} {hy + 16} L{hx + 22} {hy + 2} L{hx + 24} {hy + 14} Z")
        # near arm, a fist swinging
        s.layer()
        fy = 130 + 8 * a if not hurt else 100
        s.path(f"M128 86 C146 92 156 108 154 {fy - 12} L138 {fy - 10} C136 110 130 102 120 100 Z", skin)
        s.circle(148, fy, 15, skin)
        s.line(f"M142 {fy - 8} l0 8 M150 {fy - 9} l0 8", "#a8344f", 1.8)
        s.rect(136, fy - 24, 26, 7, "#6a3b20", rx=3, line=1.4)
    if hurt:
        impact(s, [(156, 30, 11), (176, 62, 7), (28, 48, 8)])
    return s


# ---------------------------------------------------------------- 8: skeleton king (final)

def boss8(pose):
    s = Svg(192, 192)
    bg = s.ball("bone", *BONE)
    robe = s.cel3("robe", "#b48ef5", "#7a4fd0", "#4f2f95", 0.2, 0.62)
    gold = s.cel("gold", "#ffe27a", "#e58f00", 0.55)
    a = {"walk0": 1, "walk1": -1, "hit": 0}[pose]
    hurt = pose == "hit"
    with s.at(hit_wrap(pose)):
        # cape
        s.path(f"M72 70 C44 96 32 140 26 {180 + 3 * a} L60 {174 - 3 * a} L92 {182 + 3 * a} L120 80 Z", "#c42a44")
        s.line(f"M60 100 C52 124 46 150 42 176", "#ff7a8a", 2)
        # feet under the robe
        for fx in (76 - 10 * a, 118 + 10 * a):
            s.path(f"M{fx - 10} 189 L{fx - 8} 178 L{fx + 10} 178 L{fx + 20} 189 Z", "#efe4cc")
        # robe
        s.path("M70 76 C64 110 58 150 54 182 L138 182 C134 150 128 110 122 76 Z", robe)
        s.path("M92 80 L100 80 L102 182 L90 182 Z", gold, line=1.4)
        s.rect(52, 176, 88, 9, gold, rx=4)
        s.rect(64, 120, 64, 9, gold, rx=4, line=1.4)
        s.circle(96, 124.5, 6, "#ff4d5e", line=1.4)
        s.hl(76, 92, 6, 12, 0.3)
        # collar
        s.path("M62 76 C72 64 120 64 130 76 L124 86 C112 78 80 78 68 86 Z", "#ffffff")
        # head with crown
        hx, hy = 102, 44
        skull(s, hx, hy, 28, bg, "#3fe0ff", hurt)
        cy = hy - 24
        s.path(f"M{hx - 26} {cy + 8} L{hx - 30} {cy - 16} L{hx - 16} {cy - 4} L{hx - 6} {cy - 22} L{hx + 4} {cy - 4} "
               f"L{hx + 16} {cy - 20} L{hx + 22} {cy - 2} L{hx + 32} {cy - 14} L{hx + 28} {cy + 8} Z", gold)
        for x, y, c in ((hx - 6, cy - 1, "#ff4d5e"), (hx + 12, cy, "#3fb6ff"), (hx - 22, cy + 1, "#62c93b")):
            s.circle(x, y, 3.2, c, line=1.2)
        s.hl(hx - 14, cy - 4, 4, 1.8, 0.8)
        # staff in the near hand
        s.layer()
        hand = (148, 118 - 6 * a) if not hurt else (144, 110)
        with s.at(f"rotate({8 if not hurt else -4} {hand[0]} {hand[1]})"):
            s.rect(hand[0] - 4, hand[1] - 72, 8, 138, "#6a3b20", rx=3)
            s.path(f"M{hand[0] - 14} {hand[1] - 72} C{hand[0] - 16} {hand[1] - 92} {hand[0] + 16} {hand[1] - 92} {hand[0] + 14} {hand[1] - 72} Z", gold)
            gem = s.ball("gem", "#e8fbff", "#3fe0ff", "#1f8fc8")
            s.circle(hand[0], hand[1] - 88, 10, gem)
            s.hl(hand[0] - 3, hand[1] - 92, 3, 1.6, 0.9, rot=-35)
        s.path(f"M112 86 C126 92 136 {hand[1] - 20} {hand[0] - 4} {hand[1] - 6} L{hand[0] - 12} {hand[1] + 8} C126 110 116 104 108 100 Z", robe)
        s.circle(hand[0], hand[1], 8, bg, line=1.4)
    if hurt:
        impact(s, [(150, 26, 11), (30, 60, 8), (176, 150, 7)])
    return s


def build():
    makers = [boss1, boss2, boss3, boss4, boss5, boss6, boss7, boss8]
    for i, f in enumerate(makers, 1):
        piv = None if i == 6 else BOTTOM
        sprite(f"bosses/boss{i}/walk_0", f("walk0"), piv)
        sprite(f"bosses/boss{i}/walk_1", f("walk1"), piv)
        sprite(f"bosses/boss{i}/hit_0", f("hit"), piv)
    sprite("bosses/boss2/crouch_0", boss2("crouch"), BOTTOM)
