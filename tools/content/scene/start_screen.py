"""The start screen: the title, the level reached, PLAY, the Sound and Haptics switches, and the doors to
the level map, the hangar and what's new."""
from .ui import button, call, full, image, obj, rt, text


# The switches sit in the top-left corner, level with the cash panel, clear of the title below.
def toggle(name, x, label, glyph, action):
    return obj(name, {"RectTransform": rt((0,1),(0,1),(x,-134),(84,84)),
                      "Image": {"color": "#1d2433a0", "shape": "Circle", "raycastTarget": True},
                      "Button": {"onClick": [call("/Canvas/StartPanel", "StartScreen", action)]}}, [
        text("On", glyph, full(), 44, "#ffffff", True),
        obj("Off",
            {"RectTransform": full(),
             "Text": {"text": "\u2715", "fontSize": 44, "color": "#ff7a7a", "bold": True}}, active=False),
        text("Caption", label, rt((0.5,0),(0.5,0),(0,-18),(120,28)), 20, "#ffffffd0"),
    ])

def start_panel():
    return obj("StartPanel", {"RectTransform": full(),
                              "StartScreen": {"levelText": "Level", "battlePanels": ["/Canvas/Hud"],
                                              "hiddenOnPlay": ["/Backdrop"],
                                              "soundToggles": ["SoundButton/On", "SoundButton/Off"],
                                              "hapticsToggles": ["HapticsButton/On", "HapticsButton/Off"]}}, [
        image("Shade", full(), "#0b1a3040"),
        text("Title", "SKYRAID", rt((0.5,1),(0.5,1),(0,-300),(700,140)), 112, "#ffffff", True),
        text("Tagline", "Bomb every bunker, tank and soldier", rt((0.5,1),(0.5,1),(0,-390),(700,50)), 30,
             "#fff6d8"),
        text("Level", "Level 1", rt((0.5,0),(0.5,0),(0,430),(400,70)), 48, "#ffe25a", True),
        button("PlayButton", rt((0.5,0),(0.5,0),(0,300),(360,120)), "#ff8a2a", "PLAY",
               [call("/Canvas/StartPanel", "StartScreen", "Play")], 60),
        toggle("SoundButton", 66, "Sound", "\u266a", "SoundButton"),
        toggle("HapticsButton", 180, "Haptics", "\u224b", "HapticButton"),
    ])

def add_outer_buttons(start):
    """The start panel opens the map and the shop; its Play starts the level reached and the waves."""
    start["components"]["StartPanel"] = {"collection": "."}
    for kid in start["children"]:
        if kid["name"] == "PlayButton":
            kid["components"]["Button"]["onClick"] += [call("/Canvas/LevelsMap", "LevelsMapPanel",
                                                            "JumpToGame", 0),
                                                       call("/LevelsController", "LevelsController",
                                                            "StarterMachines")]
    start["children"] += [
        button("MapButton", rt((0.5,0),(0.5,0),(-100,170),(180,96)), "#3a8ee8", "MAP",
               [call("/Canvas/LevelsMap", "LevelsMapPanel", "SetAllLevelData"),
                call("/Canvas/LevelsMap", "LevelsMapPanel", "OpenLevelsMap")], 40),
        button("ShopButton", rt((0.5,0),(0.5,0),(100,170),(180,96)), "#3fae5a", "SHOP",
               [call("/Progression", "MapUpgradesManager", "OpenUpgrades")], 40),
        button("NewsButton", rt((0.5,0),(0.5,0),(0,62),(260,84)), "#5a6270", "WHAT'S NEW",
               [call("/Canvas/UpdatePanel", "UpdatePanel", "OpenPanel")], 28),
        # Between the squad's cards and the level's name, so that it covers neither.
        obj("PlayNow",
            {"RectTransform": rt((0.5,0),(0.5,0),(0,485),(420,50)), "PlayNow": {"Collection": "Banner"}}, [
            text("Banner", "PLAY NOW!", full(), 36, "#ffe25a", True) | {"active": False}]),
    ]
