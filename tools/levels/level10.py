"""Level 10: the first castle. The world's ideas once more (jumps over pits, blocks, a
ride on a platform and planks that drop) between castle walls, then the hall of the
first boss: stomp him three times. Run from the repository root:
python3 tools/levels/level10.py"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from tmxgen import Level, save, fill  # noqa: E402

W = 124
GROUND = 15  # the bottom row: its top is at y = -7
pits = [(20, 3), (34, 14), (60, 12)]
m = Level(W, pits, world="castle")
deco, ground = m.deco, m.ground
solid, coins = m.solid, m.coins


# The castle's ceiling, two rows of stone over the whole level.
fill(m, 0, 0, W, 2, "stone_wall")

m.obj("player", 3, 13, name="start")
coins(6, 14, 4)
m.obj("bonus_blocks", 12, 10, props={"1": "mush"})
m.obj("destroyable_blocks", 11, 10, props={"1": "0"})
m.obj("destroyable_blocks", 13, 10, props={"1": "0"})
coins(20, 12, 3)

# A ride over a wide pit.
m.obj("platform_horizontal", 34, 13, props={"1": "8"})
coins(36, 12, 5, 2)
fill(m, 52, 12, 2, 3, "stone_wall")
coins(52, 11, 2)

# Planks that drop over the second pit.
m.obj("platform_gravity", 61, 13)
m.obj("platform_gravity", 66, 12)
coins(64, 10, 2)
coins(69, 11, 2)

m.obj("bonus_blocks", 78, 10, props={"1": "coin"})
coins(76, 14, 5)
m.obj("checkpoint", 84, GROUND - 1)

# The boss's hall: a pillar at its door and the castle's back wall.
fill(m, 90, 2, 1, 8, "stone_wall")
m.obj("enemies_obstacles", 92, 13, 1, 2)
fill(m, W - 2, 2, 2, 13, "stone_wall")
m.obj("enemies", 112, 14, props={"1": "skeleton", "2": "1"})
coins(96, 14, 3)
coins(104, 14, 3)

save(m, 10)
