"""Level 1: green hills. Ground, pipes, blocks, coins, pits with traps, a checkpoint and
the finish. The third pipe leads down into an underground room of coins; its exit pipe
brings the player back up out of the next pipe.
Run from the repository root: python3 tools/levels/level01.py"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from tmxgen import area_level, save, crumbling, bonus_role, bonus_pipe, bonus_area  # noqa: E402

END = 212  # the level's right end; the underground room lies beyond
GROUND = 15  # the bottom row: its top is at y = -7
pits = [(34, 3), (71, 3), (131, 4)]
m = area_level(END, pits)
deco, ground = m.deco, m.ground
solid, pipe, stairs, platform, coins = m.solid, m.pipe, m.stairs, m.platform, m.coins


# Decoration on the grass.
for c, t in [(5, "bush"), (12, "flower_red"), (19, "grass_tuft"), (27, "flower_yellow"), (40, "bush"),
             (48, "grass_tuft"), (63, "flower_red"), (78, "bush"), (96, "flower_yellow"), (104, "grass_tuft"),
             (120, "bush"), (142, "flower_red"), (150, "grass_tuft"), (166, "bush"), (176, "flower_yellow")]:
    m.put(deco, c, GROUND - 1, t)
for c in range(88, 92):
    m.put(deco, c, GROUND - 1, "fence_left" if c == 88 else "fence_right" if c == 91 else "fence_mid")
m.put(deco, 2, GROUND - 1, "sign_arrow")

m.obj("player", 3, 13, name="start")

# The opening: coins to walk through, a row of blocks to bump.
coins(8, 13, 4)
m.obj("destroyable_blocks", 14, 11, props={"1": "1"})
m.obj("bonus_blocks", 15, 11, props={"1": "coin"})
m.obj("destroyable_blocks", 16, 11, props={"1": "1", "2": "coin"})
m.obj("bonus_blocks", 17, 11, props={"1": "mush"})
m.obj("destroyable_blocks", 18, 11, props={"1": "1"})
coins(15, 9, 3)

pipe(24, 2)
coins(24, 11, 2)
coins(31, 12, 2)  # over the first pit's edge

# Second stretch: taller pipes, a floating platform.
bonus_pipe(m, 44, 3, "enter")  # squat on it: down into the room
coins(44, 10, 2)
m.obj("hidden_blocks", 50, 11, props={"1": "coin"})
bonus_pipe(m, 56, 4, "spawn")  # the way back comes up out of this one
platform(61, 11, 4)
coins(61, 9, 4)
coins(72, 11, 2)  # over the second pit

# Third stretch: stairs up and down, a checkpoint, blocks high up.
stairs(80, [1, 2, 3, 4])
stairs(86, [4, 3, 2, 1])
coins(84, 9, 2)
# Crumbling blocks a tile over the grass, met where a fall costs nothing: coins over
# them ask the player to stand a moment.
crumbling(m, 93, 13, 3)
coins(93, 10, 3)
m.obj("checkpoint", 100, GROUND - 1)
for c in range(106, 111):
    m.obj("bonus_blocks" if c == 108 else "destroyable_blocks", c, 11,
          props={"1": "star"} if c == 108 else {"1": "1"})
coins(106, 9, 5)
platform(116, 10, 3)
coins(116, 8, 3)
pipe(124, 2)
coins(131, 11, 4)  # over the third pit

# Last stretch: coins in waves, the big staircase, the flag.
for i in range(8):
    m.obj("coins", 140 + i * 2, 13 - (i % 2))
pipe(160, 3)
platform(166, 11, 3)
stairs(178, [1, 2, 3, 4, 5, 6, 7, 8])
coins(186, 6, 1)
m.obj("finish", 196, 2)

# The underground room: coins along the floor and three on the way up onto the exit pipe
# at its end.
first, last = bonus_area(m, END, "under", wall="brick_wall", walls_through_floor=True)
bonus_role(m, "fall", END + 4, 3)
coins(first + 4, GROUND - 1, 12)
coins(first + 21, 11, 3)
bonus_pipe(m, last - 3, 2, "exit")

save(m, 1)
