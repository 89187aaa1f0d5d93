"""Level 17: falling planks. Columns of planks that come down for ever
("platform_vertical_multiple") carry the player over pits and down from heights, with
tamrels running on the ground between them and bees in the air. Met over solid ground,
used over a pit, twisted with two columns in one wide pit and bees between them, proved
on the way down from a high plateau over the widest pit. A balloon from a block behind the
first pit rides to the clouds, whose end lets the player down past the second pit.
Run from the repository root: python3 tools/levels/level17.py"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from tmxgen import area_level, save, fill, block, enemy, bonus_area, clouds_exit  # noqa: E402

END = 172  # the level's right end; the clouds lie beyond
GROUND = 15  # the bottom row: its top is at y = -7
pits = [(36, 10), (62, 19), (118, 16)]
m = area_level(END, pits, 34)
deco, coins = m.deco, m.coins


def column(x):
    """A column of four planks coming down for ever, 3 tiles wide from x."""
    m.obj("platform_vertical_multiple", x, 0)


for c, t in [(5, "bush"), (19, "flower_red"), (48, "grass_tuft"), (88, "bush"), (100, "flower_yellow"),
             (140, "bush"), (150, "flower_red")]:
    m.put(deco, c, GROUND - 1, t)
m.put(deco, 2, GROUND - 1, "sign_arrow")

m.obj("player", 3, 13, name="start")
coins(6, 14, 3)
# A tamrel: a walker faster than the snails; stomp it or jump it.
enemy(m, "tamrel", 17)
m.obj("bonus_blocks", 12, 11, props={"1": "mush"})

# Meet it: a column of falling planks over solid ground. Step on one as it passes, jump
# from it to the coins above; falling off costs nothing.
column(25)
coins(25, 8, 3)
coins(30, 14, 3)

# Use it: the planks carry the player over a pit ten wide.
column(40)
coins(37, 11, 2)
coins(40, 10, 3)
coins(44, 11, 2)
enemy(m, "bee", 44, 8)

# Tamrels on the ground after the pit; the block with the balloon hides behind a lone
# coin: hit it, climb on it and jump to the balloon.
enemy(m, "tamrel", 52)
enemy(m, "tamrel", 55)
m.obj("bonus_blocks", 49, 11, props={"1": "coin"})
m.obj("bonus_blocks", 58, 12, props={"1": "baloon"})
m.obj("coins", 58, 7)

# Twist it: one pit, two columns, bees between them.
column(65)
column(73)
coins(63, 11, 2)
coins(66, 9, 2)
coins(70, 11, 2)
coins(74, 9, 2)
coins(78, 11, 2)
enemy(m, "bee", 70, 7)
enemy(m, "bee", 78, 7)

m.obj("checkpoint", 86, GROUND - 1)
coins(89, 14, 4)
enemy(m, "tamrel", 96)
enemy(m, "tamrel", 99)
m.obj("bonus_blocks", 94, 11, props={"1": "coin"})

# Prove it: up a stair to a plateau, then down the widest pit on two columns to the
# ground far below, a tamrel waiting there and bees in the air.
m.stairs(104, [1, 2, 3, 4, 5, 6])
block(m, 110, 9, 8, 6)
coins(111, 8, 6)
enemy(m, "bee", 114, 5)
column(121)
column(129)
coins(119, 6, 2)
coins(122, 9, 2)
coins(126, 8, 2)
coins(130, 10, 2)
coins(134, 12, 2)
enemy(m, "bee", 126, 10)
enemy(m, "tamrel", 142)

# The run-out: coins and the flag.
coins(138, 14, 3)
coins(146, 14, 3)
m.stairs(150, [1, 2, 3, 4])
for r in (5, 6, 7, 8):  # up the pole: a high grab pays
    m.obj("coins", END - 15, r)
m.obj("finish", END - 14, 2)

# The clouds: a floor of cloud lined with coins; their end brings the player back down
# past the wide pit of two columns, by the checkpoint.
x0, x1 = bonus_area(m, END, "cloud", arrive=(END + 4, 4))
fill(m, x0, 14, m.w - x0, 2, "platform_mid", "clouds")
fill(m, m.w - 1, 0, 1, 14, "stone_wall", "clouds")
coins(x0 + 6, 12, 2, 2)
coins(x0 + 9, 9, 2, 2)
clouds_exit(m, m.w - 3, finish=(84, GROUND - 2), height=14)

save(m, 17)
