"""Level 6: crumbling blocks and climbs. Blocks that crumble under a player who stands on
them, first a tile over the grass, then as a bridge between ledges, then as the steps of a
climb, last as a long bridge over a wide pit; hedgehogs (jump them, never stomp them) walk
the ledges. A pipe on a ledge leads down to an underground room.
Run from the repository root: python3 tools/levels/level06.py"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from tmxgen import (  # noqa: E402
    area_level, save, plateau, enemy, crumbling, blocks, bonus_role, bonus_pipe, bonus_area)

MAIN = 182   # the level's right end: the bonus area lies beyond it
W = MAIN + 30
GROUND = 15  # the bottom row: its top is at y = -7
pits = [(34, 3), (48, 6), (104, 8), (116, 8), (136, 9)]
m = area_level(MAIN, pits, W - MAIN)
deco, ground = m.deco, m.ground
pipe, stairs, coins = m.pipe, m.stairs, m.coins


for c, t in [(5, "bush"), (19, "flower_red"), (30, "grass_tuft"), (40, "flower_yellow"), (76, "bush"),
             (89, "grass_tuft"), (96, "flower_red"), (128, "bush"), (150, "flower_yellow"), (158, "grass_tuft")]:
    m.put(deco, c, GROUND - 1, t)
m.put(deco, 2, GROUND - 1, "sign_arrow")

m.obj("player", 3, 13, name="start")

# Meet it: crumbling blocks a tile over the grass, coins over them; a hedgehog on open
# ground, with an arc of coins that shows the jump over it.
coins(7, 14, 3)
crumbling(m, 12, 13, 4)
coins(12, 12, 4)
blocks(m, 18, 11, "?")
for c, row in [(23, 12), (24, 11), (25, 10), (26, 10), (27, 11), (28, 12)]:
    m.obj("coins", c, row)
enemy(m, "hedgehog", 30)
coins(34, 11, 3)  # over the first pit

# Use it: two ledges three up with a crumbling bridge between them over a pit; a
# hedgehog walks the second ledge; a higher ledge with the pipe down to the bonus room.
coins(39, 14, 2)
plateau(m, 42, 6, 3)
crumbling(m, 48, 12, 6)
coins(48, 11, 6)
plateau(m, 54, 9, 3)
coins(55, 11, 3)
enemy(m, "hedgehog", 60, GROUND - 4)
plateau(m, 63, 8, 6)
bonus_pipe(m, 66, 8, "enter")  # stands on the ledge, six up
coins(66, 6, 2)
coins(68, 8, 3)
blocks(m, 64, 5, "b")
m.obj("checkpoint", 80, GROUND - 1)
blocks(m, 84, 11, "bmb")

# Twist it: a climb of crumbling steps over a wide pit, from ledge to ledge, each step a
# tap up from the last; hedgehogs walk the ledges between.
plateau(m, 90, 14, 2)
coins(91, 12, 5)
enemy(m, "hedgehog", 99, GROUND - 3)
crumbling(m, 104, 11, 2)
crumbling(m, 108, 9, 2)
plateau(m, 112, 4, 8)
coins(104, 10, 2)
coins(108, 8, 2)
coins(112, 6, 4)
crumbling(m, 116, 7, 2)
crumbling(m, 120, 9, 2)
coins(116, 6, 2)
coins(120, 8, 2)
plateau(m, 118 + 6, 12, 4)
enemy(m, "hedgehog", 131, GROUND - 5)
coins(124, 10, 3)
bonus_pipe(m, 127, 2 + 4, "spawn")  # on the ledge, four up

# Prove it: a long crumbling bridge over the widest pit (keep moving), a hedgehog between
# two pipes beyond it, the staircase and the flag.
crumbling(m, 136, 12, 9)
coins(136, 11, 9)
pipe(148, 2)
enemy(m, "hedgehog", 153)
pipe(157, 2)
coins(152, 11, 3)
stairs(160, [1, 2, 3, 4, 5, 6, 7, 8])
coins(168, 6, 1)
m.obj("finish", 172, 2)

# The underground room: crumbling blocks over the floor with coins on them, a row of
# bricks with a coin brick, the exit pipe at the far end.
first, last = bonus_area(m, MAIN, "under", ceiling=2, roof="brick_wall", floor="stone_wall",
                         floor_wide=True, floor_first=True)
bonus_role(m, "fall", first + 2, 3)
coins(first + 1, 14, 3)
crumbling(m, first + 7, 13, 5)
coins(first + 7, 12, 5)
blocks(m, first + 13, 11, "bbbb")
coins(first + 13, 10, 4)
bonus_pipe(m, last - 3, 2, "exit")

save(m, 6)
