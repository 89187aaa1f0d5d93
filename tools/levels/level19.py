"""Level 19: no firm footing, the hardest of the world before its castle. Crumbling blocks
everywhere, with what the world has taught around them: hedgehogs that cannot be
stomped walk under the first steps, a spiked ball turns over the first crumbling bridge,
a trampoline throws the player onto a crumbling bridge high over a pit, a shell clears a
row of hedgehogs, planks drop over a pit, and the last bridge crumbles under
two turning balls. A pipe before the trampoline leads to a cave of coins whose exit comes
up after the dropping planks. Run from the repository root: python3 tools/levels/level19.py"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from tmxgen import area_level, save, block, enemy, crumbling, bonus_pipe, bonus_area  # noqa: E402

END = 200  # the level's right end; the cave lies beyond
GROUND = 15  # the bottom row: its top is at y = -7
pits = [(34, 8), (73, 6), (112, 14), (140, 12)]
m = area_level(END, pits)
deco, coins = m.deco, m.coins


for c, t in [(5, "bush"), (16, "flower_red"), (45, "grass_tuft"), (60, "bush"), (90, "flower_yellow"),
             (132, "bush"), (158, "flower_red"), (172, "grass_tuft"), (180, "bush")]:
    m.put(deco, c, GROUND - 1, t)
m.put(deco, 2, GROUND - 1, "sign_arrow")

m.obj("player", 3, 13, name="start")
coins(6, 14, 3)
m.obj("bonus_blocks", 11, 11, props={"1": "mush"})
# A hedgehog: jump it, never stomp it.
enemy(m, "hedgehog", 18)

# Meet it: crumbling steps over the ground, a hedgehog walking under them.
crumbling(m, 24, 13, 6)
coins(25, 11, 4)
enemy(m, "hedgehog", 28)

# Use it: a crumbling bridge over a pit, a spiked ball turning over it: keep walking, low.
crumbling(m, 34, 14, 8)
enemy(m, "chain", 38, 9)
coins(35, 12, 2)
coins(40, 12, 2)

# A spider over the ground, then the pipe into the cave.
enemy(m, "spider", 48, 10)
coins(47, 14, 3)
coins(53, 14, 3)
bonus_pipe(m, 63, 2, "enter")

# Twist it: a trampoline the only way over the wall, onto a crumbling bridge high over a
# pit; the ledge after it lets the player down.
m.obj("trampoline", 70, 14)
block(m, 71, 6, 2, 9)
crumbling(m, 73, 6, 6)
block(m, 79, 6, 4, 9)
coins(70, 9, 1)
coins(70, 6, 1)
coins(70, 3, 1)
coins(74, 4, 4)
coins(79, 5, 3)

m.obj("checkpoint", 88, GROUND - 1)
# A shell for a row of hedgehogs.
enemy(m, "turtle", 93)
enemy(m, "hedgehog", 101)
enemy(m, "hedgehog", 105)
coins(95, 11, 4)
m.obj("bonus_blocks", 98, 11, props={"1": "coin"})

# Planks that drop over a pit.
m.obj("platform_gravity", 113, 13)
m.obj("platform_gravity", 118, 12)
m.obj("platform_gravity", 122, 13)
coins(116, 10, 2)
coins(121, 9, 2)
coins(127, 14, 2)
bonus_pipe(m, 131, 2, "spawn")

# Prove it: the last bridge crumbles under two turning balls.
crumbling(m, 140, 14, 12)
enemy(m, "chain", 143, 9)
enemy(m, "chain", 149, 9)
coins(141, 12, 2)
coins(145, 13, 3)
coins(150, 12, 2)

# The run-out: a frog and a saw to jump, coins, the flag.
enemy(m, "frog", 158)
enemy(m, "saw", 165)
coins(164, 11, 3)
coins(170, 14, 3)
m.stairs(176, [1, 2, 3, 4])
for r in (5, 6, 7, 8):  # up the pole: a high grab pays
    m.obj("coins", END - 15, r)
m.obj("finish", END - 14, 2)

# The cave: coins on ledges of stone, the exit pipe at its end.
x0, x1 = bonus_area(m, END, "under", arrive=(END + 4, 3))
block(m, x0 + 6, 11, 4, 4, "underground")
block(m, x0 + 14, 9, 4, 6, "underground")
coins(x0 + 6, 10, 2)
coins(x0 + 14, 8, 2)
bonus_pipe(m, x1 - 4, 2, "exit")

save(m, 19)
