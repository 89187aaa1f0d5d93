"""Writes orthogonal Tiled maps: CSV tile layers and object layers with properties."""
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

    def platform(self, x, row, width):
        for i in range(width):
            t = "platform_mid"
            if width == 1:
                t = "platform_single"
            elif i == 0:
                t = "platform_left"
            elif i == width - 1:
                t = "platform_right"
            self.put(self.ground, x + i, row, t)
        self.obj("physics", x, row, width, 1)

    def coins(self, x, row, count, step=1):
        for i in range(count):
            self.obj("coins", x + i * step, row)


def fill(m, tileset, x, top, width, height, tile="dirt_fill", layer="ground", solid=True):
    """A rectangle of one tile of `tileset` (a world or bonus tile set name), solid by default."""
    for r in range(top, top + height):
        for c in range(x, x + width):
            m.put(layer, c, r, (tileset, tile))
    if solid:
        m.obj("physics", x, top, width, height)


def bonus_area(m, x, kind, arrive, width=None):
    """The frame of a hidden bonus area from column `x` to the map's right end: the
    "isHiddenBonus" marker, the arrival point `arrive` (column, row) and, under ground or
    water, a ceiling, walls and a floor in the area's own tiles; in the clouds a floor of
    cloud. `kind`: "under", "water" or "cloud". The camera keeps 2 tiles in from the
    marker, so an area narrower than 30 tiles would show the level beside it."""
    width = width or m.w - x
    assert width >= 30, "a bonus area needs 30 tiles or more"
    tiles = {"under": "underground", "water": "underwater", "cloud": "clouds"}[kind]
    # The level's ground stops at the area (give it a pit there): no trap of it in the area.
    m.objects["trap"] = [o for o in m.objects.get("trap", []) if o[2] < x]
    m.obj("hidden_bonus_level", x, 0, props={"1": "isHiddenBonus", "2": kind})
    m.obj("hidden_bonus_level", arrive[0], arrive[1], props={"1": "clouds_enter" if kind == "cloud" else "fall"})
    if kind == "cloud":
        fill(m, tiles, x, 14, width, 2, "platform_mid")
    else:
        fill(m, tiles, x, 0, width, 2, "stone_wall")
        fill(m, tiles, x, 2, 2, 13, "stone_wall")
        fill(m, tiles, x + width - 2, 2, 2, 13, "stone_wall")
        fill(m, tiles, x, 15, width, 1, "grass_top_mid")
    return tiles


def bonus_pipe(m, x, height, role, ground_row=15):
    """A pipe `height` tiles over the ground at `ground_row` whose mouth takes the player into
    the bonus area (`role` "enter") or out of it ("exit"): squat on it."""
    top = ground_row - height
    m.put("ground", x, top, ("pipe", 0))
    for r in range(top + 1, ground_row):
        m.put("ground", x, r, ("pipe", 1))
    m.obj("physics", x, top, 2, height)
    # The entrance's trigger covers the rim from the top-left cell; the exit's is thin and
    # stands on the pipe's middle, its right-hand column.
    m.obj("hidden_bonus_level", x if role == "enter" else x + 1, top, props={"1": role})
    return top


def bonus_return(m, x, row, cloud=False):
    """Where the player comes back in the level: on top of a pipe (a "spawn", he rises out of
    it) or, from the clouds, where he lands ("clouds_finish")."""
    m.obj("hidden_bonus_level", x, row, props={"1": "clouds_finish" if cloud else "spawn"})


def clouds_exit(m, x):
    """The clouds area's way out: a column at `x` from the top of the map to the bottom."""
    m.obj("hidden_bonus_level", x, 0, 1, m.h, props={"1": "clouds_exit"})
