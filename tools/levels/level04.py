"""Level 4: blocks. The mushroom that makes the player big, bricks a big player breaks,
hidden blocks a lone coin gives away, and frogs that leap at him between them. A pipe
after the checkpoint leads down to an underground room of coins; its exit pipe comes
back up further on. Run from the repository root: python3 tools/levels/level04.py"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from tmxgen import (  # noqa: E402
    area_level, save, plateau, enemy, blocks, bonus_role, bonus_pipe, bonus_area)

MAIN = 196   # the level's right end: the bonus area lies beyond it
W = MAIN + 32
GROUND = 15  # the bottom row: its top is at y = -7
pits = [(44, 3), (78, 4), (150, 5), (163, 6)]
m = area_level(MAIN, pits, W - MAIN)
deco, ground = m.deco, m.ground
pipe, stairs, coins = m.pipe, m.stairs, m.coins

for c, t in [(6, "bush"), (16, "flower_red"), (31, "grass_tuft"), (40, "flower_yellow"), (53, "bush"),
             (66, "grass_tuft"), (88, "flower_red"), (101, "bush"), (112, "grass_tuft"), (136, "flower_yellow"),
             (145, "bush"), (158, "grass_tuft"), (185, "flower_red")]:
    m.put(deco, c, GROUND - 1, t)
m.put(deco, 2, GROUND - 1, "sign_arrow")

m.obj("player", 3, 13, name="start")

# Meet it: a mushroom block four tiles up; the mushroom walks right into a pipe and comes
# back to the player. Over the next flat stretch a row of bricks: a big player breaks them
# from below, anyone can stand on them for the coins. A frog hops about on open ground.
coins(7, 14, 3)
blocks(m, 12, 11, "bmb")
pipe(20, 2)
coins(20, 11, 2)
blocks(m, 26, 11, "bb?bb")
coins(26, 10, 5)
enemy(m, "frog", 38)
coins(35, 12, 3)
coins(44, 11, 3)  # over the first pit

# Use it: a lone coin high over the path gives a hidden block away; a plateau with a
# frog on it under a ceiling of bricks; a pit with an arc of coins.
coins(47, 14, 6)
m.obj("coins", 56, 12)
blocks(m, 56, 11, "h")
plateau(m, 61, 12, 2)
enemy(m, "frog", 68, GROUND - 3)
blocks(m, 63, 8, "b?bb?b")
coins(63, 12, 6)
m.obj("coins", 77, 11)
coins(78, 10, 4)  # over the second pit
m.obj("coins", 82, 11)
coins(73, 14, 3)
coins(85, 14, 3)

# A breather, then the checkpoint with a second mushroom for whoever lost the first.
coins(87, 14, 4)
m.obj("checkpoint", 94, GROUND - 1)
blocks(m, 99, 11, "b m")

# Twist it: the pipe down to the bonus room (coins on its mouth); a high plateau where two
# frogs leap off at the player, bricks and a star over it; the exit pipe of the bonus room.
coins(102, 14, 3)
coins(105, 12, 2)
bonus_pipe(m, 108, 2, "enter")
coins(108, 12, 2)
stairs(115, [1, 2, 3])
plateau(m, 118, 14, 4)
enemy(m, "frog", 125, GROUND - 5)
enemy(m, "frog", 130, GROUND - 5)
coins(119, 10, 12)
blocks(m, 121, 7, "bb???bb")
bonus_pipe(m, 140, 3, "spawn")
coins(140, 10, 2)

# Prove it: two pits with a frog on the ledge between them, a last hidden block (a
# diamond) under a lone coin, the staircase and the flag.
coins(144, 14, 5)
coins(155, 14, 2)
enemy(m, "frog", 159)
coins(150, 11, 5)
blocks(m, 157, 11, "?")
coins(163, 10, 6)
m.obj("coins", 170, 12)
blocks(m, 170, 11, "H")
stairs(172, [1, 2, 3, 4, 5, 6, 7, 8])
coins(180, 6, 1)
m.obj("finish", 184, 2)

# The underground room: coins in arcs over coin bricks, the exit pipe at the far end.
first, last = bonus_area(m, MAIN, "under", ceiling=2, roof="brick_wall", floor="stone_wall",
                         floor_wide=True, floor_first=True)
bonus_role(m, "fall", first + 2, 3)
coins(first + 1, 14, 4)
blocks(m, first + 8, 11, "bbb")
coins(first + 8, 10, 3)
for i, row in enumerate([12, 11]):
    m.obj("coins", first + 13 + i, row)
bonus_pipe(m, last - 4, 2, "exit")

save(m, 4)
