"""Writes the shared templates: on-screen bars, pop-ups, projectiles, bombs, effects, the airship."""
from common import *


# --- On-screen bars (children of the canvas' health panel) ------------------------------------------
def bar(name, size, fill, back="#202020cc", line=False):
    w, h = size
    comps = {"RectTransform": {"sizeDelta": [w, h]},
             "HealthBar": {"healthProgressBar": "Fill", "Healing": "Healing"}}
    if line:
        comps["BunkerLineController"] = {"healthBar": "."}
    return template(name, obj(name, components=comps, children=[
        obj("Back", components={"RectTransform": {"sizeDelta": [w + 4, h + 4]},
                                "Image": {"color": back, "shape": "RoundedRectangle", "raycastTarget": False}}),
        obj("Fill", components={"RectTransform": {"sizeDelta": [w, h]},
                                "Image": {"color": fill, "shape": "RoundedRectangle", "fillMethod": "Horizontal",
                                          "fillAmount": 1, "raycastTarget": False},
                                "AnimatedProgressBar": {"fillImage": ".", "duration": 0.25, "ease": "OutQuad"}}),
        obj("Healing", active=False, components={
            "RectTransform": {"sizeDelta": [h + 6, h + 6], "anchoredPosition": [-(w / 2 + h), 0]},
            "Image": {"sprite": "HealIcon", "color": "#5ee07a", "raycastTarget": False}}),
    ]))


def hud():
    write("templates/hud/UnitHealthBar.json", bar("UnitHealthBar", (46, 6), "#e84a3c"))
    write("templates/hud/PlayerHealthBar.json", bar("PlayerHealthBar", (90, 10), "#4ad06a"))
    write("templates/hud/BuildingHealthBar.json", bar("BuildingHealthBar", (70, 8), "#f0a030"))
    write("templates/hud/BunkerLine.json", bar("BunkerLine", (80, 8), "#e8c23c", line=True))
    write("templates/hud/TextPopup.json", template("TextPopup", obj("TextPopup", components={
        "RectTransform": {"sizeDelta": [160, 40]},
        "Text": {"text": "+100", "fontSize": 28, "color": "#ffe066", "alignment": "MiddleCenter", "bold": True},
        "TextPopup": {"_text": "."}})))
    write("templates/hud/IncomeText.json", template("IncomeText", obj("IncomeText", components={
        "RectTransform": {"sizeDelta": [140, 36]},
        "Text": {"text": "+$10", "fontSize": 24, "color": "#8cf07a", "alignment": "MiddleCenter", "bold": True}})))
    write("templates/hud/RankUpBadge.json", template("RankUpBadge", obj("RankUpBadge", components={
        "RectTransform": {"sizeDelta": [36, 36]},
        "Image": {"sprite": "RankUp", "raycastTarget": False}})))
    # A burst of coins flying to the cash counter.
    coins = [obj(f"Coin{i}", components={
        "RectTransform": {"sizeDelta": [34, 34], "anchoredPosition": [dx, dy]},
        "Image": {"shape": "Circle", "color": "#ffd23c", "raycastTarget": False}})
        for i, (dx, dy) in enumerate([(0, 0), (-26, 14), (24, 18), (-12, -22), (18, -16)])]
    write("templates/hud/CoinWave.json", template("CoinWave", obj("CoinWave", active=False, components={
        "RectTransform": {"sizeDelta": [90, 90]}, "CashWavesHandler": {}}, children=coins)))
    for name, size in (("RadialTimerBar", 40), ("BigRadialTimerBar", 72)):
        write(f"templates/hud/{name}.json", template(name, obj(name, components={
            "RectTransform": {"sizeDelta": [size, size]}, "RadialBarCircle30": {"_image": "Fill"}}, children=[
            obj("Back", components={"RectTransform": {"sizeDelta": [size, size]},
                                    "Image": {"shape": "Circle", "color": "#00000080", "raycastTarget": False}}),
            obj("Fill", components={"RectTransform": {"sizeDelta": [size, size]},
                                    "Image": {"shape": "Ring", "color": "#ffd24a", "fillMethod": "Radial360",
                                              "fillAmount": 0, "raycastTarget": False}})])))


# --- Projectiles ----------------------------------------------------------------------------------
def shot(kind, ai):
    looks = {"bullet": ("#fff0a0", "#ff5040", 0.25, 90),
             "rocket": ("#ff8a30", "#c040ff", 0.5, 45),
             "molotov": ("#ff5a1e", "#ffd040", 0.45, 30)}[kind]
    normal, superc, size, speed = looks
    ps = burst(0, speed, 3.0, size, normal, spread=0, loop=False, play=True, max_particles=4)
    ps.update({"burstCount": 1, "collision": True, "sendCollisionMessages": True,
               "collidesWith": ENEMY_SHOTS if ai else PLAYER_SHOTS})
    return obj(kind, active=False, components={
        "ParticleSystem": ps,
        "BulletController": {"AiBullet": ai, "Damage": 10, "_particleSystem": ".", "playerLaserBullet": "..",
                             "normalColor": normal, "SuperColor": superc}})


def projectiles():
    for name, ai in (("PlayerBullet", False), ("AiBullet", True)):
        write(f"templates/projectiles/{name}.json", template(name, obj(name, components={
            "PlayerLaserBullet": {"bulletController": "bullet", "rocketController": "rocket",
                                  "molotoveController": "molotov"}},
            children=[shot("bullet", ai), shot("rocket", ai), shot("molotov", ai)])))
    write("templates/projectiles/MuzzleFlash.json", template("MuzzleFlash", obj("MuzzleFlash", components={
        "ParticleSystem": look(burst(8, 5, 0.09, 0.7, "#fff0b0", spread=25, play=False, max_particles=12),
                               0.5, "#ff802000", 1.8),
        "PlayerMuzzleFlash": {"_particleSystem": "."}})))


# --- Bombs ----------------------------------------------------------------------------------------
def bomb(name, kind, radius, colour, explosion, vfx, fire=None):
    controller = {"bombType": kind, "damageForBuildnings": 250, "damageForVechcles": 25,
                  "Explosion": explosion, "VfxScale": vfx}
    if fire:
        controller["GroundFire"] = fire
    return template(name, obj(name, layer=L_BOMB, components={
        "SphereCollider": {"isTrigger": True, "radius": radius},
        "Rigidbody": {"mass": 1, "useGravity": True},
        "BombController": controller},
        model=[part("Sphere", "Body", scale=[radius * 1.6, radius * 2.4, radius * 1.6], color=colour),
               part("Cone", "Fins", pos=[0, radius * 1.4, 0], scale=radius * 1.2, color="#404850")]))


def bombs():
    write("templates/bombs/Bomb.json", bomb("Bomb", "Type1", 0.5, "#5a6470", "Explosion", 1.0))
    write("templates/bombs/BigBomb.json", bomb("BigBomb", "BigBomb1", 1.2, "#303840", "BigExplosion", 2.5,
                                                 fire="GroundFire"))


# --- Effects --------------------------------------------------------------------------------------
EFFECTS = {
    # name: (count, speed, life, size, colour, spread, gravity, looping, rate, duration)
    "Explosion": (28, 4.5, 0.55, 1.6, "#ffd27a", 180, -0.4, False, 0, 1.0),
    "BigExplosion": (48, 7, 0.75, 2.8, "#ffc860", 180, -0.4, False, 0, 1.5),
    "AirExplosion": (30, 5, 0.5, 1.3, "#ffe08a", 180, 0.0, False, 0, 0.8),
    "ShockWave": (60, 22, 0.35, 0.8, "#fff4d0", 90, 0.0, False, 0, 0.5),
    "SkullBurst": (12, 3, 0.9, 0.7, "#e0e0e0", 40, -0.1, False, 0, 1.0),
    "Sparks": (24, 14, 0.3, 0.2, "#ffe890", 120, 1.0, False, 0, 0.4),
    "SmokePuff": (18, 2.5, 1.8, 2.0, "#6e6e6e", 60, -0.15, False, 0, 2.0),
    "Fire": (0, 2, 0.8, 1.1, "#ff7020", 20, -0.3, True, 30, 3.0),
    "MolotovFire": (0, 1.5, 0.7, 0.9, "#ff9a30", 30, -0.3, True, 24, 3.0),
    "GroundFire": (0, 1.8, 0.9, 1.4, "#ff5a10", 25, -0.3, True, 40, 4.0),
    "Confetti": (120, 10, 2.5, 0.3, "#ff4aa0", 70, 0.6, False, 0, 2.5),
    "CashWave": (40, 6, 1.2, 0.6, "#ffd700", 180, -0.1, False, 0, 1.2),
}


# Effects that hurt the units they reach, and how far.
BLASTS = {"Explosion": 5, "BigExplosion": 11}
FIRES = {"GroundFire": [8, 3, 8], "MolotovFire": [5, 3, 5], "Fire": [4, 3, 4]}


# How each effect changes over a particle's life (drawing only): (randomness, end colour, end size).
LOOKS = {
    "Explosion": (0.5, "#c0401800", 1.7), "BigExplosion": (0.5, "#c0401800", 1.7),
    "AirExplosion": (0.5, "#c0502000", 1.6), "ShockWave": (0.3, "#fff4d000", 1.8),
    "SkullBurst": (0.4, "#e0e0e000", 1.6), "Sparks": (0.6, "#ff602000", 0.4),
    "SmokePuff": (0.5, "#9a969000", 2.6), "Fire": (0.4, "#a0201000", 0.3),
    "MolotovFire": (0.4, "#a0201000", 0.3), "GroundFire": (0.4, "#a0201000", 0.3),
    "Confetti": (0.6, None, 1.0), "CashWave": (0.4, "#ffd70000", 0.6),
}


def look(ps, randomness, end, size):
    ps["randomness"] = randomness
    if end:
        ps["colorOverLifetime"] = True
        ps["endColor"] = end
    ps["sizeOverLifetime"] = size
    return ps


def layer(name, count, speed, life, size, colour, end, grow, spread=180, gravity=0.0, rot=None, randomness=0.5,
          loop=False, rate=0, duration=1.0):
    """One more layer of a blast, for the eye only: a flash, smoke or flying debris."""
    ps = burst(count, speed, life, size, colour, spread=spread, gravity=gravity, loop=loop, rate=rate,
               duration=duration, max_particles=max(count, int(rate * life) + 8))
    return obj(name, rotation=rot, components={"ParticleSystem": look(ps, randomness, end, grow)})


def blast_layers(scale):
    up = [-90, 0, 0]  # an emitter sends along its forward: turned to send up
    return [layer("Flash", 1, 0, 0.14, 7 * scale, "#fff8e0", "#ffd08000", 1.6, randomness=0),
            layer("Smoke", int(8 * scale), 2.2, 1.8, 1.8 * scale, "#4a4642c0", "#8a868000", 2.2,
                  spread=50, gravity=-0.1, rot=up),
            layer("Debris", int(10 * scale), 9 + 2 * scale, 1.0, 0.3 * scale, "#2a2420", "#2a242040", 0.8,
                  spread=50, gravity=1.8, rot=up)]


def effects():
    for name, (count, speed, life, size, colour, spread, grav, loop, rate, dur) in EFFECTS.items():
        ps = burst(count, speed, life, size, colour, spread=spread, gravity=grav, loop=loop, rate=rate, duration=dur,
                   max_particles=max(count, int(rate * life) + 8))
        comps = {"ParticleSystem": look(ps, *LOOKS[name])}
        if name in BLASTS:
            comps["SphereCollider"] = {"isTrigger": True, "radius": BLASTS[name]}
            comps["ExplQuickRemastred"] = {}
        if name in FIRES:
            comps["BoxCollider"] = {"isTrigger": True, "center": [0, 1, 0], "size": FIRES[name]}
            comps["GroundFireController"] = {}
        children = None
        if name == "Explosion":
            children = blast_layers(1.0)
        elif name == "BigExplosion":
            children = blast_layers(1.8)
        elif name == "AirExplosion":
            children = blast_layers(0.8)[:2]
        elif name in FIRES:
            children = [layer("Smoke", 0, 1.6, 2.4, 1.4, "#3a3836a0", "#6a686400", 2.6, spread=20, gravity=-0.1,
                              rot=[-90, 0, 0], loop=True, rate=6, duration=dur)]
        # Hurting effects sit with the sensors: a bomb touching one would leave another explosion.
        layer_ = L_SENSOR if name in BLASTS or name in FIRES else None
        write(f"templates/effects/{name}.json", template(name, obj(name, layer=layer_, components=comps,
                                                                   children=children)))


# --- The airship ----------------------------------------------------------------------------------
VARIANTS = [("Type1", "#d8dde6", "#c0392b", 1.0), ("Type2", "#e6d28c", "#2e6fbf", 1.15),
            ("Type3", "#9aa7b8", "#1e1e28", 1.3)]


def variant(kind, hull, trim, s):
    return obj(f"Airship{kind}", active=kind == "Type1", components={
        "AirshipController": {"airShipType": kind, "bomb": "Bomb", "bombHolder": "BombHolder"}},
        model=[model(f"Airship{kind}", "Envelope")],
        children=[obj("BombHolder", position=[0, -1.0, 0])])


def airship():
    turret = obj("Turret", position=[0, -0.9, 1.2], components={
        "AirShipTurretController": {"_weaponType": "Rifle", "turretBarrel": "Barrel", "aimSight": "Barrel/Sight",
                                    "aimBarrels": ["Barrel/Muzzle"], "lookAtSpeed": 8, "_damage": 10,
                                    "fireRateTimer": 10, "muzzleFlash": "MuzzleFlash", "ShotingMaxDistance": 60}},
        children=[obj("Barrel", model=[model("AirshipGun", "Tube")],
                      children=[obj("Sight"), obj("Muzzle", position=[0, 0, 1.1])])])
    sight = obj("AimTarget", layer=L_SENSOR, position=[0, -11, 0], components={
        "BoxCollider": {"isTrigger": True, "size": [10, 26, 10]},
        "AimTarget": {"_material": "AimSight", "playerController": "/Airship"}},
        model=[part("Cylinder", "Ring", pos=[0, -11.9, 0], scale=[6, 0.05, 6], material="AimSight")])
    root = obj("Airship", tag="cube", layer=L_AIRSHIP, position=[0, 20, 0], components={
        "BoxCollider": {"size": [3, 3, 8]},
        "Rigidbody": {"mass": 1, "useGravity": False, "freezeRotation": True, "freezePositionY": True},
        "PlayerInput": {},
        "PlayerController": {
            "airShips": [{"airshipController": f"CharacterHolder/Airship{k}", "BombDamageBuildnings": 250 + 100 * i,
                          "BombDamageVechcles": 25 + 10 * i} for i, (k, *_r) in enumerate(VARIANTS)],
            "airShipType": "Type1", "controlType": "Joystick", "playerInput": ".", "lookAt": "LookAt",
            "playerGroundSight": "GroundSight", "walkingLayers": 1 << L_GROUND, "bigBomb": "BigBomb",
            "health": 1000, "characterHolder": "CharacterHolder", "Rb": ".", "WiningReward": 500,
            "Explosion": "Wreck"},
        # The battlefield's edge: the airship slows and turns back near it.
        "WorldEdge": {"margin": 30, "softZone": 18, "returnSpeed": 8}},
        children=[obj("CharacterHolder", children=[variant(*v) for v in VARIANTS]),
                  obj("LookAt", position=[0, 0, 4]), obj("GroundSight"),
                  obj("PlayerCollider", tag="Player", layer=L_AIRSHIP,
                      components={"BoxCollider": {"isTrigger": True, "size": [3, 3, 8]}}),
                  turret, sight,
                  # The engine's hum follows the airship's speed.
                  obj("Engine", components={
                      "AudioSource": {"clip": "airship_engine", "loop": True},
                      "AirshipEngineSound": {"engineSource": ".", "airship": "/Airship"}}),
                  obj("Wreck", active=False, components={
                      "ParticleSystem": burst(0, 2, 1.5, 1.6, "#505050", spread=30, loop=True, rate=20,
                                              duration=3)})])
    write("templates/airship/Airship.json", template("Airship", root))


def main():
    hud()
    projectiles()
    bombs()
    effects()
    airship()


if __name__ == "__main__":
    main()
