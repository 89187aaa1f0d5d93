"""Level 9: fire and steel, the hardest stretch before the castle. Saws that spin where
they stand, spiked balls on chains and fireballs that leap out of pits: each met where it
is easy to pass, then with everything the world has taught (a shell, a ride, a crumbling
bridge, a trampoline, planks that drop), and last three fiery pits in a row. A pipe leads
under ground. Run from the repository root: python3 tools/levels/level09.py"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from tmxgen import (  # noqa: E402
    area_level, save, crumbling, fill, block, enemy, bonus_pipe, bonus_area)

MAIN = 212          # the level's right end; the underground area lies beyond
W = MAIN + 32
GROUND = 15         # the bottom row: its top is at y = -7
pits = [(40, 3), (68, 12), (110, 8), (142, 12), (160, 3), (166, 3), (172, 3)]
m = area_level(MAIN, pits, W - MAIN)
deco, ground = m.deco, m.ground
pipe, stairs, coins = m.pipe, m.stairs, m.coins


def chain(kind, x, row):
    """A spiked ball on a chain, its anchor drawn on a stone block that hangs in the air."""
    fill(m, x, row, 1, 1, "stone_wall")
    enemy(m, kind, x, row)


for c, t in [(4, "bush"), (11, "flower_red"), (27, "grass_tuft"), (47, "flower_yellow"), (58, "bush"),
             (88, "grass_tuft"), (104, "flower_red"), (121, "bush"), (157, "grass_tuft"), (178, "flower_yellow"),
             (198, "bush")]:
    m.put(deco, c, GROUND - 1, t)
m.put(deco, 2, GROUND - 1, "sign_arrow")
m.obj("player", 3, 13, name="start")

# Meet them, each where passing is easy: a saw on flat ground to jump (coins over it), a
# ball on a chain that swings high enough to walk under (coins under it), a fireball in a
# short pit: jump when it has gone down.
coins(6, 13, 4)
m.obj("destroyable_blocks", 13, 11, props={"1": "1"})
m.obj("bonus_blocks", 14, 11, props={"1": "mush"})
m.obj("destroyable_blocks", 15, 11, props={"1": "1", "2": "coin"})
enemy(m, "saw", 22)
for c, row in [(20, 12), (21, 11), (22, 10), (23, 11), (24, 12)]:
    m.obj("coins", c, row)
chain("chain", 32, 10)
coins(30, 14, 5)
enemy(m, "fireball", 41, GROUND)
coins(40, 11, 3)
coins(46, 13, 3)

# Use them: a turtle's shell for the snails beyond, then a ride over a pit under a ball on
# a chain: stand still on the plank and it passes over the rider's head.
enemy(m, "turtle", 54)
enemy(m, "snail", 61)
enemy(m, "snail", 63)
coins(52, 11, 3)
m.obj("platform_horizontal", 68, 13, props={"1": "8"})
chain("chain", 74, 7)
coins(70, 12, 4, 2)
coins(81, 13, 2)

# A pipe that leads under ground (squat on it), and the one the player comes back up.
bonus_pipe(m, 85, 2, "enter")
coins(85, 11, 2)
enemy(m, "saw", 91)
coins(90, 11, 3)
bonus_pipe(m, 96, 3, "spawn")
m.obj("checkpoint", 102, GROUND - 1)

# Twist them: a crumbling bridge over a pit with a fireball (cross while it is down); a
# trampoline up to a ledge with a saw on it; planks that drop over a pit, a chain ball
# swinging beyond.
crumbling(m, 110, 13, 8)
enemy(m, "fireball", 114, GROUND)
coins(110, 11, 8)
m.obj("trampoline", 123, GROUND - 1)
# A second one against the ledge: a player who comes back down off the ledge's left edge,
# with the wall behind him past the first, still has a way up.
m.obj("trampoline", 127, GROUND - 1)
for c, row in [(123, 9), (123, 5), (125, 3), (127, 3)]:  # the arc of the throw
    m.obj("coins", c, row)
block(m, 128, 6, 10, 9)
enemy(m, "saw", 133, 5)
coins(129, 5, 3)
coins(135, 5, 2)
m.obj("bonus_blocks", 131, 1, props={"1": "coin"})
m.obj("platform_gravity", 144, 13)
m.obj("platform_gravity", 149, 12)
coins(145, 11, 2)
coins(150, 10, 2)
chain("chain", 157, 10)
coins(155, 14, 4)

# Prove it: three pits with a fireball each, one after the other; a chain ball over the
# ground beyond; then the stairs and the flag.
for a in (160, 166, 172):
    enemy(m, "fireball", a + 1, GROUND)
    coins(a, 11, 3)
chain("chain2", 180, 8)
coins(178, 14, 5)
stairs(184, [1, 2, 3, 4, 5, 6, 7, 8])
coins(191, 6, 1)
m.obj("finish", 196, 2)

# Under ground: a hall with coins on ledges of brick to hop along, the exit pipe at the
# far end.
bonus_area(m, MAIN, "under", arrive=(MAIN + 4, 3), ceiling=2, floor_wide=True)
for x, row, w in [(MAIN + 8, 11, 4), (MAIN + 15, 9, 4), (MAIN + 22, 11, 3)]:
    fill(m, x, row, w, 1, "brick_wall", "underground")
    coins(x, row - 1, w - 1)
coins(MAIN + 4, 14, 2)
bonus_pipe(m, W - 7, 2, "exit")

save(m, 9)
