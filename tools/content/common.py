"""Helpers shared by the content writers: layers, colours and small object builders.

The JSON under content/ is what the game reads; these scripts only save typing when a layout or a
family of templates is reworked. Run tools/content/make_content.py, then `skyraid check-content`.
"""
import json
import os

# Where the writers write: content/, or the folder SKYRAID_CONTENT_OUT names (make_content.py --check
# writes into a copy and compares it with content/).
ROOT = os.environ.get("SKYRAID_CONTENT_OUT") or os.path.normpath(
    os.path.join(os.path.dirname(__file__), "..", "..", "content"))

# Layers (documented in content/README.md).
L_DEFAULT = 0
L_GROUND = 8     # walkable: the airship's ground ray looks for it
L_SENSOR = 9     # detection volumes and blast zones; bombs pass through them
L_BOMB = 10
L_AIRSHIP = 11   # the airship's body, hit by enemy projectiles
L_TARGET = 12    # bunkers, buildings, gas tanks, units: hit by the player's shots
L_BASE = 13      # home-base buildings, hit by enemy projectiles

PLAYER_SHOTS = (1 << L_TARGET) | (1 << L_GROUND)
ENEMY_SHOTS = (1 << L_AIRSHIP) | (1 << L_BASE) | (1 << L_GROUND)


def write(rel, doc):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def template(name, root):
    return {"template": name, "root": root}


def obj(name, **kw):
    o = {"name": name}
    o.update({k: v for k, v in kw.items() if v is not None})
    return o


def part(mesh, name=None, pos=None, scale=None, color=None, rot=None, material=None):
    p = {"mesh": mesh}
    if name: p["name"] = name
    if pos: p["position"] = pos
    if rot: p["rotation"] = rot
    if scale is not None: p["scale"] = scale
    if color: p["color"] = color
    if material: p["material"] = material
    return p


def model(name, part_name=None, pos=None, scale=None, rot=None, color=None):
    """A part drawn with one of the models in content/models (made by tools/models/make_models.py)."""
    p = {"model": name}
    if part_name: p["name"] = part_name
    if pos: p["position"] = pos
    if rot: p["rotation"] = rot
    if scale is not None: p["scale"] = scale
    if color: p["color"] = color
    return p


def burst(count, speed, life, size, color, spread=180, gravity=0.0, loop=False, rate=0, duration=1.0,
          play=True, max_particles=64):
    return {"startSpeed": speed, "startLifetime": life, "startSize": size, "startColor": color,
            "spread": spread, "gravityModifier": gravity, "burstCount": count, "rateOverTime": rate,
            "looping": loop, "playOnAwake": play, "duration": duration, "maxParticles": max_particles}
