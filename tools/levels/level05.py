"""Level 5: trampolines. A trampoline over flat ground with coins straight up, one in front
of a wall too high to jump, one at the edge of a pit that throws the player up onto a
high ledge beyond it, and two in a row between high walls before the flag; birds fly
over the ledges. A brick with a lone coin over it holds a balloon that rides to the
clouds. Run from the repository root: python3 tools/levels/level05.py"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from tmxgen import (  # noqa: E402
    area_level, save, fill, plateau, enemy, blocks, bonus_role, bonus_area, clouds_exit)

MAIN = 184   # the level's right end: the clouds lie beyond it
W = MAIN + 32
GROUND = 15  # the bottom row: its top is at y = -7
pits = [(32, 3), (76, 4), (109, 5)]
m = area_level(MAIN, pits, W - MAIN)
deco, ground = m.deco, m.ground
pipe, stairs, coins = m.pipe, m.stairs, m.coins


def trampoline(x):
    m.obj("trampoline", x, GROUND - 1)


def wall(x, width, height):
    fill(m, x, GROUND - height, width, height, "stone_wall")


for c, t in [(5, "bush"), (11, "flower_red"), (22, "grass_tuft"), (39, "flower_yellow"), (46, "bush"),
             (84, "grass_tuft"), (95, "flower_red"), (102, "bush"), (128, "flower_yellow"), (150, "grass_tuft")]:
    m.put(deco, c, GROUND - 1, t)
m.put(deco, 2, GROUND - 1, "sign_arrow")

m.obj("player", 3, 13, name="start")

# Meet it: a trampoline on flat ground with a column of coins over it (stop on it to be
# thrown); a bird flies just over a standing player's head, to be stomped or let go.
coins(7, 14, 3)
trampoline(14)
for row in (10, 7, 4, 2):
    m.obj("coins", 14, row)
coins(16, 14, 3)
enemy(m, "bird", 26, 12)
coins(20, 14, 3)
coins(32, 11, 3)  # over the first pit

# Use it: a wall of nine in front of a plateau; the trampoline against it is the way up
# (no gap between them: one would be a pocket the wall behind the player could shut him
# in). A bird crosses the plateau; off its far end the player drops back to the floor.
coins(38, 14, 3)
blocks(m, 42, 11, "b?b")
coins(45, 14, 3)
trampoline(53)
for c, row in [(53, 9), (53, 5), (54, 2), (56, 3)]:  # the arc of the throw
    m.obj("coins", c, row)
plateau(m, 54, 14, 9)
coins(57, 5, 8)
enemy(m, "bird", 66, 3)
coins(76, 11, 4)  # over the second pit

# Rest and the checkpoint. A brick with a lone coin over it: hit from below, it lets a
# balloon down over it; from the brick's top a jump reaches the balloon, which rides to the
# clouds.
coins(83, 14, 3)
m.obj("checkpoint", 88, GROUND - 1)
m.obj("coins", 96, 9)
blocks(m, 96, 11, "B")

# Twist it: the trampoline at the edge of a pit; its throw, drifted right, lands on the
# ledge beyond. Coins show the drift. A bird patrols the ledge.
coins(100, 14, 3)
trampoline(106)
# A second one at the pit's edge: a player who comes back down off the ledge's left edge,
# with the wall behind him past the first, can still be thrown across.
trampoline(108)
for c, row in [(106, 6), (108, 2), (110, 2), (112, 3)]:
    m.obj("coins", c, row)
plateau(m, 114, 16, 8)
enemy(m, "bird", 127, 4)
coins(117, 6, 10)
blocks(m, 119, 3, "?m?")
# Back down to the floor where the balloon ride ends.
coins(131, 14, 3)

# Prove it: two walls of ten with a trampoline before each, a bird between them; the
# second wall's top is the run-up to the flag.
coins(137, 14, 3)
trampoline(143)
trampoline(146)  # against the wall: the one to use once the wall behind him is past 143
for c, row in [(143, 5), (145, 3), (147, 3)]:
    m.obj("coins", c, row)
wall(147, 3, 10)
coins(152, 14, 6)
enemy(m, "bird", 157, 11)
trampoline(159)
for c, row in [(159, 5), (161, 3), (163, 3)]:
    m.obj("coins", c, row)
plateau(m, 162, 8, 10)
coins(166, 4, 3)
m.obj("finish", 174, 2)

# The clouds: a floor of cloud with coins over it in waves, and the edge that brings the
# player back down to the level past the first high ledge.
bonus_area(m, MAIN, "cloud")
first, last = MAIN + 2, W - 1
m.platform(first, 12, last - first, "clouds")
bonus_role(m, "clouds_enter", first + 2, 6)
for i in range(6):
    m.obj("coins", first + 4 + i * 4, 10 - (i % 2) * 2)
m.platform(first + 9, 7, 3, "clouds")
m.platform(first + 19, 7, 3, "clouds")
coins(first + 9, 6, 3)
coins(first + 19, 6, 3)
clouds_exit(m, last - 1, finish=(133, 13))

save(m, 5)
