"""The level map: twelve icons, three to a row, open up to the level reached, and the gliding field
behind it."""
from .ui import button, call, card, full, image, obj, rt, text

LEVEL_COUNT = 12
LEVEL_WORDS = ["one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten", "eleven",
               "twelve"]


def level_icons():
    icons = []
    for i in range(LEVEL_COUNT):
        col, row = i % 3, i // 3
        # Won: green with the highest stage open in it and that stage's medals under it; current: orange
        # in a yellow ring; locked: grey.
        icons.append(obj("Level%d" % (i + 1), {
            "RectTransform": rt((0.5,1),(0.5,1),((col-1)*180, -200 - row*170),(116,116)),
            "Image": {"color": "#ffffff", "shape": "Circle", "raycastTarget": True},
            "Button": {"onClick": [call(".", "Level_Icon", "ShowLevelStages")], "disabledColor": "#9a9590"},
            "Level_Icon": {"_levelUI": LEVEL_WORDS[i], "levelTexxt": "Label", "levelButton": ".",
                           "starImages": ["Stars/Star%d" % (k + 1) for k in range(3)], "starsRow": "Stars",
                           "stageText": "Stage",
                           "currentMark": "Current", "bestText": "Best"}}, [
            image("Current", rt((0.5,0.5),(0.5,0.5),(0,0),(144,144)), "#ffd23c", "Ring", active=False),
            text("Label", str(i + 1), rt((0.5,0.5),(0.5,0.5),(0,2),(116,60)), 44, "#ffffff", True),
            # The highest stage open, over its number.
            text("Stage", "STAGE 1", rt((0.5,0.5),(0.5,0.5),(0,36),(96,24)), 20, "#ffffff",
                 True) | {"active": False},
            # The level's quickest win, under its number.
            text("Best", "", rt((0.5,0),(0.5,0),(0,16),(110,24)), 20, "#ffffff", True),
            obj("Stars", {"RectTransform": rt((0.5,0),(0.5,0),(0,-20),(120,36))}, [
                image("Star%d" % (k + 1), rt((0.5,0.5),(0.5,0.5),((k-1)*38, 0),(36,36)), "#ffc83c", "Star")
                for k in range(3)], active=False)]))
    return icons

def levels_map():
    # Each panel's manager sits on an object that stays active (so it is there from the start); what
    # it shows and hides is the child beneath it.
    return obj("LevelsMap", {"RectTransform": full(),
        "LevelsMapPanel": {"Collection": "Panel",
                           "level_Icons": ["Panel/Card/Level%d" % (i + 1) for i in range(LEVEL_COUNT)]}}, [
      obj("Panel", {"RectTransform": full()}, [
        image("Shade", full(), "#0b1a30c0", raycast=True),
        card("Card", (640, 940), "#f6f0e2", "LEVELS", level_icons() + [
            button("BackButton", rt((0.5,0),(0.5,0),(-150,70),(240,90)), "#d9493c", "BACK",
                   [call("/Canvas/LevelsMap", "LevelsMapPanel", "CloseLevelsMap")], 40),
            button("ShopButton", rt((0.5,0),(0.5,0),(150,70),(240,90)), "#3fae5a", "SHOP",
                   [call("/Progression", "MapUpgradesManager", "OpenUpgrades")], 40),
        ], y=-20),
      ], active=False)])

def add_map_view(ground, scene_objects):
    """The title's gliding field is the map view: it starts once the save is loaded."""
    ground["active"] = False
    scene_objects.append(obj("LevelsMapView", {"GameLevelsMap": {
        "mapController": "/Backdrop", "collection": "/Canvas/LevelsMap/Panel"}}))
