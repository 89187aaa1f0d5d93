"""Writes orthogonal Tiled maps: CSV tile layers and object layers with properties."""
import os
from xml.sax.saxutils import quoteattr

T = 64
WORLD_TILES = {  # ids in the world tile sets (same names in every world)
    "grass_top_left": 0, "grass_top_mid": 1, "grass_top_right": 2, "grass_top_single": 3,
    "dirt_left": 4, "dirt_fill": 5, "dirt_right": 6, "dirt_bottom_left": 7, "dirt_bottom": 8,
    "dirt_bottom_right": 9, "dirt_single": 10, "grass_block": 11, "stone_wall": 12, "brick_wall": 13,
    "platform_left": 14, "platform_mid": 15, "platform_right": 16, "platform_single": 17,
    "bush": 18, "flower_red": 19, "flower_yellow": 20, "fence_left": 21, "fence_mid": 22,
    "fence_right": 23, "grass_tuft": 24, "rock": 25, "sign_arrow": 26,
}


class Map:
    def __init__(self, width, height=16, world="world1"):
        self.w, self.h, self.world = width, height, world
        self.layers = {}      # tile layer name -> grid of gids
        self.order = []       # tile layer names in drawing order
        self.objects = {}     # object layer name -> list of objects
        self.next_id = 1

    def tile_layer(self, name):
        if name not in self.layers:
            self.layers[name] = [[0] * self.w for _ in range(self.h)]
            self.order.append(name)
        return self.layers[name]

    def put(self, layer, x, y, tile):
        """tile: a world tile name, ('pipe', 0|1), or (tile set, tile name) for one of the
        other tile sets with the world's names ('underground', 'clouds', 'underwater', ...)."""
        if not (0 <= x < self.w and 0 <= y < self.h):
            return
        if isinstance(tile, tuple) and isinstance(tile[1], str):
            gid = self.extra_gid(tile[0]) + WORLD_TILES[tile[1]]
        elif isinstance(tile, tuple):
            gid = 1 + len(WORLD_TILES) + tile[1]
        else:
            gid = 1 + WORLD_TILES[tile]
        self.tile_layer(layer)[y][x] = gid

    def extra_gid(self, tileset):
        """The first gid of another tile set with the world's tile names, added on first use."""
        sets = self.__dict__.setdefault("extra_sets", [])
        if tileset not in sets:
            sets.append(tileset)
        return 1 + len(WORLD_TILES) + 2 + len(WORLD_TILES) * sets.index(tileset)

    def obj(self, layer, x, y, w=1, h=1, name="", props=None):
        self.objects.setdefault(layer, []).append((self.next_id, name, x, y, w, h, props or {}))
        self.next_id += 1

    def write(self, path):
        out = ['<?xml version="1.0" encoding="UTF-8"?>\n',
               f'<map version="1.10" tiledversion="1.10.2" orientation="orthogonal" renderorder="right-down" '
               f'width="{self.w}" height="{self.h}" tilewidth="{T}" tileheight="{T}" infinite="0" '
               f'nextlayerid="{len(self.order) + len(self.objects) + 1}" nextobjectid="{self.next_id}">\n',
               f' <tileset firstgid="1" source="../tilesets/{self.world}.tsx"/>\n',
               f' <tileset firstgid="{1 + len(WORLD_TILES)}" source="../tilesets/pipes.tsx"/>\n']
        for name in self.__dict__.get("extra_sets", []):
            out.append(f' <tileset firstgid="{self.extra_gid(name)}" source="../tilesets/{name}.tsx"/>\n')
        lid = 1
        for name in self.order:
            rows = [",".join(str(g) for g in row) for row in self.layers[name]]
            out.append(f' <layer id="{lid}" name={quoteattr(name)} width="{self.w}" height="{self.h}">\n'
                       f'  <data encoding="csv">\n' + ",\n".join(rows) + '\n</data>\n </layer>\n')
            lid += 1
        for name, objs in self.objects.items():
            out.append(f' <objectgroup id="{lid}" name={quoteattr(name)}>\n')
            lid += 1
            for oid, oname, x, y, w, h, props in objs:
                attrs = f'id="{oid}" name={quoteattr(oname)} x="{x * T:g}" y="{y * T:g}" width="{w * T:g}" height="{h * T:g}"'
                if props:
                    ps = "".join(f'    <property name={quoteattr(str(k))} value={quoteattr(str(v))}/>\n'
                                 for k, v in props.items())
                    out.append(f'  <object {attrs}>\n   <properties>\n{ps}   </properties>\n  </object>\n')
                else:
                    out.append(f'  <object {attrs}/>\n')
            out.append(' </objectgroup>\n')
        out.append('</map>\n')
        with open(path, "w") as f:
            f.write("".join(out))


class Level(Map):
    """A level on the plan every level shares: a "decoration" and a "ground" tile layer,
    and a ground row at `ground_row` with rounded edges at the pits, one physics
    rectangle per stretch and a trap in every pit. `pits` lists (first column, width)."""

    def __init__(self, width, pits, ground_row=15, world="world1"):
        super().__init__(width, world=world)
        self.ground_row, self.pits = ground_row, pits
        self.deco, self.ground = "decoration", "ground"
        self.tile_layer(self.deco)
        self.tile_layer(self.ground)
        x = 0
        while x < width:
            if not self.solid(x):
                x += 1
                continue
            start = x
            while x < width and self.solid(x):
                x += 1
            for c in range(start, x):
                tile = "grass_top_mid"
                if c == start and start > 0:
                    tile = "grass_top_left"
                elif c == x - 1 and x < width:
                    tile = "grass_top_right"
                self.put(self.ground, c, ground_row, tile)
            self.obj("physics", start, ground_row, x - start, 1)
        for a, w in pits:
            self.obj("trap", a, ground_row, w, 1)

    def solid(self, x):
        return not any(a <= x < a + w for a, w in self.pits)

    def pipe(self, x, height):
        top = self.ground_row - height
        self.put(self.ground, x, top, ("pipe", 0))
        for r in range(top + 1, self.ground_row):
            self.put(self.ground, x, r, ("pipe", 1))
        self.obj("physics", x, top, 2, height)

    def stairs(self, x, heights):
        for i, hgt in enumerate(heights):
            for r in range(self.ground_row - hgt, self.ground_row):
                self.put(self.ground, x + i, r, "grass_block")
            self.obj("physics", x + i, self.ground_row - hgt, 1, hgt)

    def platform(self, x, row, width, tileset=None):
        """A floating ledge of platform tiles (of `tileset`, a bonus area's, if given), as one
        physics rectangle."""
        for i in range(width):
            t = ("platform_single" if width == 1 else "platform_left" if i == 0
                 else "platform_right" if i == width - 1 else "platform_mid")
            self.put(self.ground, x + i, row, (tileset, t) if tileset else t)
        self.obj("physics", x, row, width, 1)

    def coins(self, x, row, count, step=1):
        for i in range(count):
            self.obj("coins", x + i * step, row)


# ---- The pieces the level scripts share -------------------------------------------------

AREA_WIDTH = 32  # the view is 27.6 wide and an area's playable part starts 2 right of its marker
AREA_TILES = {"under": "underground", "water": "underwater", "cloud": "clouds"}


def area_level(end, pits, width=AREA_WIDTH, world="world1"):
    """A `Level` whose ground stops at column `end`, where a hidden bonus area `width` tiles
    wide begins and runs to the map's right end (the area draws its own floor)."""
    m = Level(end + width, pits + [(end, width)], world=world)
    m.objects["trap"] = [t for t in m.objects["trap"] if t[2] != end]  # no trap in the area
    return m


def save(m, n):
    """Writes the map of level `n` to $OUT, or else to assets/maps/levelNN.tmx."""
    here = os.path.dirname(os.path.abspath(__file__))
    path = os.environ.get("OUT") or os.path.normpath(
        os.path.join(here, "..", "..", "assets", "maps", "level%02d.tmx" % n))
    m.write(path)
    print("wrote", path)


def fill(m, x, top, width, height, tile, tileset=None):
    """A solid rectangle of one tile: a world tile name, or one of `tileset` (a bonus area's)."""
    for r in range(top, top + height):
        for c in range(x, x + width):
            m.put(m.ground, c, r, (tileset, tile) if tileset else tile)
    m.obj("physics", x, top, width, height)


def block(m, x, top, width, height, tileset=None):
    """A solid block of ground, grass on top and dirt below, as one physics rectangle;
    `tileset` names a bonus area's tile set."""
    for r in range(top, top + height):
        for c in range(x, x + width):
            if r == top:
                t = ("grass_top_single" if width == 1 else "grass_top_left" if c == x
                     else "grass_top_right" if c == x + width - 1 else "grass_top_mid")
            else:
                t = ("dirt_single" if width == 1 else "dirt_left" if c == x
                     else "dirt_right" if c == x + width - 1 else "dirt_fill")
            m.put(m.ground, c, r, (tileset, t) if tileset else t)
    m.obj("physics", x, top, width, height)


def plateau(m, x, width, height, tileset=None):
    """Raised ground `height` tiles over the level's floor."""
    block(m, x, m.ground_row - height, width, height, tileset)


def enemy(m, kind, x, row=None):
    """An enemy standing on the floor (or drawn in `row`)."""
    m.obj("enemies", x, m.ground_row - 1 if row is None else row, props={"1": kind})


def crumbling(m, x, row, count):
    """A row of `count` blocks that crumble under a player who stands on them."""
    for c in range(x, x + count):
        m.obj("stand_destroy_blocks", c, row)


def blocks(m, x, row, spec):
    """A row of blocks from `x`: one letter a column. "b" a plain brick, "c" a coin brick,
    "B" a brick with a balloon, "?" a question block with a coin, "m" one with a mushroom,
    "s" a star, "d" a diamond, "h" a hidden coin block, "H" a hidden diamond block,
    " " nothing."""
    for i, k in enumerate(spec):
        c = x + i
        if k == "b":
            m.obj("destroyable_blocks", c, row, props={"1": "1"})
        elif k == "c":
            m.obj("destroyable_blocks", c, row, props={"1": "1", "2": "coin"})
        elif k == "B":
            m.obj("destroyable_blocks", c, row, props={"1": "1", "2": "baloon"})
        elif k in "?msd":
            prize = {"?": "coin", "m": "mush", "s": "star", "d": "diamond"}[k]
            m.obj("bonus_blocks", c, row, props={"1": prize})
        elif k == "h":
            m.obj("hidden_blocks", c, row, props={"1": "coin"})
        elif k == "H":
            m.obj("hidden_blocks", c, row, props={"1": "diamond"})


def bonus_role(m, role, x, row, w=1, h=1, kind=None):
    """A marker of the hidden bonus area's layer: "isHiddenBonus" (with its `kind`), "fall"
    and "clouds_enter" (where the player arrives), "enter", "exit", "spawn",
    "clouds_exit", "clouds_finish"."""
    props = {"1": role}
    if kind:
        props["2"] = kind
    m.obj("hidden_bonus_level", x, row, w, h, props=props)


def bonus_pipe(m, x, height, role):
    """A pipe on the ground with its role: "enter", its mouth takes the player into the
    bonus area (squat on it); "spawn", the player comes back up out of it; "exit", the way
    out of the area. The entrance's trigger covers the rim from the left cell, the others
    stand on the pipe's right-hand column."""
    m.pipe(x, height)
    bonus_role(m, role, x if role == "enter" else x + 1, m.ground_row - height)


def bonus_area(m, x, kind, arrive=None, ceiling=1, wall="stone_wall", roof=None,
               walls_through_floor=False, floor="grass_top_mid", floor_wide=False,
               floor_first=False):
    """A hidden bonus area from column `x` to the map's right end, in its own tile set:
    the "isHiddenBonus" marker and, if given, the arrival point `arrive` (column, row).
    `kind` "cloud" stops there (the clouds' floor is the level's to draw); "under" and
    "water" get a room closed all round: a ceiling `ceiling` rows deep of `roof` (else
    `wall`), walls two wide of `wall` at both ends down to the floor (or through it), and a
    floor of `floor` on the ground row between the walls (or under them too, `floor_wide`;
    `floor_first` draws it before the walls). Returns the first and last free columns."""
    w, ts = m.w - x, AREA_TILES[kind]
    assert w >= 30, "a bonus area needs 30 tiles or more"  # else the level shows beside it
    bonus_role(m, "isHiddenBonus", x, 0, kind=kind)
    if arrive:
        bonus_role(m, "clouds_enter" if kind == "cloud" else "fall", arrive[0], arrive[1])
    if kind != "cloud":
        g = m.ground_row
        fill(m, x, 0, w, ceiling, roof or wall, ts)

        def floor_row():
            if floor_wide:
                fill(m, x, g, w, 1, floor, ts)
            else:
                fill(m, x + 2, g, w - 4, 1, floor, ts)
        if floor_first:
            floor_row()
        depth = g + 1 - ceiling if walls_through_floor else g - ceiling
        fill(m, x, ceiling, 2, depth, wall, ts)
        fill(m, m.w - 2, ceiling, 2, depth, wall, ts)
        if not floor_first:
            floor_row()
    return x + 2, m.w - 3


def clouds_exit(m, x, finish=None, height=None):
    """The clouds area's way out: a column at `x` from the top of the map, `height` rows
    (all of it by default), and, given, `finish` (column, row): where the player comes
    back down in the level."""
    bonus_role(m, "clouds_exit", x, 0, 1, height or m.h)
    if finish:
        bonus_role(m, "clouds_finish", finish[0], finish[1])
