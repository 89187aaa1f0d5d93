"""Small helpers for drawing the game's sprites as SVG text.

A picture is built from parts. Each part is drawn twice: once in ink with a wide stroke
(the "outline" group, which gives one clean outer outline for the whole silhouette) and
once in colour with a thin inner line (the "colour" group). Parts added after layer()
get their own outline drawn over the parts before them.
"""

import math
from contextlib import contextmanager

INK = "#2b1b2e"
OUTLINE = 6.0      # stroke of the ink pass: 3 px outside every part
LINE = 1.6         # inner lines between parts
WHITE = "#ffffff"


def n(v):
    """A number written short: 2 decimals at most, no trailing zeros."""
    if isinstance(v, str):
        return v
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def pts(points):
    return " ".join(f"{n(x)},{n(y)}" for x, y in points)


def attrs(d):
    out = []
    for k, v in d.items():
        if v is None:
            continue
        out.append(f'{k.replace("_", "-")}="{n(v)}"')
    return " ".join(out)


class Svg:
    def __init__(self, w, h):
        self.w, self.h = int(w), int(h)
        self.defs = []
        self.ids = set()
        self.layers = [[]]
        self.tf = []
        self.under = []   # flat background elements, drawn before every layer

    # ---- gradients -------------------------------------------------------------
    def _grad(self, gid, xml):
        if gid not in self.ids:
            self.ids.add(gid)
            self.defs.append(xml)
        return f"url(#{gid})"

    @staticmethod
    def _stops(stops):
        out = []
        for s in stops:
            off, col = s[0], s[1]
            op = f' stop-opacity="{n(s[2])}"' if len(s) > 2 else ""
            out.append(f'      <stop offset="{n(off)}" stop-color="{col}"{op}/>')
        return "\n".join(out)

    def lin(self, gid, stops, x1=0, y1=0, x2=100, y2=100):
        return self._grad(gid, (
            f'    <linearGradient id="{gid}" x1="{n(x1)}%" y1="{n(y1)}%" x2="{n(x2)}%" y2="{n(y2)}%">\n'
            f'{self._stops(stops)}\n    </linearGradient>'))

    def rad(self, gid, stops, cx=35, cy=30, r=70):
        return self._grad(gid, (
            f'    <radialGradient id="{gid}" cx="{n(cx)}%" cy="{n(cy)}%" r="{n(r)}%">\n'
            f'{self._stops(stops)}\n    </radialGradient>'))

    def cel(self, gid, base, dark, at=0.6, x2=100, y2=100):
        """Cel shade: base, then a hard step to the dark tone, top-left to bottom-right."""
        return self.lin(gid, [(0, base), (at, base), (at, dark), (1, dark)], 0, 0, x2, y2)

    def cel3(self, gid, light, base, dark, a=0.25, b=0.65, x2=100, y2=100):
        return self.lin(gid, [(0, light), (a, light), (a, base), (b, base), (b, dark), (1, dark)],
                        0, 0, x2, y2)

    def ball(self, gid, light, base, dark, cx=35, cy=30):
        """Radial shade for round things, lit from the top-left."""
        return self.rad(gid, [(0, light), (0.3, base), (0.75, base), (1, dark)], cx, cy, 75)

    def vert(self, gid, top, bottom, mid=None, at=0.5):
        stops = [(0, top)] + ([(at, mid)] if mid else []) + [(1, bottom)]
        return self.lin(gid, stops, 0, 0, 0, 100)

    # ---- parts -----------------------------------------------------------------
    @contextmanager
    def at(self, transform):
        self.tf.append(transform)
        try:
            yield
        finally:
            self.tf.pop()

    def _t(self):
        return " ".join(self.tf) if self.tf else None

    def layer(self):
        self.layers.append([])

    def part(self, tag, fill, line=LINE, ol=True, olw=OUTLINE, opacity=None, **a):
        """A filled part with a thin inner line, and its ink silhouette (unless ol=False)."""
        t = self._t()
        geo = attrs(a)
        tfa = f' transform="{t}"' if t else ""
        o = (f'<{tag} {geo} fill="{INK}" stroke="{INK}" stroke-width="{n(olw)}" '
             f'stroke-linejoin="round"{tfa}/>') if ol else None
        st = (f' stroke="{INK}" stroke-width="{n(line)}" stroke-linejoin="round" stroke-linecap="round"'
              if line else "")
        op = f' opacity="{n(opacity)}"' if opacity is not None else ""
        c = f'<{tag} {geo} fill="{fill}"{st}{op}{tfa}/>'
        self.layers[-1].append((o, c))

    def stroke(self, d, color, width, ol=True, olw=OUTLINE, opacity=None, cap="round"):
        """A stroked line part (a leg, a whisker): ink underneath is width + 6."""
        t = self._t()
        tfa = f' transform="{t}"' if t else ""
        o = (f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="{n(width + olw)}" '
             f'stroke-linecap="{cap}" stroke-linejoin="round"{tfa}/>') if ol else None
        op = f' stroke-opacity="{n(opacity)}"' if opacity is not None else ""
        c = (f'<path d="{d}" fill="none" stroke="{color}" stroke-width="{n(width)}" '
             f'stroke-linecap="{cap}" stroke-linejoin="round"{op}{tfa}/>')
        self.layers[-1].append((o, c))

    def detail(self, tag, fill="none", opacity=None, **a):
        """Colour-only element (highlight, shade, mark): no silhouette."""
        t = self._t()
        tfa = f' transform="{t}"' if t else ""
        op = f' opacity="{n(opacity)}"' if opacity is not None else ""
        geo = attrs(a)
        self.layers[-1].append((None, f'<{tag} {geo} fill="{fill}"{op}{tfa}/>'))

    def line(self, d, color=INK, width=LINE, opacity=None, cap="round"):
        """Colour-only stroked line."""
        t = self._t()
        tfa = f' transform="{t}"' if t else ""
        op = f' stroke-opacity="{n(opacity)}"' if opacity is not None else ""
        self.layers[-1].append((None, f'<path d="{d}" fill="none" stroke="{color}" stroke-width="{n(width)}" '
                                      f'stroke-linecap="{cap}" stroke-linejoin="round"{op}{tfa}/>'))

    def raw(self, xml, outline=None):
        self.layers[-1].append((outline, xml))

    # shortcuts
    def circle(self, cx, cy, r, fill, **k):
        self.part("circle", fill, cx=cx, cy=cy, r=r, **k)

    def ellipse(self, cx, cy, rx, ry, fill, **k):
        self.part("ellipse", fill, cx=cx, cy=cy, rx=rx, ry=ry, **k)

    def rect(self, x, y, w, h, fill, rx=0, **k):
        self.part("rect", fill, x=x, y=y, width=w, height=h, rx=rx or None, **k)

    def path(self, d, fill, **k):
        self.part("path", fill, d=d, **k)

    def poly(self, points, fill, **k):
        self.part("polygon", fill, points=pts(points), **k)

    def hl(self, cx, cy, rx, ry, opacity=0.6, rot=None, color=WHITE):
        """A white highlight ellipse (top-left of a form)."""
        tf = f"rotate({n(rot)} {n(cx)} {n(cy)})" if rot is not None else None
        t = " ".join(([self._t()] if self._t() else []) + ([tf] if tf else []))
        tfa = f' transform="{t}"' if t else ""
        self.layers[-1].append((None, f'<ellipse cx="{n(cx)}" cy="{n(cy)}" rx="{n(rx)}" ry="{n(ry)}" '
                                      f'fill="{color}" opacity="{n(opacity)}"{tfa}/>'))

    # ---- output ----------------------------------------------------------------
    def svg(self):
        out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" '
               f'viewBox="0 0 {self.w} {self.h}">']
        if self.defs:
            out.append("  <defs>")
            out.extend(self.defs)
            out.append("  </defs>")
        for x in self.under:
            out.append("  " + x)
        for i, layer in enumerate(self.layers):
            if not layer:
                continue
            sfx = "" if i == 0 else f"-{i + 1}"
            outl = [o for o, _ in layer if o]
            if outl:
                out.append(f'  <g id="outline{sfx}">')
                out.extend("    " + o for o in outl)
                out.append("  </g>")
            out.append(f'  <g id="colour{sfx}">')
            out.extend("    " + c for _, c in layer)
            out.append("  </g>")
        out.append("</svg>")
        return "\n".join(out) + "\n"


# ---- shape helpers -------------------------------------------------------------

def star_points(cx, cy, r_out, r_in, count=5, rot=-90):
    p = []
    for i in range(count * 2):
        a = math.radians(rot + i * 180 / count)
        r = r_out if i % 2 == 0 else r_in
        p.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return p


def round_star_path(cx, cy, r_out, r_in, count=5, rot=-90, soft=0.22):
    """A star with rounded tips: each tip is a quadratic curve around the point."""
    p = star_points(cx, cy, r_out, r_in, count, rot)
    segs = []
    m = len(p)
    for i in range(m):
        a, b, c = p[i - 1], p[i], p[(i + 1) % m]
        if i % 2 == 0:  # tip: cut the corner
            s1 = (b[0] + (a[0] - b[0]) * soft, b[1] + (a[1] - b[1]) * soft)
            s2 = (b[0] + (c[0] - b[0]) * soft, b[1] + (c[1] - b[1]) * soft)
            segs.append(("L", s1))
            segs.append(("Q", b, s2))
        else:
            segs.append(("L", b))
    d = f"M{n(segs[0][1][0])} {n(segs[0][1][1])}"
    for s in segs[1:]:
        if s[0] == "L":
            d += f" L{n(s[1][0])} {n(s[1][1])}"
        else:
            d += f" Q{n(s[1][0])} {n(s[1][1])} {n(s[2][0])} {n(s[2][1])}"
    return d + " Z"


def polar(cx, cy, r, deg):
    a = math.radians(deg)
    return cx + r * math.cos(a), cy + r * math.sin(a)


def rrect_path(x, y, w, h, r):
    return (f"M{n(x + r)} {n(y)} L{n(x + w - r)} {n(y)} Q{n(x + w)} {n(y)} {n(x + w)} {n(y + r)} "
            f"L{n(x + w)} {n(y + h - r)} Q{n(x + w)} {n(y + h)} {n(x + w - r)} {n(y + h)} "
            f"L{n(x + r)} {n(y + h)} Q{n(x)} {n(y + h)} {n(x)} {n(y + h - r)} "
            f"L{n(x)} {n(y + r)} Q{n(x)} {n(y)} {n(x + r)} {n(y)} Z")


def smooth_closed(points, k=0.5):
    """Closed Catmull-Rom curve through points, as cubic path data."""
    m = len(points)
    d = f"M{n(points[0][0])} {n(points[0][1])}"
    for i in range(m):
        p0, p1, p2, p3 = points[i - 1], points[i], points[(i + 1) % m], points[(i + 2) % m]
        c1 = (p1[0] + (p2[0] - p0[0]) * k / 3, p1[1] + (p2[1] - p0[1]) * k / 3)
        c2 = (p2[0] - (p3[0] - p1[0]) * k / 3, p2[1] - (p3[1] - p1[1]) * k / 3)
        d += f" C{n(c1[0])} {n(c1[1])} {n(c2[0])} {n(c2[1])} {n(p2[0])} {n(p2[1])}"
    return d + " Z"


def smooth_open(points, k=0.5):
    m = len(points)
    d = f"M{n(points[0][0])} {n(points[0][1])}"
    for i in range(m - 1):
        p0 = points[i - 1] if i > 0 else points[i]
        p1, p2 = points[i], points[i + 1]
        p3 = points[i + 2] if i + 2 < m else points[i + 1]
        c1 = (p1[0] + (p2[0] - p0[0]) * k / 3, p1[1] + (p2[1] - p0[1]) * k / 3)
        c2 = (p2[0] - (p3[0] - p1[0]) * k / 3, p2[1] - (p3[1] - p1[1]) * k / 3)
        d += f" C{n(c1[0])} {n(c1[1])} {n(c2[0])} {n(c2[1])} {n(p2[0])} {n(p2[1])}"
    return d


# ---- faces ---------------------------------------------------------------------

def eye(s, cx, cy, rx, ry, look=(1, 0), pupil=0.62, white=True):
    """An eye: white ball, ink pupil looking along `look`, and a white glint."""
    if white:
        s.part("ellipse", WHITE, line=1.3, ol=False, cx=cx, cy=cy, rx=rx, ry=ry)
    pr, pry = rx * pupil, ry * pupil
    px, py = cx + look[0] * (rx - pr) * 0.9, cy + look[1] * (ry - pry) * 0.9
    s.detail("ellipse", INK, cx=px, cy=py, rx=pr, ry=pry)
    s.detail("circle", WHITE, cx=px - pr * 0.35, cy=py - pry * 0.4, r=max(0.7, pr * 0.36))


def dot_eye(s, cx, cy, rx, ry):
    """The friendly eye of the player's style: an ink oval with a glint."""
    s.detail("ellipse", INK, cx=cx, cy=cy, rx=rx, ry=ry)
    s.detail("circle", WHITE, cx=cx - rx * 0.25, cy=cy - ry * 0.38, r=max(0.8, rx * 0.42))


def x_eye(s, cx, cy, r, width=1.8):
    s.line(f"M{n(cx - r)} {n(cy - r)} L{n(cx + r)} {n(cy + r)} M{n(cx + r)} {n(cy - r)} L{n(cx - r)} {n(cy + r)}",
           INK, width)


def brow(s, x1, y1, x2, y2, width=2.2):
    s.line(f"M{n(x1)} {n(y1)} L{n(x2)} {n(y2)}", INK, width)


def sparkle(s, cx, cy, r, fill=WHITE, line=1.2):
    d = (f"M{n(cx)} {n(cy - r)} L{n(cx + r * 0.28)} {n(cy - r * 0.28)} L{n(cx + r)} {n(cy)} "
         f"L{n(cx + r * 0.28)} {n(cy + r * 0.28)} L{n(cx)} {n(cy + r)} L{n(cx - r * 0.28)} {n(cy + r * 0.28)} "
         f"L{n(cx - r)} {n(cy)} L{n(cx - r * 0.28)} {n(cy - r * 0.28)} Z")
    s.part("path", fill, line=line, ol=False, d=d)


def ellipse_band(cx, cy, rx, ry, x0, x1, steps=10):
    """The part of an ellipse between x0 and x1 (a stripe that stays inside the body)."""
    x0, x1 = max(x0, cx - rx + 0.01), min(x1, cx + rx - 0.01)
    top, bot = [], []
    for i in range(steps + 1):
        x = x0 + (x1 - x0) * i / steps
        h = ry * math.sqrt(max(0.0, 1 - ((x - cx) / rx) ** 2))
        top.append((x, cy - h))
        bot.append((x, cy + h))
    p = top + bot[::-1]
    return "M" + " L".join(f"{n(x)} {n(y)}" for x, y in p) + " Z"


def circle_band_y(cx, cy, r, y0, y1, steps=10):
    """The part of a circle between heights y0 and y1."""
    y0, y1 = max(y0, cy - r + 0.01), min(y1, cy + r - 0.01)
    left, right = [], []
    for i in range(steps + 1):
        y = y0 + (y1 - y0) * i / steps
        w = r * math.sqrt(max(0.0, 1 - ((y - cy) / r) ** 2))
        left.append((cx - w, y))
        right.append((cx + w, y))
    p = left + right[::-1]
    return "M" + " L".join(f"{n(x)} {n(y)}" for x, y in p) + " Z"
