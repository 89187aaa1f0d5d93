"""Level 11: turning platforms. A plank that a motor turns (stand on it while it is level)
over safe ground, then as the way over a pit; a wheel of four platforms that carries the
player up and over the widest pit; last two turning planks in a row. Worms walk the
ledges and cacti come up out of the ground where the player can see them. A pipe leads
under water. Run from the repository root: python3 tools/levels/level11.py"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from tmxgen import area_level, save, fill, enemy, bonus_pipe, bonus_area  # noqa: E402

MAIN = 196          # the level's right end; the water area lies beyond
W = MAIN + 32
GROUND = 15         # the bottom row: its top is at y = -7
pits = [(40, 12), (92, 17), (134, 17)]
m = area_level(MAIN, pits, W - MAIN)
deco, ground = m.deco, m.ground
pipe, stairs, coins = m.pipe, m.stairs, m.coins


def motor(x, row):
    """A turning plank, three tiles long, pinned at its middle (x, row)."""
    m.obj("platform_motor", x, row)


for c, t in [(5, "bush"), (12, "flower_yellow"), (26, "grass_tuft"), (35, "flower_red"), (58, "bush"),
             (70, "grass_tuft"), (86, "flower_yellow"), (112, "bush"), (125, "grass_tuft"), (156, "flower_red"),
             (166, "bush"), (190, "grass_tuft")]:
    m.put(deco, c, GROUND - 1, t)
m.put(deco, 2, GROUND - 1, "sign_arrow")
m.obj("player", 3, 13, name="start")

# Meet them: a turning plank three tiles over the grass (coins over it, a fall costs
# nothing), a worm on flat ground, a cactus that comes up ahead: jump it while it is down,
# or over it.
coins(6, 13, 4)
motor(15.5, 12)
coins(14, 9, 3)
enemy(m, "worm", 24)
coins(22, 11, 3)
enemy(m, "cactus", 32)
for c, row in [(30, 12), (31, 11), (32, 10), (33, 11), (34, 12)]:
    m.obj("coins", c, row)

# Use it: a pit too wide to jump, with a turning plank in the middle. Jump on while it is
# level and off before it tips.
motor(46, 12)
coins(41, 11, 3)
coins(45, 9, 3)
coins(49, 11, 3)
enemy(m, "worm", 58)
enemy(m, "worm", 61)
m.obj("bonus_blocks", 55, 11, props={"1": "mush"})
m.obj("destroyable_blocks", 54, 11, props={"1": "1"})
m.obj("bonus_blocks", 56, 11, props={"1": "coin"})
coins(59, 13, 4)

# A pipe that leads under water (squat on it), a cactus between it and the pipe the player
# comes back up, the checkpoint.
bonus_pipe(m, 66, 2, "enter")
coins(66, 11, 2)
enemy(m, "cactus", 74)
coins(72, 11, 5)
bonus_pipe(m, 80, 3, "spawn")
m.obj("checkpoint", 86, GROUND - 1)
coins(87, 13, 3)

# Twist it: the wheel of four platforms over the widest pit. Board one as it rises on the
# left, ride it over the top (coins along the arc), step off as it comes down on the right.
m.obj("platform_motor_big", 100, 8)
for c, row in [(93, 7), (95, 3), (99, 1), (100, 1), (104, 3), (106, 7)]:  # at a rider's height
    m.obj("coins", c, row)
coins(112, 13, 3)
enemy(m, "worm", 118)
enemy(m, "cactus", 122)
enemy(m, "worm", 127)
coins(120, 11, 5)
coins(128, 13, 4)

# Prove it: two turning planks in a row over a long pit, then the stairs and the flag.
motor(139.5, 12)
motor(146.5, 12)
coins(138, 9, 3)
coins(145, 9, 3)
coins(153, 12, 3)
enemy(m, "cactus", 160)
coins(158, 11, 5)
coins(163, 13, 3)
stairs(168, [1, 2, 3, 4, 5, 6, 7, 8])
coins(175, 6, 1)
m.obj("finish", 180, 2)

# Under water: the player swims past a fish to the coins and the exit pipe.
bonus_area(m, MAIN, "water", arrive=(MAIN + 4, 3), ceiling=2, floor_wide=True)
fill(m, MAIN + 12, 11, 3, 4, "grass_block", "underwater")
fill(m, MAIN + 20, 2, 2, 5, "stone_wall", "underwater")
coins(MAIN + 5, 12, 2)
coins(MAIN + 13, 9, 2)
coins(MAIN + 17, 5, 2)
enemy(m, "sea_fish", MAIN + 18, 10)
bonus_pipe(m, W - 7, 2, "exit")

save(m, 11)
