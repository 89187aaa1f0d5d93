"""Level 18: the long ride. Every kind of moving platform the world has taught, one after
another and then together: a shuttle and a lift, the zigzag climb, planks that drop, the
turning plank and the wheel of four, and to end a column of falling planks beside a
shuttle over the last long pit. Bees and birds watch the rides. A pipe before the
checkpoint leads down into a flooded cave full of coins, whose exit pipe brings the
player up beyond the wheel. Run from the repository root: python3 tools/levels/level18.py"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from tmxgen import area_level, save, block, enemy, bonus_pipe, bonus_area  # noqa: E402

END = 236  # the level's right end; the flooded cave lies beyond
GROUND = 15  # the bottom row: its top is at y = -7
pits = [(20, 13), (52, 5), (78, 14), (128, 8), (146, 18), (192, 14)]
m = area_level(END, pits, 34)
deco, coins = m.deco, m.coins


for c, t in [(5, "bush"), (14, "flower_red"), (38, "grass_tuft"), (62, "bush"), (96, "flower_yellow"),
             (112, "bush"), (170, "flower_red"), (182, "grass_tuft"), (216, "bush"), (228, "flower_yellow")]:
    m.put(deco, c, GROUND - 1, t)
m.put(deco, 2, GROUND - 1, "sign_arrow")

m.obj("player", 3, 13, name="start")
coins(6, 14, 4)
m.obj("bonus_blocks", 11, 11, props={"1": "mush"})

# Meet them again: a shuttle over the first pit, then a lift to a ledge.
m.obj("platform_horizontal", 20, 13, props={"1": "7"})
coins(22, 12, 4, 2)
enemy(m, "bird", 30, 8)
coins(35, 14, 3)
m.obj("platform_vertical", 41, 14)
block(m, 44, 8, 7, 7)
coins(41, 10, 1)
coins(41, 7, 1)
coins(45, 7, 5)
# Down from the ledge over a short pit; a bee bobs over it.
enemy(m, "bee", 54, 9)
coins(52, 10, 3, 2)

# Use them: the zigzag climbs to a ledge high over the ground, planks that drop cross the
# pit after it.
coins(60, 14, 3)
m.obj("platform_zigzag", 66, 14)
block(m, 70, 6, 6, 9)
coins(64, 11, 1)
coins(66, 8, 1)
coins(71, 5, 4)
m.obj("platform_gravity", 79, 7)
m.obj("platform_gravity", 84, 8)
m.obj("platform_gravity", 89, 9)
coins(80, 5, 2)
coins(85, 6, 2)
coins(90, 7, 2)
coins(94, 14, 3)

# The pipe into the flooded cave, beside a question block.
bonus_pipe(m, 101, 2, "enter")
m.obj("bonus_blocks", 97, 11, props={"1": "coin"})
m.obj("checkpoint", 108, GROUND - 1)
coins(111, 14, 3)
enemy(m, "bird", 122, 9)

# Twist it: a turning plank over a pit, then the wheel of four over the widest pit.
m.obj("platform_motor", 132, 12)
coins(130, 10, 5)
coins(138, 14, 3)
m.obj("platform_motor_big", 155, 8)
coins(151, 6, 3)
coins(157, 6, 3)
enemy(m, "bee", 155, 4)
bonus_pipe(m, 168, 2, "spawn")
coins(171, 14, 3)

# Prove it: the last long pit on a column of falling planks and a shuttle after it.
m.obj("destroyable_blocks", 177, 11, props={"1": "0"})
m.obj("bonus_blocks", 178, 11, props={"1": "coin"})
m.obj("destroyable_blocks", 179, 11, props={"1": "0"})
m.obj("platform_vertical_multiple", 194, 0)
m.obj("platform_horizontal", 198, 13, props={"1": "5"})
coins(192, 10, 2)
coins(195, 8, 2)
coins(199, 12, 3, 2)
enemy(m, "bee", 198, 7)

# The run-out: coins and the flag.
coins(214, 14, 4)
m.stairs(218, [1, 2, 3, 4])
m.obj("finish", END - 13, 2)

# The flooded cave: rows of coins between rocks, a fish or two, the exit pipe at its end.
x0, x1 = bonus_area(m, END, "water", arrive=(END + 4, 3))
coins(x0 + 4, 6, 3, 2)
coins(x0 + 19, 10, 3)
block(m, x0 + 16, 13, 2, 2, "underwater")
enemy(m, "sea_fish", x0 + 14, 9)
enemy(m, "sea_fish", x0 + 24, 6)
bonus_pipe(m, x1 - 4, 2, "exit")

save(m, 18)
