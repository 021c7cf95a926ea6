"""Writes the templates of the defensive half of a level: the home base with its income towers,
road ends, kill zones, killer volumes, the base entrance with its spots, path points that fire the
level's events, ambient props, the end-of-level marker, the rescue helicopter and the hangar."""
from common import *


def trigger(size, center=None):
    box = {"isTrigger": True, "size": size}
    if center:
        box["center"] = center
    return {"BoxCollider": box}


def base_building():
    # Enemy fire hits it by its tag; the airship's sight and bombs never see its layer.
    return template("BaseBuilding", obj("BaseBuilding", tag="Target", layer=L_BASE, components={
        "BoxCollider": {"center": [0, 2.5, 0], "size": [6, 5, 6]},
        "DamagableBuilding": {"health": 400, "original": "Original", "destored": "Destroyed",
                              "_meshRenderer": "Original/Hall"},
        # A level-up (four steps, 20 + 22 + 24 + 26) pays back within the level it is bought in:
        # about 40 s of flown play from 20 a 12 s cycle to 40 a 10 s one; the next (26 to 32) in 33 s.
        "IncomeTowerController": {"TowerSpeed": 12, "UpgradeCost": 20}},
        children=[obj("Original", model=[
                      model("BaseBuilding", "Hall"),
                      part("Cylinder", "IncomeTower", pos=[2, 4.5, 2], scale=[1, 2.5, 1], color="#ffd24a"),
                      part("Sphere", "Beacon", pos=[2, 7.2, 2], scale=0.8, color="#fff6a0")]),
                  obj("Destroyed", active=False, model=[model("BaseBuildingWreck", "Rubble")])]))


def home_base():
    kids = [{"template": "BaseBuilding", "name": f"BaseBuilding{i + 1}", "position": [(i - 1) * 10, 0, 0]}
            for i in range(3)]
    kids.append(obj("Flag", position=[0, 0, -6], model=[
        part("Cylinder", "Pole", pos=[0, 4, 0], scale=[0.15, 4, 0.15], color="#d0d0d0"),
        part("Box", "Cloth", pos=[0.9, 7.2, 0], scale=[1.8, 1.1, 0.05], color="#3a78d8")],
        components={"ObjectAnimation": {"isMoving": True, "isMovingX": True, "movingLengthX": 0.1,
                                        "movingSpeed": 1}}))
    # The base's own volume over its buildings.
    kids.append(obj("BaseTrigger", layer=L_SENSOR, components={**trigger([36, 10, 16], [0, 5, 0]), "BaseTrigger": {}}))
    return template("HomeBase", obj("HomeBase", components={
        "BaseBuildlings": {"damagableBuildings": [f"BaseBuilding{i + 1}" for i in range(3)]}}, children=kids))


def road_end():
    return template("RoadEnd", obj(layer=L_SENSOR, name="RoadEnd", components={**trigger([8, 6, 8], [0, 3, 0]),
                                                         "EndOfPathController": {}},
                                   model=[model("RoadEnd", "Gate", scale=[1.3, 1, 1])]))


def kill_zone():
    # A minefield: a unit driving in is destroyed.
    return template("KillZone", obj(layer=L_SENSOR, name="KillZone", components={**trigger([10, 4, 10], [0, 2, 0]), "PassedObject": {}},
                                    model=[part("Cylinder", f"Mine{i}", pos=[x, 0.1, z], scale=[0.6, 0.1, 0.6],
                                                color="#3a3a30")
                                           for i, (x, z) in enumerate([(-3, -2), (2, 3), (0, 0), (3, -3)])]))


def killer_volume():
    # A thunderstorm the airship must not fly into.
    return template("KillerVolume", obj(layer=L_SENSOR, name="KillerVolume", components={**trigger([24, 30, 24]), "KillerTrigger": {}},
                                        model=[part("Sphere", "Cloud", scale=[24, 10, 24], color="#3c4048c0"),
                                               part("Sphere", "Core", pos=[0, -3, 0], scale=[14, 6, 14],
                                                    color="#2a2d33d0")]))


def base_entrance():
    spots = [obj(f"Spot{i + 1}", position=[(i - 1) * 10, 0, -8], components={"StartPointController": {}})
             for i in range(3)]
    return template("BaseEntrance", obj(layer=L_SENSOR, name="BaseEntrance", components={
        **trigger([30, 6, 6], [0, 3, 0]),
        "BaseTargetPoint": {"baseSpots": [f"Spots/Spot{i + 1}" for i in range(3)]}},
        model=[part("Box", "PostLeft", pos=[-15, 2, 0], scale=[1, 4, 1], color="#c0c0c0"),
               part("Box", "PostRight", pos=[15, 2, 0], scale=[1, 4, 1], color="#c0c0c0")],
        children=[obj("Spots", components={"PathPoints": {}}, children=spots)]))


def path_point():
    # Fires its events once the road's first units have had time to arrive (FireAfter clip).
    return template("PathPoint", obj("PathPoint", components={
        "PathPointController": {"Events": []},
        "Animation": {"clip": "FireAfter", "playAutomatically": True}}))


def props():
    write("templates/props/Windmill.json", template("Windmill", obj("Windmill", children=[
        obj("Tower", model=[part("Cylinder", "Mast", pos=[0, 5, 0], scale=[0.8, 5, 0.8], color="#e8e0d0")]),
        obj("Blades", position=[0, 10, 0.9], components={
            "ObjectAnimation": {"isRotating": True, "roatatingSpeed": 60, "rotatingDirection": [0, 0, 1]}},
            model=[part("Box", "Blade1", scale=[0.5, 7, 0.1], color="#f4f4f4"),
                   part("Box", "Blade2", rot=[0, 0, 90], scale=[0.5, 7, 0.1], color="#f4f4f4")])])))
    write("templates/props/Balloon.json", template("Balloon", obj("Balloon", components={
        "ObjectAnimation": {"isMoving": True, "isMovingY": True, "movingLengthY": 1.5, "movingSpeed": 0.5,
                            "isRandomMovement": True}},
        model=[part("Sphere", "Envelope", pos=[0, 3, 0], scale=[3, 3.6, 3], color="#ff7a4a"),
               part("Box", "Basket", pos=[0, 0.6, 0], scale=[1, 0.8, 1], material="Wood")])))
    # A hangar with a crane over its yard, the crane's winch turning and a crate hanging from it. Its
    # level drops the crate when the bunker that guards it falls; it lands on the yard's floor.
    crane = obj("Crane", position=[0, 0, 4], model=[
        part("Box", "Mast", pos=[-3, 5, 0], scale=[0.6, 10, 0.6], color="#e0b030"),
        part("Box", "Jib", pos=[0, 10, 0], scale=[8, 0.5, 0.5], color="#e0b030")],
        children=[obj("Wheel", position=[3, 10.6, 0], components={"Animation": {"clip": "Spin"}}, model=[
            part("Cylinder", "Drum", scale=[0.9, 0.3, 0.9], color="#505860"),
            part("Box", "Spoke", scale=[2.2, 0.35, 0.3], color="#303438")])])
    load = obj("Load", position=[3, 6, 4], components={
        "Rigidbody": {"isKinematic": True, "useGravity": True},
        "BoxCollider": {"size": [2.6, 2.6, 2.6]}},
        model=[part("Box", "Crate", scale=[2.6, 2.6, 2.6], material="Wood"),
               part("Cylinder", "Rope", pos=[0, 2.65, 0], scale=[0.08, 1.35, 0.08], color="#2a2a2a")])
    write("templates/props/Hangar.json", template("Hangar", obj("Hangar", components={
        "BoxCollider": {"center": [0, 0.1, 0], "size": [12, 0.2, 16]},
        "HangerController": {"rb": "Load", "wheelAnim": "Crane/Wheel"}},
        model=[model("Hangar", "Shed", scale=[1.4, 1, 1.5]),
               part("Box", "Floor", pos=[0, 0.1, 0], scale=[12, 0.2, 16], material="Asphalt")],
        children=[crane, load])))


def road_arrow():
    # Three chevrons flat on the road, pointing down it; hidden until the arrow is switched on.
    chevrons = [obj(f"Chevron{i + 1}", position=[0, 0, 6 * i], model=[
        part("Box", "Left", pos=[-0.9, 0, 0], rot=[0, 45, 0], scale=[0.6, 0.08, 2.6], color="#ffd23c"),
        part("Box", "Right", pos=[0.9, 0, 0], rot=[0, -45, 0], scale=[0.6, 0.08, 2.6], color="#ffd23c")])
        for i in range(3)]
    return template("RoadArrow", obj("RoadArrow", components={
        "Animation": {"clip": "RoadArrowRun", "$enabled": False},
        "ArrowPathController": {"_animation": "."}},
        children=[obj("Chevrons", active=False, position=[0, 0.12, 0], children=chevrons)]))


def mansion():
    # The enemy boss's villa: a wide house with a porch, the boss at the door and guards in the yard.
    guards = [obj(f"Guard{i + 1}", position=[(i - 1.5) * 3, 0, 9], rotation=[0, 180 + (i - 1.5) * 12, 0],
                  layer=L_SENSOR, components={"BoxCollider": {"isTrigger": True, "center": [0, 1, 0], "size": [0.8, 2, 0.8]},
                                              "Rigidbody": {"isKinematic": True, "useGravity": False}},
                  model=[model("SoldierRifle", "Body", color="#3a3a40")]) for i in range(4)]
    return template("Mansion", obj("Mansion", components={"MansionController": {}},
        model=[part("Box", "House", pos=[0, 4, 0], scale=[22, 8, 12], color="#efe6d2"),
               part("Box", "Roof", pos=[0, 8.6, 0], scale=[24, 1.2, 14], color="#8c3b2e"),
               part("Box", "Upper", pos=[0, 11, 0], scale=[12, 4, 8], color="#efe6d2"),
               part("Box", "UpperRoof", pos=[0, 13.4, 0], scale=[13, 0.8, 9], color="#8c3b2e"),
               part("Box", "Porch", pos=[0, 0.3, 7.5], scale=[10, 0.6, 3], color="#b8ad98")] +
              [part("Cylinder", f"Column{i + 1}", pos=[-4 + 2.7 * i, 3.5, 8.6], scale=[0.5, 3.5, 0.5], color="#ffffff")
               for i in range(4)],
        children=[obj("Boss", position=[0, 0.6, 7.5], components={"MaifaBossController": {}},
                      model=[model("SoldierRifle", "Figure", scale=1.2, color="#d8b040")]),
                  obj("Guards", components={"ZombieCharacterHolder": {}}, children=guards)]))


def end_marker():
    return template("EndOfLevel", obj(layer=L_SENSOR, name="EndOfLevel", components={**trigger([40, 40, 6], [0, 20, 0]),
                                                               "EolController": {"confettiHolder": "Confetti"}},
                                      children=[{"template": "Confetti", "name": "Confetti", "active": False,
                                                 "position": [0, 12, 0]}]))


def rescue_helicopter():
    # Shown by a level event; the airship flying into its pick-up volume is lifted away on the rope.
    heli = obj("Helicopter", active=False, position=[0, 34, 0], components={
        "Animation": {"clip": "Lift", "playAutomatically": False},
        "HelcopterRope": {"_animation": ".", "player": "Rope/RopeEnd"}},
        model=[model("RescueHelicopter", "Cabin", scale=1.5)],
        children=[obj("Rope", model=[part("Cylinder", "Line", pos=[0, -6, 0], scale=[0.06, 6, 0.06],
                                          color="#caa070")],
                      children=[obj("RopeEnd", position=[0, -12, 0])])])
    pick = obj(layer=L_SENSOR, name="PickUp", position=[0, 20, 0], components={**trigger([12, 12, 12]),
                                                           "HelicopterTrigger": {"helcopter": "../Helicopter"}})
    return template("RescueHelicopter", obj("RescueHelicopter", children=[heli, pick]))


def main():
    write("templates/base/BaseBuilding.json", base_building())
    write("templates/base/HomeBase.json", home_base())
    write("templates/roads/RoadEnd.json", road_end())
    write("templates/roads/KillZone.json", kill_zone())
    write("templates/roads/KillerVolume.json", killer_volume())
    write("templates/base/BaseEntrance.json", base_entrance())
    write("templates/roads/PathPoint.json", path_point())
    write("templates/roads/EndOfLevel.json", end_marker())
    write("templates/roads/RoadArrow.json", road_arrow())
    write("templates/props/Mansion.json", mansion())
    write("templates/props/RescueHelicopter.json", rescue_helicopter())
    props()


if __name__ == "__main__":
    main()
