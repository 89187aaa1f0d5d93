"""Writes the Tiled project for the game's level maps from the game's own vocabulary
(`game --vocabulary`), so the editor offers exactly the layers, kinds and values the
level builder reads:

    tiled/platformer.tiled-project   the project: the maps' folders, the vocabulary as
                                     enums, commands that lint and play the open map
    tiled/objecttypes.xml            one object type per layer, with its properties
    assets/editor/objects.tsx        the object tile set: every coin, block, enemy, boss,
    assets/editor/objects/*.svg      platform and marker as its picture, one tile each,
                                     carrying the properties the game reads

    python3 tools/levels/tiled_project.py [GAME]          # write the files
    python3 tools/levels/tiled_project.py --check [GAME]  # exit 1 if they are out of date

GAME is the game binary (default build/release/game/game, else build/asan/game/game).
Every picture is shrunk to one tile, so an object placed from the tile set covers the
one cell the game places it in. Standard library only.
"""
import json
import os
import re
import subprocess
import sys
from xml.sax.saxutils import escape, quoteattr

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SPRITES = os.path.join(ROOT, "assets", "sprites")
TILE = 64

# The picture each kind is shown by in the editor (the game's own art); the kinds
# themselves come from the game. A kind without a picture here stops the script.
ENEMY_PICTURES = {
    "cactus": "enemies/cactus/walk_0", "snowman": "enemies/snowman/idle_0", "worm": "enemies/worm/walk_0",
    "tamrel": "enemies/tamrel/walk_0", "snail": "enemies/snail/walk_0", "turtle": "enemies/turtle/walk_0",
    "frog": "enemies/frog/idle_0", "hedgehog": "enemies/hedgehog/walk_0", "spider": "enemies/spider/hang_0",
    "bird": "enemies/bird/fly_0", "vbird": "enemies/vbird/fly_0", "bee": "enemies/bee/fly_0",
    "chain": "enemies/chain/ball_0", "chain2": "enemies/chain/ball_0", "fireball": "enemies/fireball/fly_0",
    "saw": "enemies/saw/spin_0", "ffish": "enemies/flying_fish/swim_0", "fblock": "enemies/falling_block/fall_0",
    "sea_bomb": "enemies/sea_bomb/idle_0", "sea_fish": "enemies/sea_fish/swim_0", "octopus": "enemies/octopus/rise_0",
    "crab": "enemies/crab/walk_0", "ghost": "enemies/ghost/fly_0", "stone": "enemies/stone/idle_0",
}
PRIZE_PICTURES = {"coin": "objects/coin/spin_0", "star": "objects/star/idle_0", "diamond": "objects/diamond/idle_0",
                  "mush": "objects/mushroom/idle_0", "baloon": "objects/balloon/idle_0"}
LAYER_PICTURES = {
    "player": "player/normal/idle_0", "coins": "objects/coin/spin_0", "stand_destroy_blocks": "objects/crumble_block/idle_0",
    "trampoline": "objects/trampoline/idle_0", "checkpoint": "objects/checkpoint/down_0", "finish": "objects/finish/castle_0",
    "platform_motor_big": "objects/platform/quad_0", "platform_motor": "objects/platform/joint_0",
    "platform_zigzag": "objects/platform/plank_0", "platform_gravity": "objects/platform/drop_0",
    "platform_vertical": "objects/platform/plank_0", "platform_vertical_multiple": "objects/platform/small_0",
    "platform_horizontal": "objects/platform/plank_0",
}
# Markers for what the game does not draw: (label, colour).
MARKERS = {
    "physics": ("SOLID", "#6b4f2a"), "enemies_obstacles": ("TURN", "#e08a00"), "trap": ("TRAP", "#c0262d"),
    "isHiddenBonus": ("BONUS AREA", "#7b3fb5"), "fall": ("ARRIVE", "#2f7fd0"), "clouds_enter": ("ARRIVE", "#7fb8e8"),
    "spawn": ("BACK", "#2f9a4a"), "clouds_exit": ("CLOUDS EXIT", "#7fb8e8"), "clouds_finish": ("BACK", "#7fb8e8"),
}
ROLE_PICTURES = {"enter": "objects/bonus_marker/enter_0", "exit": "objects/bonus_marker/exit_0"}
LAYER_COLOURS = {"physics": "#8b5a2b", "enemies_obstacles": "#ff9900", "trap": "#ff2020", "hidden_bonus_level": "#a040ff",
                 "enemies": "#e04040", "player": "#30a030", "finish": "#ffffff", "checkpoint": "#30c0c0"}


def vocabulary(game):
    r = subprocess.run([game, "--vocabulary"], capture_output=True, text=True, check=True)
    return json.loads(r.stdout)


def drawing(picture, prefix):
    """The drawing inside a picture of the game's art, its ids prefixed, and its size."""
    text = open(os.path.join(SPRITES, picture + ".svg"), encoding="utf-8").read()
    root = re.search(r"<svg\b[^>]*>", text)
    w = float(re.search(r'\swidth="([0-9.]+)"', root.group(0)).group(1))
    h = float(re.search(r'\sheight="([0-9.]+)"', root.group(0)).group(1))
    inner = text[root.end():text.rindex("</svg>")]
    for ident in re.findall(r'\bid="([^"]+)"', inner):
        inner = inner.replace('id="%s"' % ident, 'id="%s%s"' % (prefix, ident))
        inner = inner.replace("url(#%s)" % ident, "url(#%s%s)" % (prefix, ident))
        inner = inner.replace('href="#%s"' % ident, 'href="#%s%s"' % (prefix, ident))
    return inner, w, h


def placed(picture, prefix, x, y, size):
    """The picture drawn inside the square (x, y, size), centred, its shape kept."""
    inner, w, h = drawing(picture, prefix)
    k = size / max(w, h)
    dx, dy = x + (size - w * k) / 2, y + (size - h * k) / 2
    return '<g transform="translate(%g %g) scale(%g)">%s</g>' % (dx, dy, k, inner)


def shrunk(picture, badge=None):
    """The game's picture as a one-tile icon, with a smaller picture at its lower right
    (a block's prize) when given."""
    body = placed(picture, "a_", 0, 0, TILE)
    if badge:
        body += placed(badge, "b_", TILE * 0.45, TILE * 0.45, TILE * 0.55)
    return ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="%d" '
            'height="%d" viewBox="0 0 %d %d">%s</svg>\n' % (TILE, TILE, TILE, TILE, body))


def marker(label, colour):
    words = label.split()
    lines = "".join('<text x="32" y="%d" text-anchor="middle" font-family="DejaVu Sans, sans-serif" font-size="%d" '
                    'font-weight="bold" fill="#ffffff">%s</text>' % (30 + 14 * i - 7 * (len(words) - 1),
                                                                     13 if max(map(len, words)) <= 6 else 10,
                                                                     escape(word))
                    for i, word in enumerate(words))
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">'
            '<rect x="2" y="2" width="60" height="60" rx="8" fill="%s" fill-opacity="0.85" stroke="#000000" '
            'stroke-opacity="0.5" stroke-width="2"/>%s</svg>\n' % (colour, lines))


def tiles(v):
    """(file name, layer, properties, svg text) for every tile of the object tile set."""
    out = []
    props = {l["name"]: [p["name"] for p in l["properties"]] for l in v["layers"]}

    def add(name, layer, properties, svg):
        assert layer in props, layer
        for k in properties:
            assert k in props[layer], (layer, k)
        out.append((name, layer, properties, svg))

    for layer in v["layers"]:
        n = layer["name"]
        if n in MARKERS:
            add(n, n, {}, marker(*MARKERS[n]))
        elif n in LAYER_PICTURES:
            add(n, n, {"1": "4"} if n == "platform_horizontal" else {}, shrunk(LAYER_PICTURES[n]))
    for k in v["enemyKinds"]:
        if k["name"] not in ENEMY_PICTURES:
            sys.exit("tiled_project.py: no picture for the enemy kind %r: add it to ENEMY_PICTURES" % k["name"])
        add("enemy_" + k["name"], "enemies", {"1": k["name"]}, shrunk(ENEMY_PICTURES[k["name"]]))
    boss = v["boss"]
    for i in range(1, boss["count"] + 1):
        add("boss%d" % i, "enemies", {"1": boss["kind"], "2": str(i)}, shrunk("bosses/boss%d/walk_0" % i))
    for p in v["prizes"]:
        if p["name"] not in PRIZE_PICTURES:
            sys.exit("tiled_project.py: no picture for the prize %r: add it to PRIZE_PICTURES" % p["name"])
        prize = PRIZE_PICTURES[p["name"]]
        add("block_" + p["name"], "bonus_blocks", {"1": p["name"]}, shrunk("objects/question_block/idle_0", prize))
        add("hidden_" + p["name"], "hidden_blocks", {"1": p["name"]}, shrunk("objects/hidden_block/idle_0", prize))
        add("brick_" + p["name"], "destroyable_blocks", {"1": "0", "2": p["name"]}, shrunk("objects/brick/normal_0", prize))
    for s in range(4):
        add("brick_set%d" % s, "destroyable_blocks", {"1": str(s)}, shrunk("objects/brick/normal_%d" % s))
    for role in v["bonusRoles"]:
        extra = {"2": v["bonusKinds"][0]} if role == "isHiddenBonus" else {}
        svg = shrunk(ROLE_PICTURES[role]) if role in ROLE_PICTURES else marker(*MARKERS[role])
        add("bonus_" + role, "hidden_bonus_level", dict({"1": role}, **extra), svg)
    return out


def prop_xml(properties, indent):
    if not properties:
        return ""
    items = "".join('%s <property name=%s value=%s/>\n' % (indent, quoteattr(k), quoteattr(val))
                    for k, val in sorted(properties.items()))
    return "%s<properties>\n%s%s</properties>\n" % (indent, items, indent)


def tileset(ts):
    body = []
    for i, (name, layer, properties, _) in enumerate(ts):
        body.append(' <tile id="%d" type=%s>\n' % (i, quoteattr(layer)) + prop_xml(dict(properties), "  ") +
                    '  <image width="%d" height="%d" source="objects/%s.svg"/>\n </tile>\n' % (TILE, TILE, name))
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<!-- Written by tools/levels/tiled_project.py from the game\'s vocabulary; run it again after a change. -->\n'
            '<tileset version="1.8" tiledversion="1.8.2" name="objects" tilewidth="%d" tileheight="%d" tilecount="%d" '
            'columns="0" objectalignment="bottomleft">\n <grid orientation="orthogonal" width="%d" height="%d"/>\n%s'
            '</tileset>\n' % (TILE, TILE, len(ts), TILE, TILE, "".join(body)))


def object_types(v):
    out = ['<?xml version="1.0" encoding="UTF-8"?>\n',
           "<!-- Written by tools/levels/tiled_project.py from the game's vocabulary. One type per object layer:\n"
           "     give an object the type of the layer it sits on. -->\n<objecttypes>\n"]
    for layer in v["layers"]:
        colour = LAYER_COLOURS.get(layer["name"], "#a0a0a4")
        out.append(' <objecttype name=%s color="%s">\n' % (quoteattr(layer["name"]), colour))
        for p in layer["properties"]:
            out.append('  <property name=%s type="string" default=""/>\n' % quoteattr(p["name"]))
        out.append(" </objecttype>\n")
    out.append("</objecttypes>\n")
    return "".join(out)


def project(v):
    enums = [("EnemyKind", [k["name"] for k in v["enemyKinds"]] + [v["boss"]["kind"]]),
             ("Prize", [p["name"] for p in v["prizes"]]),
             ("BonusRole", v["bonusRoles"]),
             ("BonusKind", v["bonusKinds"]),
             ("BossNumber", [str(i) for i in range(1, v["boss"]["count"] + 1)])]
    game = "%projectpath/../build/release/game/game"
    command = {"enabled": True, "saveBeforeExecute": True, "shortcut": "", "showOutput": True,
               "workingDirectory": "%projectpath/.."}
    p = {
        "automappingRulesFile": "",
        "commands": [dict(command, name="Lint this level", command=game, arguments='--lint "%mapfile"'),
                     dict(command, name="Play this level", command=game, arguments='--map "%mapfile" --level 1'),
                     dict(command, name="Draw this level", command=game,
                          arguments='--map "%mapfile" --map-picture "%mapfile.png"')],
        "extensionsPath": "extensions",
        "folders": ["../assets/maps", "../assets/editor", "../assets/tilesets"],
        "objectTypesFile": "objecttypes.xml",
        "propertyTypes": [{"id": i + 1, "name": n, "type": "enum", "storageType": "string", "values": vals,
                           "valuesAsFlags": False} for i, (n, vals) in enumerate(enums)],
    }
    return json.dumps(p, indent=4) + "\n"


def outputs(v):
    ts = tiles(v)
    files = {os.path.join("tiled", "platformer.tiled-project"): project(v),
             os.path.join("tiled", "objecttypes.xml"): object_types(v),
             os.path.join("assets", "editor", "objects.tsx"): tileset(ts)}
    for name, _, _, svg in ts:
        files[os.path.join("assets", "editor", "objects", name + ".svg")] = svg
    return files


def main():
    args = sys.argv[1:]
    check = "--check" in args
    args = [a for a in args if a != "--check"]
    game = args[0] if args else next((g for g in (os.path.join(ROOT, "build", b, "game", "game")
                                                  for b in ("release", "asan")) if os.path.exists(g)), None)
    if not game:
        sys.exit("tiled_project.py: no game binary; build first or name it")
    files = outputs(vocabulary(game))
    icons = os.path.join(ROOT, "assets", "editor", "objects")
    stale = [os.path.join("assets", "editor", "objects", f) for f in (os.listdir(icons) if os.path.isdir(icons) else [])
             if os.path.join("assets", "editor", "objects", f) not in files]
    if check:
        wrong = [f for f, text in files.items()
                 if not os.path.exists(os.path.join(ROOT, f)) or open(os.path.join(ROOT, f), encoding="utf-8").read() != text]
        if wrong or stale:
            print("the Tiled project is out of date with the game's vocabulary (run tools/levels/tiled_project.py):")
            for f in wrong + stale:
                print("  " + f)
            sys.exit(1)
        print("the Tiled project matches the game's vocabulary (%d files)" % len(files))
        return
    for f in stale:
        os.remove(os.path.join(ROOT, f))
    for f, text in files.items():
        path = os.path.join(ROOT, f)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as out:
            out.write(text)
    print("wrote %d files" % len(files))


if __name__ == "__main__":
    main()
