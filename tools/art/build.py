#!/usr/bin/env python3
"""Writes the generated sprites and tile sets into assets/, and their pivots.

    python3 tools/art/build.py            # everything
    python3 tools/art/build.py enemies    # only the named groups

Folders that a generator owns are rewritten: SVGs there that no generator makes any more
are removed, and so are their pivot entries. Other files are not touched.
"""

import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))
sys.path.insert(0, HERE)

import reg  # noqa: E402
import importlib  # noqa: E402

GROUPS = ["enemies", "bosses", "objects", "projectiles", "ui", "tiles"]


def write(path, text):
    full = os.path.join(ASSETS, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    old = None
    if os.path.exists(full):
        with open(full, encoding="utf-8") as f:
            old = f.read()
    if old != text:
        with open(full, "w", encoding="utf-8") as f:
            f.write(text)


def tsx(name, tiles_):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             f'<tileset version="1.10" tiledversion="1.10.1" name="{name}" tilewidth="64" tileheight="64" '
             f'tilecount="{len(tiles_)}" columns="0">',
             ' <grid orientation="orthogonal" width="64" height="64"/>']
    for i, t in enumerate(tiles_):
        lines += [f' <tile id="{i}">', '  <properties>', f'   <property name="name" value="{t}"/>',
                  '  </properties>', f'  <image width="64" height="64" source="{name}/{t}.svg"/>', ' </tile>']
    lines.append('</tileset>')
    return "\n".join(lines) + "\n"


def main(argv):
    names = argv or list(GROUPS)
    for g in names:
        importlib.import_module(g).build()

    owned = {os.path.dirname(p) for p in reg.FILES}
    for p, text in reg.FILES.items():
        write(p, text)
    for d in owned:
        full = os.path.join(ASSETS, d)
        for f in os.listdir(full):
            if f.endswith(".svg") and f"{d}/{f}" not in reg.FILES:
                os.remove(os.path.join(full, f))
    for name, ts in reg.TILESETS.items():
        write(f"tilesets/{name}.tsx", tsx(name, ts))

    piv_path = os.path.join(ASSETS, "sprites", "pivots.json")
    with open(piv_path, encoding="utf-8") as f:
        pivots = json.load(f)
    sprite_dirs = {d[len("sprites/"):] for d in owned if d.startswith("sprites/")}
    kept = {k: v for k, v in pivots.items()
            if k not in reg.PIVOTS and os.path.dirname(k) not in sprite_dirs}
    pivots = dict(kept, **{k: reg.PIVOTS[k] for k in sorted(reg.PIVOTS)})
    body = ",\n".join(f'  "{k}": [{json.dumps(float(v[0]))}, {json.dumps(float(v[1]))}]' for k, v in pivots.items())
    write(os.path.join("sprites", "pivots.json"), "{\n" + body + "\n}\n")
    print(f"{len(reg.FILES)} pictures, {len(reg.TILESETS)} tile sets, {len(reg.PIVOTS)} pivots")


if __name__ == "__main__":
    main(sys.argv[1:])
