"""The world under the interface: the battle camera and its poses, the scenery that stays under every
level with the title screen's life on it, the level and bullet managers, the mouse pointer and the
reminders left when the game goes to the background."""
import math

from .ui import obj

SENSOR, BOMB, BASE = 9, 10, 13


# --- The camera ----------------------------------------------------------------------------------
def poses(label, pos, rot, fov, rate):
    return {"cameraState": label, "stepCount": 0, "positionSteps": [pos], "rotationSteps": [rot],
            "fieldOfViewSteps": [fov], "smoothTimes": [rate]}

def camera():
    return obj("CameraHolder", {"CameraHolder": {
            "mainCamera": "Main Camera", "isFollowing": True, "followingSmoothTime": 0.08,
            "playingTransformState": poses("Playing", [0, 36, -28], [50, 0, 0], 55, 3),
            "eolTransformState": poses("Eol", [0, 20, -16], [40, 0, 0], 55, 2),
            # Won: from behind and above, the airship below the winning card over the field it cleared.
            "winningTransformState": poses("Winning", [0, 10, -22], [3, 0, 0], 60, 1.5),
            "losingTransformState": poses("Losing", [0, 34, -8], [70, 0, 0], 62, 1.5),
            "Side_Limit": [-40, 40], "Up_Limit": [-20, 260]}},
        # The poses are those of a 720 x 1280 phone; a narrower screen widens the view upward and
        # downward so that it spans as much of the field across.
        [obj("Main Camera", {"Camera": {"fieldOfView": 55, "farClip": 600, "fitAspect": 720 / 1280}},
             tag="MainCamera",
             position=[0, 16, -36], rotation=[28, 0, 0])],
        position=[0, 20, 0])


# --- Scenery that stays under every level ---------------------------------------------------------
def h(i):
    x = math.sin(i * 127.1 + 311.7) * 43758.5453
    return x - math.floor(x)

def backdrop():
    scenery = [{"name": "Grass", "mesh": "Plane", "position": [0, 0, 120], "scale": [500, 1, 600],
                "color": "#68a04e"},
               {"name": "Road", "mesh": "Box", "position": [0, 0.02, 120], "scale": [7, 0.04, 600],
                "color": "#c4b08a"},
               {"name": "River", "mesh": "Box", "position": [-34, 0.01, 120], "scale": [16, 0.02, 600],
                "color": "#58a0cd"}]
    for i in range(16):
        x = (1 if i % 2 else -1) * (14 + h(i + 1000) * 20); z = i * 16 + h(i + 1100) * 8
        c = "#a8aa60" if h(i + 1200) > 0.6 else ("#5c9246" if h(i + 1300) > 0.5 else "#76a654")
        scenery.append({"name": "Field%d" % i, "mesh": "Box", "position": [round(x, 2), 0.005, round(z, 2)],
                        "rotation": [0, round(8 * h(i + 5), 1), 0],
                        "scale": [round(12 + h(i) * 8, 2), 0.01, round(8 + h(i + 1) * 5, 2)], "color": c})
    trees = []
    for i in range(70):
        x = (h(i) - 0.5) * 120; z = h(i + 100) * 260 - 10
        if abs(x) < 7 or abs(x + 34) < 12: continue
        s = 2.5 + h(i + 200) * 2.5
        leaf = "#3e8246" if h(i + 300) > 0.5 else "#549440"
        kind = "Rock" if h(i + 400) > 0.85 else ("Pine" if h(i + 300) > 0.4 else "Tree")
        size = round(s / 3.5, 2) if kind != "Rock" else round(0.6 + h(i + 500), 2)
        trees.append(obj("Tree%d" % i, {}, position=[round(x, 2), 0, round(z, 2)],
                         rotation=[0, round(h(i + 600) * 360, 1), 0], model=[
            {"name": "Crown", "model": kind, "mesh": "Cone", "scale": size}]))
    return obj("Backdrop", {}, trees, model=scenery)

# While the start panel shows, the airship idles, clouds drift over the field and the field glides
# slowly along the road under the view; the play button hides the backdrop and all of it stops.
def add_title_life(ground):
    clouds = []
    for i in range(7):
        x = -80 + i * 23 + h(i + 700) * 10; z = 30 + h(i + 710) * 150; y = 26 + h(i + 720) * 8
        shape = [(0, 0, 0, 9), (5, -0.6, 1, 6.5), (-5, -0.8, -0.5, 6)]
        puffs = [{"name": "Puff%d" % k, "mesh": "Sphere", "position": [dx, dy, dz],
                  "scale": [sx, sx * 0.55, sx * 0.8], "color": "#ffffffd8"}
                 for k, (dx, dy, dz, sx) in enumerate(shape)]
        clouds.append(obj("Cloud%d" % (i + 1), {}, position=[round(x, 1), round(y, 1), round(z, 1)],
                          model=puffs))
    ground["children"].append(obj("Clouds", {}, clouds))
    ground["components"]["TitleScreenLife"] = {"airship": "/Airship/CharacterHolder",
                                               "clouds": ["Clouds/Cloud%d" % (i + 1) for i in range(7)],
                                               "bob": 0.6, "cloudSpeed": 2.5, "cloudSpan": 180, "glide": 6,
                                               "glideSeconds": 24}


# --- The level's managers --------------------------------------------------------------------------
def levels_controller():
    effects = {"textPopup": "TextPopup", "unitsHealthBar": "UnitHealthBar",
               "PLayerHealthBar": "PlayerHealthBar",
               "buildingsHealthBar": "BuildingHealthBar", "smokePuffEffect": "SmokePuff",
               "explosionEffect": "Explosion",
               "bigExplosionEffect": "BigExplosion", "skullBurstEffect": "SkullBurst",
               "sparksEffect": "Sparks",
               "fireEffect": "Fire", "molotovFireEffect": "MolotovFire", "shockWaveEffect": "ShockWave",
               "airExplosionEffect": "AirExplosion", "GroundFire": "GroundFire", "rankUpBadge": "RankUpBadge",
               "radialTimerBar": "RadialTimerBar", "bigRadialTimerBar": "BigRadialTimerBar",
               "incomeText": "IncomeText",
               "BunkerLine": "BunkerLine"}
    lc = {k: {"$data": k} for k in ["unitsData", "enemiesData", "ranksDatas", "stageTiers", "bunkerDistance"]}
    lc.update(effects)
    return obj("LevelsController", {"LevelsController": lc})

def bullet_pool():
    return obj("BulletPool",
               {"BulletPool": {"playerBulletTemplate": "PlayerBullet", "aiBulletTemplate": "AiBullet",
                                             "playerAmountToPool": 20, "aiAmountToPool": 40}})

def managers(start_objects, camera_, ground, canvas, tutorial_):
    """The scene's objects in order: physics rules, sound and feedback, the level's managers, the
    airship, the game and its save, the levels, the camera, the backdrop, the canvas, the tutorial."""
    return [
        obj("PhysicsRules", {"PhysicsLayerRules": {"ignoredPairs": [[SENSOR, BOMB], [SENSOR, BASE]]}}),
        *start_objects,
        levels_controller(), bullet_pool(),
        {"template": "Airship", "name": "Airship", "position": [0, 20, 0]},
        obj("GameManager",
            {"GameManager": {"currencyType": "Cash", "gameInputEnabled": True, "sensitivity": 5,
            "soundToggles": ["/Canvas/StartPanel/SoundButton/On", "/Canvas/StartPanel/SoundButton/Off"],
            "hapticsToggles": ["/Canvas/StartPanel/HapticsButton/On",
                               "/Canvas/StartPanel/HapticsButton/Off"]}}),
        obj("SaveManager", {"SaveManager": {}}),
        obj("LevelManager",
            {"LevelManager": {"isLevelSpawned": True, "levels": ["Level%02d" % (i + 1) for i in range(12)],
            "levelTheme": {"$data": "themes"}, "themeNumber": 0}}),
        camera_, ground, canvas, tutorial_]


# The reminders left for the player whenever the game goes to the background: their four titles,
# 1, 12, 24 and 48 hours ahead.
def notifications():
    return obj("NotificationsController", {"NotificationsController": {
        "_1_HourReminder": "Weapon needs upgrading",
        "_12_HoursReminder": "More areas to discover..",
        "_24_HoursReminder": "Portal is awaiting..",
        "_48_HoursReminder": "More areas to discover.."}})

# With a mouse the pointer is a short needle whose tip is the pointer and whose tail trails the
# way the mouse came; the window switches it on for a mouse only.
def mouse_cursor():
    return obj("MouseCursor", {"RotatingCursor": {
        "cursorTexture": "PointerNeedle", "textureAngle": 0, "scale": 1, "pixelsHotSpot": [6, 0],
        "smoothness": 0.6}}, active=False)

def pointer_sprite():
    return {"kind": "Sprite", "name": "PointerNeedle", "shape": "RoundedRectangle", "color": "#ffd23cf0",
            "pixelSize": [12, 44]}
