"""Level 8: up and down. Platforms that rise and fall, first over safe ground, then as
stepping stones over a pit, then a zigzag lift that climbs a wall too high to jump, and
last a chain of them over the widest pit. Bees bob on the way: met high over flat ground,
then over the high walk and between the lifts. A question block hides a balloon that rides
to the clouds. Run from the repository root: python3 tools/levels/level08.py"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from tmxgen import (  # noqa: E402
    area_level, save, fill, block, enemy, bonus_role, bonus_area, clouds_exit)

MAIN = 182          # the level's right end; the clouds area lies beyond
W = MAIN + 32
GROUND = 15         # the bottom row: its top is at y = -7
pits = [(38, 3), (50, 12), (99, 3), (122, 22)]
m = area_level(MAIN, pits, W - MAIN)
deco, ground = m.deco, m.ground
stairs, coins = m.stairs, m.coins


def lower_trap(pit_x):
    """The pit's trap a little lower, under platforms whose lowest stop is level with the grass."""
    traps = m.objects["trap"]
    for i, o in enumerate(traps):
        if o[2] == pit_x:
            traps[i] = o[:3] + (GROUND + 0.6, o[4], 0.4) + o[6:]


def level_lifts(pit_x, columns):
    """Rising platforms in the pit at `pit_x` whose lowest stop is level with the grass, so
    the player steps on at the bottom."""
    lower_trap(pit_x)
    for c in columns:
        m.obj("platform_vertical", c, GROUND)


for c, t in [(5, "bush"), (12, "flower_yellow"), (25, "grass_tuft"), (34, "flower_red"), (44, "bush"),
             (66, "grass_tuft"), (74, "flower_red"), (90, "bush"), (116, "flower_yellow"), (146, "bush"),
             (160, "grass_tuft"), (172, "flower_red")]:
    m.put(deco, c, GROUND - 1, t)
m.put(deco, 2, GROUND - 1, "sign_arrow")
m.obj("player", 3, 13, name="start")

# Meet it: a platform that rises from a tile over the grass to the top of the view and
# back, over solid ground; its coins are taken on the way up. Then a bee bobbing three
# tiles over the floor: walk under it, or come down on it from a jump.
coins(7, 13, 4)
m.obj("platform_vertical", 15, 14)
for row in (11, 8, 5, 2):
    m.obj("coins", 16, row)
m.obj("bonus_blocks", 21, 11, props={"1": "coin"})
enemy(m, "bee", 30, 11)
coins(28, 8, 5)
coins(38, 12, 3)  # over a short pit

# Use it: two rising platforms are the stepping stones over a pit; jump on at the bottom,
# off at any height. A snail waits beyond.
coins(44, 13, 3)
level_lifts(50, (50, 55))
for c in (51, 56):
    for row in (11, 8):
        m.obj("coins", c, row)
coins(62, 12, 3)
enemy(m, "snail", 70)
coins(68, 11, 4)

# A breather with blocks: a mushroom, and a question block over a step that holds the
# balloon to the clouds (bump it, climb on it, jump into the basket).
m.obj("bonus_blocks", 76, 11, props={"1": "mush"})
m.obj("destroyable_blocks", 75, 11, props={"1": "1"})
m.obj("destroyable_blocks", 77, 11, props={"1": "1"})
m.obj("bonus_blocks", 84, 11, props={"1": "baloon"})
coins(80, 13, 3)
m.obj("checkpoint", 90, GROUND - 1)
bonus_role(m, "clouds_finish", 88, 10)

# Twist it: a wall eight tiles high, too high to jump, and a zigzag lift at its foot that
# comes down to the grass (wait on the spot and it picks the player up), climbs at a slant
# and passes the wall's top. On top, a walk with
# two bees bobbing over it, high enough to walk under. A short pit at the wall's foot, out
# of the lift's way: a player who comes back down off the wall's left edge, with the wall
# behind him past the lift, falls instead of being shut in beside it.
m.obj("platform_zigzag", 97, GROUND)
for c, row in [(96, 12), (98, 10), (100, 8), (97, 6)]:  # along the climb
    m.obj("coins", c, row)
block(m, 102, 7, 14, 8)
coins(103, 6, 12)
enemy(m, "bee", 107, 4)
enemy(m, "bee", 112, 4)
m.obj("bonus_blocks", 110, 2, props={"1": "coin"})
coins(117, 12, 3)  # the way down

# Prove it: the widest pit, crossed on three rising platforms, a bee between the last two.
level_lifts(122, (122, 129, 136))
for c in (123, 130, 137):
    coins(c, 9, 1)
    coins(c, 5, 1)
enemy(m, "bee", 134, 5)
coins(144, 12, 3)

# Coins in the air along the jumps that string the level together.
for c, row in [(34, 7), (37, 8), (48, 10), (54, 6), (61, 4), (65, 7), (72, 11), (87, 14), (120, 9),
               (147, 9), (154, 8), (157, 7), (159, 7)]:
    m.obj("coins", c, row)

# The run-out: a snail, the stairs and the flag.
enemy(m, "snail", 150)
coins(148, 13, 3)
stairs(154, [1, 2, 3, 4, 5, 6, 7, 8])
coins(161, 6, 1)
m.obj("finish", 168, 2)

# The clouds: the basket lands on a floor of cloud; coins over hops from cloud to cloud,
# and the way back at the right end.
bonus_area(m, MAIN, "cloud", arrive=(MAIN + 4, 6))
fill(m, MAIN, 14, W - MAIN, 2, "platform_mid", "clouds")
for x, row, w in [(MAIN + 8, 11, 3), (MAIN + 14, 9, 3), (MAIN + 20, 11, 3)]:
    fill(m, x, row, w, 1, "platform_mid", "clouds")
    coins(x, row - 2, 2)
clouds_exit(m, W - 3)

save(m, 8)
