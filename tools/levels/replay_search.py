"""Searches for a replay of a level: held keys chosen a tenth of a second at a time, kept
when they collect coins and get further without dying, until a run finishes the level
with three stars. Writes the runner input file. Standard library only; uses the game
binary's headless runner (build the release preset first).

    python3 tools/levels/replay_search.py 1 assets/maps/replays/level01.txt

Options by environment: BEAM (runs kept per step, default 40), COIN (a coin is worth this
many tiles of progress, default 25), THREADS (runs at once, default 6), GAME (the binary),
HEIGHT (a tile of height above the ground is worth this much progress, default 0),
SCORE (50 points of score, a coin's worth, are worth this many tiles besides COIN: set it
to go for enemies and blocks too, default 0),
PREFIX (an input file played first: the search goes on from where it ends, for a stretch
made by hand such as a trampoline, where waiting is what gets further), STOPX (stop once
the best run stands on the ground at this x or beyond, and write it with its keys
released: a prefix for the hand-made stretch that follows).
A replay is easier to make by playing: `game --level N --record FILE`.
"""
import json
import os
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
GAME = os.environ.get("GAME", os.path.join(ROOT, "build/release/game/game"))
BEAM = int(os.environ.get("BEAM", "40"))
COIN = float(os.environ.get("COIN", "25"))
THREADS = int(os.environ.get("THREADS", "6"))
HEIGHT = float(os.environ.get("HEIGHT", "0"))
SCORE = float(os.environ.get("SCORE", "0"))
PREFIX = open(os.environ["PREFIX"]).read() if os.environ.get("PREFIX") else ""
STOPX = float(os.environ.get("STOPX", "1e9"))
CHUNK_FRAMES = 6
MAX_STEPS = 2000  # 200 s, the level's time
ACTIONS = [("Right",), ("Right", "Z"), ("Right", "Space"), ("Right", "Z", "Space"), (), ("Left",), ("Space",)]
COMPLETE = "until complete 15\n"
STOP = "release"  # script's tail for a run cut short: its held keys released


def held_keys(actions):
    """The runner's lines for keys held a chunk at a time, and the keys held at the end."""
    held, out = set(), []
    for a in actions:
        a = set(a)
        out += ["release " + k for k in sorted(held - a)] + ["press " + k for k in sorted(a - held)]
        held = a
        out.append("wait %.6f" % (CHUNK_FRAMES / 60))
    return out, held


def script(actions, tail=""):
    out, held = held_keys(actions)
    if tail == STOP:
        out += ["release " + k for k in sorted(held)]
        tail = ""
    return PREFIX + "\n".join(out) + "\n" + tail


def run(level, text, map_path=""):
    """Plays the input text on the level (or on the map at map_path as that level)."""
    # The runner reads only regular files: each attempt gets its own.
    with tempfile.NamedTemporaryFile("w", suffix=".txt") as f:
        f.write(text)
        f.flush()
        cmd = [GAME, "--headless", "--level", str(level), "--input", f.name]
        if map_path:
            cmd += ["--map", map_path]
        r = subprocess.run(cmd, capture_output=True, check=False)
    return json.loads(r.stdout)


def value(j):
    p = j["player"]
    if p["dead"]:
        return None
    # Near the end, height is worth something too: a high grab of the pole pays most. The
    # level ends where its bonus area begins, if it has one.
    end = j.get("bonusMapPosition") or j["mapWidth"]
    return (j["coins"] * COIN + p["x"] + HEIGHT * max(0.0, p["y"] + 7) + SCORE * j["score"] / 50 +
            (2 * (p["y"] + 7) if p["x"] > end - 36 else 0))


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    level, out_path = int(sys.argv[1]), sys.argv[2]
    pool = ThreadPoolExecutor(THREADS)
    beam, best = [()], None
    for step in range(MAX_STEPS):
        cands = [b + (a,) for b in beam for a in ACTIONS]
        results = list(pool.map(lambda c: run(level, script(c)), cands))
        scored = sorted(((value(j), c, j) for c, j in zip(cands, results) if value(j) is not None),
                        key=lambda t: -t[0])
        beam, seen = [], set()
        for _, c, j in scored:
            if j["player"]["finished"]:
                f = run(level, script(c, COMPLETE))
                if best is None or f["score"] > best["score"]:
                    best = f
                    print("finish: %d stars, score %d" % (f["stars"], f["score"]), flush=True)
                    # The best finish so far is kept, three stars or not.
                    with open(out_path, "w") as o:
                        o.write(script(c, COMPLETE))
                    print("wrote", out_path, flush=True)
                    if f["stars"] == 3:
                        return
                continue
            p = j["player"]
            key = (round(p["x"] * 2), round(p["y"] * 2), j["coins"], round(p["vy"]))
            if key not in seen:
                seen.add(key)
                beam.append(c)
                if len(beam) >= BEAM:
                    break
        if not beam:
            break
        top = results[cands.index(beam[0])]
        # The best kept run standing at STOPX or beyond (the top one may be in the air,
        # bouncing on a trampoline).
        for c in beam:
            p = results[cands.index(c)]["player"]
            if p["x"] >= STOPX and p["feetContact"] > 0:
                with open(out_path, "w") as o:
                    o.write(script(c, STOP))
                print("stopped at x %.1f, wrote %s" % (p["x"], out_path))
                return
        print("step %d: x %.1f, %d coins" % (step, top["player"]["x"], top["coins"]), flush=True)
    sys.exit("no three-star finish found")


if __name__ == "__main__":
    main()
