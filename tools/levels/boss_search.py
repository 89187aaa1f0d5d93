"""Searches for the boss fight of a castle level: from the end of a prefix (an input file
that brings the player to the boss's hall, PREFIX), held keys chosen a tenth of a second
at a time, kept when they take the boss's lives and keep the player alive, until the boss
is beaten and the level complete with three stars. Writes the prefix and the fight as one
runner input file. Standard library only; uses the game binary's headless runner.

    PREFIX=hall.txt python3 tools/levels/boss_search.py 20 assets/maps/replays/level20.txt

Options by environment as for replay_search.py: BEAM (default 40), THREADS (default 6),
GAME, PREFIX (required), MAP (play this map as the level, for a draft), TARGET (an x
in the hall to keep near while nothing else counts).
"""
import os
import sys
from concurrent.futures import ThreadPoolExecutor

import replay_search  # the held keys and the runner, shared with the level search

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
GAME = os.environ.get("GAME", os.path.join(ROOT, "build/release/game/game"))
BEAM = int(os.environ.get("BEAM", "40"))
THREADS = int(os.environ.get("THREADS", "6"))
MAP = os.environ.get("MAP", "")
TARGET = float(os.environ.get("TARGET", "0"))  # stay near this x when nothing else counts
CHUNK_FRAMES = 6
MAX_STEPS = 900  # 90 s of fight
ACTIONS = [(), ("Right",), ("Left",), ("Space",), ("Right", "Space"), ("Left", "Space"),
           ("Right", "Z"), ("Left", "Z")]
COMPLETE = "until complete 15\n"


def script(prefix, actions, tail=""):
    out, held = replay_search.held_keys(actions)
    if tail:
        out += ["release " + k for k in sorted(held)]
    return prefix + "\n".join(out) + "\n" + tail


def run(level, text):
    return replay_search.run(level, text, MAP)


def main():
    if len(sys.argv) != 3 or not os.environ.get("PREFIX"):
        sys.exit(__doc__)
    level, out_path = int(sys.argv[1]), sys.argv[2]
    prefix = open(os.environ["PREFIX"]).read()
    if not prefix.endswith("\n"):
        prefix += "\n"
    pool = ThreadPoolExecutor(THREADS)
    beam = [()]
    for step in range(MAX_STEPS):
        cands = [b + (a,) for b in beam for a in ACTIONS]
        results = list(pool.map(lambda c: run(level, script(prefix, c)), cands))
        alive = [(c, j) for c, j in zip(cands, results) if not j["player"]["dead"]]
        # Fewer boss lives first, then more coins, then near TARGET (the hall).
        alive.sort(key=lambda t: (t[1].get("boss", 0), -t[1]["coins"],
                                  abs(t[1]["player"]["x"] - TARGET) if TARGET else 0))
        beam, seen = [], set()
        for c, j in alive:
            if j.get("boss", 1) == 0:
                f = run(level, script(prefix, c, COMPLETE))
                print("boss beaten: %d stars, score %d" % (f["stars"], f["score"]), flush=True)
                if f["stars"] == 3:
                    with open(out_path, "w") as o:
                        o.write(script(prefix, c, COMPLETE))
                    print("wrote", out_path)
                    return
                continue
            p = j["player"]
            key = (round(p["x"] * 2), round(p["y"] * 2), j.get("boss"), round(p["vy"] / 3), j["coins"])
            if key not in seen:
                seen.add(key)
                beam.append(c)
                if len(beam) >= BEAM:
                    break
        if not beam:
            sys.exit("every run died")
        top = results[cands.index(beam[0])]
        print("step %d: boss %s, x %.1f, %d coins" % (step, top.get("boss"), top["player"]["x"], top["coins"]),
              flush=True)
        with open(out_path + ".top", "w") as o:  # the best run so far, to look at
            o.write(script(prefix, beam[0], "# the keys released\n"))
    sys.exit("the boss was not beaten")


if __name__ == "__main__":
    main()
