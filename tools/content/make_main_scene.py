"""Writes content/scenes/main.json (and the interface's animation clips beside it, in
content/scenes/interface_clips.json): the main scene's managers, the airship, the battle camera with its
four pose lists, the start screen's backdrop and the whole interface (start screen, battle HUD,
end panels, switches). The interface is laid out in canvas units of the 720 x 1280 portrait canvas,
origin bottom left. Run it again after changing it; `skyraid check-content` has the last word.
"""
import json
import math
import os
W, H = 720, 1280

def rt(amin=(0.5,0.5), amax=None, pos=(0,0), size=(100,100), pivot=(0.5,0.5)):
    amax = amax or amin
    return {"anchorMin": list(amin), "anchorMax": list(amax), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}

def full():
    return rt((0,0),(1,1),(0,0),(0,0))

def obj(name, comps, children=None, active=True, **kw):
    o = {"name": name}
    if not active: o["active"] = False
    o.update(kw)
    o["components"] = comps
    if children: o["children"] = children
    return o

def text(name, t, r, size=36, color="#ffffff", bold=False, align="MiddleCenter"):
    return obj(name, {"RectTransform": r, "Text": {"text": t, "fontSize": size, "color": color, "bold": bold, "alignment": align}})

def image(name, r, color="#ffffff", shape="Rectangle", children=None, fill=None, fillAmount=1.0, raycast=False, active=True, extra=None):
    img = {"color": color, "shape": shape, "raycastTarget": raycast}
    if fill: img["fillMethod"] = fill; img["fillAmount"] = fillAmount
    comps = {"RectTransform": r, "Image": img}
    if extra: comps.update(extra)
    return obj(name, comps, children, active=active)

def button(name, r, color, label, onclick, size=44, shape="RoundedRectangle", children=None):
    kids = [text("Label", label, full(), size, "#ffffff", True)] + (children or [])
    return obj(name, {"RectTransform": r, "Image": {"color": color, "shape": shape, "raycastTarget": True},
                      "Button": {"onClick": onclick}}, kids)

def call(target, comp, action, arg=None):
    c = {"target": target, "component": comp, "action": action}
    if arg is not None: c["arg"] = arg
    return c

# --- The interface -------------------------------------------------------------------------------
# The screen's layers (engine ScreenRegion): the top bar, the unit buttons' column down the left, the
# bottom controls (the stick's band and the big bomb), the free play area between them. The canvas
# keeps the whole 720 x 1280 in view, so a landscape window keeps the portrait regions' sizes.
REGION_SIZES = {"topBar": 300, "sideColumn": 124, "bottomControls": 400,
                "landscapeTopBar": 300, "landscapeSideColumn": 124, "landscapeBottomControls": 400, "landscapeCorner": 0}
FREE_AREA = {"region": "FreeArea", "sizes": REGION_SIZES}
PRAISE = [("Perfect", "PERFECT!", "#ffd23c"), ("Nice", "NICE!", "#8fe8ff")]  # name, word, colour
hearts = [image("Heart%d" % (i+1), rt((0,1),(0,1),(40+i*56, -138), (50,50)), "#ff4d5e", "Heart") for i in range(3)]

hud = obj("Hud", {"RectTransform": full()}, [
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
        text("Hint2", "Bombs drop by themselves on what you fly over", rt((0.5,0),(0.5,0),(0,890),(640,50)), 24, "#ffffffd8"),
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
    text("LevelLabel", "Lv:1", rt((0,1),(0,1),(40,-66),(140,48),(0,0.5)), 34, "#ffffff", True, "MiddleLeft"),
    obj("Hearts", {"RectTransform": full(),
                   "HeartsPanelController": {"hearts": ["Heart1", "Heart2", "Heart3"], "livesRemaining": 3}}, hearts),
    # Praise: pops up over the battlefield and fades (two targets down within a second is perfect).
    obj("Praise", {"RectTransform": rt((0.5,1),(0.5,1),(0,-250),(560,110))}, [
        obj(name, {"RectTransform": full(),
                   "Text": {"text": word, "fontSize": 72, "color": colour, "bold": True, "alignment": "MiddleCenter"},
                   "Animation": {"clip": name + "Pop", "playAutomatically": True}}, active=False)
        for name, word, colour in PRAISE]),
    # The big bomb: pressed when loaded; the ring fills while it reloads.
    obj("BombButton", {"RectTransform": rt((1,0),(1,0),(-110,300),(150,150)),
                       "Image": {"color": "#e8564a", "shape": "Circle", "raycastTarget": True},
                       "Button": {"onClick": [call(".", "BombLoader", "DoAction")]},
                       "BombLoader": {"filledImage": "Reload", "_Button": ".", "TimeToFill": 6}}, [
        image("Reload", rt((0.5,0.5),(0.5,0.5),(0,0),(176,176)), "#ffc43c", "Ring", fill="Radial360", fillAmount=1.0),
        text("Label", "BOMB", full(), 32, "#ffffff", True),
    ]),
], active=False)

# The balance label pulses when the balance changes (the canvas plays the panel's animation).
cash_amount = text("Amount", "$0", rt((0,0),(1,1),(-14,0),(-28,0)), 34, "#ffe25a", True, "MiddleRight")
cash_amount["components"]["Animation"] = {"clip": "CashPulse"}
cash = image("CashPanel", rt((1,1),(1,1),(-116,-138),(190,56)), "#1d2433c0", "RoundedRectangle", [
    cash_amount,
    image("Coin", rt((0,0.5),(0,0.5),(26,0),(40,40)), "#ffd23c", "Circle"),
])
coins = image("CoinsPanel", rt((1,1),(1,1),(-116,-138),(190,56)), "#1d2433c0", "RoundedRectangle", [
    text("Amount", "0", full(), 34, "#ffe25a", True)], active=False)
gems = image("GemsPanel", rt((1,1),(1,1),(-116,-138),(190,56)), "#1d2433c0", "RoundedRectangle", [
    text("Amount", "0", full(), 34, "#8fe8ff", True)], active=False)

# The switches sit in the top-left corner, level with the cash panel, clear of the title below.
def toggle(name, x, label, glyph, action):
    return obj(name, {"RectTransform": rt((0,1),(0,1),(x,-134),(84,84)),
                      "Image": {"color": "#1d2433a0", "shape": "Circle", "raycastTarget": True},
                      "Button": {"onClick": [call("/Canvas/StartPanel", "StartScreen", action)]}}, [
        text("On", glyph, full(), 44, "#ffffff", True),
        obj("Off", {"RectTransform": full(), "Text": {"text": "\u2715", "fontSize": 44, "color": "#ff7a7a", "bold": True}}, active=False),
        text("Caption", label, rt((0.5,0),(0.5,0),(0,-18),(120,28)), 20, "#ffffffd0"),
    ])

start = obj("StartPanel", {"RectTransform": full(),
                           "StartScreen": {"levelText": "Level", "battlePanels": ["/Canvas/Hud"], "hiddenOnPlay": ["/Backdrop"],
                                           "soundToggles": ["SoundButton/On", "SoundButton/Off"],
                                           "hapticsToggles": ["HapticsButton/On", "HapticsButton/Off"]}}, [
    image("Shade", full(), "#0b1a3040"),
    text("Title", "SKYRAID", rt((0.5,1),(0.5,1),(0,-300),(700,140)), 112, "#ffffff", True),
    text("Tagline", "Bomb every bunker, tank and soldier", rt((0.5,1),(0.5,1),(0,-390),(700,50)), 30, "#fff6d8"),
    text("Level", "Level 1", rt((0.5,0),(0.5,0),(0,430),(400,70)), 48, "#ffe25a", True),
    button("PlayButton", rt((0.5,0),(0.5,0),(0,300),(360,120)), "#ff8a2a", "PLAY",
           [call("/Canvas/StartPanel", "StartScreen", "Play")], 60),
    toggle("SoundButton", 66, "Sound", "\u266a", "SoundButton"),
    toggle("HapticsButton", 180, "Haptics", "\u224b", "HapticButton"),
])

def endpanel(name, title, colour, body, btn_label, btn_colour):
    return obj(name, {"RectTransform": full()}, [
        image("Shade", full(), "#00000080", raycast=True),
        image("Card", rt((0.5,0.5),(0.5,0.5),(0,40),(600,560)), "#f6f0e2", "RoundedRectangle", [
            image("Ribbon", rt((0.5,1),(0.5,1),(0,-10),(640,120)), colour, "RoundedRectangle", [
                text("Title", title, full(), 56, "#ffffff", True)]),
        ] + body + [
            button(btn_label.replace(" ", "") + "Button", rt((0.5,0),(0.5,0),(0,90),(380,110)), btn_colour, btn_label,
                   [call("/Canvas", "MainCanvas", "RestartLevel")], 52),
        ]),
    ], active=False)

stars = [image("Star%d" % (i+1), rt((0.5,1),(0.5,1),((i-1)*120, -190 - (0 if i == 1 else -18)), (110,110) if i == 1 else (90,90)), "#ffc83c", "Star") for i in range(3)]
win = endpanel("WinningPanel", "LEVEL COMPLETE", "#3fae5a", stars + [
    text("Reward", "+500", rt((0.5,0.5),(0.5,0.5),(30,0),(300,90)), 72, "#e89a1a", True),
    image("Coin", rt((0.5,0.5),(0.5,0.5),(-120,0),(64,64)), "#ffd23c", "Circle"),
], "Next level", "#ff8a2a")
lose = endpanel("LosingPanel", "AIRSHIP DOWN", "#d9493c", [
    text("Level", "Lv:1", rt((0.5,1),(0.5,1),(0,-150),(300,44)), 30, "#8a7a66", True),
    text("Body", "The enemy held the line.\nTry another run!", rt((0.5,0.5),(0.5,0.5),(0,20),(520,160)), 36, "#4a4036"),
], "Retry", "#3a8ee8")
# The winning panel's reward line reads what the airship pays.
win["components"]["WinningPanelController"] = {"coinText": "Card/Reward"}
# The losing panel says what ended the run.
lose["components"]["LossReasonText"] = {"title": "Card/Ribbon/Title", "body": "Card/Body"}

canvas = obj("Canvas", {"Canvas": {"screenMatchMode": "Expand"}, "RectTransform": full(),
    "MainCanvas": {"prestartPanel": "Hud/PrestartPanel", "losingPanel": "LosingPanel", "winningPanel": "WinningPanel",
                   "currencyPanels": ["CurrencyPanels/CoinsPanel", "CurrencyPanels/GemsPanel", "CurrencyPanels/CashPanel"],
                   "currencyText": "CurrencyPanels/CashPanel/Amount",
                   "healthPanel": "HealthPanel", "RadialBarsPanel": "RadialBarsPanel",
                   "battleHud": ["Hud", "HealthPanel", "RadialBarsPanel"], "redFlash": "RedFlash",
                   "plusPopup": "PlusPopup", "plusPopupPanel": "CurrencyPanels/CashPanel"},
    # The battle's level group: its label, the line of levels coloured passed / current / future and
    # the bar of the airship's way up the battlefield. The losing card names the level lost.
    "MainCanvasGroupLevel": {"levelText": "Hud/LevelLabel",
                             "levelIndicator": ["Hud/ProgressLine/Square%d" % (i + 1) for i in range(5)],
                             "levelImages": ["LevelPassed", "LevelCurrent", "LevelFuture"],
                             "levelBar": "Hud/ProgressLine/LevelBar"},
    "MainCanvasIndivisualLevel": {"levelText": "LosingPanel/Card/Level"},
    "PopupsController": {"PerfectText": "Hud/Praise/Perfect", "NiceText": "Hud/Praise/Nice"}}, [
    # The world-anchored widgets (health bars, line markers, tags, radial bars) live in the free play
    # area: one that would lie over the top bar, the unit buttons or the bottom controls is not shown.
    obj("HealthPanel", {"RectTransform": full(), "ScreenRegion": FREE_AREA}),
    obj("RadialBarsPanel", {"RectTransform": full(), "ScreenRegion": FREE_AREA}),
    hud,
    # An enemy got through to the end of its road: the whole screen flashes red.
    image("RedFlash", full(), "#ff2a2a00", extra={"Animation": {"clip": "RedFlash"}}),
    start, win, lose,
    # Over the start screen's and the end panels' shades: the balance, the reward landing in it
    # included, stays bright.
    obj("CurrencyPanels", {"RectTransform": full()}, [coins, gems, cash]),
])

# --- The deck and the unit buttons ---------------------------------------------------------------
SOLDIERS = [("Ak47", "RIFLES", "SoldierAk47Icon", 1), ("RocketLauncher", "ROCKETS", "SoldierRocketIcon", 2),
            ("Type3", "GUNNERS", "SoldierType3Icon", 4), ("Type4", "HEAVY", "SoldierType4Icon", 6)]  # type, name, icon, unlock level

def deck_panel():
    """The squad cards on the start screen, one per soldier type: what the squad is and its saved
    level. Information, not buttons: no battle stat reads a card's level, so none is sold."""
    cards = []
    for i, (kind, label, icon, unlock) in enumerate(SOLDIERS):
        cards.append(image("Card%s" % kind, rt((0,0.5),(0,0.5),(90 + i * 180, 0),(166,250)), "#1d2433d8", "RoundedRectangle", [
            image("Icon", rt((0.5,1),(0.5,1),(0,-50),(76,76)), "#ffffff", "Circle"),
            text("Name", label, rt((0.5,1),(0.5,1),(0,-104),(160,30)), 24, "#fff6d8", True),
            text("Level", "Lvl 1", rt((0.5,1),(0.5,1),(0,-132),(160,28)), 22, "#8fe8ff", True),
            text("From", "from Lv %d" % unlock, rt((0.5,0),(0.5,0),(0,44),(160,28)), 20, "#c0c8d8"),
        ], extra={"Animation": {"clip": "PumpCard", "clips": ["PumpCard"]},
                  "Card_DW": {"TurretType": kind, "_animation": ".", "_text": "Level"}}))
        cards[-1]["children"][0]["components"]["Image"]["sprite"] = icon
    return obj("Deck", {"RectTransform": full(),
                        "PlayerDeckPanel": {"card_DWs": ["Cards/Card%s" % k for k, _, _, _ in SOLDIERS],
                                            "intilizeOnLoad": True}}, [
        obj("Cards", {"RectTransform": rt((0,0),(1,0),(0,640),(0,250))}, [
            text("Title", "YOUR SQUAD", rt((0.5,1),(0.5,1),(0,44),(400,40)), 30, "#ffffff", True)] + cards),
    ])

def unit_buttons():
    """The battle screen's unit row down the left edge, as information: each unit's picture and level,
    and a lock until the level number reaches it. Not buttons: a tap sends nothing, so no price shows."""
    buttons = []
    for i, (kind, label, icon, unlock) in enumerate(SOLDIERS):
        buttons.append(obj("Unit%s" % kind, {"RectTransform": rt((0,1),(0,1),(62, -236 - i * 122),(100,108)),
                "Image": {"color": "#1d2433d0", "shape": "RoundedRectangle", "raycastTarget": False},
                "Animation": {"clip": "UnitUnlock"},
                "UnitUpgradeBtn": {"turretType": kind, "Lvl": "Level", "_animation": ".", "LockedObject": "Locked",
                                   "unlockLevel": unlock}}, [
            image("Back", full(), "#1d2433", "RoundedRectangle"),
            image("Icon", rt((0.5,1),(0.5,1),(0,-32),(50,50)), "#ffffff", "Circle"),
            text("Level", "Lvl. 1", rt((0.5,1),(0.5,1),(0,-68),(100,24)), 20, "#8fe8ff", True),
            image("Locked", full(), "#0b0f18", "RoundedRectangle", [
                text("Lock", "LOCKED", rt((0.5,0.5),(0.5,0.5),(0,10),(100,26)), 20, "#c0c8d8", True),
                text("From", "Lv %d" % unlock, rt((0.5,0.5),(0.5,0.5),(0,-18),(100,26)), 20, "#c0c8d8")]),
        ]))
        buttons[-1]["children"][1]["components"]["Image"]["sprite"] = icon
    return obj("Units", {"RectTransform": full(),
                         "PlayingPanelController": {"unitUpgradeBtns": ["Unit%s" % k for k, _, _, _ in SOLDIERS],
                                                    "UpgradesSprites": [icon for _, _, icon, _ in SOLDIERS]}}, buttons)

def deck_clips():
    return [clip("PumpCard", 0.35, "LocalScale", [(0, [1, 1, 1, 0]), (0.12, [1.15, 1.15, 1, 0]), (0.35, [1, 1, 1, 0])]),
            clip("UnitUnlock", 0.5, "LocalScale", [(0, [0.6, 0.6, 1, 0]), (0.25, [1.2, 1.2, 1, 0]), (0.5, [1, 1, 1, 0])])]

def add_deck(canvas, hud, start):
    # The cards stand on the start screen until the level map takes them; Play hides them.
    canvas["children"].insert(canvas["children"].index(start) + 1, deck_panel())
    start["components"]["StartScreen"]["hiddenOnPlay"].append("/Canvas/Deck/Cards")
    hud["children"].append(unit_buttons())

add_deck(canvas, hud, start)

# --- The bunker panels ----------------------------------------------------------------------------
def tower_canvas():
    """Over the stick, so that its widgets take taps: the offer over the bunker in reach, the hint
    about it (closed by its cross or by the first bunker bought off) and the count bought off."""
    return obj("Towers", {"RectTransform": full(),
                          "TowerCanvas": {"levelText": "Count/Amount", "counter": "Count", "unlockIcon": "BunkerUnlockIcon",
                                          "miniPanel": "BunkerUnlockPanel", "unlockedPrompt": "BunkerUnlockedPrompt",
                                          "hint": "Hint", "price": 150, "offerDistance": 60,
                                          "dock": "BuyOffDock", "marker": "BunkerOfferMarker"}}, [
        # The buy-off coin's place: above the big bomb's button, under the right thumb, still.
        obj("BuyOffDock", {"RectTransform": rt((1,0),(1,0),(-110,480),(104,104))}),
        obj("Hint", {"RectTransform": rt((0.5,1),(0.5,1),(20,-480),(390,70)), "Tower_Unlock_Icon": {"Upgradable": "Upgradable"}}, [
            image("Upgradable", full(), "#0b1a30c0", "RoundedRectangle", active=False, children=[
                text("Text", "Tap BUY OFF to silence\nthe bunker marked $", rt((0,0),(1,1),(-20,0),(-60,0)), 22, "#ffffff"),
                button("Close", rt((1,0.5),(1,0.5),(-26,0),(40,40)), "#6b7384", "\u2715", [call("../..", "Tower_Unlock_Icon", "TurnOff")], 22, "Circle"),
            ]),
        ]),
        image("Count", rt((1,1),(1,1),(-116,-330),(190,44)), "#1d2433a0", "RoundedRectangle", active=False, children=[
            text("Caption", "SILENCED", rt((0,0.5),(0,0.5),(62,0),(120,40)), 20, "#c0c8d8", True),
            text("Amount", "0", rt((1,0.5),(1,0.5),(-30,0),(50,40)), 28, "#5ad16a", True),
        ]),
    ])

def details_panel():
    """A bunker's figures, opened from its unlock offer; closed by its button, refreshed by the other."""
    return obj("BunkerDetails", {"RectTransform": full(),
                                 "BunkerDetailsPanel": {"collection": "Collection", "healthText": "Collection/Card/Health",
                                                        "garrisonText": "Collection/Card/Garrison"}}, [
        obj("Collection", {"RectTransform": full()}, [
            image("Shade", full(), "#00000060", raycast=True),
            image("Card", rt((0.5,0.5),(0.5,0.5),(0,80),(460,300)), "#f6f0e2", "RoundedRectangle", [
                image("Ribbon", rt((0.5,1),(0.5,1),(0,-8),(480,80)), "#d9493c", "RoundedRectangle", [
                    text("Title", "ENEMY BUNKER", full(), 36, "#ffffff", True)]),
                text("Health", "Health", rt((0.5,1),(0.5,1),(0,-120),(420,44)), 32, "#4a4036", True),
                text("Garrison", "Garrison", rt((0.5,1),(0.5,1),(0,-166),(420,44)), 30, "#4a4036"),
                button("RefreshButton", rt((0.5,0),(0.5,0),(-100,46),(170,60)), "#3a8ee8", "UPDATE",
                       [call("/Canvas/BunkerDetails", "BunkerDetailsPanel", "RefreshPanel")], 28),
                button("CloseButton", rt((0.5,0),(0.5,0),(100,46),(170,60)), "#6b7384", "CLOSE",
                       [call("/Canvas/BunkerDetails", "BunkerDetailsPanel", "ClosePanel")], 28),
            ]),
        ], active=False),
    ])

def add_bunker_panels(canvas, hud):
    hud["children"].append(tower_canvas())
    canvas["children"].insert(canvas["children"].index(hud) + 1, details_panel())

add_bunker_panels(canvas, hud)

# --- The camera ----------------------------------------------------------------------------------
def poses(label, pos, rot, fov, rate):
    return {"cameraState": label, "stepCount": 0, "positionSteps": [pos], "rotationSteps": [rot],
            "fieldOfViewSteps": [fov], "smoothTimes": [rate]}

camera = obj("CameraHolder", {"CameraHolder": {
        "mainCamera": "Main Camera", "isFollowing": True, "followingSmoothTime": 0.08,
        "playingTransformState": poses("Playing", [0, 36, -28], [50, 0, 0], 55, 3),
        "eolTransformState": poses("Eol", [0, 20, -16], [40, 0, 0], 55, 2),
        # Won: from behind and above, the airship below the winning card over the field it cleared.
        "winningTransformState": poses("Winning", [0, 10, -22], [3, 0, 0], 60, 1.5),
        "losingTransformState": poses("Losing", [0, 34, -8], [70, 0, 0], 62, 1.5),
        "Side_Limit": [-40, 40], "Up_Limit": [-20, 260]}},
    # The poses are those of a 720 x 1280 phone; a narrower screen widens the view upward and
    # downward so that it spans as much of the field across.
    [obj("Main Camera", {"Camera": {"fieldOfView": 55, "farClip": 600, "fitAspect": 720 / 1280}}, tag="MainCamera",
         position=[0, 16, -36], rotation=[28, 0, 0])],
    position=[0, 20, 0])

# --- Scenery that stays under every level ---------------------------------------------------------
def h(i):
    x = math.sin(i * 127.1 + 311.7) * 43758.5453
    return x - math.floor(x)

scenery = [{"name": "Grass", "mesh": "Plane", "position": [0, 0, 120], "scale": [500, 1, 600], "color": "#68a04e"},
           {"name": "Road", "mesh": "Box", "position": [0, 0.02, 120], "scale": [7, 0.04, 600], "color": "#c4b08a"},
           {"name": "River", "mesh": "Box", "position": [-34, 0.01, 120], "scale": [16, 0.02, 600], "color": "#58a0cd"}]
for i in range(16):
    x = (1 if i % 2 else -1) * (14 + h(i + 1000) * 20); z = i * 16 + h(i + 1100) * 8
    c = "#a8aa60" if h(i + 1200) > 0.6 else ("#5c9246" if h(i + 1300) > 0.5 else "#76a654")
    scenery.append({"name": "Field%d" % i, "mesh": "Box", "position": [round(x, 2), 0.005, round(z, 2)],
                    "rotation": [0, round(8 * h(i + 5), 1), 0], "scale": [round(12 + h(i) * 8, 2), 0.01, round(8 + h(i + 1) * 5, 2)], "color": c})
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

ground = obj("Backdrop", {}, trees, model=scenery)

# --- The title screen's life --------------------------------------------------------------------------
# While the start panel shows, the airship idles, clouds drift over the field and the field glides
# slowly along the road under the view; the play button hides the backdrop and all of it stops.
def add_title_life():
    clouds = []
    for i in range(7):
        x = -80 + i * 23 + h(i + 700) * 10; z = 30 + h(i + 710) * 150; y = 26 + h(i + 720) * 8
        puffs = [{"name": "Puff%d" % k, "mesh": "Sphere", "position": [dx, dy, dz], "scale": [sx, sx * 0.55, sx * 0.8],
                  "color": "#ffffffd8"} for k, (dx, dy, dz, sx) in enumerate([(0, 0, 0, 9), (5, -0.6, 1, 6.5), (-5, -0.8, -0.5, 6)])]
        clouds.append(obj("Cloud%d" % (i + 1), {}, position=[round(x, 1), round(y, 1), round(z, 1)], model=puffs))
    ground["children"].append(obj("Clouds", {}, clouds))
    ground["components"]["TitleScreenLife"] = {"airship": "/Airship/CharacterHolder",
                                               "clouds": ["Clouds/Cloud%d" % (i + 1) for i in range(7)],
                                               "bob": 0.6, "cloudSpeed": 2.5, "cloudSpan": 180, "glide": 6, "glideSeconds": 24}

add_title_life()

SENSOR, BOMB, BASE = 9, 10, 13

effects = {"textPopup": "TextPopup", "unitsHealthBar": "UnitHealthBar", "PLayerHealthBar": "PlayerHealthBar",
           "buildingsHealthBar": "BuildingHealthBar", "smokePuffEffect": "SmokePuff", "explosionEffect": "Explosion",
           "bigExplosionEffect": "BigExplosion", "skullBurstEffect": "SkullBurst", "sparksEffect": "Sparks",
           "fireEffect": "Fire", "molotovFireEffect": "MolotovFire", "shockWaveEffect": "ShockWave",
           "airExplosionEffect": "AirExplosion", "GroundFire": "GroundFire", "rankUpBadge": "RankUpBadge",
           "radialTimerBar": "RadialTimerBar", "bigRadialTimerBar": "BigRadialTimerBar", "incomeText": "IncomeText",
           "BunkerLine": "BunkerLine"}
lc = {k: {"$data": k} for k in ["unitsData", "enemiesData", "ranksDatas", "bunkerDistance"]}
lc.update(effects)
levels_controller = obj("LevelsController", {"LevelsController": lc})

pool = obj("BulletPool", {"BulletPool": {"playerBulletTemplate": "PlayerBullet", "aiBulletTemplate": "AiBullet",
                                          "playerAmountToPool": 20, "aiAmountToPool": 40}})

# --- Sound and screen feedback -----------------------------------------------------------------------
# One-shot sounds play from a fixed pool of players; a sound that finds every player busy is dropped.
# Explosions overlap, so in the busiest shipped battle blasts, rockets, gunfire, bombs and coins share
# it; the mixer has voices to spare for all of them besides the engine and the music.
SOUND_POOL = 16

# The title loop on the start screen, the battle loop from Play to the level's end, the win sting.
def music():
    return obj("Music", {"AudioSource": {"bus": "Music", "loop": True},
                         "ScreenMusic": {"musicSource": ".", "titleMusic": "music_title", "battleMusic": "music_battle",
                                         "winSting": "win"}})

def sound_and_feedback():
    players = [obj("Player%02d" % (i + 1), {"AudioSource": {}}) for i in range(SOUND_POOL)]
    sounds = obj("Sounds", {
        "SoundController": {"audioSources": ["Player%02d" % (i + 1) for i in range(SOUND_POOL)]},
        "GroundSoundManager": {"ConfitteSound": "confetti", "Exlopsion": "explosion", "ExlopsionBig": "explosion_big",
                               "FaillSound": "fail", "hmveeShot": "humvee_shot", "RocketShot": "rocket_shot"},
        "HelocptierSoundManager": {"MatchSounds": "match", "SwapSound": "swap", "ClickSounds": ["click"],
                                   "BombDroping": "bomb_drop", "weapon": "big_bomb_drop",
                                   "BombReadySound": "bomb_ready", "CoinSound": "coin"},
        "InputManager": {}}, players + [music()])
    # The big shake jolts the battle camera for every building, gas tank and unit destroyed; it adds
    # to the camera's glide and settles back on its pose.
    feedbacks = obj("Feedbacks", {"FeedbacksController": {"bigCameraShakeEffect": "BigShake",
                                                          "smallCameraShakeEffect": "SmallShake",
                                                          "colorGradingEffect": "ColorGrading"}}, [
        obj("BigShake", {"CameraShakeFeedback": {"duration": 0.35, "strength": [0.8, 0.5, 0.5], "vibrato": 12}}),
        obj("SmallShake", {"CameraShakeFeedback": {"duration": 0.2, "strength": [0.25, 0.15, 0.15]}}),
        obj("ColorGrading", {"ColorGradingFeedback": {"flashColor": "#ffe6b460", "duration": 0.45}}),
    ])
    # Play time counts across levels into the save; its labels show in testing mode only.
    counter = obj("PlayTimeCounter", {"Canvas": {"$enabled": False, "screenMatchMode": "Expand", "sortOrder": 50}, "RectTransform": full(),
                                      "PlayTimeCounter": {"Sesstion": "Session", "AllPlayTime": "Total", "_canvas": "."}}, [
        text("Session", "00:00", rt((1,0),(1,0),(-20,60),(200,40),(1,0.5)), 26, "#ffffff", True, "MiddleRight"),
        text("Total", "TPT: 00", rt((1,0),(1,0),(-20,24),(200,36),(1,0.5)), 22, "#ffffffd0", False, "MiddleRight"),
    ])
    return [sounds, feedbacks, counter]

# --- The first-time tutorial ---------------------------------------------------------------------------
# Steps of the first level, in order: steer with the stick; the enemy's road, its end at your base
# and the three hearts; fly over the first target (the sight finds it, bombs fall by themselves);
# the big bomb and its charge; every target down wins. The steps that wait for the player carry an
# OneInstructionController on what the player must touch or destroy. Once the last step is over the
# save says so and none of it shows again.
TUTORIAL = "/Canvas/Hud/Tutorial/"

def find_named(o, name):
    if o.get("name") == name: return o
    for c in o.get("children", []):
        f = find_named(c, name)
        if f: return f
    return None

# The losing panel's Retry starts the level again at once.
find_named(lose, "RetryButton")["components"]["Button"]["onClick"] = [call("/Canvas", "MainCanvas", "RetryLevel")]

# The cards stand in the middle column, clear of the unit buttons down the left edge and of the base's
# upgrade buttons and balance on the right, and in the band under the top bar: the airship flies
# below it, and the player must see what each card is about.
def hint_card(name, words, y, top=False, width=480, height=130, size=30):
    anchor = (0.5, 1) if top else (0.5, 0)
    return image(name, rt(anchor, anchor, (0, y), (width, height)), "#0b1a30e0", "RoundedRectangle", [
        text("Text", words, rt((0,0),(1,1),(0,0),(-40,-16)), size, "#ffffff", True)])

def hint_arrow(name, glyph, r, colour="#ffd23c", size=72):
    return text(name, glyph, r, size, colour, True)

def hint_pointer(name, aim, label, colour, extra=None):
    comps = {"RectTransform": rt((0,0),(0,0),(0,0),(260,150)), "TutorialPointer": {"aim": aim, "height": 3, "screenOffset": [0, 70], "label": "Label"}}
    if extra: comps.update(extra)
    return obj(name, comps, [
        text("Label", label, rt((0.5,1),(0.5,1),(0,-20),(320,44)), 30, colour, True),
        text("Arrow", "\u25bc", rt((0.5,0),(0.5,0),(0,30),(90,80)), 72, colour, True),
    ])

def tutorial():
    hints = obj("Tutorial", {"RectTransform": full()}, [
        obj("Steer", {"RectTransform": full()}, [
            hint_card("Card", "Drag low on the screen\nto steer the airship", -360, top=True, height=120, size=30),
            image("Spot", rt((0.5,0),(0.5,0),(0,330),(180,180)), "#ffd23c", "Ring"),
            hint_arrow("Arrow", "\u25bc", rt((0.5,0),(0.5,0),(0,440),(100,90))),
        ], active=False),
        obj("FirstTarget", {"RectTransform": full()}, [
            hint_card("Card", "Fly over it: bombs fall\nby themselves on whatever\nyour sight finds", -370, top=True, height=150, size=28),
            hint_pointer("Pointer", "NearestTarget", "Destroy it!", "#ffd23c",
                    {"OneInstructionController": {"_stepType": "defendYourMafia"}}),
        ], active=False),
        obj("Road", {"RectTransform": full()}, [
            hint_card("Card", "Soldiers and vehicles march\ndown the road to your base:\nstop them on their way", -370, top=True, height=150, size=28),
            hint_pointer("RoadEnd", "RoadEnd", "Your base", "#ff6a5a"),
            # Under the hearts, between the unit buttons and the base's upgrade buttons.
            hint_arrow("HeartsArrow", "\u25b2", rt((0,1),(0,1),(152,-204),(70,56)), "#ff6a5a", 48),
            image("HeartsNote", rt((0,1),(0,1),(192,-222),(236,72),(0,0.5)), "#0b1a30e0", "RoundedRectangle", [
                text("Text", "3 get through:\nlevel lost", rt((0,0),(1,1),(0,0),(-16,-8)), 23, "#ffb0a8", True)]),
        ], active=False),
        obj("BigBomb", {"RectTransform": full()}, [
            hint_card("Card", "Tap BOMB for the big bomb.\nThe ring refills\nfor the next one.", -370, top=True, height=150, size=28),
            hint_arrow("Arrow", "\u25bc", rt((1,0),(1,0),(-110,420),(100,90))),
        ], active=False),
        obj("Win", {"RectTransform": full()}, [
            # Beside the end of the progress bar, pointing at it.
            hint_arrow("Arrow", "\u25c0", rt((0.5,1),(0.5,1),(238,-66),(80,60)), "#5ad16a", 52),
            hint_card("Card", "Destroy every target to win!\nThe bar fills as they fall.", -370, top=True, height=120, size=28),
        ], active=False),
    ])
    find_named(hud, "Hud")["children"].append(hints)
    # The stick reports the first touch that steers; the big-bomb button its press.
    stick = find_named(hud, "Stick")["components"]
    stick["OneInstructionController"] = {"_stepType": "DragToTheTower"}
    stick["PointerEvents"] = {"onPointerDown": [call(".", "OneInstructionController", "OneInstructionFollowed")]}
    bomb = find_named(hud, "BombButton")["components"]
    bomb["OneInstructionController"] = {"_stepType": "MergeUnits"}
    bomb["Button"]["onClick"].append(call(".", "OneInstructionController", "OneInstructionFollowed"))
    # The first target's hint reports when the target it points at falls.
    first = find_named(hints, "FirstTarget")
    find_named(first, "Pointer")["components"]["TutorialPointer"]["onTargetDestroyed"] = [
        call(".", "OneInstructionController", "OneInstructionFollowed")]
    # The tutorial now teaches what the hint over the start of every level used to say.
    prestart = find_named(hud, "PrestartPanel")
    prestart["children"] = []
    # The first level begins with the play button; a level won means the lessons were learned.
    find_named(start, "PlayButton")["components"]["Button"]["onClick"].append(call("/Tutorial", "FTUE_Manager", "CustomStart"))
    win_button = find_named(win, "NextlevelButton")["components"]["Button"]["onClick"]
    win_button.insert(0, call("/Tutorial", "FTUE_Manager", "TutorialIsComplete"))
    def step(name, kind, show=0, wait=0.0, stop=False):
        return {"_object": [TUTORIAL + name] if name else [], "showTime": show, "WaitTimeBeforeShowing": wait,
                "StopInput": stop, "stepType": kind}
    return obj("Tutorial", {"FTUE_Manager": {"tutorialSteps": [
        step("Steer", "DragToTheTower"),
        # The road comes before anything else: the enemy's soldiers set out only once it shows
        # (MarchGate), so the danger never comes before the lesson about it. Timed lessons show for
        # as long as their words take a slow reader, and then some.
        step("Road", "SpawnMafia", show=10, wait=0.5),
        step("FirstTarget", "defendYourMafia", wait=0.5),
        step("BigBomb", "MergeUnits", wait=0.5),
        # The last lesson shows for a while, then the tutorial is done and saved.
        step("Win", "nowWinTheGame", show=6, wait=0.5),
    ]}, "MarchGate": {"lesson": TUTORIAL + "Road"}})

# --- Off-screen arrows ---------------------------------------------------------------------------------
# Targets out of view are pointed at from the screen's edge (bunkers and buildings until destroyed,
# units until first hit), units near the end of their road in red. Part of the battle HUD, beneath
# the tutorial's hints. The arrows stay in the free play area: under the top bar and the base's
# upgrade buttons (lowest edge 288 from the top), above the stick and the big bomb's ring (highest
# edge 388 from the bottom) and right of the unit buttons (right edge 112).
FREE_PLAY_AREA = {"margin": 16, "leftMargin": 124, "topMargin": 300, "bottomMargin": 400}
def add_indicators():
    arrows = obj("OffScreenIndicators", {"RectTransform": full(), "OffScreenIndicatorRenderer": FREE_PLAY_AREA,
                                         "RoadEndWarnings": {"warnDistance": 35}})
    # When few targets are left: each marked, the nearest the largest, and how many are left, under
    # the top bar's stage strip, between the unit buttons and the base's upgrade buttons.
    guide = obj("LastTargets", {"RectTransform": full(), "LastTargetsGuide": {"leftText": "Left/Text", "leftPanel": "Left"}}, [
        image("Left", rt((0.5,1),(0.5,1),(0,-178),(150,34)), "#0b1a30e0", "RoundedRectangle", [
            text("Text", "3 left", full(), 24, "#ffd23c", True)], active=False)])
    kids = hud["children"]
    at = next((i for i, k in enumerate(kids) if k["name"] == "Tutorial"), len(kids))
    kids[at:at] = [arrows, guide]
    canvas["components"]["MainCanvas"]["indicatorRenderer"] = "Hud/OffScreenIndicators"

add_indicators()

scene = {"scene": "Main", "objects": [
    obj("PhysicsRules", {"PhysicsLayerRules": {"ignoredPairs": [[SENSOR, BOMB], [SENSOR, BASE]]}}),
    *sound_and_feedback(),
    levels_controller, pool,
    {"template": "Airship", "name": "Airship", "position": [0, 20, 0]},
    obj("GameManager", {"GameManager": {"currencyType": "Cash", "gameInputEnabled": True, "sensitivity": 5,
        "soundToggles": ["/Canvas/StartPanel/SoundButton/On", "/Canvas/StartPanel/SoundButton/Off"],
        "hapticsToggles": ["/Canvas/StartPanel/HapticsButton/On", "/Canvas/StartPanel/HapticsButton/Off"]}}),
    obj("SaveManager", {"SaveManager": {}}),
    obj("LevelManager", {"LevelManager": {"isLevelSpawned": True, "levels": ["Level%02d" % (i + 1) for i in range(12)],
        "levelTheme": {"$data": "themes"}, "themeNumber": 0}}),
    camera, ground, canvas, tutorial()]}

# The reminders left for the player whenever the game goes to the background: their four titles,
# 1, 12, 24 and 48 hours ahead.
def notifications():
    return obj("NotificationsController", {"NotificationsController": {
        "_1_HourReminder": "Weapon needs upgrading",
        "_12_HoursReminder": "More areas to discover..",
        "_24_HoursReminder": "Portal is awaiting..",
        "_48_HoursReminder": "More areas to discover.."}})

scene["objects"].append(notifications())

# --- The income towers' tuning ---------------------------------------------------------------------
def add_income(scene, hud):
    """The tuning every base tower shares, and the layer over the stick that holds their widgets.
    The towers' upgrade buttons stand in a row under the balance, the left tower's first: up there
    a thumb steering the airship over the lower screen never presses one by mistake."""
    hud["children"].append(obj("TowerWidgets", {"RectTransform": full(), "ScreenRegion": FREE_AREA}))
    places = []
    for i, side in enumerate(("Left", "Middle", "Right")):
        # A thumb's size each (84 units, 45 pt on a 390-pt phone), the caption at a readable 20.
        places.append(image("Tower" + side, rt((1,1),(1,1),(-250 + i*96, -240),(94,118)), "#1d2433a0", "RoundedRectangle", [
            obj("Place", {"RectTransform": rt((0.5,0.5),(0.5,0.5),(0,12),(84,84))})]))
    hud["children"].append(obj("BaseUpgrades", {"RectTransform": full()}, places))
    scene["objects"].append(obj("IncomeController", {"IncomeController": {
        "minIncomeSpeed": 8, "sliderIncrease": 0.25, "upgradeCostIncrease": 2, "speedDecrease": 2, "incomePerLevel": 20,
        "widgetsPanel": "/Canvas/Hud/TowerWidgets", "radialBar": "RadialTimerBar", "incomeText": "TowerIncomeText",
        "upgradeDock": ["/Canvas/Hud/BaseUpgrades/Tower%s/Place" % side for side in ("Left", "Middle", "Right")],
        "upgradeIcon": "TowerUpgradeIcon", "upgradePopUp": "TowerUpgradePopUp", "rankBadge": "TowerRankBadge"}}))

add_income(scene, hud)

def dump(path, value):
    with open(path, "w") as f:
        json.dump(value, f, indent=2, ensure_ascii=False)
        f.write("\n")

# --- The interface's own clips -----------------------------------------------------------------------
def clip(name, length, prop, keys):
    return {"kind": "AnimationClip", "name": name, "length": length, "wrapMode": "Once",
            "tracks": [{"path": "", "property": prop, "keys": [{"time": t, "value": v} for t, v in keys]}]}

def track(prop, keys):
    return {"path": "", "property": prop, "keys": [{"time": t, "value": v} for t, v in keys]}

def rgb(hexcolour):
    return [round(int(hexcolour[i:i + 2], 16) / 255, 3) for i in (1, 3, 5)]

# A praise word pops in, holds, then fades in its own colour.
def praise(name, colour):
    c = clip(name, 1.4, "LocalScale", [(0, [0.5, 0.5, 1, 0]), (0.15, [1.2, 1.2, 1, 0]), (0.3, [1, 1, 1, 0])])
    c["tracks"].append(track("Color", [(0, rgb(colour) + [1]), (0.9, rgb(colour) + [1]), (1.4, rgb(colour) + [0])]))
    return c

interface_clips = {"assets": [praise(name + "Pop", colour) for name, _, colour in PRAISE] + [
    clip("RedFlash", 0.6, "Color", [(0, [1, 0.16, 0.16, 0]), (0.08, [1, 0.16, 0.16, 0.42]), (0.6, [1, 0.16, 0.16, 0])]),
    clip("CashPulse", 0.3, "LocalScale", [(0, [1, 1, 1, 0]), (0.12, [1.18, 1.18, 1, 0]), (0.3, [1, 1, 1, 0])]),
    {"kind": "AnimationClip", "name": "PlusRise", "length": 1.5, "wrapMode": "ClampForever", "tracks": [
        track("AnchoredPosition", [(0, [30, 0, 0, 0]), (1.5, [30, 62, 0, 0])]),
        track("Color", [(0, [1, 0.886, 0.353, 1]), (1.0, [1, 0.886, 0.353, 1]), (1.5, [1, 0.886, 0.353, 0])])]},
] + deck_clips()}

# --- The outer loop: start panel, level map, stage selector, airship shop, rewards, waves ----------
# The shop lasts to the last level: flown by the autopilot and bought greedily, its last row sells
# before level 12 (the table per level is in the README). Bombs: a quarter more damage a row;
# speed: a fifth faster a row.
AIRSHIPS = [("Scout", 0, "#d8dde6"), ("Raider", 450, "#e6d28c"), ("Dreadnought", 900, "#9aa7b8")]  # name, price, hull
BOMB_UPGRADES = [(1, 0.25, 0), (2, 0.25, 150), (3, 0.25, 250), (4, 0.25, 400), (5, 0.25, 550), (6, 0.25, 700),
                 (7, 0.25, 900), (8, 0.25, 1850)]   # Level, Increase, Price
SPEED_UPGRADES = [(1, 0.2, 0), (2, 0.2, 200), (3, 0.2, 350), (4, 0.2, 500), (5, 0.2, 700), (6, 0.2, 900)]
LEVEL_COUNT = 12
LEVEL_WORDS = ["one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten", "eleven", "twelve"]
STAGE_WORDS = ["one", "two", "three", "four", "five", "six"]
progression_sprites = [{"kind": "Sprite", "name": "Airship" + n, "shape": "RoundedRectangle", "color": c, "glyph": n[0]}
                       for n, _, c in AIRSHIPS] + [
    {"kind": "Sprite", "name": "BombUpgradeIcon", "shape": "Circle", "color": "#e8564a", "glyph": "B"},
    {"kind": "Sprite", "name": "SpeedUpgradeIcon", "shape": "Circle", "color": "#3a8ee8", "glyph": ">"},
    {"kind": "Sprite", "name": "CoinIcon", "shape": "Circle", "color": "#ffd23c", "glyph": "$"},
    # The battle's line of levels: a level won, the level played, a level ahead.
    {"kind": "Sprite", "name": "LevelPassed", "shape": "RoundedRectangle", "color": "#3fae5a"},
    {"kind": "Sprite", "name": "LevelCurrent", "shape": "RoundedRectangle", "color": "#59bfff"},
    {"kind": "Sprite", "name": "LevelFuture", "shape": "RoundedRectangle", "color": "#5a6478"}]

def card(name, size, colour, title, children, ribbon="#3a8ee8", y=0):
    return image(name, rt((0.5,0.5),(0.5,0.5),(0,y),size), colour, "RoundedRectangle", [
        image("Ribbon", rt((0.5,1),(0.5,1),(0,-10),(size[0]+30,110)), ribbon, "RoundedRectangle", [
            text("Title", title, full(), 52, "#ffffff", True)])] + children)

def shop_button(name, y, label, sprite, action):
    return obj(name, {"RectTransform": rt((0.5,1),(0.5,1),(0,y),(560,150)),
                      "Image": {"color": "#3fae5a", "shape": "RoundedRectangle", "raycastTarget": True},
                      "Button": {"onClick": [call("/Progression", "MapUpgradesManager", action)]},
                      "MapUpgradeButton": {"GunType": "Speed" if "Speed" in name else "Bomb",
                                           "upgradeNameText": "Name", "upgradeLevelText": "Level",
                                           "upgradePriceText": "Price", "upgradeButton": ".", "currency": "Coin",
                                           "icon": "Icon", "_animation": ".", "shade": "Shade", "priceColor": "#ffe25a"},
                      "Animation": {"clip": "ShopBought"}}, [
        image("Icon", rt((0,0.5),(0,0.5),(80,0),(110,110)), "#ffffff", "RoundedRectangle", extra=None) | {},
        text("Name", label, rt((0,1),(0,1),(150,-40),(280,50),(0,0.5)), 36, "#ffffff", True, "MiddleLeft"),
        text("Level", "NEW AIRSHIP" if "AirShip" in name else "LV 1", rt((0,0),(0,0),(150,40),(220,44),(0,0.5)), 30, "#fff6d8", True, "MiddleLeft"),
        image("Coin", rt((1,0.5),(1,0.5),(-150,-30),(40,40)), "#ffd23c", "Circle"),
        # Short of cash: the row dims and its price, drawn over the shade, turns red.
        image("Shade", full(), "#000000a0", "RoundedRectangle", active=False),
        text("Price", "0", rt((1,0.5),(1,0.5),(-20,-30),(110,50),(1,0.5)), 38, "#ffe25a", True, "MiddleRight"),
    ])

def square(i):
    return obj("Square%d" % (i + 1), {"RectTransform": rt((0.5,0.5),(0.5,0.5),((i-2)*56,6),(46,46)),
        "Image": {"sprite": "LevelFuture", "shape": "RoundedRectangle", "raycastTarget": False},
        "StageNumberSquare": {"_animation": ".", "stageText": "Number", "bossImage": "Boss", "currentImage": "Back"},
        "LineSlot": {"GrayOB": "Back", "GreenOB": "Outline"},
        "Animation": {"clips": ["TurnOutlineOn", "TurnOutlineOff"]}}, [
        image("Outline", rt((0.5,0.5),(0.5,0.5),(0,0),(56,56)), "#ffffff00", "RoundedRectangle"),
        image("Back", full(), "#5a647800", "RoundedRectangle"),
        text("Number", str(i + 1), full(), 24, "#ffffff", True),
        image("Boss", rt((0.5,0.5),(0.5,0.5),(0,0),(36,36)), "#ffd23c", "Star", active=False),
    ])

def progression():
    global interface_clips
    # The start panel opens the map and the shop; its Play starts the level reached and the waves.
    start["components"]["StartPanel"] = {"collection": "."}
    for kid in start["children"]:
        if kid["name"] == "PlayButton":
            kid["components"]["Button"]["onClick"] += [call("/Canvas/LevelsMap", "LevelsMapPanel", "JumpToGame", 0),
                                                       call("/LevelsController", "LevelsController", "StarterMachines")]
    start["children"] += [
        button("MapButton", rt((0.5,0),(0.5,0),(-100,170),(180,96)), "#3a8ee8", "MAP",
               [call("/Canvas/LevelsMap", "LevelsMapPanel", "SetAllLevelData"),
                call("/Canvas/LevelsMap", "LevelsMapPanel", "OpenLevelsMap")], 40),
        button("ShopButton", rt((0.5,0),(0.5,0),(100,170),(180,96)), "#3fae5a", "SHOP",
               [call("/Progression", "MapUpgradesManager", "OpenUpgrades")], 40),
        button("NewsButton", rt((0.5,0),(0.5,0),(0,62),(260,84)), "#5a6270", "WHAT'S NEW",
               [call("/Canvas/UpdatePanel", "UpdatePanel", "OpenPanel")], 28),
        # The day's battlefield, beside Play: from the third level on (the panel shows it then).
        button("DailyButton", rt((0.5,0),(0.5,0),(268,300),(150,120)), "#8a4fd8", "DAILY",
               [call("/Canvas/StartPanel", "DailyPanel", "PlayDaily"),
                call("/Canvas/StartPanel", "StartScreen", "Play"),
                call("/Canvas/LevelsMap", "LevelsMapPanel", "JumpToGame", 0),
                call("/LevelsController", "LevelsController", "StarterMachines")], 36,
               children=[text("Caption", "", rt((0.5,0),(0.5,0),(0,16),(150,26)), 20, "#fff6d8")]) | {"active": False},
        # Between the squad's cards and the level's name, so that it covers neither.
        obj("PlayNow", {"RectTransform": rt((0.5,0),(0.5,0),(0,485),(420,50)), "PlayNow": {"Collection": "Banner"}}, [
            text("Banner", "PLAY NOW!", full(), 36, "#ffe25a", True) | {"active": False}]),
    ]
    # The lesson card of the daily battlefield, the first time its button shows: over the squad's
    # cards (drawn after them), above the DAILY button. It blocks nothing but its own OK: a tap on
    # Play, the map or the shop goes through as before.
    # Short lines across the card's width, the OK under them as large as a thumb.
    lesson_lines = ["A new battlefield every day,", "the same for every pilot.", "Its first win each day pays",
                    "a level's reward."]
    canvas["children"].append(obj("DailyLesson", {"RectTransform": rt((0.5,0),(0.5,0),(0,685),(660,340))}, [
        image("Card", full(), "#f6f0e2f2", "RoundedRectangle", [
            image("Ribbon", rt((0.5,1),(0.5,1),(0,-36),(600,60)), "#8a4fd8", "RoundedRectangle", [
                text("Title", "NEW: DAILY BATTLEFIELD", full(), 34, "#ffffff", True)]),
        ] + [text("Line%d" % (i + 1), line, rt((0.5,1),(0.5,1),(0,-96 - i * 36),(580,34)), 26, "#2a2f3a")
             for i, line in enumerate(lesson_lines)] + [
            button("OkButton", rt((0.5,0),(0.5,0),(0,58),(170,92)), "#ff8a2a", "OK",
                   [call("/Canvas/StartPanel", "DailyPanel", "CloseLesson")], 40),
        ]),
    ], active=False))
    start["components"]["DailyPanel"] = {"button": "DailyButton", "lessonCard": "/Canvas/DailyLesson",
                                         "captionText": "DailyButton/Caption"}
    # The level map: twelve icons, three to a row, open up to the level reached.
    icons = []
    for i in range(LEVEL_COUNT):
        col, row = i % 3, i // 3
        # Won: green with its best stars under it; current: orange in a yellow ring; locked: grey.
        icons.append(obj("Level%d" % (i + 1), {
            "RectTransform": rt((0.5,1),(0.5,1),((col-1)*180, -200 - row*170),(116,116)),
            "Image": {"color": "#ffffff", "shape": "Circle", "raycastTarget": True},
            "Button": {"onClick": [call(".", "Level_Icon", "ShowLevelStages")], "disabledColor": "#9a9590"},
            "Level_Icon": {"_levelUI": LEVEL_WORDS[i], "levelTexxt": "Label", "levelButton": ".",
                           "starImages": ["Stars/Star%d" % (k + 1) for k in range(3)], "starsRow": "Stars",
                           "currentMark": "Current", "bestText": "Best"}}, [
            image("Current", rt((0.5,0.5),(0.5,0.5),(0,0),(144,144)), "#ffd23c", "Ring", active=False),
            text("Label", str(i + 1), full(), 52, "#ffffff", True),
            # The level's quickest win, under its number.
            text("Best", "", rt((0.5,0),(0.5,0),(0,16),(110,24)), 20, "#ffffff", True),
            obj("Stars", {"RectTransform": rt((0.5,0),(0.5,0),(0,-20),(120,36))}, [
                image("Star%d" % (k + 1), rt((0.5,0.5),(0.5,0.5),((k-1)*38, 0),(36,36)), "#ffc83c", "Star")
                for k in range(3)], active=False)]))
    # Each panel's manager sits on an object that stays active (so it is there from the start); what
    # it shows and hides is the child beneath it.
    levels_map = obj("LevelsMap", {"RectTransform": full(),
        "LevelsMapPanel": {"Collection": "Panel", "level_Icons": ["Panel/Card/Level%d" % (i + 1) for i in range(LEVEL_COUNT)]}}, [
      obj("Panel", {"RectTransform": full()}, [
        image("Shade", full(), "#0b1a30c0", raycast=True),
        card("Card", (640, 940), "#f6f0e2", "LEVELS", icons + [
            button("BackButton", rt((0.5,0),(0.5,0),(-150,70),(240,90)), "#d9493c", "BACK",
                   [call("/Canvas/LevelsMap", "LevelsMapPanel", "CloseLevelsMap")], 40),
            button("ShopButton", rt((0.5,0),(0.5,0),(150,70),(240,90)), "#3fae5a", "SHOP",
                   [call("/Progression", "MapUpgradesManager", "OpenUpgrades")], 40),
        ], y=-20),
      ], active=False)])
    # The stage selector: the six stages of one level, open once the level is won.
    stages = []
    for i in range(6):
        col, row = i % 2, i // 2
        stages.append(obj("Stage%d" % (i + 1), {
            "RectTransform": rt((0.5,1),(0.5,1),((col-0.5)*260, -200 - row*150),(230,130)),
            "Image": {"color": "#ffffff", "shape": "RoundedRectangle", "raycastTarget": True},
            "Button": {"onClick": [call(".", "LevelStageUI", "EnterLevel")], "disabledColor": "#b8b8b8c0"},
            "LevelStageUI": {"_stageLevel": STAGE_WORDS[i], "StageText": "Stage", "levelText": "Level", "_button": ".",
                             "checkedOBJ": "Check", "_color": "#7fd88a"}}, [
            text("Stage", "STAGE %d" % (i + 1), rt((0.5,0.5),(0.5,0.5),(0,18),(220,50)), 34, "#2a3346", True),
            text("Level", "LEVEL 1", rt((0.5,0.5),(0.5,0.5),(0,-30),(220,40)), 26, "#4a5466"),
            text("Check", "\u2713", rt((1,1),(1,1),(-24,-24),(44,44)), 40, "#1f7a34", True) | {"active": False},
        ]))
    selector = obj("StagesSelector", {"RectTransform": full(),
        "StagesSelector": {"collection": "Panel", "levelStageUIs": ["Panel/Card/Stage%d" % (i + 1) for i in range(6)]}}, [
      obj("Panel", {"RectTransform": full()}, [
        image("Shade", full(), "#00000080", raycast=True),
        card("Card", (600, 820), "#f6f0e2", "STAGES", stages + [
            text("Hint", "Win a level to fly its stages again", rt((0.5,0),(0.5,0),(0,170),(560,40)), 26, "#4a4036"),
            button("CloseButton", rt((0.5,0),(0.5,0),(0,80),(260,90)), "#d9493c", "CLOSE",
                   [call("/Canvas/StagesSelector", "StagesSelector", "CloseLevelStages")], 40)]),
      ], active=False)])
    # The airship shop.
    shop = obj("UpgradesPanel", {"RectTransform": full()}, [
        image("Shade", full(), "#00000090", raycast=True),
        card("Card", (640, 820), "#f6f0e2", "HANGAR", [
            shop_button("BombButton", -190, "Bombs", "BombUpgradeIcon", "UpgradeBomb"),
            shop_button("SpeedButton", -360, "Speed", "SpeedUpgradeIcon", "UpgradeSpeed"),
            shop_button("AirShipButton", -530, "Airship", None, "BuyAirship"),
            # Which airship owned is flown: a tap swaps to the next one (shown from the second on).
            button("FlyButton", rt((0.5,1),(0.5,1),(0,-650),(560,64)), "#3a8ee8", "FLYING: Scout   TAP TO SWAP",
                   [call("/Progression", "MapUpgradesManager", "FlyNextAirship")], 28),
            button("CloseButton", rt((0.5,0),(0.5,0),(0,80),(260,90)), "#d9493c", "CLOSE",
                   [call("/Progression", "MapUpgradesManager", "CloseUpgrades")], 40)], ribbon="#3fae5a"),
    ], active=False)
    for b, sprite in (("BombButton", "BombUpgradeIcon"), ("SpeedButton", "SpeedUpgradeIcon"), ("AirShipButton", "AirshipRaider")):
        kid = next(k for k in shop["children"][1]["children"] if k["name"] == b)
        kid["children"][0]["components"]["Image"]["sprite"] = sprite
    # The stage progress line on the battle screen: the levels in fives, every fifth a boss.
    # The line of levels sits in the top bar between the hearts and the balance; the thin bar under
    # it is how far up the battlefield the airship is. (The level's number is the label's.)
    hud["children"].append(obj("ProgressLine", {"RectTransform": rt((0.5,1),(0.5,1),(-16,-134),(280,64)),
        "PrgoressLineController": {"stageNumberSquares": ["Square%d" % (i + 1) for i in range(5)],
                                   "countsLevels": True}}, [square(i) for i in range(5)] + [
        obj("LevelBar", {"RectTransform": rt((0.5,0),(0.5,0),(0,-2),(270,8)),
                         "Slider": {"backColor": "#1d2433c0", "fillColor": "#8fe8ff", "minValue": 0, "maxValue": 150}})]))
    # The wave panels, played by authored events.
    hud["children"] += [
        obj("WaveLostPanel", {"RectTransform": rt((0.5,0.5),(0.5,0.5),(0,200),(600,100)), "WaveLostPanel": {"_animation": "Words"}}, [
            obj("Words", {"RectTransform": full(), "Text": {"text": "2X ENEMIES!", "fontSize": 64, "color": "#ff5a4a00", "bold": True},
                          "Animation": {"clips": ["2XEnemies"]}})]),
        obj("EnemyReinforcementPanel", {"RectTransform": rt((0.5,0.5),(0.5,0.5),(0,120),(600,80)),
                                        "EnemyReinforcementPanel": {"_animation": "Words"}}, [
            # Played by a later wave's moment: the fade-in and out is its default clip.
            obj("Words", {"RectTransform": full(), "Text": {"text": "REINFORCEMENTS!", "fontSize": 48, "color": "#ffb04a00", "bold": True},
                          "Animation": {"clip": "2XEnemies", "clips": ["2XEnemies"]}})]),
    ]
    # The winning panel: the stars say how it went, the bar fills by one win, a full bar pays a bonus.
    card_ = win["children"][1]
    card_["components"]["RectTransform"]["sizeDelta"] = [600, 660]
    for kid in card_["children"]:
        if kid["name"] == "Reward":
            kid["components"]["RectTransform"]["anchoredPosition"] = [30, 20]
        if kid["name"] == "Coin":
            kid["components"]["RectTransform"]["anchoredPosition"] = [-120, 20]
    card_["children"] += [
        obj("RewardFrame", {"RectTransform": rt((0.5,0.5),(0.5,0.5),(0,20),(420,100)),
                            "IconFrame": {"_text": "../Reward", "_iconImage": "../Coin"}}),
        obj("ProgressBar", {"RectTransform": rt((0.5,0.5),(0.5,0.5),(0,-75),(460,44)),
            "FillabeImageController": {"_back": "Back", "_fore": "Fore", "_foreText": "Percent", "collection": "."}}, [
            image("Back", full(), "#3d3a36", "RoundedRectangle"),
            image("Fore", full(), "#5ad16a", "RoundedRectangle", fill="Horizontal", fillAmount=0.0),
            text("Percent", "0%", full(), 28, "#ffffff", True)]),
        text("BarCaption", "Five wins fill the bar: bonus cash", rt((0.5,0.5),(0.5,0.5),(0,-122),(520,36)), 24, "#4a4036"),
        # The personal best: "New best: 41.2 s" or "Best: 38.0 s".
        text("Best", "", rt((0.5,0.5),(0.5,0.5),(0,-164),(520,36)), 28, "#2f8f48", True),
        obj("BonusPopup", {"RectTransform": rt((0.5,1),(0.5,1),(230,-140),(170,70)), "Popup_RewardGet": {"levelReward": "Amount"}}, [
            image("Back", full(), "#e89a1a", "RoundedRectangle"),
            text("Amount", "+150", full(), 40, "#ffffff", True)], active=False),
    ]
    win["components"]["WinningPanelController"]["Frames"] = ["Card/RewardFrame"]
    # Cash flies over everything, the counter's coin the landing spot.
    xp = obj("XP_CollectionPanel", {"RectTransform": full(),
        "XP_CollectionPanel": {"cashWaves": "CoinWave", "_CoinOrigin": "/Canvas/CurrencyPanels/CashPanel/Coin"}})
    upd = obj("UpdatePanel", {"RectTransform": full(), "UpdatePanel": {"panel": "Panel"}}, [
        obj("Panel", {"RectTransform": full()}, [
            image("Shade", full(), "#00000090", raycast=True),
            card("Card", (560, 420), "#f6f0e2", "WHAT'S NEW", [
                text("Body", "Win levels, earn stars,\nupgrade your airship!", rt((0.5,0.5),(0.5,0.5),(0,10),(500,140)), 34, "#4a4036"),
                button("OkButton", rt((0.5,0),(0.5,0),(0,70),(240,90)), "#ff8a2a", "OK",
                       [call("/Canvas/UpdatePanel", "UpdatePanel", "ClosePanel", False)], 40)])], active=False)])
    kids = canvas["children"]
    at = next(i for i, k in enumerate(kids) if k["name"] == "CurrencyPanels")
    kids[at:at] = [levels_map, selector, shop, upd]
    kids.append(xp)
    canvas["components"]["CollectablesPanel"] = {"Coins": "CurrencyPanels/CashPanel"}
    cash["components"]["CollectableController"] = {"_text": "Amount", "_animation": "Amount"}
    # The unit buttons' pictures are floating icons of their soldier types.
    units = next((k for k in hud["children"] if k["name"] == "Units"), None)
    for unit in (units or {}).get("children", []):
        kind = unit["name"][len("Unit"):]
        icon = next((k for k in unit.get("children", []) if k["name"] == "Icon"), None)
        if icon and kind in ("Ak47", "RocketLauncher", "Type3", "Type4"):
            icon["components"]["FloatingIcon"] = {"_image": ".", "turretType": kind}
    # The managers of the outer loop.
    scene["objects"].append(obj("Progression", {
        "MapUpgradesManager": {
            "BombUpgrades": [{"Level": l, "Increase": inc, "Price": p} for l, inc, p in BOMB_UPGRADES],
            "SpeedUpgrades": [{"Level": l, "Increase": inc, "Price": p} for l, inc, p in SPEED_UPGRADES],
            "airShipsToBuys": [{"Name": n, "Price": p, "_Sprite": "Airship" + n} for n, p, _ in AIRSHIPS],
            "BombUpgradeBtn": "/Canvas/UpgradesPanel/Card/BombButton",
            "SpeedUpgradeBtn": "/Canvas/UpgradesPanel/Card/SpeedButton",
            "AirShipBuyBtn": "/Canvas/UpgradesPanel/Card/AirShipButton",
            "UpgradesPanel": "/Canvas/UpgradesPanel",
            "FlyAirShipBtn": "/Canvas/UpgradesPanel/Card/FlyButton",
            "FlyAirShipText": "/Canvas/UpgradesPanel/Card/FlyButton/Label"},
        "LevelRewards": {"baseReward": 100, "rewardPerLevel": 60, "stars": ["/Canvas/WinningPanel/Card/Star%d" % (i + 1) for i in range(3)],
                         "progressBar": "/Canvas/WinningPanel/Card/ProgressBar",
                         "bonusPopup": "/Canvas/WinningPanel/Card/BonusPopup",
                         "bonusText": "/Canvas/WinningPanel/Card/BonusPopup/Amount",
                         "bestText": "/Canvas/WinningPanel/Card/Best"},
        "EnemyWavesManager": {},
        "WaveIndicatorController": {"IndicatorObject": "RadialTimerBar"}}))
    outline = lambda name, a, b: {"kind": "AnimationClip", "name": name, "length": 0.25, "wrapMode": "Once",
        "tracks": [{"path": "Outline", "property": "Color", "keys": [{"time": 0, "value": a}, {"time": 0.25, "value": b}]},
                   {"path": "", "property": "LocalScale", "keys": [{"time": 0, "value": [1, 1, 1, 0]},
                                                                 {"time": 0.12, "value": [1.15 if name.endswith("On") else 1, 1.15 if name.endswith("On") else 1, 1, 0]},
                                                                 {"time": 0.25, "value": [1, 1, 1, 0]}]}]}
    interface_clips["assets"] += progression_sprites + [
        outline("TurnOutlineOn", [1, 1, 1, 0], [1, 1, 1, 1]),
        outline("TurnOutlineOff", [1, 1, 1, 1], [1, 1, 1, 0]),
        clip("ShopBought", 0.35, "LocalScale", [(0, [1, 1, 1, 0]), (0.15, [1.08, 1.08, 1, 0]), (0.35, [1, 1, 1, 0])]),
        {"kind": "AnimationClip", "name": "2XEnemies", "length": 2.0, "wrapMode": "Once", "tracks": [
            track("Color", [(0, [1, 0.35, 0.29, 0]), (0.2, [1, 0.35, 0.29, 1]), (1.6, [1, 0.35, 0.29, 1]), (2.0, [1, 0.35, 0.29, 0])]),
            track("LocalScale", [(0, [0.6, 0.6, 1, 0]), (0.2, [1.1, 1.1, 1, 0]), (0.35, [1, 1, 1, 0])])]},
    ]

progression()

# --- The map view, the pointer overlay and the road lesson's arrow ------------------------------------
def map_view_and_pointer():
    # The title's gliding field is the map view: it starts once the save is loaded.
    ground["active"] = False
    scene["objects"].append(obj("LevelsMapView", {"GameLevelsMap": {
        "mapController": "/Backdrop", "collection": "/Canvas/LevelsMap/Panel"}}))
    # With a mouse the pointer is a short needle whose tip is the pointer and whose tail trails the
    # way the mouse came; the window switches it on for a mouse only.
    scene["objects"].append(obj("MouseCursor", {"RotatingCursor": {
        "cursorTexture": "PointerNeedle", "textureAngle": 0, "scale": 1, "pixelsHotSpot": [6, 0],
        "smoothness": 0.6}}, active=False))
    interface_clips["assets"].append({"kind": "Sprite", "name": "PointerNeedle", "shape": "RoundedRectangle",
                                      "color": "#ffd23cf0", "pixelSize": [12, 44]})
    # The road lesson runs the arrow along the level's road.
    find_named(hud, "Tutorial")
    road = find_named(find_named(hud, "Hud") or hud, "Road")
    road["components"]["RoadArrowLesson"] = {}

map_view_and_pointer()

# --- The boss fortress ----------------------------------------------------------------------------------
# On the boss levels a card announces the fortress when the airship comes to it, and its health line
# (the fortress as a whole) stays under the top bar until it falls.
def fortress_panel():
    card_ = image("Card", rt((0.5,0.5),(0.5,0.5),(0,180),(600,190)), "#3a1414e8", "RoundedRectangle", [
        image("Ribbon", rt((0.5,1),(0.5,1),(0,-4),(630,86)), "#c8321e", "RoundedRectangle", [
            text("Title", "THE FORTRESS!", full(), 52, "#ffffff", True)]),
        text("Hint", "Blow up its gas tanks!", rt((0.5,0),(0.5,0),(0,52),(560,60)), 36, "#ffd23c", True)],
        active=False, extra={"Animation": {"clips": ["FortressCard"]}})
    line = obj("Line", {"RectTransform": rt((0.5,1),(0.5,1),(0,-322),(440,44))}, [
        image("Back", full(), "#1d2433d0", "RoundedRectangle"),
        image("Fill", rt((0,0),(1,1),(0,0),(-12,-12)), "#e0402a", "RoundedRectangle", fill="Horizontal"),
        text("Label", "FORTRESS", full(), 28, "#ffffff", True)], active=False)
    hud["children"].append(obj("FortressPanel", {"RectTransform": full(), "FortressPanel": {
        "card": "Card", "_animation": "Card", "line": "Line", "fill": "Line/Fill"}}, [line, card_]))
    interface_clips["assets"].append(
        clip("FortressCard", 0.4, "LocalScale", [(0, [0.5, 0.5, 1, 0]), (0.22, [1.08, 1.08, 1, 0]), (0.4, [1, 1, 1, 0])]))

fortress_panel()

# --- The pause ------------------------------------------------------------------------------------------
# A pause button in the top bar's right corner opens the pause menu over everything: its shade takes
# every tap below it. Resume, the level again, back to the map, and the player's five switches, each
# a row with its name and an ON / OFF button.
PAUSE_SWITCHES = [("Sound", "Sound", "SoundButton"), ("Music", "Music", "MusicButton"),
                  ("Haptics", "Haptics", "HapticButton"), ("Shake", "Camera shake", "CameraShakeButton"),
                  ("Flash", "Screen flash", "ScreenFlashButton")]

def pause_switch(name, label, action, y):
    menu = "/Canvas/PauseMenu"
    return obj(name, {"RectTransform": rt((0.5,1),(0.5,1),(0,y),(500,88))}, [
        text("Name", label, rt((0,0.5),(0,0.5),(0,0),(300,60),(0,0.5)), 34, "#4a4036", True, "MiddleLeft"),
        obj("Switch", {"RectTransform": rt((1,0.5),(1,0.5),(0,0),(160,84),(1,0.5)),
                       "Image": {"color": "#00000000", "raycastTarget": True},
                       "Button": {"onClick": [call(menu, "PauseMenu", action)]}}, [
            image("On", full(), "#3fae5a", "RoundedRectangle", [text("Label", "ON", full(), 34, "#ffffff", True)]),
            image("Off", full(), "#8a8f9a", "RoundedRectangle", [text("Label", "OFF", full(), 34, "#ffffff", True)], active=False),
        ]),
    ])

def add_pause(canvas, hud):
    menu = "/Canvas/PauseMenu"
    hud["children"].append(obj("PauseButton", {"RectTransform": rt((1,1),(1,1),(-62,-66),(88,88)),
            "Image": {"color": "#1d2433c0", "shape": "RoundedRectangle", "raycastTarget": True},
            "Button": {"onClick": [call(menu, "PauseMenu", "Open")]}}, [
        image("BarLeft", rt((0.5,0.5),(0.5,0.5),(-12,0),(14,44)), "#ffffff", "RoundedRectangle"),
        image("BarRight", rt((0.5,0.5),(0.5,0.5),(12,0),(14,44)), "#ffffff", "RoundedRectangle"),
    ]))
    rows = [pause_switch(n, label, action, -470 - i * 100) for i, (n, label, action) in enumerate(PAUSE_SWITCHES)]
    card = image("Card", rt((0.5,0.5),(0.5,0.5),(0,0),(600,1000)), "#f6f0e2", "RoundedRectangle", [
        image("Ribbon", rt((0.5,1),(0.5,1),(0,-10),(640,120)), "#3a8ee8", "RoundedRectangle", [
            text("Title", "PAUSED", full(), 56, "#ffffff", True)]),
        button("ResumeButton", rt((0.5,1),(0.5,1),(0,-220),(440,110)), "#ff8a2a", "RESUME", [call(menu, "PauseMenu", "Resume")], 52),
        button("RestartButton", rt((0.5,1),(0.5,1),(-120,-350),(220,96)), "#3a8ee8", "RESTART", [call(menu, "PauseMenu", "Restart")], 36),
        button("MapButton", rt((0.5,1),(0.5,1),(120,-350),(220,96)), "#5a6270", "MAP", [call(menu, "PauseMenu", "BackToMap")], 36),
    ] + rows)
    switches = {("%sToggles" % key): ["Collection/Card/%s/Switch/On" % n, "Collection/Card/%s/Switch/Off" % n]
                for (n, _, _), key in zip(PAUSE_SWITCHES, ["sound", "music", "haptics", "cameraShake", "screenFlash"])}
    canvas["children"].append(obj("PauseMenu", {"RectTransform": full(), "PauseMenu": {"collection": "Collection", **switches}}, [
        obj("Collection", {"RectTransform": full()}, [image("Shade", full(), "#000000a0", raycast=True), card], active=False)]))

add_pause(canvas, hud)

# content/, or the copy make_content.py --check compares with it.
root = (os.environ.get("SKYRAID_CONTENT_OUT") or
        os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")) + "/"
dump(root + "scenes/main.json", scene)
dump(root + "scenes/interface_clips.json", interface_clips)
# What the balance gained, rising out of it and fading: gone 1.5 s after it shows.
plus_popup = {"template": "PlusPopup", "root": obj("PlusPopup", {
    "RectTransform": rt((0.5,0.5),(0.5,0.5),(30,0),(170,44)),
    "Text": {"text": "+$0", "fontSize": 32, "color": "#ffe25a", "bold": True, "alignment": "MiddleRight"},
    "Animation": {"clip": "PlusRise", "playAutomatically": True},
    "PlusPopupController": {"Reward": "."}})}
dump(root + "templates/hud/PlusPopup.json", plus_popup)

