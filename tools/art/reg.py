"""Where the generators put their pictures before build.py writes them."""

FILES = {}    # path under assets/ -> SVG text
PIVOTS = {}   # sprite name -> [x, y] (fractions from the bottom-left corner)
TILESETS = {}  # tile set name -> list of tile names, in id order

BOTTOM = [0.5, 0.0]


def sprite(name, s, pivot=None):
    FILES[f"sprites/{name}.svg"] = s.svg()
    if pivot is not None:
        PIVOTS[name] = pivot


def tile(tileset, name, s):
    FILES[f"tilesets/{tileset}/{name}.svg"] = s.svg()
    TILESETS.setdefault(tileset, [])
    if name not in TILESETS[tileset]:
        TILESETS[tileset].append(name)
