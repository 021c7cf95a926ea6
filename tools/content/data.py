"""Writes the assets (materials, skies, sprites, clips), the themes and the tuning tables."""
from common import *

MATERIALS = {
    "Concrete": "#a8a08c", "ConcreteDark": "#6f6a5c", "Rubble": "#4a4540", "Steel": "#7d8791",
    "Rust": "#8a4a2a", "Grass": "#6fae4f", "GrassDry": "#a99f55", "Sand": "#d3b982", "Snow": "#c9d6e0",
    "Water": "#3f86c4", "Asphalt": "#45484d", "Olive": "#5e6b3a", "DesertTan": "#c2a36b",
    "BaseBlue": "#4a7fc4", "GasRed": "#c93a2e", "BoosterGreen": "#46c46e", "Wood": "#8b6239",
}
SKIES = {  # zenith over horizon
    "MorningSky": ("#5b97e0", "#d6e8f5"), "DuskSky": ("#3a2d6e", "#ff9a5a"),
    "StormSky": ("#4a5561", "#9aa4ad"), "DesertSky": ("#6ab0e8", "#f3dcae"),
    "ArcticSky": ("#8fb8de", "#f2f7fb"),
}
THEMES = [  # name, sky, fog
    ("Morning", "MorningSky", "#c9def0"), ("Dusk", "DuskSky", "#b07a7a"),
    ("Storm", "StormSky", "#8e969c"), ("Desert", "DesertSky", "#e8d6b0"),
    ("Arctic", "ArcticSky", "#e6eef4"),
]
SPRITES = [
    ("HealIcon", "Circle", "#5ee07a", "+"), ("RankUp", "Star", "#ffd24a", ""),
    ("Rank1", "Star", "#b08d57", "1"), ("Rank2", "Star", "#c0c0c0", "2"), ("Rank3", "Star", "#ffd700", "3"),
    ("Rank4", "Star", "#6ad0ff", "4"), ("Rank5", "Star", "#ff6ad0", "5"),
    ("SoldierAk47Icon", "Circle", "#6b8e4e", "A"), ("SoldierRocketIcon", "Circle", "#8e5a4e", "R"),
    ("SoldierType3Icon", "Circle", "#4e6b8e", "3"), ("SoldierType4Icon", "Circle", "#8e8a4e", "4"),
    ("ArrowIcon", "Rectangle", "#ffffff", ">"),
]

def clip(name, length, path, prop, keys, wrap="Once"):
    return {"kind": "AnimationClip", "name": name, "length": length, "wrapMode": wrap,
            "tracks": [{"path": path, "property": prop,
                        "keys": [{"time": t, "value": v} for t, v in keys]}]}


CLIPS = [
    # A gun kicking back along its barrel and settling.
    clip("Recoil", 0.25, "Barrel", "LocalPosition", [(0, [0, 1.8, 0, 0]), (0.06, [0, 1.8, -0.35, 0]),
                                                     (0.25, [0, 1.8, 0, 0])]),
    # Infantry falling backwards on death, and staying down.
    clip("InfantryFall", 0.6, "Original", "LocalEulerAngles", [(0, [0, 0, 0, 0]), (0.6, [-90, 0, 0, 0])],
         "ClampForever"),
    clip("InfantryAim", 0.2, "Original", "LocalEulerAngles", [(0, [0, 0, 0, 0]), (0.2, [0, 0, 0, 0])]),
    # The big-bomb button breathing while it is ready.
    clip("ReadyPulse", 0.8, "", "LocalScale", [(0, [1, 1, 1, 0]), (0.4, [1.12, 1.12, 1, 0]), (0.8, [1, 1, 1, 0])],
         "Loop"),
    # Ambient props.
    clip("Bob", 2, "", "LocalPosition", [(0, [0, 0, 0, 0]), (1, [0, 0.5, 0, 0]), (2, [0, 0, 0, 0])], "Loop"),
    # A road's path point firing its events some seconds into the level.
    {"kind": "AnimationClip", "name": "FireAfter", "length": 6, "wrapMode": "Once", "tracks": [],
     "events": [{"time": 6, "action": "FireTriggers"}]},
    # The rescue helicopter climbing away with the airship on its rope.
    clip("Lift", 4, "", "LocalPosition", [(0, [0, 34, 0, 0]), (4, [0, 80, 40, 0])], "ClampForever"),
    clip("Spin", 2, "", "LocalEulerAngles", [(0, [0, 0, 0, 0]), (2, [0, 360, 0, 0])], "Loop"),
    # The road arrow's chevrons running down the road toward the base, one after the other.
    {"kind": "AnimationClip", "name": "RoadArrowRun", "length": 1.5, "wrapMode": "Loop", "tracks": [
        {"path": f"Chevrons/Chevron{i + 1}", "property": "LocalPosition",
         "keys": [{"time": 0, "value": [0, 0, 6 * i, 0]}, {"time": 1.5, "value": [0, 0, 6 * i + 6, 0]}]}
        for i in range(3)] + [
        {"path": "Chevrons", "property": "Active", "keys": [{"time": 0, "value": [1, 0, 0, 0]}]}]},
]

# One row per SoldierType, in order: Ak47, RocketLauncher, Type3, Type4, None.
UNITS = [
    {"InfitaryDamage": 6, "VechilesDamage": 4, "ShotMaxDistance": 15, "weaponFireRate": 4, "price": 100,
     "turretImage": "SoldierAk47Icon"},
    {"InfitaryDamage": 4, "VechilesDamage": 3, "ShotMaxDistance": 18, "weaponFireRate": 1.25, "price": 250,
     "turretImage": "SoldierRocketIcon"},
    {"InfitaryDamage": 8, "VechilesDamage": 8, "ShotMaxDistance": 16, "weaponFireRate": 3, "price": 400,
     "turretImage": "SoldierType3Icon"},
    {"InfitaryDamage": 10, "VechilesDamage": 16, "ShotMaxDistance": 20, "weaponFireRate": 2, "price": 700,
     "turretImage": "SoldierType4Icon"},
    {"InfitaryDamage": 0, "VechilesDamage": 0, "ShotMaxDistance": 15, "weaponFireRate": 0, "price": 0,
     "turretImage": None},
]
# One row per TargetType, in order.
ENEMIES = [
    ("Rifleman", 60, 2.5, 1, 45, 6, 10, 5),
    ("Humvee", 180, 4.0, 2, 55, 5, 30, 10),
    ("Tank", 450, 2.0, 5, 70, 3, 6, 25),
    ("Artillery", 320, 1.5, 6, 95, 2, 4, 30),
    ("Twin-barrel tank", 600, 1.8, 5, 75, 3, 6, 40),
    ("Rocket trooper", 80, 2.2, 3, 60, 5, 6, 8),
    ("Helicopter", 260, 6.0, 0, 80, 4, 10, 20),
    ("Gunboat", 800, 3.0, 6, 85, 2.5, 5, 50),
]

# The six stages of a won level, stage 1 first: the same battlefield with tougher units and walls,
# faster units on the roads and shorter waits before the waves, each paying more (3x at the last).
STAGE_TIERS = [  # health, unit speed, delays, reward
    (1.0, 1.0, 1.0, 1.0),
    (1.2, 1.1, 0.9, 1.4),
    (1.4, 1.2, 0.8, 1.8),
    (1.6, 1.3, 0.7, 2.2),
    (1.8, 1.4, 0.6, 2.6),
    (2.0, 1.5, 0.5, 3.0),
]


def main():
    assets = [{"kind": "Material", "name": n, "color": c} for n, c in MATERIALS.items()]
    assets += [{"kind": "Material", "name": n, "color": z, "secondColor": h, "unlit": True}
               for n, (z, h) in SKIES.items()]
    assets += [{"kind": "Material", "name": "AimSight", "color": "#ffffff80", "unlit": True}]
    assets += [{"kind": "Sprite", "name": n, "shape": s, "color": c, "glyph": g} for n, s, c, g in SPRITES]
    assets += CLIPS
    write("assets/materials.json", {"assets": assets})

    write("themes/themes.json", {"data": {"themes": {"type": "LevelTheme", "value": [
        {"themeName": n, "skyboxMaterial": s, "fogColor": f} for n, s, f in THEMES]}}})

    enemies = [{"name": n, "health": h, "speed": sp, "damage": d, "ShotingMaxDistance": r, "lookAtSpeed": la,
                "FireRate": fr, "deathReward": rw} for n, h, sp, d, r, la, fr, rw in ENEMIES]
    ranks = [{"sprite": f"Rank{i}"} for i in range(1, 6)]
    write("tables/tables.json", {"data": {
        "unitsData": {"type": "UnitsData", "value": UNITS},
        "enemiesData": {"type": "EnemiesData", "value": enemies},
        "ranksDatas": {"type": "RanksData", "value": ranks},
        "stageTiers": {"type": "StageTier", "value": [
            {"health": h, "unitSpeed": s, "delays": d, "reward": r} for h, s, d, r in STAGE_TIERS]},
        "bunkerDistance": {"value": 55}}})


if __name__ == "__main__":
    main()
