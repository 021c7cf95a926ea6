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
        children=[obj("Empty", model=[part("Cylinder", "Sandbags", scale=[0.9, 0.25, 0.9], color="#9c8b62")]),
                  obj("Turret", children=[obj("Barrel", active=False, model=[
                      part("Box", "Body", scale=[0.6, 0.5, 0.7], color="#55603a"),
                      part("Cylinder", "Tube", pos=[0, 0.1, 0.55], rot=[90, 0, 0], scale=[0.2, 0.45, 0.2],
                           color="#2d3020")],
                      children=[obj("Sight"), obj("Muzzle", position=[0, 0.1, 1.1])])])])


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
        "BunkerController": {"health": 800 + 200 * (sides - 1), "original": "Original", "destored": "Destroyed",
                             "UiLineOffset": [0, 5, 0], "turretCollectionClass": collections,
                             "soldierControllers": [{"lvl": 1}, {"lvl": 1}],
                             "outlines": ["Original"], "_meshRenderer": "Original/Walls"}},
        children=[obj("Original", components={"Outline": {"outlineColor": "#ffec40", "outlineWidth": 2}},
                      model=[part("Box", "Walls", pos=[0, 1.2, 0], scale=[6, 2.4, 6], material="Concrete"),
                             part("Box", "Roof", pos=[0, 2.55, 0], scale=[6.6, 0.3, 6.6], material="ConcreteDark"),
                             part("Box", "Slit", pos=[0, 1.6, 3.01], scale=[4, 0.35, 0.05], color="#1a1a1a")]),
                  obj("Destroyed", active=False, model=[
                      part("Box", "Rubble", pos=[0, 0.5, 0], scale=[6.4, 1, 6.4], material="Rubble"),
                      part("Box", "Slab", pos=[1, 1.1, -0.5], rot=[12, 20, 8], scale=[3, 0.3, 2.5],
                           material="ConcreteDark")])] + side_objs))


def building(name, size, colour, roof, health):
    w, h, d = size
    return template(name, obj(name, tag="Target", layer=L_TARGET, components={
        "BoxCollider": {"center": [0, h / 2, 0], "size": [w, h, d]},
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
        children=[obj("Original", model=[
                      part("Cylinder", "Tank", pos=[0, 1.5, 0], scale=[2.6, 1.5, 2.6], material="GasRed"),
                      part("Sphere", "Cap", pos=[0, 3.0, 0], scale=[2.6, 1, 2.6], color="#e0e0e0")]),
                  obj("Destroyed", active=False, model=[
                      part("Cylinder", "Burnt", pos=[0, 0.4, 0], scale=[2.8, 0.4, 2.8], color="#2a2220")]),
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
        children=[obj("Original", model=[
                      part("Box", "Crate", pos=[0, 1, 0], scale=[2.2, 2, 2.2], material="BoosterGreen"),
                      part("Box", "Band", pos=[0, 1, 0], scale=[2.3, 0.3, 2.3], color="#f0f0f0")]),
                  obj("Destroyed", active=False, model=[
                      part("Box", "Splinters", pos=[0, 0.2, 0], scale=[2.4, 0.4, 2.4], material="Wood")])]))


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


def unit_model(kind, colour):
    if kind in ("SoliderAk47", "SoliderRpg"):
        return [part("Cylinder", "Legs", pos=[0, 0.45, 0], scale=[0.35, 0.45, 0.35], color="#3a3a2a"),
                part("Box", "Body", pos=[0, 1.15, 0], scale=[0.6, 0.7, 0.35], color=colour),
                part("Sphere", "Head", pos=[0, 1.7, 0], scale=0.38, color="#d9b08c")]
    if kind == "Hmvee":
        return [part("Box", "Hull", pos=[0, 0.8, 0], scale=[2, 1, 4], color=colour),
                part("Box", "Cab", pos=[0, 1.5, -0.3], scale=[1.8, 0.6, 2], color=colour)]
    if kind == "Helicopter":
        return [part("Sphere", "Cabin", pos=[0, 0, 0], scale=[1.8, 1.6, 3.2], color=colour),
                part("Box", "Tail", pos=[0, 0.2, -3], scale=[0.3, 0.3, 3], color=colour),
                part("Box", "Rotor", pos=[0, 1.0, 0], scale=[7, 0.05, 0.3], color="#202020")]
    if kind == "BoatLarge":
        return [part("Box", "Hull", pos=[0, 0.6, 0], scale=[4, 1.4, 12], color=colour),
                part("Box", "Bridge", pos=[0, 2.0, -2], scale=[2.6, 1.6, 3], color="#d0d4d8")]
    if kind == "Artillery":
        return [part("Box", "Carriage", pos=[0, 0.6, 0], scale=[2.2, 0.8, 3.2], color=colour),
                part("Cylinder", "Wheels", pos=[0, 0.5, -0.5], rot=[0, 0, 90], scale=[1, 1.3, 1],
                     color="#2a2a2a")]
    return [part("Box", "Hull", pos=[0, 0.7, 0], scale=[3, 1.2, 4.6], color=colour),
            part("Box", "Tracks", pos=[0, 0.35, 0], scale=[3.3, 0.7, 4.8], color="#2e2e2a")]


def unit(kind):
    unit_type, colour, muzzles, animated = UNITS[kind]
    name = f"Unit{kind}"
    flying = kind == "Helicopter"
    barrel_y = 1.2 if unit_type == "Infantry" else (-0.6 if flying else 1.8)
    barrel = obj("Barrel", position=[0, barrel_y, 0], model=[] if unit_type == "Infantry" or flying else [
        part("Box", "Turret", scale=[1.6, 0.6, 1.8], color=colour),
        part("Cylinder", "Gun", pos=[0, 0.1, 1.4], rot=[90, 0, 0], scale=[0.25, 1.2, 0.25], color="#2a2a2a")],
        children=[obj("Sight")] + [obj(f"Muzzle{i + 1}", position=[0.4 * i - 0.2 * (muzzles - 1), 0.1, 2.6])
                                   for i in range(muzzles)])
    turret = {"turretBarrel": "Barrel", "aimSight": "Barrel/Sight",
              "aimBarrels": [f"Barrel/Muzzle{i + 1}" for i in range(muzzles)], "muzzleFlash": "MuzzleFlash"}
    comps = {"BoxCollider": {"center": [0, 1, 0], "size": [1, 2, 1] if unit_type == "Infantry" else [3, 2.4, 5]},
             "Animator": {"states": [{"trigger": "isDead", "clip": "InfantryFall"},
                                     {"trigger": "isShooting", "clip": "Recoil"},
                                     {"boolName": "isShooting", "clip": "InfantryAim"}]},
             "PathFollower": {"$enabled": False, "path": None, "endOfPathInstruction": "Stop", "speed": 3},
             "TargetController": {"targetType": kind, "unitType": unit_type, "_animation": ".",
                                  "turretClass": turret, "original": "Original", "destored": "Destroyed",
                                  "pathFollower": ".", "waitAndFollow": 2}}
    if animated:
        comps["Animation"] = {"clip": "Recoil", "playAutomatically": False}
        turret["turretAnimation"] = "."
    return name, template(name, obj(name, tag="Target", layer=L_TARGET, components=comps, children=[
        obj("Original", position=[0, 0, 0], model=unit_model(kind, colour)),
        obj("Destroyed", active=False, model=[part("Box", "Wreck", pos=[0, 0.3, 0], scale=[2.4, 0.6, 3.4],
                                                   color="#2a2624")]),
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
