"""Writes the templates of the things a layout places: bunkers (one to four sides), buildings, gas
tanks, boosters, the eight kinds of enemy unit, the ground and the end-of-level marker."""
from common import *

SIDE_OFFSETS = [([0, 0, 3.2], 0), ([3.2, 0, 0], 90), ([0, 0, -3.2], 180), ([-3.2, 0, 0], 270)]


def slot(i):
    # Variant 0 is the empty emplacement, variant 1 the manned rocket turret.
    x = (i - 1.5) * 1.3
    return obj(f"Slot{i + 1}", position=[x, 2.9, 0], components={
        "TurretController": {"lookAtSpeed": 5, "muzzlePos": "Turret/Barrel/Muzzle", "turretClasses": [
            {"turretBarrel": "Empty", "aimSight": "Empty", "aimBarrels": ["Empty"]},
            {"turretBarrel": "Turret/Barrel", "aimSight": "Turret/Barrel/Sight",
             "aimBarrels": ["Turret/Barrel/Muzzle"], "muzzleFlash": "MuzzleFlash"}]}},
        children=[obj("Empty", model=[model("Sandbags", "Sandbags")]),
                  obj("Turret", children=[obj("Barrel", active=False, model=[model("BunkerGun", "Body")],
                      children=[obj("Sight"), obj("Muzzle", position=[0, 0.1, 1.1])])])])


def wreck_smoke(scale):
    """A wreck smokes for a while after it falls: looks only."""
    ps = burst(0, 1.8, 3.0, 1.6 * scale, "#3a3836b0", spread=18, gravity=-0.08, loop=True, rate=4, duration=12,
               max_particles=16)
    ps.update({"randomness": 0.5, "colorOverLifetime": True, "endColor": "#77747000", "sizeOverLifetime": 3.0})
    return obj("Smoke", position=[0, 1.5, 0], rotation=[-90, 0, 0], components={"ParticleSystem": ps})


def damage_smoke(height, scale):
    """Smoke streaming from a standing target that is badly hit (DamageSmoke starts and stops it)."""
    ps = burst(0, 1.6, 2.4, 1.2 * scale, "#2e2c2ac0", spread=15, gravity=-0.08, loop=True, rate=6, duration=10,
               play=False, max_particles=20)
    ps.update({"randomness": 0.5, "colorOverLifetime": True, "endColor": "#6a676200", "sizeOverLifetime": 2.8})
    return obj("DamageSmoke", position=[0.8, height, -0.6], rotation=[-90, 0, 0], components={"ParticleSystem": ps})


def bunker(sides):
    name = f"Bunker{sides}Side" + ("s" if sides > 1 else "")
    side_objs, collections = [], []
    for s in range(sides):
        offset, yaw = SIDE_OFFSETS[s]
        side_objs.append(obj(f"Side{s + 1}", position=offset, rotation=[0, yaw, 0],
                             children=[slot(i) for i in range(4)]))
        collections.append({"center": f"Side{s + 1}",
                            "slotControllers": [f"Side{s + 1}/Slot{i + 1}" for i in range(4)]})
    return name, template(name, obj(name, tag="Target", layer=L_TARGET, components={
        "BoxCollider": {"center": [0, 1.5, 0], "size": [6.4, 3.2, 6.4]},
        "OffScreenIndicator": {"height": 3},
        "BunkerController": {"health": 800 + 200 * (sides - 1), "original": "Original", "destored": "Destroyed",
                             "UiLineOffset": [0, 5, 0], "turretCollectionClass": collections,
                             "soldierControllers": [{"lvl": 1}, {"lvl": 1}],
                             "outlines": ["Original"], "_meshRenderer": "Original/Walls"},
        "DamageSmoke": {"emitter": "DamageSmoke"}},
        children=[obj("Original", components={"Outline": {"outlineColor": "#ffec40", "outlineWidth": 2}},
                      model=[model("Bunker", "Walls")]),
                  obj("Destroyed", active=False, model=[model("BunkerWreck", "Rubble")],
                      children=[wreck_smoke(1.2)]), damage_smoke(2.8, 1.2)] + side_objs))


def building(name, size, colour, roof, health):
    w, h, d = size
    return template(name, obj(name, tag="Target", layer=L_TARGET, components={
        "BoxCollider": {"center": [0, h / 2, 0], "size": [w, h, d]},
        "OffScreenIndicator": {"height": h},
        "BuidlingController": {"Health": health, "original": "Original", "destored": "Destroyed",
                               "_meshRenderer": "Original/Block"},
        "DamageSmoke": {"emitter": "DamageSmoke"}},
        children=[obj("Original", model=[model(name, "Block")]),
                  obj("Destroyed", active=False, model=[model(name + "Wreck", "Rubble")],
                      children=[wreck_smoke(1.0)]),
                  damage_smoke(h, 1.0)]))


def building_boxes(name, size, colour, roof, health):
    w, h, d = size
    return template(name, obj(name, tag="Target", layer=L_TARGET, components={
        "BoxCollider": {"center": [0, h / 2, 0], "size": [w, h, d]},
        "OffScreenIndicator": {"height": h},
        "BuidlingController": {"Health": health, "original": "Original", "destored": "Destroyed",
                               "_meshRenderer": "Original/Block"}},
        children=[obj("Original", model=[part("Box", "Block", pos=[0, h / 2, 0], scale=[w, h, d], color=colour),
                                         part("Box", "Roof", pos=[0, h + 0.2, 0], scale=[w + 0.4, 0.4, d + 0.4],
                                              color=roof)]),
                  obj("Destroyed", active=False, model=[
                      part("Box", "Rubble", pos=[0, 0.6, 0], scale=[w, 1.2, d], material="Rubble")])]))


def gas_tank():
    return template("GasTank", obj("GasTank", tag="Target", layer=L_TARGET, components={
        "BoxCollider": {"center": [0, 1.5, 0], "size": [3, 3, 3]},
        "GasTank": {"detector": "BlastZone", "Arrow": "Arrow", "original": "Original", "destored": "Destroyed",
                    "UiLineOffset": [0, 4, 0], "health": 150, "_meshRenderer": "Original/Tank"}},
        children=[obj("Original", model=[model("GasTank", "Tank")]),
                  obj("Destroyed", active=False, model=[model("GasTankWreck", "Burnt")]),
                  obj("Arrow", position=[0, 5, 0], model=[part("Cone", "Tip", rot=[180, 0, 0], scale=1,
                                                               color="#ffdd33")]),
                  # Its size is set where the tank is placed, to reach what the blast should destroy.
                  obj("BlastZone", layer=L_SENSOR, components={
                      "BoxCollider": {"isTrigger": True, "center": [0, 2, 0], "size": [20, 6, 20]},
                      "Detector": {"gasTank": ".."}})]))


def booster():
    return template("Booster", obj("Booster", tag="Target", layer=L_TARGET, components={
        "BoxCollider": {"center": [0, 1, 0], "size": [2.5, 2, 2.5]},
        "BoosterController": {"health": 200, "original": "Original", "destored": "Destroyed",
                              "_meshRenderer": "Original/Crate"}},
        children=[obj("Original", model=[model("Crate", "Crate")]),
                  obj("Destroyed", active=False, model=[model("Splinters", "Splinters")])]))


# name, TargetType, UnitType, body parts, muzzles, turret animation
UNITS = {
    "SoliderAk47": ("Infantry", "#5e6b3a", 1, False),
    "Hmvee": ("Vehicle", "#c2a36b", 1, True),
    "Tank": ("Vehicle", "#5e6b3a", 1, False),
    "Artillery": ("Vehicle", "#7a7450", 1, True),
    "TankMulti": ("Vehicle", "#4e5a34", 2, False),
    "SoliderRpg": ("Infantry", "#6b5a3a", 1, False),
    "Helicopter": ("Vehicle", "#3e4a3a", 1, False),
    "BoatLarge": ("Vehicle", "#6f7d8a", 2, True),
}


# The model of each kind's body, and of its turning turret (none where the whole unit aims).
UNIT_MODELS = {
    "SoliderAk47": ("SoldierRifle", None), "SoliderRpg": ("SoldierRocket", None),
    "Hmvee": ("Humvee", "HumveeGun"), "Tank": ("Tank", "TankTurret"), "TankMulti": ("TankMulti", "TankMultiTurret"),
    "Artillery": ("Artillery", "ArtilleryBarrel"), "Helicopter": ("Helicopter", None),
    "BoatLarge": ("BoatLarge", "BoatGun"),
}


def unit_model(kind, colour):
    # Soldiers are drawn larger than life: at true size they are specks from the battle camera.
    return [model(UNIT_MODELS[kind][0], "Body", scale=1.7 if kind in ("SoliderAk47", "SoliderRpg") else None)]


def unit(kind):
    unit_type, colour, muzzles, animated = UNITS[kind]
    name = f"Unit{kind}"
    flying = kind == "Helicopter"
    barrel_y = 1.2 if unit_type == "Infantry" else (-0.6 if flying else 1.8)
    turret_model = UNIT_MODELS[kind][1]
    barrel = obj("Barrel", position=[0, barrel_y, 0], model=[model(turret_model, "Turret")] if turret_model else [],
        children=[obj("Sight")] + [obj(f"Muzzle{i + 1}", position=[0.4 * i - 0.2 * (muzzles - 1), 0.1, 2.6])
                                   for i in range(muzzles)])
    turret = {"turretBarrel": "Barrel", "aimSight": "Barrel/Sight",
              "aimBarrels": [f"Barrel/Muzzle{i + 1}" for i in range(muzzles)], "muzzleFlash": "MuzzleFlash"}
    comps = {"BoxCollider": {"center": [0, 1, 0], "size": [1, 2, 1] if unit_type == "Infantry" else [3, 2.4, 5]},
             "Animator": {"states": [{"trigger": "isDead", "clip": "InfantryFall"},
                                     {"trigger": "isShooting", "clip": "Recoil"},
                                     {"boolName": "isShooting", "clip": "InfantryAim"}]},
             # Units are pointed at from the screen's edge until first hit; red near the road's end.
             "OffScreenIndicator": {"color": "#ffb04a", "height": 2},
             "PathFollower": {"$enabled": False, "path": None, "endOfPathInstruction": "Stop", "speed": 3},
             "TargetController": {"targetType": kind, "unitType": unit_type, "_animation": ".",
                                  "turretClass": turret, "original": "Original", "destored": "Destroyed",
                                  "pathFollower": ".", "waitAndFollow": 2}}
    if animated:
        comps["Animation"] = {"clip": "Recoil", "playAutomatically": False}
        turret["turretAnimation"] = "."
    return name, template(name, obj(name, tag="Target", layer=L_TARGET, components=comps, children=[
        obj("Original", position=[0, 0, 0], model=unit_model(kind, colour)),
        obj("Destroyed", active=False, model=[model("InfantryWreck" if unit_type == "Infantry" else "VehicleWreck",
                                                    "Wreck", scale=2.0 if kind == "BoatLarge" else None)]),
        barrel]))


def ground():
    return template("Ground", obj("Ground", layer=L_GROUND, position=[0, -0.5, 0], components={
        "BoxCollider": {"size": [600, 1, 600]}},
        model=[part("Box", "Field", scale=[600, 1, 600], material="Grass")]))


def main():
    for sides in range(1, 5):
        name, t = bunker(sides)
        write(f"templates/structures/{name}.json", t)
    write("templates/structures/Building.json", building("Building", (6, 7, 6), "#b9a88a", "#7a5a44", 3000))
    write("templates/structures/Warehouse.json", building("Warehouse", (10, 5, 7), "#8f9aa3", "#5b646b", 4000))
    write("templates/structures/Tower.json", building("Tower", (4, 14, 4), "#c9c1b0", "#6a4a3a", 3500))
    write("templates/structures/GasTank.json", gas_tank())
    write("templates/structures/Booster.json", booster())
    for kind in UNITS:
        name, t = unit(kind)
        write(f"templates/units/{name}.json", t)
    write("templates/structures/Ground.json", ground())


if __name__ == "__main__":
    main()
