"""Level 13: danger from above. Stones drop from the sky as they come into view (a player
who runs in blind meets them), and ghosts dive at the player and sweep back along his
height: stomp them or jump them. Met on flat ground, then on a climb up a tower of ledges
and down again, then over pits with a ghost on the way, and last over short pillars, a pit
and a ghost. A pipe between the pits leads to an underground room.
Run from the repository root: python3 tools/levels/level13.py"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from tmxgen import (  # noqa: E402
    area_level, save, fill, block, enemy, bonus_role, bonus_pipe, bonus_area)

END = 184  # the level's right end: the bonus area lies beyond
GROUND = 15  # the bottom row: its top is at y = -7
pits = [(44, 4), (76, 4), (104, 5), (124, 4), (150, 4)]
m = area_level(END, pits)
deco, ground = m.deco, m.ground
coins = m.coins


for c, t in [(6, "bush"), (15, "flower_red"), (27, "grass_tuft"), (39, "flower_yellow"), (50, "bush"),
             (85, "grass_tuft"), (96, "flower_red"), (116, "bush"), (131, "flower_yellow"), (145, "grass_tuft"),
             (158, "bush"), (170, "flower_red")]:
    m.put(deco, c, GROUND - 1, t)
m.put(deco, 2, GROUND - 1, "sign_arrow")

m.obj("player", 3, 13, name="start")

# Meet it: a stone falls through the flat ground ahead as the level opens, where the
# player sees it; coins arc over its spot. Then a ghost high up on a long flat stretch.
coins(7, 14, 4)
m.obj("destroyable_blocks", 12, 11, props={"1": "1"})
m.obj("bonus_blocks", 13, 11, props={"1": "mush"})
m.obj("destroyable_blocks", 14, 11, props={"1": "1", "2": "coin"})
enemy(m, "stone", 24, 1)
coins(22, 11, 1)
coins(23, 10, 3)
coins(26, 11, 1)
coins(30, 14, 4)
enemy(m, "ghost", 40, 2)
coins(44, 11, 4)  # over the first pit

# Use it: a climb up a tower of ledges two tiles apart (taps), a stone falling past its
# top, and the way down the far side on floating ledges.
coins(49, 14, 2)
block(m, 52, 13, 4, 2)
block(m, 56, 11, 4, 4)
block(m, 60, 9, 4, 6)
block(m, 64, 7, 8, 8)
coins(53, 12, 2)
coins(57, 10, 2)
coins(61, 8, 2)
coins(65, 6, 3)
enemy(m, "stone", 68, 0)
coins(70, 4, 1)
m.platform(73, 9, 3)
coins(73, 8, 3)
m.obj("hidden_blocks", 74, 5, props={"1": "coin"})
m.platform(78, 11, 3)  # over the second pit
coins(78, 10, 3)
enemy(m, "ghost", 92, 2)
coins(84, 14, 5)

m.obj("checkpoint", 96, GROUND - 1)

# Twist it: a ghost comes at the player between pits, over a ledge between them;
# the way down into the room under the level is a pipe here.
coins(104, 11, 5)  # over the third pit
block(m, 112, 12, 6, 3)

coins(112, 11, 2)
coins(117, 11, 1)
enemy(m, "ghost", 122, 1)
bonus_pipe(m, 119, 2, "enter")
coins(119, 11, 2)
coins(124, 11, 4)  # over the fourth pit
m.obj("bonus_blocks", 132, 11, props={"1": "coin"})
m.obj("destroyable_blocks", 133, 11, props={"1": "1"})
m.obj("bonus_blocks", 134, 11, props={"1": "coin"})
bonus_pipe(m, 138, 2, "spawn")

# Prove it: short pillars to hop, a pit, and a last ghost beyond it.
for x in (142, 145):
    fill(m, x, GROUND - 2, 1, 2, "grass_block")


coins(142, 11, 4)
coins(150, 11, 4)  # over the last pit
enemy(m, "ghost", 164, 2)
coins(156, 14, 3)

# The run-out: stairs and the flag.
m.stairs(160, [1, 2, 3, 4, 5, 6, 7, 8])
coins(168, 6, 1)
m.obj("finish", 176, 2)

# The room under the level: a walk over a line of coins to the pipe back up.
bonus_area(m, END, "under", wall="brick_wall")
bonus_role(m, "fall", END + 4, 3)
coins(END + 5, 14, 17)
coins(END + 23, 12, 1)
coins(END + 24, 11, 1)
bonus_pipe(m, END + 26, 2, "exit")

save(m, 13)
