"""Pieces the world-1 level scripts share beyond tmxgen's `Level`: raised ground, walls,
enemies, rows of blocks and the hidden bonus areas drawn to the right of a level."""


def block(m, x, top, width, height, tiles=("grass", "dirt"), tileset=None):
    """A solid block of ground, grass on top and dirt below (or one tile name for every
    cell), as one physics rectangle; `tileset` names another tile set with the world's
    tile names (a bonus area's)."""
    for r in range(top, top + height):
        for c in range(x, x + width):
            if isinstance(tiles, str):
                t = tiles
            elif r == top:
                t = ("grass_top_single" if width == 1 else "grass_top_left" if c == x
                     else "grass_top_right" if c == x + width - 1 else "grass_top_mid")
            else:
                t = ("dirt_single" if width == 1 else "dirt_left" if c == x
                     else "dirt_right" if c == x + width - 1 else "dirt_fill")
            m.put(m.ground, c, r, (tileset, t) if tileset else t)
    m.obj("physics", x, top, width, height)


def plateau(m, x, width, height, tileset=None):
    """Raised ground `height` tiles over the level's floor."""
    block(m, x, m.ground_row - height, width, height, tileset=tileset)


def ledge(m, x, row, width, tileset):
    """A floating ledge of platform tiles of `tileset`, as one physics rectangle."""
    for i in range(width):
        t = ("platform_single" if width == 1 else "platform_left" if i == 0
             else "platform_right" if i == width - 1 else "platform_mid")
        m.put(m.ground, x + i, row, (tileset, t))
    m.obj("physics", x, row, width, 1)


def enemy(m, kind, x, row=None):
    """An enemy standing on the floor (or drawn in `row`)."""
    m.obj("enemies", x, m.ground_row - 1 if row is None else row, props={"1": kind})


def blocks(m, x, row, spec):
    """A row of blocks from `x`: one letter a column. "b" a plain brick, "c" a coin brick,
    "?" a question block with a coin, "m" one with a mushroom, "s" a star, "d" a diamond,
    "h" a hidden coin block, "H" a hidden diamond block, " " nothing."""
    for i, k in enumerate(spec):
        c = x + i
        if k == "b":
            m.obj("destroyable_blocks", c, row, props={"1": "1"})
        elif k == "c":
            m.obj("destroyable_blocks", c, row, props={"1": "1", "2": "coin"})
        elif k in "?msd":
            prize = {"?": "coin", "m": "mush", "s": "star", "d": "diamond"}[k]
            m.obj("bonus_blocks", c, row, props={"1": prize})
        elif k == "h":
            m.obj("hidden_blocks", c, row, props={"1": "coin"})
        elif k == "H":
            m.obj("hidden_blocks", c, row, props={"1": "diamond"})
        elif k == "B":
            m.obj("destroyable_blocks", c, row, props={"1": "1", "2": "baloon"})


def bonus_role(m, role, x, row, w=1, h=1, kind=None):
    props = {"1": role}
    if kind:
        props["2"] = kind
    m.obj("hidden_bonus_level", x, row, w, h, props=props)


def area_tiles(kind):
    """The tile set a bonus area of `kind` ("under", "water", "cloud") is drawn in."""
    return {"under": "underground", "water": "underwater", "cloud": "clouds"}[kind]


def cave(m, x0, x1, kind="under"):
    """The shell of an underground (or underwater) bonus area from column `x0` to `x1`
    (exclusive): the "isHiddenBonus" marker at `x0`, walls two tiles thick at both ends, a
    ceiling of two rows and a floor on the level's ground row. Returns the first and last
    free columns."""
    # The level declares the area as a pit so that no grass is laid there: no trap in it.
    m.objects["trap"] = [t for t in m.objects.get("trap", []) if t[2] != x0]
    bonus_role(m, "isHiddenBonus", x0, 0, kind=kind)
    ts = area_tiles(kind)
    g = m.ground_row
    for c in range(x0, x1):
        for r in (0, 1):
            m.put(m.ground, c, r, (ts, "brick_wall"))
        m.put(m.ground, c, g, (ts, "stone_wall"))
    m.obj("physics", x0, 0, x1 - x0, 2)
    m.obj("physics", x0, g, x1 - x0, 1)
    for c in (x0, x0 + 1, x1 - 2, x1 - 1):
        for r in range(2, g):
            m.put(m.ground, c, r, (ts, "stone_wall"))
    m.obj("physics", x0, 2, 2, g - 2)
    m.obj("physics", x1 - 2, 2, 2, g - 2)
    return x0 + 2, x1 - 3


def exit_pipe(m, x, height):
    """A pipe on the floor of a bonus area with its exit on the mouth."""
    m.pipe(x, height)
    bonus_role(m, "exit", x + 1, m.ground_row - height)


def enter_pipe(m, x, height):
    """A pipe in the level whose mouth leads into the bonus area."""
    m.pipe(x, height)
    bonus_role(m, "enter", x, m.ground_row - height)


def spawn_pipe(m, x, height):
    """A pipe in the level the player comes back up out of from the bonus area."""
    m.pipe(x, height)
    bonus_role(m, "spawn", x + 1, m.ground_row - height)
