"""The battle HUD: the stick, the top bar (level, front-line progress, hearts, the line of levels),
praise words, the big bomb's button, the off-screen arrows and the wave panels."""
from .layers import BOTTOM_CONTROLS, FREE_AREA, FREE_PLAY_AREA, TOP_BAR
from .ui import call, clip, full, image, obj, rgb, rt, text, track

PRAISE = [("Perfect", "PERFECT!", "#ffd23c"), ("Nice", "NICE!", "#8fe8ff")]  # name, word, colour


def battle_hud():
    hearts = [image("Heart%d" % (i+1), rt((0,1),(0,1),(40+i*56, -138), (50,50)), "#ff4d5e",
                    "Heart") for i in range(3)]
    return obj("Hud", {"RectTransform": full()}, [
        # The stick's base ring, drawn beneath the stick: hidden until a finger comes down, then under
        # the spot it first touched; the knob rides on it.
        # Dark rims under the ring and the knob keep the stick plain on snow as on grass.
        image("Background", rt((0.5,0),(0.5,0),(0,256),(220,220)), "#ffffff40", "Circle", [
            image("Rim", rt((0,0),(1,1),(0,0),(14,14)), "#0b1a30b0", "Ring"),
            image("Ring", full(), "#ffffffd0", "Ring"),
            image("HandleRim", rt((0.5,0.5),(0.5,0.5),(0,0),(108,108)), "#0b1a30b0", "Circle"),
            image("Handle", rt((0.5,0.5),(0.5,0.5),(0,0),(96,96)), "#ffffffee", "Circle"),
        ], extra=None) | {"scale": [0, 0, 0]},
        # The stick takes every touch on the lower part of the screen, its rest point in the middle of
        # it, so a finger anywhere there steers; while held it is centred under the finger's first touch.
        obj("Stick", {"RectTransform": rt((0.5,0),(0.5,0),(0,256),(720,1008)),
                      "Image": {"color": "#ffffff00", "raycastTarget": True},
                      "OnScreenStickCustom": {"handle": "../Background/Handle", "movementRange": 90,
                                              "joystickBackgroundRect": "../Background"}}),
        # The hint sits between the top bar and the airship, clear of the home base's bars below.
        obj("PrestartPanel", {"RectTransform": full()}, [
            image("HintBack", rt((0.5,0),(0.5,0),(0,930),(670,150)), "#00000070", "RoundedRectangle"),
            text("Hint", "Drag to steer the airship", rt((0.5,0),(0.5,0),(0,960),(560,84)), 36),
            text("Hint2", "Bombs drop by themselves on what you fly over",
                 rt((0.5,0),(0.5,0),(0,890),(640,50)), 24, "#ffffffd8"),
        ]),
        # The top of the battle screen reads as one bar: a dark strip behind the level, the progress,
        # the hearts, the line of levels and the balance.
        image("TopBar", rt((0,1),(1,1),(0,-92),(0,184)), "#0b1a3066"),
        # Front-line progress: the share of the level's targets destroyed.
        obj("WarProgress", {"RectTransform": rt((0.5,1),(0.5,1),(0,-66),(400,36)),
                            "Slider": {"backColor": "#1d2433c0", "fillColor": "#5ad16a"},
                            "ProgressBar": {"_slider": ".", "percentageText": "Percentage"}}, [
            text("Percentage", "0%", full(), 26, "#ffffff", True),
        ]),
        text("LevelLabel", "Lv:1", rt((0,1),(0,1),(40,-66),(140,48),(0,0.5)), 34, "#ffffff", True,
             "MiddleLeft"),
        obj("Hearts", {"RectTransform": full(), "ScreenRegion": TOP_BAR,
                       "HeartsPanelController": {"hearts": ["Heart1", "Heart2", "Heart3"],
                                                 "livesRemaining": 3}}, hearts),
        # Praise: pops up over the battlefield and fades (two targets down within a second is perfect).
        obj("Praise", {"RectTransform": rt((0.5,1),(0.5,1),(0,-250),(560,110))}, [
            obj(name, {"RectTransform": full(),
                       "Text": {"text": word, "fontSize": 72, "color": colour, "bold": True,
                                "alignment": "MiddleCenter"},
                       "Animation": {"clip": name + "Pop", "playAutomatically": True}}, active=False)
            for name, word, colour in PRAISE]),
        # The big bomb, in the bottom controls' band: pressed when loaded; the ring fills while it reloads.
        obj("BottomControls", {"RectTransform": full(), "ScreenRegion": BOTTOM_CONTROLS}, [
            obj("BombButton", {"RectTransform": rt((1,0),(1,0),(-110,300),(150,150)),
                               "Image": {"color": "#e8564a", "shape": "Circle", "raycastTarget": True},
                               "Button": {"onClick": [call(".", "BombLoader", "DoAction")]},
                               "BombLoader": {"filledImage": "Reload", "_Button": ".", "TimeToFill": 6}}, [
                image("Reload", rt((0.5,0.5),(0.5,0.5),(0,0),(176,176)), "#ffc43c", "Ring", fill="Radial360",
                      fillAmount=1.0),
                text("Label", "BOMB", full(), 32, "#ffffff", True),
            ]),
        ]),
    ], active=False)


# --- Off-screen arrows ---------------------------------------------------------------------------------
# Targets out of view are pointed at from the screen's edge (bunkers and buildings until destroyed,
# units until first hit), units near the end of their road in red. Part of the battle HUD, beneath
# the tutorial's hints, in the free play area.
def add_indicators(hud, canvas):
    arrows = obj("OffScreenIndicators", {"RectTransform": full(), "ScreenRegion": FREE_AREA,
                                         "OffScreenIndicatorRenderer": FREE_PLAY_AREA,
                                         "RoadEndWarnings": {"warnDistance": 35}})
    # When few targets are left: each marked, the nearest the largest, and how many are left, under
    # the top bar's stage strip, between the unit buttons and the base's upgrade buttons.
    guide = obj("LastTargets",
                {"RectTransform": full(),
                 "LastTargetsGuide": {"leftText": "Left/Text", "leftPanel": "Left"}}, [
        image("Left", rt((0.5,1),(0.5,1),(0,-178),(150,34)), "#0b1a30e0", "RoundedRectangle", [
            text("Text", "3 left", full(), 24, "#ffd23c", True)], active=False)])
    kids = hud["children"]
    at = next((i for i, k in enumerate(kids) if k["name"] == "Tutorial"), len(kids))
    kids[at:at] = [arrows, guide]
    canvas["components"]["MainCanvas"]["indicatorRenderer"] = "Hud/OffScreenIndicators"


# --- The line of levels ------------------------------------------------------------------------------
def square(i):
    return obj("Square%d" % (i + 1), {"RectTransform": rt((0.5,0.5),(0.5,0.5),((i-2)*56,6),(46,46)),
        "Image": {"sprite": "LevelFuture", "shape": "RoundedRectangle", "raycastTarget": False},
        "StageNumberSquare": {"_animation": ".", "stageText": "Number", "bossImage": "Boss",
                              "currentImage": "Back"},
        "LineSlot": {"GrayOB": "Back", "GreenOB": "Outline"},
        "Animation": {"clips": ["TurnOutlineOn", "TurnOutlineOff"]}}, [
        image("Outline", rt((0.5,0.5),(0.5,0.5),(0,0),(56,56)), "#ffffff00", "RoundedRectangle"),
        image("Back", full(), "#5a647800", "RoundedRectangle"),
        text("Number", str(i + 1), full(), 24, "#ffffff", True),
        image("Boss", rt((0.5,0.5),(0.5,0.5),(0,0),(36,36)), "#ffd23c", "Star", active=False),
    ])

def add_progress_line(hud):
    # The stage progress line on the battle screen: the levels in fives, every fifth a boss.
    # The line of levels sits in the top bar between the hearts and the balance; the thin bar under
    # it is how far up the battlefield the airship is. (The level's number is the label's.)
    hud["children"].append(obj("ProgressLine", {"RectTransform": rt((0.5,1),(0.5,1),(-16,-134),(280,64)),
        "PrgoressLineController": {"stageNumberSquares": ["Square%d" % (i + 1) for i in range(5)],
                                   "countsLevels": True}}, [square(i) for i in range(5)] + [
        obj("LevelBar", {"RectTransform": rt((0.5,0),(0.5,0),(0,-2),(270,8)),
                         "Slider": {"backColor": "#1d2433c0", "fillColor": "#8fe8ff", "minValue": 0,
                                    "maxValue": 150}})]))

def line_clips():
    def outline(name, a, b):
        grow = 1.15 if name.endswith("On") else 1
        return {"kind": "AnimationClip", "name": name, "length": 0.25, "wrapMode": "Once", "tracks": [
            {"path": "Outline", "property": "Color",
             "keys": [{"time": 0, "value": a}, {"time": 0.25, "value": b}]},
            {"path": "", "property": "LocalScale", "keys": [{"time": 0, "value": [1, 1, 1, 0]},
                                                            {"time": 0.12, "value": [grow, grow, 1, 0]},
                                                            {"time": 0.25, "value": [1, 1, 1, 0]}]}]}
    return [outline("TurnOutlineOn", [1, 1, 1, 0], [1, 1, 1, 1]),
            outline("TurnOutlineOff", [1, 1, 1, 1], [1, 1, 1, 0])]


# --- The wave panels, played by authored events ------------------------------------------------------
def add_wave_panels(hud):
    hud["children"] += [
        obj("WaveLostPanel",
            {"RectTransform": rt((0.5,0.5),(0.5,0.5),(0,200),(600,100)),
             "WaveLostPanel": {"_animation": "Words"}}, [
            obj("Words",
                {"RectTransform": full(),
                 "Text": {"text": "2X ENEMIES!", "fontSize": 64, "color": "#ff5a4a00", "bold": True},
                          "Animation": {"clips": ["2XEnemies"]}})]),
        obj("EnemyReinforcementPanel", {"RectTransform": rt((0.5,0.5),(0.5,0.5),(0,120),(600,80)),
                                        "EnemyReinforcementPanel": {"_animation": "Words"}}, [
            # Played by a later wave's moment: the fade-in and out is its default clip.
            obj("Words",
                {"RectTransform": full(),
                 "Text": {"text": "REINFORCEMENTS!", "fontSize": 48, "color": "#ffb04a00", "bold": True},
                          "Animation": {"clip": "2XEnemies", "clips": ["2XEnemies"]}})]),
    ]

def wave_clips():
    return [{"kind": "AnimationClip", "name": "2XEnemies", "length": 2.0, "wrapMode": "Once", "tracks": [
        track("Color",
              [(0, [1, 0.35, 0.29, 0]), (0.2, [1, 0.35, 0.29, 1]), (1.6, [1, 0.35, 0.29, 1]),
               (2.0, [1, 0.35, 0.29, 0])]),
        track("LocalScale", [(0, [0.6, 0.6, 1, 0]), (0.2, [1.1, 1.1, 1, 0]), (0.35, [1, 1, 1, 0])])]}]


# --- The HUD's own clips -------------------------------------------------------------------------------
# A praise word pops in, holds, then fades in its own colour.
def praise(name, colour):
    c = clip(name, 1.4, "LocalScale", [(0, [0.5, 0.5, 1, 0]), (0.15, [1.2, 1.2, 1, 0]), (0.3, [1, 1, 1, 0])])
    c["tracks"].append(track("Color",
                             [(0, rgb(colour) + [1]), (0.9, rgb(colour) + [1]), (1.4, rgb(colour) + [0])]))
    return c

def hud_clips():
    """The praise words, the red flash, the balance's pulse and the gain rising out of it."""
    return [praise(name + "Pop", colour) for name, _, colour in PRAISE] + [
        clip("RedFlash", 0.6, "Color",
             [(0, [1, 0.16, 0.16, 0]), (0.08, [1, 0.16, 0.16, 0.42]), (0.6, [1, 0.16, 0.16, 0])]),
        clip("CashPulse", 0.3, "LocalScale",
             [(0, [1, 1, 1, 0]), (0.12, [1.18, 1.18, 1, 0]), (0.3, [1, 1, 1, 0])]),
        {"kind": "AnimationClip", "name": "PlusRise", "length": 1.5, "wrapMode": "ClampForever", "tracks": [
            track("AnchoredPosition", [(0, [30, 0, 0, 0]), (1.5, [30, 62, 0, 0])]),
            track("Color",
                  [(0, [1, 0.886, 0.353, 1]), (1.0, [1, 0.886, 0.353, 1]), (1.5, [1, 0.886, 0.353, 0])])]},
    ]

def line_sprites():
    """The battle's line of levels: a level won, the level played, a level ahead."""
    return [{"kind": "Sprite", "name": "LevelPassed", "shape": "RoundedRectangle", "color": "#3fae5a"},
            {"kind": "Sprite", "name": "LevelCurrent", "shape": "RoundedRectangle", "color": "#59bfff"},
            {"kind": "Sprite", "name": "LevelFuture", "shape": "RoundedRectangle", "color": "#5a6478"}]
