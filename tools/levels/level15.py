"""Level 15: fish that leap out of the pits and birds that bob in the air. A flying fish
leaps as the player comes near its pit, hangs at the top of the view and falls back:
cross under it while it hangs, or before it comes. Met at a pit a tapped jump clears, then
a row of pits with fish, islands between fish pits under a bobbing bird, and last a wide
pit with a fish and a bird over it. A pipe leads to a flooded room under the level.
Run from the repository root: python3 tools/levels/level15.py"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from tmxgen import area_level, save, block, enemy, bonus_role, bonus_pipe, bonus_area  # noqa: E402

END = 192  # the level's right end: the flooded room lies beyond
GROUND = 15  # the bottom row: its top is at y = -7
pits = [(32, 2), (56, 4), (68, 4), (80, 4), (106, 3), (114, 3), (122, 3), (130, 3), (156, 6)]
m = area_level(END, pits)
deco, ground = m.deco, m.ground
coins = m.coins


def fish(x):
    """A flying fish waiting at the bottom of the pit."""
    enemy(m, "ffish", x, GROUND)


for c, t in [(5, "bush"), (13, "flower_red"), (26, "grass_tuft"), (40, "flower_yellow"), (48, "bush"),
             (64, "grass_tuft"), (92, "flower_red"), (100, "bush"), (144, "flower_yellow"), (150, "grass_tuft"),
             (168, "bush"), (180, "flower_red")]:
    m.put(deco, c, GROUND - 1, t)
m.put(deco, 2, GROUND - 1, "sign_arrow")

m.obj("player", 3, 13, name="start")

# Meet it: a bird that bobs over flat ground (walk under it while it is up, or stomp
# it), then a fish in a pit a tapped jump clears.
coins(7, 14, 3)
m.obj("destroyable_blocks", 11, 11, props={"1": "1"})
m.obj("bonus_blocks", 12, 11, props={"1": "mush"})
m.obj("destroyable_blocks", 13, 11, props={"1": "1", "2": "coin"})
enemy(m, "vbird", 22, 12)
coins(19, 14, 6)
fish(32)
coins(31, 11, 4)
coins(38, 14, 3)
m.obj("bonus_blocks", 44, 11, props={"1": "coin"})

# Use it: a row of pits, a fish in each, coins over them.
for x in (56, 68, 80):
    if x != 80:  # the last of the row is a plain pit: the bird over it is the stake
        fish(x + 1)
    coins(x, 11, 4)
    coins(x + 6, 14, 2)
enemy(m, "vbird", 81, 10)
bonus_pipe(m, 88, 3, "enter")
coins(88, 10, 2)
m.obj("checkpoint", 96, GROUND - 1)

# Twist it: short islands between pits, a fish in every other one, a bird bobbing over an
# island.
coins(100, 14, 3)
for x in (106, 114, 122, 130):
    if x in (106, 122):  # every other pit: the islands between give time to look
        fish(x + 1)
    coins(x, 11, 3)
enemy(m, "vbird", 127, 11)
for x in (111, 127):
    coins(x, 14, 1)
m.obj("bonus_blocks", 119, 10, props={"1": "star"})
bonus_pipe(m, 138, 2, "spawn")
coins(142, 14, 4)
m.obj("bonus_blocks", 147, 11, props={"1": "coin"})
m.obj("destroyable_blocks", 148, 11, props={"1": "1"})

# Prove it: a wide pit with a fish and a bird over it.
block(m, 152, 13, 4, 2)
fish(158)
enemy(m, "vbird", 160, 10)
coins(156, 10, 6)

# The run-out: stairs and the flag.
coins(164, 14, 3)
m.stairs(168, [1, 2, 3, 4, 5, 6, 7, 8])
coins(176, 6, 1)
m.obj("finish", 184, 2)

# The flooded room: coins to swim through, the pipe back.
bonus_area(m, END, "water")
bonus_role(m, "fall", END + 4, 3)
for x, row in [(END + 8, 7), (END + 18, 9)]:
    coins(x, row, 2)
bonus_pipe(m, END + 26, 2, "exit")

save(m, 15)
