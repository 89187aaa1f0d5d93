"""Level 12: shells and springs. A turtle's shell kicked into a row of snails on flat
ground; a trampoline up to a high ledge where a shell clears a row of worms; a shell sent
off the ledge's edge into the crowd below; last a trampoline over a pit to a ledge, and a
turtle between two pipes whose shell comes back. A question block holds a balloon that
rides to the clouds. Run from the repository root: python3 tools/levels/level12.py"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from tmxgen import (  # noqa: E402
    area_level, save, fill, block, enemy, bonus_role, bonus_area, clouds_exit)

MAIN = 190          # the level's right end; the clouds area lies beyond
W = MAIN + 32
GROUND = 15         # the bottom row: its top is at y = -7
pits = [(32, 3), (120, 6)]
m = area_level(MAIN, pits, W - MAIN)
deco, ground = m.deco, m.ground
pipe, stairs, coins = m.pipe, m.stairs, m.coins


for c, t in [(5, "bush"), (12, "flower_red"), (28, "grass_tuft"), (38, "flower_yellow"), (66, "bush"),
             (84, "grass_tuft"), (96, "flower_red"), (110, "bush"), (140, "flower_yellow"), (160, "grass_tuft"),
             (184, "bush")]:
    m.put(deco, c, GROUND - 1, t)
m.put(deco, 2, GROUND - 1, "sign_arrow")
m.obj("player", 3, 13, name="start")

# Meet it: a turtle on flat ground and two snails beyond; its shell, kicked, takes both.
coins(6, 13, 4)
enemy(m, "turtle", 16)
enemy(m, "snail", 24)
enemy(m, "snail", 26)
coins(18, 11, 6)
coins(10, 11, 3)
coins(32, 12, 3)  # over a short pit

# Use it: a trampoline in front of a ledge nine tiles high, too high to jump; up there a
# turtle leads three worms along the ledge, and a shell kicked along clears them.
m.obj("trampoline", 40, GROUND - 1)
# A second one against the ledge: a player who comes back down off the ledge's left edge,
# with the wall behind him already past the first, still has a way up.
m.obj("trampoline", 43, GROUND - 1)
for c, row in [(40, 9), (40, 5), (42, 3), (44, 4)]:  # the arc of the throw
    m.obj("coins", c, row)
block(m, 44, 6, 24, 9)
enemy(m, "turtle", 51, 5)
for c in (56, 59):
    enemy(m, "worm", c, 5)
coins(47, 5, 3)
coins(54, 3, 6)

# Twist it: a turtle at the ledge's far end, over the crowd on the ground below; its shell
# kicked off the edge lands among them and slides through.
enemy(m, "turtle", 65, 5)
for c in (72, 74, 76):
    enemy(m, "snail" if c % 4 else "worm", c)
coins(69, 9, 3)  # the way down
coins(72, 12, 8)

# A breather: a row of blocks, one with the balloon to the clouds (bump it, climb on it,
# jump into the basket), the checkpoint.
m.obj("destroyable_blocks", 86, 11, props={"1": "1"})
m.obj("bonus_blocks", 87, 11, props={"1": "mush"})
m.obj("bonus_blocks", 88, 11, props={"1": "coin"})
m.obj("bonus_blocks", 94, 11, props={"1": "baloon"})
coins(90, 13, 3)
bonus_role(m, "clouds_finish", 98, 10)
m.obj("checkpoint", 100, GROUND - 1)

# A low plateau with a turtle on it: its shell, kicked, runs ahead off the edge.
block(m, 106, 12, 12, 3)
enemy(m, "turtle", 109, 11)
coins(107, 10, 10)

# Prove it: a trampoline before a pit, the ledge beyond it seen from the ground; on the
# ledge a turtle between two pipes, where a kicked shell comes back: jump it.
m.obj("trampoline", 118, GROUND - 1)
coins(118, 8, 1)
coins(120, 4, 4)
block(m, 126, 6, 26, 9)
pipe_top = 6
for x in (130, 146):
    m.put(ground, x, pipe_top - 2, ("pipe", 0))
    m.put(ground, x, pipe_top - 1, ("pipe", 1))
    m.obj("physics", x, pipe_top - 2, 2, 2)
    coins(x, pipe_top - 3, 2)
enemy(m, "turtle", 139, 5)
coins(134, 5, 10)
coins(152, 7, 3)  # the way down
coins(156, 13, 4)
coins(158, 11, 5)
# Coins in the air along the jumps that string the level together.
for c, row in [(28, 7), (31, 8), (52, 2), (64, 2), (97, 12), (104, 12), (131, 2), (146, 2), (166, 7), (168, 7)]:
    m.obj("coins", c, row)
stairs(166, [1, 2, 3, 4, 5, 6, 7, 8])
coins(173, 6, 1)
m.obj("finish", 176, 2)

# The clouds: stepping clouds over a floor of cloud, coins on the high ones, the way back
# at the end.
bonus_area(m, MAIN, "cloud", arrive=(MAIN + 4, 6))
fill(m, MAIN, 14, W - MAIN, 2, "platform_mid", "clouds")
for x, row, w in [(MAIN + 7, 12, 3), (MAIN + 11, 10, 3), (MAIN + 15, 8, 3), (MAIN + 19, 10, 3), (MAIN + 23, 12, 3)]:
    fill(m, x, row, w, 1, "platform_mid", "clouds")
    if row < 12:
        coins(x + 1, row - 1, 2 if row == 8 else 1)
clouds_exit(m, W - 3)

save(m, 12)
