#!/usr/bin/env python3
"""Soak run: plays every level with seeded random input under the sanitizer build for a
given wall-clock time, and reports what went wrong:

  crash      the game exited with a signal or a code other than 0 (a sanitizer report,
             a leak, an abort), or printed no summary
  sanitizer  a sanitizer wrote a report to stderr
  differs    two runs of the same level, seed and input gave different summaries
  outside    the player is alive outside the map
  soft lock  the player is alive, has not finished and has not moved on for the whole
             run (20 s or more of one attempt) although the input kept pushing him right,
             and none of a few ways out a player would try (step back and take a running
             jump; hop back onto what is behind and press on in the air; step back and
             wait for a lift) moves him on

  tools/soak.py --seconds 30                 # a short run, as tools/test.sh does
  tools/soak.py --seconds 3600 --run-seconds 120   # an hour

Every other run of a level that has a three-star replay (assets/maps/replays) starts
somewhere along it: the replay plays up to a random moment, its keys are let go, and the
random input takes over from there, so the soak reaches the whole level, its bonus area
and the ways in and out of it, and not only its start. Random input squats now and then
and keeps Down held for a while (as on a pipe).

Each run plays --run-seconds of game time after its start. The input scripts of faults are kept in
--keep (default build/soak) with the command that replays them. Exits 1 when anything was
found, 2 when the game binary is missing.
"""
import argparse
import glob
import json
import os
import random
import re
import shlex
import subprocess
import sys
import tempfile
import time

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
KEYS = ["Left", "Right", "Down", "Space", "Z"]


def replay_events(path):
    """The replay's key and click commands with the game time each comes at, up to its
    first `until` (the end of the level), and its length in seconds."""
    events, t = [], 0.0
    with open(path, encoding="utf-8") as f:
        for line in f:
            words = line.split("#", 1)[0].split()
            if not words:
                continue
            if words[0] == "until":
                break
            if words[0] == "wait":
                t += float(words[1])
            elif words[0] == "tap":
                events.append((t, f"press {words[1]}"))
                t += float(words[2])
                events.append((t, f"release {words[1]}"))
            else:
                events.append((t, " ".join(words)))
    return events, t


def replay_prefix(events, cut):
    """The replay's input up to game time `cut`, ending with every key it holds let go."""
    lines, t, held = [], 0.0, set()
    for at, command in events:
        if at > cut:
            break
        if at > t:
            lines.append(f"wait {at - t:.4f}")
            t = at
        lines.append(command)
        words = command.split()
        if words[0] == "press":
            held.add(words[1])
        elif words[0] == "release":
            held.discard(words[1])
    if cut > t:
        lines.append(f"wait {cut - t:.4f}")
    lines.extend(f"release {key}" for key in sorted(held))
    return "\n".join(lines) + "\n"


def random_script(rng, seconds):
    """Mostly running right, with jumps, runs, squats, steps back, pauses and focus loss.
    Only Right, Z and Space are ever held: a held Left or Down would keep the player still
    by design and pass for a soft lock."""
    lines, t, held = [], 0.0, set()
    while t < seconds:
        r = rng.random()
        if r < 0.25:
            key = rng.choice(["Right", "Z", "Space"])
            lines.append(f"{'release' if key in held else 'press'} {key}")
            held ^= {key}
        elif r < 0.5:
            d = round(rng.uniform(0.05, 0.8), 2)
            key = rng.choice(['Space', 'Space', 'Z', 'Down', 'Left'])
            if key == "Down" and rng.random() < 0.3:
                d = round(rng.uniform(1.0, 2.5), 2)  # held on a pipe: down it, and on
            lines.append(f"tap {key} {d}")
            t += d
            # A squat or a step back ends the walk, as it does for a player, who then
            # presses Right again: let go of it here, so the next stretch presses it.
            if key in ("Down", "Left") and "Right" in held:
                lines.append("release Right")
                held.discard("Right")
        elif r < 0.52:
            # The pause panel stays after focus comes back, as it should: resume it.
            first = rng.choice([["background", "wait 0.5", "foreground"], ["tap Escape 0.1", "wait 0.4"]])
            lines.extend(first + ["wait 0.2", "click ResumeButton"])
            t += 0.7
        else:
            if "Right" not in held and rng.random() < 0.7:
                lines.append("press Right")
                held.add("Right")
            elif "Right" in held and rng.random() < 0.2:
                # A walk starts on the press: one held since the menu (a game over's
                # buttons took him there) does not walk the next attempt. Press it anew.
                lines += ["release Right", "press Right"]
            d = round(rng.uniform(0.05, 1.5), 2)
            lines.append(f"wait {d}")
            t += d
    return "\n".join(lines) + "\n"


def map_height(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        head = f.read(4096)
    m = re.search(r'<map[^>]*\sheight="(\d+)"', head)
    return int(m.group(1)) if m else 64


def run(game, level, seed, script_path, seconds):
    env = dict(os.environ)
    env.setdefault("SDL_VIDEODRIVER", "dummy")
    env.setdefault("SDL_AUDIODRIVER", "dummy")
    env.setdefault("LSAN_OPTIONS", "suppressions=" + os.path.join(REPO, "tests/lsan.supp"))
    cmd = [game, "--headless", "--level", str(level), "--seed", str(seed), "--input", script_path,
           "--max-seconds", str(seconds)]
    p = subprocess.run(cmd, capture_output=True, text=True, errors="replace", env=env, timeout=600)
    return cmd, p


def check(height, start, first, second):
    start_x, start_lifes, start_time, cut = start
    faults = []
    for p in (first, second):
        if p.returncode != 0:
            faults.append(f"crash: exit {p.returncode}: " + p.stderr.strip()[-400:])
        if re.search(r"ERROR: (Address|Leak)Sanitizer|runtime error:", p.stderr):
            faults.append("sanitizer: " + p.stderr.strip()[-400:])
    if faults:
        return faults
    try:
        s = json.loads(first.stdout)
    except ValueError:
        return ["crash: no JSON summary: " + first.stdout[:200]]
    if first.stdout != second.stdout:
        faults.append("differs: two runs of the same seed gave different summaries")
    pl = s["player"]
    # Random keys may press the buttons of a game-over panel and leave the level for the
    # menu: that is progress of a kind, not a lock, and the menu has no player to check.
    in_level = s.get("scene") == "GameScene"
    alive = in_level and not pl["dead"] and not pl["finished"]
    if alive and (pl["x"] < s["mapBoundsMin"] - 2 or pl["x"] > s["mapWidth"] + 2 or pl["y"] < -height - 4):
        faults.append(f"outside: alive at ({pl['x']:.2f}, {pl['y']:.2f}); map {s['mapBoundsMin']}..{s['mapWidth']}")
    # A life lost means death was possible: the player is back at the start (or the
    # checkpoint) because he died there, not because he is held.
    # The countdown tells how long this attempt has run: a game over may have taken him
    # through the menu into the level again a moment ago.
    ran_for = start_time - s["time"]
    if (alive and pl["lifes"] >= start_lifes and s["frames"] >= 60 * (cut + 20) and ran_for >= 15 and
            pl["x"] - start_x < 1.0):
        faults.append(f"soft lock: alive and still at x {pl['x']:.2f} after {s['frames'] / 60 - cut:.0f} s")
    return faults


# Ways a player tries when he seems stuck: step back, then a running jump with the jump
# held; hop back onto what is behind him (a trampoline he must stand still on), let the
# throw take him up and press on in the air; or step back and wait still a while for a
# lift that comes down to pick him up, then walk on.
ESCAPES = [["press Left", f"wait {back}", "release Left", "press Right", "press Z", "wait 0.3",
            "press Space", "wait 1.2", "release Space", "wait 1.5"] for back in (0.3, 0.8, 1.5)] + \
          [["press Left", "press Space", f"wait {hop}", "release Left", "wait 0.4", "release Space",
            "wait 0.7", "press Right", "wait 2.5"] for hop in (0.1, 0.15, 0.2, 0.25, 0.35)] + \
          [["press Left", f"wait {back}", "release Left", f"wait {still}", "press Right", "wait 3"]
           for back in (0.4, 0.6) for still in (2, 4, 6, 8)]
LET_GO = ["click ResumeButton", "wait 0.2", "release Right", "release Left", "release Z", "release Space", "release Down", "wait 0.3"]


def script_seconds(script):
    """Game time an input script spans (its waits and taps)."""
    total = 0.0
    for line in script.splitlines():
        words = line.split("#", 1)[0].split()
        if words and words[0] == "wait":
            total += float(words[1])
        elif words and words[0] == "tap":
            total += float(words[2])
    return total


def escapes(game, level, seed, script, seconds, stuck, work):
    """Whether some way a player would try from where the run ended (`stuck`, its summary)
    moves him on, into or out of a bonus area, or ends the attempt: if one does, he was
    not locked."""
    start = max(seconds, script_seconds(script))
    for escape in ESCAPES:
        path = os.path.join(work, "escape.txt")
        with open(path, "w") as f:
            f.write(script + "\n".join(LET_GO + escape) + "\n")
        _, p = run(game, level, seed, path, start + script_seconds("\n".join(LET_GO + escape)))
        try:
            s = json.loads(p.stdout)
        except ValueError:
            continue
        pl = s["player"]
        if (pl["dead"] or pl["finished"] or s.get("scene") != "GameScene" or
                pl["x"] - stuck["player"]["x"] > 1.5 or s["area"] != stuck["area"]):
            return True
    return False


def start_x(game, level, prefix="", cut=0.0, seed=1):
    """Where the player stands after the level's first frames with no input (or after the
    replay's input up to `cut`), his lives, the countdown and `cut`."""
    with tempfile.NamedTemporaryFile("w", suffix=".txt") as f:
        f.write(prefix + "wait 0.1\n")
        f.flush()
        _, p = run(game, level, seed, f.name, cut + 0.1)
    try:
        s = json.loads(p.stdout)
        return s["player"]["x"], s["player"]["lifes"], s["time"], cut
    except (ValueError, KeyError):
        return 0.0, 0, 0, cut


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--seconds", type=float, default=30, help="wall-clock time to soak for")
    ap.add_argument("--run-seconds", type=float, default=40, help="game time of each run")
    ap.add_argument("--game", default=os.path.join(REPO, "build/asan/game/game"))
    ap.add_argument("--maps", default=os.path.join(REPO, "assets/maps"))
    ap.add_argument("--first-seed", type=int, default=1)
    ap.add_argument("--replays", default=os.path.join(REPO, "assets/maps/replays"),
                    help="three-star replays that half of the runs start along")
    ap.add_argument("--keep", default=os.path.join(REPO, "build/soak"))
    a = ap.parse_args()
    if not os.access(a.game, os.X_OK):
        print(f"soak: no game binary at {a.game} (build the asan preset)", file=sys.stderr)
        return 2
    levels = sorted(int(m.group(1)) for f in glob.glob(os.path.join(a.maps, "level*.tmx"))
                    if (m := re.search(r"level(\d+)\.tmx$", f)))
    if not levels:
        print(f"soak: no levels in {a.maps}", file=sys.stderr)
        return 2
    heights = {lv: map_height(os.path.join(a.maps, f"level{lv:02d}.tmx")) for lv in levels}
    starts = {lv: start_x(a.game, lv) for lv in levels}
    replays = {}
    for lv in levels:
        path = os.path.join(a.replays, f"level{lv:02d}.txt")
        if os.path.isfile(path):
            replays[lv] = replay_events(path)
    end = time.monotonic() + a.seconds
    seed, runs, found = a.first_seed, 0, []
    with tempfile.TemporaryDirectory(prefix="soak-") as work:
        while time.monotonic() < end or runs == 0:
            for level in levels:
                rng = random.Random(seed * 1000 + level)
                prefix, cut, start = "", 0.0, starts[level]
                if level in replays and seed % 2 == 0:
                    events, length = replays[level]
                    cut = round(rng.uniform(0, length), 2)
                    prefix = replay_prefix(events, cut)
                    start = start_x(a.game, level, prefix, cut, seed)
                script = prefix + random_script(rng, a.run_seconds)
                path = os.path.join(work, "input.txt")
                with open(path, "w") as f:
                    f.write(script)
                seconds = round(cut + a.run_seconds, 2)
                cmd, first = run(a.game, level, seed, path, seconds)
                _, second = run(a.game, level, seed, path, seconds)
                runs += 1
                faults = check(heights[level], start, first, second)
                if any(f.startswith("soft lock") for f in faults) and \
                        escapes(a.game, level, seed, script, seconds, json.loads(first.stdout), work):
                    faults = [f for f in faults if not f.startswith("soft lock")]
                if faults:
                    os.makedirs(a.keep, exist_ok=True)
                    kept = os.path.join(a.keep, f"level{level:02d}-seed{seed}.txt")
                    with open(kept, "w") as f:
                        f.write(script)
                    replay = " ".join(shlex.quote(c) for c in cmd[:-3]) + " " + shlex.quote(kept) + \
                        f" --max-seconds {seconds:g}"
                    for fault in faults:
                        found.append(f"level {level}, seed {seed}: {fault}\n    replay: {replay}")
                        print(found[-1], flush=True)
                if time.monotonic() >= end:
                    break
            seed += 1
    print(f"soak: {runs} runs of {a.run_seconds:g} s (each twice) over {len(levels)} level(s), "
          f"seeds {a.first_seed} to {seed - 1 if seed > a.first_seed else seed}; {len(found)} fault(s)")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
