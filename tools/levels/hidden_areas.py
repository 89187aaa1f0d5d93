"""Pieces for level scripts: solid blocks of ground and walls, and the hidden bonus areas
drawn to the right of a level (underground, underwater, clouds) with their way in and
their way back. Standard library only; used with tmxgen's `Level`."""

from tmxgen import Level

AREA_WIDTH = 32  # the view is 27.6 wide and the area starts 2 right of its marker


def level_with_area(end, pits, world="world1"):
    """A `Level` whose ground row stops at `end`, where a bonus area of AREA_WIDTH begins
    (the area draws its own floor)."""
    m = Level(end + AREA_WIDTH, pits + [(end, AREA_WIDTH)], world=world)
    m.objects["trap"] = [t for t in m.objects["trap"] if t[2] != end]
    m.pits = pits
    return m


def block(m, x, top, width, height):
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
            m.put(m.ground, c, r, t)
    m.obj("physics", x, top, width, height)


def wall(m, x, top, width, height, tile="stone_wall"):
    """A solid rectangle of one tile: a world tile name, or (tile set, name) for one of the
    bonus areas' tile sets."""
    for r in range(top, top + height):
        for c in range(x, x + width):
            m.put(m.ground, c, r, tile)
    m.obj("physics", x, top, width, height)


def enter_pipe(m, x, height):
    """A pipe on the ground whose mouth leads into the bonus area: squat on it."""
    m.pipe(x, height)
    m.obj("hidden_bonus_level", x, m.ground_row - height, props={"1": "enter"})


def spawn_pipe(m, x, height):
    """The pipe in the level the player comes back up out of."""
    m.pipe(x, height)
    m.obj("hidden_bonus_level", x + 1, m.ground_row - height, props={"1": "spawn"})


def _area_shell(m, x0, kind, tileset, tile):
    """The marker, a ceiling, a floor and the walls of an area from x0 to the map's end,
    drawn in the area's own tile set."""
    w = m.w
    m.obj("hidden_bonus_level", x0, 0, props={"1": "isHiddenBonus", "2": kind})
    wall(m, x0, 0, w - x0, 1, (tileset, tile))       # ceiling: nobody swims or jumps out
    wall(m, x0, 1, 2, 14, (tileset, tile))           # the seam: the area's left wall
    wall(m, w - 2, 1, 2, 14, (tileset, tile))        # its right wall
    wall(m, x0 + 2, m.ground_row, w - x0 - 4, 1, (tileset, "grass_top_mid"))  # the floor
    return w


def underground(m, x0):
    """An underground room from x0 to the map's end, walled all round: the player drops
    in at its left; put its coins and its exit pipe in it."""
    w = _area_shell(m, x0, "under", "underground", "brick_wall")
    m.obj("hidden_bonus_level", x0 + 4, 3, props={"1": "fall"})
    return w


def exit_pipe(m, x, height):
    """The pipe in the bonus area that leads back to the level."""
    m.pipe(x, height)
    m.obj("hidden_bonus_level", x + 1, m.ground_row - height, props={"1": "exit"})


def underwater(m, x0):
    """A flooded room from x0 to the map's end: the player swims in from the left."""
    w = _area_shell(m, x0, "water", "underwater", "stone_wall")
    m.obj("hidden_bonus_level", x0 + 4, 3, props={"1": "fall"})
    return w


def cloud(m, x, row, width):
    """A ledge of cloud in the clouds area."""
    for i in range(width):
        t = "platform_single" if width == 1 else "platform_left" if i == 0 else \
            "platform_right" if i == width - 1 else "platform_mid"
        m.put(m.ground, x + i, row, ("clouds", t))
    m.obj("physics", x, row, width, 1)


def clouds(m, x0, finish_x, finish_row):
    """A clouds area from x0 to the map's end: a walk of cloud platforms, and at its end
    the exit that brings the player back to (finish_x, finish_row) in the level."""
    w = m.w
    m.obj("hidden_bonus_level", x0, 0, props={"1": "isHiddenBonus", "2": "cloud"})
    m.obj("hidden_bonus_level", x0 + 4, 3, props={"1": "clouds_enter"})
    m.obj("hidden_bonus_level", w - 2, 0, 1, 16, props={"1": "clouds_exit"})
    m.obj("hidden_bonus_level", finish_x, finish_row, props={"1": "clouds_finish"})
    return w
