"""The hidden bonus area of a level, drawn to the right of its end in the area's own tile
set, and the pipes that lead into it and back. Used by the level scripts with tmxgen's
`Level`; the roles are those of docs/levels.md.

    m = Level(END + AREA, pits + [(END, AREA)])   # the level's ground stops at the area
    level_ends_at(m, END)
    room(m, END, "under")                           # or "water"; clouds(m, END, ...)
"""

AREA = 32  # the view is 27.6 wide and the area's playable part starts 2 right of its marker
TILES = {"under": "underground", "water": "underwater", "cloud": "clouds"}


def level_ends_at(m, x):
    """Drops the trap that `Level` put in the gap left for the area at x."""
    m.objects["trap"] = [t for t in m.objects.get("trap", []) if t[2] != x]


def solid(m, tileset, x, top, width, height, tile):
    for r in range(top, top + height):
        for c in range(x, x + width):
            m.put(m.ground, c, r, (tileset, tile))
    m.obj("physics", x, top, width, height)


def room(m, x0, kind, fall_row=3):
    """An underground or underwater room from x0 to the map's end, closed all round: the
    player drops in near its left wall. Returns the room's first and last free columns."""
    tiles = TILES[kind]
    w = m.w
    m.obj("hidden_bonus_level", x0, 0, props={"1": "isHiddenBonus", "2": kind})
    wall = "brick_wall" if kind == "under" else "stone_wall"
    solid(m, tiles, x0, 0, w - x0, 1, wall)           # the ceiling: nobody jumps out
    solid(m, tiles, x0, 1, 2, m.h - 1, wall)          # the seam with the level
    solid(m, tiles, w - 2, 1, 2, m.h - 1, wall)       # the far wall
    for c in range(x0 + 2, w - 2):
        m.put(m.ground, c, m.ground_row, (tiles, "grass_top_mid"))
    m.obj("physics", x0 + 2, m.ground_row, w - x0 - 4, 1)
    m.obj("hidden_bonus_level", x0 + 4, fall_row, props={"1": "fall"})
    return x0 + 2, w - 3


def ledge(m, kind, x, row, width):
    """A ledge of the area's own platform tiles."""
    tiles = TILES[kind]
    for i in range(width):
        t = "platform_single" if width == 1 else "platform_left" if i == 0 else \
            "platform_right" if i == width - 1 else "platform_mid"
        m.put(m.ground, x + i, row, (tiles, t))
    m.obj("physics", x, row, width, 1)


def clouds(m, x0, floor_row, finish):
    """A clouds area from x0 to the map's end: a floor of cloud, and at its end the exit
    that brings the player back to `finish` (column, row) in the level."""
    w = m.w
    m.obj("hidden_bonus_level", x0, 0, props={"1": "isHiddenBonus", "2": "cloud"})
    m.obj("hidden_bonus_level", x0 + 4, 3, props={"1": "clouds_enter"})
    ledge(m, "cloud", x0 + 2, floor_row, w - x0 - 2)
    m.obj("hidden_bonus_level", w - 2, 0, 1, m.h, props={"1": "clouds_exit"})
    m.obj("hidden_bonus_level", finish[0], finish[1], props={"1": "clouds_finish"})


def enter_pipe(m, x, height):
    """A pipe on the level's ground whose mouth leads into the area: squat on it."""
    m.pipe(x, height)
    m.obj("hidden_bonus_level", x, m.ground_row - height, props={"1": "enter"})


def spawn_pipe(m, x, height):
    """The pipe in the level that the player comes back up out of."""
    m.pipe(x, height)
    m.obj("hidden_bonus_level", x + 1, m.ground_row - height, props={"1": "spawn"})


def exit_pipe(m, x, height):
    """The pipe in the area that leads back to the level."""
    m.pipe(x, height)
    m.obj("hidden_bonus_level", x + 1, m.ground_row - height, props={"1": "exit"})
