"""Level 20: the second castle, the world's ideas together before its last boss. Fire
leaps out of short pits, a bridge crumbles underfoot, a shell is kicked into a row of
snails, a ride and dropping planks cross the wide pits; after the checkpoint a trampoline
throws the player over a wall, saws and fire guard the way to the hall, where the second
boss leaps at him every few seconds: stomp him four times. Run from the repository root:
python3 tools/levels/level20.py"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from tmxgen import Level, save, crumbling, fill  # noqa: E402

W = 178
GROUND = 15  # the bottom row: its top is at y = -7
pits = [(16, 4), (30, 8), (62, 14), (80, 12), (124, 4)]
m = Level(W, pits, world="castle")
coins = m.coins


# The castle's ceiling, two rows of stone over the whole level.
fill(m, 0, 0, W, 2, "stone_wall")

m.obj("player", 3, 13, name="start")
coins(6, 14, 4)

# Meet it: fire leaps out of a short pit; the coins over it show the jump.
m.obj("enemies", 17, 14, props={"1": "fireball"})
coins(16, 12, 1)
coins(17, 11, 2)
coins(19, 12, 1)
m.obj("destroyable_blocks", 23, 11, props={"1": "2"})
m.obj("bonus_blocks", 24, 11, props={"1": "mush"})
m.obj("destroyable_blocks", 25, 11, props={"1": "2"})

# A bridge of crumbling blocks over a pit: keep walking.
crumbling(m, 30, 14, 8)
coins(31, 12, 3, 2)

# Use it: a turtle's shell kicked into a row of snails; the shell slides on into the pit.
m.obj("enemies", 43, 14, props={"1": "turtle"})
coins(40, 14, 2)
m.obj("enemies", 51, 14, props={"1": "snail"})
m.obj("enemies", 54, 14, props={"1": "snail"})
m.obj("enemies", 57, 14, props={"1": "snail"})
m.obj("bonus_blocks", 48, 11, props={"1": "coin"})

# A ride over a wide pit, then planks that drop.
m.obj("platform_horizontal", 62, 13, props={"1": "9"})
coins(64, 12, 5, 2)
coins(76, 14, 3)
m.obj("platform_gravity", 81, 13)
m.obj("platform_gravity", 86, 12)
coins(84, 10, 2)
coins(89, 11, 2)

m.obj("checkpoint", 96, GROUND - 1)
coins(93, 14, 2)
coins(99, 14, 3)

# Twist it: a trampoline the only way over a wall eight high, under the castle's ceiling.
m.obj("trampoline", 106, 14)
fill(m, 107, 7, 8, 8, "stone_wall")
coins(106, 10, 1)
coins(106, 7, 1)
coins(106, 4, 1)
coins(108, 6, 3)
m.obj("enemies", 112, 6, props={"1": "saw"})
coins(112, 3, 1)
coins(114, 5, 1)

# Prove it: saws to jump and fire in the last pit, then the hall.
coins(116, 14, 2)
m.obj("enemies", 120, 14, props={"1": "saw"})
coins(119, 11, 3)
m.obj("enemies", 125, 14, props={"1": "fireball"})
coins(124, 12, 1)
coins(125, 11, 2)
coins(127, 12, 1)
m.obj("enemies", 133, 14, props={"1": "saw"})
coins(132, 11, 3)
m.obj("bonus_blocks", 138, 11, props={"1": "coin"})

# The boss's hall: a pillar over its door, a marker that keeps him in, the back wall.
# The hall is narrower than the view, so the fight is seen whole once the player is in.
coins(144, 14, 3)
fill(m, W - 24, 2, 1, 9, "stone_wall")
m.obj("enemies_obstacles", W - 22, 13, 1, 2)
fill(m, W - 2, 2, 2, 13, "stone_wall")
m.obj("enemies", W - 8, 14, props={"1": "skeleton", "2": "2"})
coins(W - 20, 14, 3)
coins(W - 13, 11, 3)

save(m, 20)
