"""Level 16: the gauntlet. Saws that turn where they stand, spiked balls on chains, and
blocks that crumble under a player who stops. Each met on flat ground first, then a
crumbling bridge between saws, pillars with chains turning over them, a crumbling stair
over a pit round a long chain, and last a long crumbling bridge under saws and a long
chain: keep moving, and keep low. A pipe leads to a room under the level.
Run from the repository root: python3 tools/levels/level16.py"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from tmxgen import (  # noqa: E402
    area_level, save, fill, block, enemy, crumbling, bonus_role, bonus_pipe, bonus_area)

END = 186  # the level's right end: the room under the level lies beyond
GROUND = 15  # the bottom row: its top is at y = -7
pits = [(50, 5), (98, 10), (144, 12)]
m = area_level(END, pits)
deco, ground = m.deco, m.ground
coins = m.coins


def anchor(kind, x, row):
    """A chain turning round a solid block."""
    fill(m, x, row, 1, 1, "grass_block")
    enemy(m, kind, x, row)


for c, t in [(5, "bush"), (12, "flower_yellow"), (24, "grass_tuft"), (34, "flower_red"), (46, "bush"),
             (72, "grass_tuft"), (84, "flower_yellow"), (93, "bush"), (124, "flower_red"), (136, "grass_tuft"),
             (158, "bush"), (170, "flower_yellow")]:
    m.put(deco, c, GROUND - 1, t)
m.put(deco, 2, GROUND - 1, "sign_arrow")

m.obj("player", 3, 13, name="start")

# Meet it: a saw on flat ground to hop over, crumbling blocks a tile over the grass, a
# chain turning round a block over the path: pass under it when the ball is up.
coins(7, 14, 3)
m.obj("destroyable_blocks", 10, 11, props={"1": "1"})
m.obj("bonus_blocks", 11, 11, props={"1": "mush"})
m.obj("destroyable_blocks", 12, 11, props={"1": "1", "2": "coin"})
enemy(m, "saw", 20)
coins(19, 11, 1)
coins(20, 10, 1)
coins(21, 11, 1)
crumbling(m, 27, 13, 4)
coins(27, 12, 4)
anchor("chain", 38, 10)
coins(35, 14, 2)
coins(40, 14, 2)

# Use it: a crumbling bridge over a pit between two saws, then pillars with chains.
enemy(m, "saw", 46)
crumbling(m, 50, 13, 5)
coins(50, 12, 5)
enemy(m, "saw", 57)
coins(55, 14, 1)
fill(m, 62, 12, 2, 3, "grass_block")
anchor("chain", 62, 8)
fill(m, 70, 11, 2, 4, "grass_block")
anchor("chain", 71, 7)
coins(62, 11, 2)
coins(66, 14, 2)
coins(70, 10, 2)
bonus_pipe(m, 78, 2, "enter")
coins(78, 11, 2)
m.obj("bonus_blocks", 84, 11, props={"1": "coin"})
m.obj("checkpoint", 90, GROUND - 1)

# Twist it: a stair of crumbling blocks over a pit, round a long chain in its middle, up
# to a ledge; a saw waits at the ledge's far end.
crumbling(m, 98, 13, 2)
crumbling(m, 101, 11, 2)
crumbling(m, 104, 9, 2)
anchor("chain2", 103, 13)
block(m, 108, 9, 8, 6)
coins(98, 12, 2)
coins(101, 10, 2)
coins(104, 8, 2)
coins(109, 8, 5)
enemy(m, "saw", 114, 8)
m.obj("bonus_blocks", 120, 11, props={"1": "star"})
coins(124, 14, 4)
bonus_pipe(m, 130, 2, "spawn")
enemy(m, "saw", 137)
coins(136, 11, 3)

# Prove it: a long crumbling bridge under two saws and a long chain. Keep moving.
crumbling(m, 144, 13, 12)
enemy(m, "saw", 146, 9)
anchor("chain2", 150, 7)
enemy(m, "saw", 154, 9)
coins(144, 12, 12)

# The run-out: stairs and the flag.
m.stairs(160, [1, 2, 3, 4, 5, 6, 7, 8])
coins(168, 6, 1)
m.obj("finish", 176, 2)

# The room under the level: coins over a row of crumbling blocks, the pipe back.
bonus_area(m, END, "under", wall="brick_wall")
bonus_role(m, "fall", END + 4, 3)
coins(END + 5, 14, 5)
crumbling(m, END + 13, 12, 6)
coins(END + 14, 11, 4)
coins(END + 21, 14, 2)
bonus_pipe(m, END + 26, 2, "exit")

save(m, 16)
