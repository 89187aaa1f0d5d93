"""Level 3: moving platforms. A platform to ride over safe ground, one that carries the
player over a wide pit, one that lifts him to a high ledge, planks that drop when stepped
on, and at the end a ride and a dropping plank together over the last pit. Before the
wide pit a pipe leads down into a flooded room of coins, watched by sea creatures; its
exit brings the player back up out of the next pipe.
Run from the repository root: python3 tools/levels/level03.py"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from tmxgen import area_level, save, block, bonus_role, bonus_pipe, bonus_area  # noqa: E402

END = 204  # the level's right end; the flooded room lies beyond
GROUND = 15  # the bottom row: its top is at y = -7
pits = [(30, 3), (45, 18), (68, 4), (100, 24), (140, 26)]
m = area_level(END, pits)
deco, ground = m.deco, m.ground
solid, stairs, coins = m.solid, m.stairs, m.coins


for c, t in [(5, "bush"), (14, "flower_red"), (24, "grass_tuft"), (38, "flower_yellow"), (66, "bush"),
             (84, "flower_red"), (90, "grass_tuft"), (127, "bush"), (134, "flower_yellow"), (168, "grass_tuft"),
             (180, "bush"), (192, "flower_red")]:
    m.put(deco, c, GROUND - 1, t)
m.put(deco, 2, GROUND - 1, "sign_arrow")

m.obj("player", 3, 13, name="start")

# Meet it: a platform that shuttles over solid ground, two tiles up. Riding it takes the
# coins over its path; falling off costs nothing.
coins(7, 14, 3)
m.obj("bonus_blocks", 12, 11, props={"1": "mush"})
m.obj("platform_horizontal", 17, 13, props={"1": "8"})
coins(18, 12, 4, 2)
coins(30, 12, 1)  # over a short pit: the arc of a jump
coins(31, 11, 2)
coins(33, 12, 1)

# Two pipes before the wide pit: the first leads down into the flooded room, the way
# back comes up out of the second.
bonus_pipe(m, 35, 2, "enter")
bonus_pipe(m, 39, 2, "spawn")

# Use it: a pit too wide to jump, crossed on a platform that starts at its edge; a coin
# line over the ride.
m.obj("platform_horizontal", 45, 14, props={"1": "15"})
coins(48, 13, 7, 2)  # at a rider's height
# A ledge eight tiles up, reached on a vertical platform beside it.
m.obj("platform_vertical", 69, 14)
block(m, 72, 7, 9, 8)
coins(73, 6, 7)
m.obj("coins", 70, 4)  # taken on the way up
m.obj("coins", 70, 2)
m.obj("destroyable_blocks", 76, 4, props={"1": "1", "2": "coin"})
coins(64, 14, 3)
coins(86, 14, 3)

# Twist it: planks that drop once stepped on, over a wide pit. Keep moving.
m.obj("checkpoint", 94, GROUND - 1)
m.obj("platform_gravity", 101, 13)
m.obj("platform_gravity", 108, 12)
m.obj("platform_gravity", 115, 13)
coins(105, 10, 2)
coins(112, 9, 2)
coins(120, 11, 2)
m.obj("bonus_blocks", 130, 11, props={"1": "coin"})
coins(126, 14, 3)
coins(134, 14, 3)

# Prove it: a ride, then a dropping plank, then the ground.
m.obj("platform_horizontal", 140, 13, props={"1": "10"})
coins(142, 12, 5, 2)  # at a rider's height
m.obj("platform_gravity", 157, 12)
coins(158, 10, 2)
coins(163, 11, 2)

# The run-out: stairs and the flag.
coins(168, 14, 3)
stairs(172, [1, 2, 3, 4, 5, 6, 7, 8])
coins(179, 6, 1)
m.obj("finish", 188, 2)

# The flooded room: coins along the floor and up the far end, a mine bobbing and a fish
# swimming under the ceiling, and the exit pipe at its end. The player swims: every jump
# press is a stroke.
first, last = bonus_area(m, END, "water", walls_through_floor=True)
bonus_role(m, "fall", END + 4, 3)
coins(first + 4, GROUND - 1, 16)
coins(first + 21, 10, 3)
m.obj("enemies", first + 14, 6, props={"1": "sea_bomb"})
m.obj("enemies", last - 2, 6, props={"1": "sea_fish"})
bonus_pipe(m, last - 3, 2, "exit")

save(m, 3)
