"""Pieces for the scripts of levels 17 to 20: solid blocks and walls, and the hidden bonus
areas drawn to the right of a level (underground, underwater, clouds) in their own tile
sets, with their ways in and back. Standard library only; used with tmxgen's `Level`."""
import os

from tmxgen import WORLD_TILES, Level

AREA_SETS = {"under": "underground", "water": "underwater", "cloud": "clouds"}


class AreaLevel(Level):
    """A `Level` whose ground stops at column `end`, where a bonus area `area_width` wide
    begins; `put` also takes (tile set, tile name) for the areas' tile sets."""

    def __init__(self, end, pits, area_width=32, world="world1"):
        super().__init__(end + area_width, pits + [(end, area_width)], world=world)
        self.objects["trap"] = [t for t in self.objects["trap"] if t[2] != end]
        self.pits, self.end, self.extra = pits, end, []

    def put(self, layer, x, y, tile):
        if isinstance(tile, tuple) and isinstance(tile[1], str):
            if tile[0] not in self.extra:
                self.extra.append(tile[0])
            gid = self.first_gid(tile[0]) + WORLD_TILES[tile[1]]
            if 0 <= x < self.w and 0 <= y < self.h:
                self.tile_layer(layer)[y][x] = gid
            return
        super().put(layer, x, y, tile)

    def first_gid(self, tileset):
        return 1 + len(WORLD_TILES) + 2 + len(WORLD_TILES) * self.extra.index(tileset)

    def write(self, path):
        super().write(path)
        with open(path) as f:
            text = f.read()
        pipes = 'source="../tilesets/pipes.tsx"/>\n'
        sets = "".join(f' <tileset firstgid="{self.first_gid(s)}" source="../tilesets/{s}.tsx"/>\n'
                       for s in self.extra)
        with open(path, "w") as f:
            f.write(text.replace(pipes, pipes + sets, 1))
        print("wrote", path)


def out_path(n):
    here = os.path.dirname(os.path.abspath(__file__))
    return os.path.normpath(os.path.join(here, "..", "..", "assets", "maps", "level%02d.tmx" % n))


def fill(m, x, top, width, height, tile, solid=True):
    """A rectangle of one tile (a world tile name, or (tile set, name)), solid by default."""
    for r in range(top, top + height):
        for c in range(x, x + width):
            m.put(m.ground, c, r, tile)
    if solid:
        m.obj("physics", x, top, width, height)


def block(m, x, top, width, height, tileset=None):
    """A solid block of ground: grass on top, dirt below, one physics rectangle."""
    for r in range(top, top + height):
        for c in range(x, x + width):
            if r == top:
                t = "grass_top_left" if c == x else "grass_top_right" if c == x + width - 1 else "grass_top_mid"
                if width == 1:
                    t = "grass_top_single"
            else:
                t = "dirt_left" if c == x else "dirt_right" if c == x + width - 1 else "dirt_fill"
                if width == 1:
                    t = "dirt_single"
            m.put(m.ground, c, r, (tileset, t) if tileset else t)
    m.obj("physics", x, top, width, height)


def pipe(m, x, height, role=None):
    """A pipe on the ground `height` tiles high. role "enter": its mouth leads into the bonus
    area; "spawn": the player comes back up out of it; "exit": the way out of the area."""
    m.pipe(x, height)
    top = m.ground_row - height
    if role == "enter":
        m.obj("hidden_bonus_level", x, top, props={"1": "enter"})
    elif role in ("spawn", "exit"):
        m.obj("hidden_bonus_level", x + 1, top, props={"1": role})


def area(m, kind, arrive_col=None):
    """The frame of the bonus area from the level's end to the map's: its marker and arrival
    point, and (under ground or water) a ceiling, walls and a floor in its own tiles; in the
    clouds a floor of cloud. Returns (first playable column, last playable column)."""
    x0, w, ts = m.end, m.w, AREA_SETS[kind]
    m.obj("hidden_bonus_level", x0, 0, props={"1": "isHiddenBonus", "2": kind})
    arrive = arrive_col or x0 + 4
    if kind == "cloud":
        m.obj("hidden_bonus_level", arrive, 4, props={"1": "clouds_enter"})
        fill(m, x0 + 2, 14, w - x0 - 2, 2, (ts, "platform_mid"))
        fill(m, w - 1, 0, 1, 14, (ts, "stone_wall"))
    else:
        m.obj("hidden_bonus_level", arrive, 3, props={"1": "fall"})
        fill(m, x0, 0, w - x0, 1, (ts, "stone_wall"))
        fill(m, x0, 1, 2, 14, (ts, "stone_wall"))
        fill(m, w - 2, 1, 2, 14, (ts, "stone_wall"))
        fill(m, x0 + 2, 15, w - x0 - 4, 1, (ts, "grass_top_mid"))
    return x0 + 2, w - 3


def clouds_way_back(m, finish_x, finish_row):
    """The clouds' end, a column at the area's right end, and where the player lands."""
    m.obj("hidden_bonus_level", m.w - 3, 0, 1, 14, props={"1": "clouds_exit"})
    m.obj("hidden_bonus_level", finish_x, finish_row, props={"1": "clouds_finish"})
