"""Level 2: shells. A snail and turtles stomped into shells and kicked: first into a pit,
then from a plateau, then into a row of worms, last between two pipes. A trampoline over
solid ground lifts the player over the high wall that guards the row of worms; a
checkpoint sits before it. Pits with traps, coins that show the way, a row of blocks with a
coin brick, a mushroom and a star, a hidden block, a crumbling bridge, the finish. After
the checkpoint a block holds a balloon: it lifts the player to a walk of coins in the
clouds, and the clouds' end lets him down beyond the high wall.
Run from the repository root: python3 tools/levels/level02.py"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from tmxgen import (  # noqa: E402
    area_level, save, crumbling, fill, plateau, enemy, bonus_area, clouds_exit, AREA_WIDTH)

END = 204  # the level's right end; the clouds lie beyond
W = END + AREA_WIDTH
GROUND = 15  # the bottom row: its top is at y = -7
pits = [(31, 3), (63, 4), (124, 4), (161, 5)]
m = area_level(END, pits)
deco, ground = m.deco, m.ground
solid, pipe, stairs, platform, coins = m.solid, m.pipe, m.stairs, m.platform, m.coins


# Decoration on the grass.
for c, t in [(6, "bush"), (13, "flower_yellow"), (24, "grass_tuft"), (38, "flower_red"), (72, "bush"),
             (79, "grass_tuft"), (100, "flower_yellow"), (113, "bush"), (133, "flower_red"), (148, "grass_tuft"),
             (170, "bush"), (190, "flower_yellow")]:
    m.put(deco, c, GROUND - 1, t)
m.put(deco, 2, GROUND - 1, "sign_arrow")
m.put(deco, 86, GROUND - 1, "sign_arrow")

m.obj("player", 3, 13, name="start")

# Meet it: one slow snail on flat ground. Stomped, its shell waits; kicked, it slides on
# into the pit ahead, where nothing can send it back.
coins(8, 13, 4)
enemy(m, "snail", 20)
coins(22, 11, 3)
coins(31, 12, 3)  # over the first pit

# Use it: a turtle walks a plateau (a step of two, taken with a tap); a kicked shell
# leaves it over the far edge. A short pit follows with its coins in a line.
coins(38, 13, 3)
plateau(m, 44, 16, 2)
enemy(m, "turtle", 54, GROUND - 3)
coins(47, 10, 4)
coins(63, 11, 4)  # over the second pit
coins(69, 13, 3)

# Rest, then the checkpoint before the hard half, and before the balloon too, whose ride
# lets the player down past it. Over the rest, three blocks: the middle one holds a
# balloon, which comes down over them; from their top a held jump reaches it.
m.obj("checkpoint", 72, GROUND - 1)
coins(73, 11, 2)
m.obj("destroyable_blocks", 75, 12, props={"1": "1"})
m.obj("bonus_blocks", 76, 12, props={"1": "baloon"})
m.obj("destroyable_blocks", 77, 12, props={"1": "1"})
for r in range(0, 8):  # up the balloon's way, taken on the ride
    m.obj("coins", 75, r)

# The trampoline over solid floor, in front of a wall too high to jump: it throws the
# player over, past coins high up, onto the ledge beyond. On the other side a turtle leads
# a row of worms: its shell, kicked, clears the row.
m.obj("trampoline", 90, GROUND - 1)
# A second one against the wall: a player who has been on the wall and some way past it
# (a running jump off it and back) and drops off its left edge has the wall behind him
# past the first.
m.obj("trampoline", 94, GROUND - 1)
coins(90, 9, 1)
fill(m, 95, GROUND - 9, 2, 9, "stone_wall")
for c, row in [(90, 4), (92, 2), (94, 2), (96, 3), (98, 5)]:  # the arc of the throw
    m.obj("coins", c, row)
enemy(m, "turtle", 111)  # far enough from the landing to be seen walking up
for c in (116, 118, 120):
    enemy(m, "worm", c)
coins(104, 12, 3)
coins(124, 11, 4)  # over the third pit

# A breather past the third pit: blocks just over a small player's head (a brick, a
# mushroom, a coin brick that pays for quick hops, a star).
for c, layer, props in [(129, "destroyable_blocks", {"1": "1"}), (130, "bonus_blocks", {"1": "mush"}),
                        (131, "destroyable_blocks", {"1": "1", "2": "coin"}), (132, "bonus_blocks", {"1": "star"})]:
    m.obj(layer, c, 12, props=props)

# Prove it: a turtle between two pipes, where a kicked shell comes back; then the widest
# pit, the staircase and the flag.
pipe(134, 2)
coins(134, 11, 2)
# A hidden coin block over the turtle's walk between the pipes, for the attentive.
m.obj("hidden_blocks", 140, 11, props={"1": "coin"})
enemy(m, "turtle", 143)
pipe(150, 3)
coins(150, 10, 2)
coins(155, 12, 3)
coins(161, 11, 5)  # over the last pit
# A bridge of crumbling blocks over it, two tiles up: safe for a player who keeps moving.
crumbling(m, 161, 13, 5)
stairs(172, [1, 2, 3, 4, 5, 6, 7, 8])
coins(180, 6, 1)
m.obj("finish", 188, 2)

# The clouds: a floor of cloud lined with coins; their end brings the player back down
# on the ledge beyond the high wall.
bonus_area(m, END, "cloud", arrive=(END + 4, 3))
m.platform(END + 2, 12, W - END - 2, "clouds")
clouds_exit(m, W - 2, finish=(100, GROUND - 2))
coins(END + 6, 11, 24)

save(m, 2)
