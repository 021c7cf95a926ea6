#!/usr/bin/env python3
"""Mistakes in a copy of the shipped content that `skyraid check-content` once passed (and the game
then failed on, by a crash, a hang or all memory) or that crashed the checker itself: each must be
one clear error naming the file, the object path and the field, with a non-zero exit.

    check_content_mistakes.py SKYRAID CONTENT_DIR
"""
import collections
import json
import os
import shutil
import subprocess
import sys
import tempfile

BOMB = "templates/bombs/Bomb.json"
LEVEL = "levels/level01.json"


def edit(path, change):
    def apply(folder):
        file = os.path.join(folder, path)
        with open(file) as f:
            doc = json.load(f, object_pairs_hook=collections.OrderedDict)
        change(doc)
        with open(file, "w") as f:
            json.dump(doc, f)
    return apply


def text(path, change):
    def apply(folder):
        file = os.path.join(folder, path)
        with open(file) as f:
            before = f.read()
        after = change(before)
        assert after != before, path
        with open(file, "w") as f:
            f.write(after)
    return apply


def nested(depth):
    def apply(folder):
        doc = '{"template": "Deep", "root": ' + '{"name": "A", "children": [' * depth + '{"name": "B"}' + ']}' * depth + "}"
        with open(os.path.join(folder, "templates", "deep.json"), "w") as f:
            f.write(doc)
    return apply


def set_layer(layer):
    return edit(BOMB, lambda d: d["root"].__setitem__("layer", layer))


def keep_only_ground(doc):
    doc["root"]["children"] = [c for c in doc["root"]["children"] if c.get("name") in ("Ground", "Roads")]


CASES = [
    # (what, change, a part of the error line)
    *[(f"bomb on layer {layer}", set_layer(layer), f"{BOMB}: /Bomb: layer: ") for layer in (40, -1, 0, 9, 31, 32)],
    ("explosion that is the bomb", edit(BOMB, lambda d: d["root"]["components"]["BombController"].__setitem__(
        "Explosion", "Bomb")), f"{BOMB}: /Bomb: BombController.Explosion: template 'Bomb' spawns itself without end"),
    ("bunker off the Target layer", edit("templates/structures/Bunker1Side.json", lambda d: d["root"].__setitem__(
        "layer", 0)), "templates/structures/Bunker1Side.json: /Bunker1Side: layer: an object with a BunkerController must be on layer 12"),
    ("level with no targets", edit(LEVEL, keep_only_ground), f"{LEVEL}: /Level01: children: level 'Level01' has no targets"),
    ("level with an empty root", edit(LEVEL, lambda d: d.__setitem__("root", {"name": "Level01"})),
     f"{LEVEL}: /Level01: components: level 'Level01' has no RoadBase"),
    ("level scaled by 1e30", edit(LEVEL, lambda d: d["root"].__setitem__("scale", 1e30)), f"{LEVEL}: /Level01: scale: "),
    ("level scaled by 0", edit(LEVEL, lambda d: d["root"].__setitem__("scale", 0)), f"{LEVEL}: /Level01: scale: "),
    ("level placed at 1e38", edit(LEVEL, lambda d: d["root"].__setitem__("position", [1e38, 0, 0])),
     f"{LEVEL}: /Level01: position: "),
    ("a level moment that never comes", edit("levels/level08.json", lambda d: next(
        c for c in d["root"]["children"] if c["name"] == "Wave2")["components"]["LevelEvent"].__setitem__("seconds", -1)),
     "levels/level08.json: /Level08/Wave2: LevelEvent: a moment that never comes"),
    ("a level moment calling what is not there", edit("levels/level08.json", lambda d: next(
        c for c in d["root"]["children"] if c["name"] == "Wave2")["components"]["LevelEvent"]["onEvent"][0].__setitem__(
        "action", "Explode")), "levels/level08.json: /Level08/Wave2: "),
    ("a level moment calling a unit that is not there", edit("levels/level08.json", lambda d: next(
        c for c in d["root"]["children"] if c["name"] == "Wave2")["components"]["LevelEvent"]["onEvent"][-1].__setitem__(
        "target", "../NoSuchUnit")), "levels/level08.json: /Level08/Wave2: "),
    ("a key given twice", text(BOMB, lambda t: t.replace('"radius": 0.5', '"radius": 0.5, "radius": 5')),
     f"{BOMB}: root.components.SphereCollider: radius: key 'radius' is given twice"),
    ("a number beyond a double", text(BOMB, lambda t: t.replace('"radius": 0.5', '"radius": 1e400')),
     f"{BOMB}: root.components.SphereCollider: radius: number out of range"),
    ("children nested 20 000 deep", nested(20000), "templates/deep.json: root.children[0]"),
    ("children nested 5 000 deep", nested(5000), "nested deeper than 256 levels"),
]


def main():
    skyraid, content = sys.argv[1], sys.argv[2]
    failures = []
    with tempfile.TemporaryDirectory(prefix="skyraid-mistakes-") as tmp:
        for i, (what, change, wanted) in enumerate(CASES):
            folder = os.path.join(tmp, str(i))
            shutil.copytree(content, folder)
            change(folder)
            done = subprocess.run([skyraid, "check-content", folder], capture_output=True, text=True, timeout=120)
            if done.returncode != 1 or wanted not in done.stderr:
                failures.append(f"{what}: exit {done.returncode}, wanted '{wanted}' in:\n{(done.stderr or done.stdout)[-800:]}")
            else:
                print(f"ok: {what}")
            shutil.rmtree(folder)
    if failures:
        sys.exit("\n".join(failures))


if __name__ == "__main__":
    main()
