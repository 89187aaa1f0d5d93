"""Level 14: planks that drop and trampolines, over long pits. A trampoline over solid
ground throws the player to a ledge high up, dropping planks over solid ground teach
that they go once stood on; then a long pit crossed plank to plank, a trampoline on an
island in front of a wall it alone gets over, planks high over the pit beyond it, and
last an island, its trampoline, a wall and planks stepping down over the widest pit.
A block by a ledge holds a balloon that rides to the clouds.
Run from the repository root: python3 tools/levels/level14.py"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from tmxgen import area_level, save, block, enemy, bonus_area, clouds_exit  # noqa: E402

END = 212  # the level's right end: the clouds area lies beyond
GROUND = 15  # the bottom row: its top is at y = -7
pits = [(44, 4), (56, 17), (104, 8), (128, 18), (152, 7), (170, 15)]
m = area_level(END, pits)
deco, ground = m.deco, m.ground
coins = m.coins


def plank(x, row):
    m.obj("platform_gravity", x, row)


for c, t in [(5, "bush"), (12, "flower_yellow"), (27, "grass_tuft"), (40, "flower_red"), (50, "bush"),
             (78, "grass_tuft"), (92, "flower_yellow"), (100, "bush"), (146, "flower_red"), (186, "grass_tuft"),
             (196, "bush")]:
    m.put(deco, c, GROUND - 1, t)
m.put(deco, 2, GROUND - 1, "sign_arrow")

m.obj("player", 3, 13, name="start")

# Meet it: a trampoline on solid ground and a ledge high over it with coins; below, a
# snail. Then dropping planks two tiles over the grass: a fall costs nothing.
coins(7, 14, 3)
m.obj("trampoline", 14, GROUND - 1)
coins(14, 9, 1)
coins(14, 6, 1)
m.platform(17, 5, 6)
coins(17, 4, 6)
enemy(m, "snail", 26)
plank(30, 13)
plank(35, 12)
plank(40, 13)
coins(30, 11, 3)
coins(35, 10, 3)
coins(44, 11, 4)  # over the first pit: a plain jump

# Use it: a long pit crossed plank to plank; keep moving.
coins(50, 14, 3)
plank(58, 13)
plank(63, 12)
plank(68, 13)
coins(61, 11, 2)
coins(66, 10, 2)
coins(71, 11, 2)

# A breather with the balloon: its block hangs by a ledge, and a jump from the ledge
# catches the balloon it lets go. Coins point up at it.
enemy(m, "turtle", 82)
m.obj("bonus_blocks", 86, 11, props={"1": "baloon"})
block(m, 89, 10, 3, 5)
coins(89, 9, 3)
coins(88, 6, 1)
coins(87, 5, 1)
m.obj("bonus_blocks", 95, 11, props={"1": "coin"})
m.obj("checkpoint", 101, GROUND - 1)

# Twist it: a plank over a pit to an island whose trampoline is the only way over the
# wall ahead; on top, planks high over a pit as long as a running jump.
plank(107, 13)
coins(105, 11, 1)
coins(107, 11, 3)
coins(111, 11, 1)
m.obj("trampoline", 114, GROUND - 1)
# A second one against the wall: a player who went along the ledge's top to its end, hopped
# out over the pit and back, and dropped off its left edge has the wall behind him past 115.
m.obj("trampoline", 117, GROUND - 1)
block(m, 118, 6, 10, 9)
for c, row in [(114, 9), (114, 6), (115, 3), (117, 2)]:  # the arc of the throw
    m.obj("coins", c, row)
coins(119, 5, 8)
plank(131, 7)
plank(136, 8)
plank(141, 9)
coins(131, 5, 3)
coins(136, 6, 3)
coins(141, 7, 3)
m.obj("bonus_blocks", 149, 11, props={"1": "mush"})

# Prove it: the widest pit, once more: a plank to the island, the trampoline over the
# wall, and planks stepping down over the pit beyond.
plank(154, 13)
coins(153, 11, 1)
coins(155, 11, 2)
coins(158, 11, 1)
m.obj("trampoline", 161, GROUND - 1)
m.obj("trampoline", 164, GROUND - 1)  # against the wall, as at 117
block(m, 165, 6, 5, 9)
for c, row in [(161, 9), (161, 6), (162, 3), (164, 2)]:
    m.obj("coins", c, row)
coins(165, 5, 5)
plank(172, 8)
plank(177, 10)
plank(181, 12)
coins(172, 6, 3)
coins(177, 8, 3)
coins(181, 10, 3)

# The run-out: stairs and the flag.
coins(185, 14, 2)
m.stairs(188, [1, 2, 3, 4, 5, 6, 7, 8])
coins(196, 6, 1)
m.obj("finish", 204, 2)

# The clouds: a long cloud bank with coins over it, puffs to hop, and the exit at its end,
# back to the level just before the checkpoint, so that both ways take it.
m.platform(END + 2, 12, 28, "clouds")
coins(END + 5, 11, 8, 3)
for x, row in [(END + 9, 8), (END + 17, 6), (END + 24, 8)]:
    m.platform(x, row, 3, "clouds")
bonus_area(m, END, "cloud", arrive=(END + 4, 3))
clouds_exit(m, m.w - 2, finish=(100, 13))

save(m, 14)
