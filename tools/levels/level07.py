"""Level 7: dropping planks and spiders. Planks that drop as soon as they are stepped on:
first over solid ground, then across pits, then as a staircase up to a high ledge, last in
a long chain under a spider that asks for low hops. Spiders hang over the path and climb
back up, first over open ground. A pipe after the checkpoint leads down into an
underwater room. Run from the repository root: python3 tools/levels/level07.py"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from tmxgen import (  # noqa: E402
    area_level, save, plateau, enemy, blocks, bonus_role, bonus_pipe, bonus_area)

MAIN = 190   # the level's right end: the bonus area lies beyond it
W = MAIN + 32
GROUND = 15  # the bottom row: its top is at y = -7
pits = [(38, 3), (48, 12), (72, 10), (102, 16), (142, 20)]
m = area_level(MAIN, pits, W - MAIN)
deco, ground = m.deco, m.ground
pipe, stairs, coins = m.pipe, m.stairs, m.coins


def plank(x, row):
    """A dropping plank (three tiles) whose top is the top of map row `row`."""
    m.obj("platform_gravity", x, row)


for c, t in [(5, "bush"), (27, "flower_red"), (35, "grass_tuft"), (44, "flower_yellow"), (63, "bush"),
             (69, "grass_tuft"), (86, "flower_red"), (97, "bush"), (136, "grass_tuft"), (164, "flower_yellow")]:
    m.put(deco, c, GROUND - 1, t)
m.put(deco, 2, GROUND - 1, "sign_arrow")

m.obj("player", 3, 13, name="start")

# Meet it: three dropping planks two tiles over the grass, coins over them; a spider that
# hangs over open ground, high enough to walk under.
coins(7, 14, 3)
plank(11, 13)
plank(16, 12)
plank(21, 13)
coins(11, 12, 1)
coins(18, 11, 1)
coins(21, 12, 3)
coins(24, 14, 3)
enemy(m, "spider", 31, 11)
coins(39, 12, 2)  # over the first pit

# Use it: two planks across a pit with coins over them; a spider over the rest between;
# one plank across the next pit.
coins(43, 14, 3)
plank(50, 13)
plank(55, 12)
coins(50, 12, 1)
coins(55, 11, 3)
coins(60, 14, 3)
blocks(m, 64, 11, "?b?")
enemy(m, "spider", 67, 10)
plank(76, 12)
coins(73, 10, 2)
coins(78, 11, 1)
coins(80, 11, 2)
coins(83, 14, 3)

# A rest: the checkpoint, a mushroom, and the pipe down to the underwater room.
m.obj("checkpoint", 88, GROUND - 1)
blocks(m, 92, 11, "bmb")

bonus_pipe(m, 97, 2, "enter")
coins(97, 12, 2)

# Twist it: planks climbing over a wide pit, each a hop up from the last, to a high
# ledge where a spider hangs over the path.
plank(104, 13)
plank(109, 11)
plank(114, 9)
coins(109, 10, 3)
coins(114, 8, 1)
plateau(m, 118, 14, 8)
coins(119, 6, 6)
coins(128, 6, 3)
enemy(m, "spider", 126, 4)
blocks(m, 129, 3, "?")
bonus_pipe(m, 137, 2, "spawn")
coins(139, 14, 2)

# Prove it: a long chain of planks over the widest pit, a spider hanging over the middle
# gap (hop low under it, or stomp it); the staircase and the flag.
plank(144, 13)
plank(150, 12)
plank(156, 13)
coins(144, 12, 1)
coins(150, 11, 3)
coins(156, 12, 3)
coins(147, 10, 3)
coins(159, 10, 3)
enemy(m, "spider", 154, 6)
stairs(166, [1, 2, 3, 4, 5, 6, 7, 8])
coins(174, 6, 1)
m.obj("finish", 178, 2)

# The underwater room: coins in the open water between rocks, fish swimming at the
# player, a mine bobbing over the floor, the exit pipe at the far end.
first, last = bonus_area(m, MAIN, "water", ceiling=2, roof="brick_wall", floor="stone_wall",
                         floor_wide=True, floor_first=True)
bonus_role(m, "fall", first + 2, 4)
plateau(m, first + 8, 3, 2, "underwater")
plateau(m, first + 17, 3, 3, "underwater")
coins(first + 3, 10, 2)
coins(first + 8, 7, 3)
coins(first + 11, 10, 3)
coins(first + 17, 6, 3)
enemy(m, "sea_fish", first + 20, 6)
enemy(m, "sea_bomb", first + 15, 13)
bonus_pipe(m, last - 3, 2, "exit")

save(m, 7)
