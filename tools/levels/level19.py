"""Level 19: no firm footing, the hardest of the world before its castle. Crumbling blocks
everywhere, with what the world has taught around them: hedgehogs that cannot be
stomped walk under the first steps, a spiked ball turns over the first crumbling bridge,
a trampoline throws the player onto a crumbling bridge high over a pit, a shell clears a
row of hedgehogs, planks drop over a pit under a bee, and the last bridge crumbles under
two turning balls. A pipe before the trampoline leads to a cave of coins whose exit comes
up after the dropping planks. Run from the repository root: python3 tools/levels/level19.py"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from late_parts import AreaLevel, area, block, out_path, pipe  # noqa: E402

END = 200  # the level's right end; the cave lies beyond
GROUND = 15  # the bottom row: its top is at y = -7
pits = [(34, 8), (73, 6), (112, 14), (140, 12)]
m = AreaLevel(END, pits, area_width=32)
deco, coins = m.deco, m.coins


def enemy(kind, x, row=GROUND - 1):
    m.obj("enemies", x, row, props={"1": kind})


def crumbling(x, row, count):
    for c in range(x, x + count):
        m.obj("stand_destroy_blocks", c, row)


for c, t in [(5, "bush"), (16, "flower_red"), (45, "grass_tuft"), (60, "bush"), (90, "flower_yellow"),
             (132, "bush"), (158, "flower_red"), (172, "grass_tuft"), (180, "bush")]:
    m.put(deco, c, GROUND - 1, t)
m.put(deco, 2, GROUND - 1, "sign_arrow")

m.obj("player", 3, 13, name="start")
coins(6, 14, 3)
m.obj("bonus_blocks", 11, 11, props={"1": "mush"})
# A hedgehog: jump it, never stomp it.
enemy("hedgehog", 18)

# Meet it: crumbling steps over the ground, a hedgehog walking under them.
crumbling(24, 13, 6)
coins(25, 11, 4)
enemy("hedgehog", 28)

# Use it: a crumbling bridge over a pit, a spiked ball turning over it: keep walking, low.
crumbling(34, 14, 8)
enemy("chain", 38, 9)
coins(35, 12, 2)
coins(40, 12, 2)

# Spiders over the ground, a frog before the pipe into the cave.
enemy("spider", 48, 10)
enemy("spider", 54, 10)
coins(47, 14, 3)
coins(53, 14, 3)
enemy("frog", 60)
pipe(m, 63, 2, "enter")

# Twist it: a trampoline the only way over the wall, onto a crumbling bridge high over a
# pit; the ledge after it lets the player down.
m.obj("trampoline", 68, 14)
block(m, 71, 6, 2, 9)
crumbling(73, 6, 6)
block(m, 79, 6, 4, 9)
coins(68, 9, 1)
coins(68, 6, 1)
coins(70, 4, 1)
coins(74, 4, 4)
coins(79, 5, 3)

m.obj("checkpoint", 88, 13)
# A shell for a row of hedgehogs.
enemy("turtle", 93)
enemy("hedgehog", 100)
enemy("hedgehog", 103)
enemy("hedgehog", 106)
coins(95, 11, 4)
m.obj("bonus_blocks", 98, 11, props={"1": "coin"})

# Planks that drop over a pit, a bee bobbing over the second.
m.obj("platform_gravity", 113, 13)
m.obj("platform_gravity", 118, 12)
m.obj("platform_gravity", 122, 13)
coins(116, 10, 2)
coins(121, 9, 2)
enemy("bee", 119, 8)
coins(127, 14, 2)
pipe(m, 131, 2, "spawn")

# Prove it: the last bridge crumbles under two turning balls.
crumbling(140, 14, 12)
enemy("chain", 143, 9)
enemy("chain", 149, 9)
coins(141, 12, 2)
coins(145, 13, 3)
coins(150, 12, 2)

# The run-out: a frog and a saw to jump, coins, the flag.
enemy("frog", 158)
enemy("saw", 165)
coins(164, 11, 3)
coins(170, 14, 3)
m.stairs(176, [1, 2, 3, 4])
for r in (5, 6, 7, 8):  # up the pole: a high grab pays
    m.obj("coins", END - 15, r)
m.obj("finish", END - 14, 2)

# The cave: coins on ledges of stone, the exit pipe at its end.
x0, x1 = area(m, "under")
block(m, x0 + 6, 11, 4, 4, "underground")
block(m, x0 + 14, 9, 4, 6, "underground")
coins(x0 + 6, 10, 2)
coins(x0 + 14, 8, 2)
pipe(m, x1 - 4, 2, "exit")

m.write(out_path(19))
