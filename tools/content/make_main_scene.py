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
PRAISE = [("Perfect", "PERFECT!", "#ffd23c"), ("Nice", "NICE!", "#8fe8ff")]  # name, word, colour
hearts = [image("Heart%d" % (i+1), rt((0,1),(0,1),(40+i*56, -138), (50,50)), "#ff4d5e", "Heart") for i in range(3)]

hud = obj("Hud", {"RectTransform": full()}, [
    # The stick's base ring, drawn beneath the stick: hidden until a finger comes down, then under
    # the spot it first touched; the knob rides on it.
    image("Background", rt((0.5,0),(0.5,0),(0,256),(220,220)), "#ffffff40", "Circle", [
        image("Ring", full(), "#ffffffd0", "Ring"),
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
                   "battleHud": ["Hud", "HealthPanel", "RadialBarsPanel"], "redFlash": "RedFlash"},
    "MainCanvasIndivisualLevel": {"levelText": "Hud/LevelLabel"},
    "PopupsController": {"PerfectText": "Hud/Praise/Perfect", "NiceText": "Hud/Praise/Nice"}}, [
    obj("HealthPanel", {"RectTransform": full()}),
    obj("RadialBarsPanel", {"RectTransform": full()}),
    hud,
    # An enemy got through to the end of its road: the whole screen flashes red.
    image("RedFlash", full(), "#ff2a2a00", extra={"Animation": {"clip": "RedFlash"}}),
    start, win, lose,
    # Over the start screen's and the end panels' shades: the balance, the reward landing in it
    # included, stays bright.
    obj("CurrencyPanels", {"RectTransform": full()}, [coins, gems, cash]),
])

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
    [obj("Main Camera", {"Camera": {"fieldOfView": 55, "farClip": 600}}, tag="MainCamera",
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
    trees.append(obj("Tree%d" % i, {}, position=[round(x, 2), 0, round(z, 2)], model=[
        {"name": "Trunk", "mesh": "Cylinder", "position": [0, round(s * 0.2, 2), 0], "scale": [0.5, round(s * 0.4, 2), 0.5], "color": "#70523a"},
        {"name": "Crown", "mesh": "Cone", "position": [0, round(s * 0.75, 2), 0], "scale": [2.6, round(s, 2), 2.6], "color": leaf}]))

ground = obj("Backdrop", {}, trees, model=scenery)

SENSOR, BOMB, BASE = 9, 10, 13

effects = {"textPopup": "TextPopup", "unitsHealthBar": "UnitHealthBar", "PLayerHealthBar": "PlayerHealthBar",
           "buildingsHealthBar": "BuildingHealthBar", "smokePuffEffect": "SmokePuff", "explosionEffect": "Explosion",
           "bigExplosionEffect": "BigExplosion", "skullBurstEffect": "SkullBurst", "sparksEffect": "Sparks",
           "fireEffect": "Fire", "molotovFireEffect": "MolotovFire", "shockWaveEffect": "ShockWave",
           "airExplosionEffect": "AirExplosion", "groundFireEffect": "GroundFire", "rankUpBadge": "RankUpBadge",
           "radialTimerBar": "RadialTimerBar", "bigRadialTimerBar": "BigRadialTimerBar", "incomeText": "IncomeText",
           "BunkerLine": "BunkerLine"}
lc = {k: {"$data": k} for k in ["unitsData", "enemiesData", "ranksDatas", "bunkerDistance"]}
lc.update(effects)
levels_controller = obj("LevelsController", {"LevelsController": lc})

pool = obj("BulletPool", {"BulletPool": {"playerBulletTemplate": "PlayerBullet", "aiBulletTemplate": "AiBullet",
                                          "playerAmountToPool": 20, "aiAmountToPool": 40}})

# --- Sound and screen feedback -----------------------------------------------------------------------
# One-shot sounds play from a fixed pool of players; a sound that finds every player busy is dropped.
# The busiest shipped battle keeps well under this many sounds at once (explosions are exclusive,
# so the pool is mostly rockets and gunfire), and the mixer has voices to spare for all of them.
SOUND_POOL = 12

def sound_and_feedback():
    players = [obj("Player%02d" % (i + 1), {"AudioSource": {}}) for i in range(SOUND_POOL)]
    sounds = obj("Sounds", {
        "SoundController": {"audioSources": ["Player%02d" % (i + 1) for i in range(SOUND_POOL)]},
        "GroundSoundManager": {"ConfitteSound": "confetti", "Exlopsion": "explosion", "ExlopsionBig": "explosion_big",
                               "FaillSound": "fail", "hmveeShot": "humvee_shot", "RocketShot": "rocket_shot"},
        "HelocptierSoundManager": {"MatchSounds": "match", "SwapSound": "swap"},
        "InputManager": {}}, players)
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
# Steps of the first level, in order: steer with the stick; fly over the first target (the sight
# finds it, bombs fall by themselves); the enemy's road, its end at your base and the three hearts;
# the big bomb and its charge; every target down wins. The steps that wait for the player carry an
# OneInstructionController on what the player must touch or destroy. Once the last step is over the
# save says so and none of it shows again.
TUTORIAL = "/Canvas/Hud/Tutorial/"

def find(o, name):
    if o.get("name") == name: return o
    for c in o.get("children", []):
        f = find(c, name)
        if f: return f
    return None

def card(name, words, y, top=False, width=640, height=130, size=34):
    anchor = (0.5, 1) if top else (0.5, 0)
    return image(name, rt(anchor, anchor, (0, y), (width, height)), "#0b1a30e0", "RoundedRectangle", [
        text("Text", words, rt((0,0),(1,1),(0,0),(-40,-16)), size, "#ffffff", True)])

def arrow(name, glyph, r, colour="#ffd23c", size=72):
    return text(name, glyph, r, size, colour, True)

def pointer(name, aim, label, colour, extra=None):
    comps = {"RectTransform": rt((0,0),(0,0),(0,0),(260,150)), "TutorialPointer": {"aim": aim, "height": 3, "screenOffset": [0, 70]}}
    if extra: comps.update(extra)
    return obj(name, comps, [
        text("Label", label, rt((0.5,1),(0.5,1),(0,-20),(320,44)), 30, colour, True),
        text("Arrow", "\u25bc", rt((0.5,0),(0.5,0),(0,30),(90,80)), 72, colour, True),
    ])

def tutorial():
    hints = obj("Tutorial", {"RectTransform": full()}, [
        obj("Steer", {"RectTransform": full()}, [
            card("Card", "Drag anywhere down here\nto steer the airship", 620, height=150, size=36),
            image("Spot", rt((0.5,0),(0.5,0),(0,330),(180,180)), "#ffd23c", "Ring"),
            arrow("Arrow", "\u25bc", rt((0.5,0),(0.5,0),(0,440),(100,90))),
        ], active=False),
        obj("FirstTarget", {"RectTransform": full()}, [
            card("Card", "Fly over it: bombs fall by themselves\non whatever your sight finds", -250, top=True, width=680, height=140, size=30),
            pointer("Pointer", "NearestTarget", "Destroy it!", "#ffd23c",
                    {"OneInstructionController": {"_stepType": "defendYourMafia"}}),
        ], active=False),
        obj("Road", {"RectTransform": full()}, [
            card("Card", "Soldiers and vehicles march down the road\nto your base: stop them before they get there", -260, top=True, width=680, height=140, size=30),
            pointer("RoadEnd", "RoadEnd", "Your base", "#ff6a5a"),
            arrow("HeartsArrow", "\u25b2", rt((0,1),(0,1),(96,-200),(90,70)), "#ff6a5a", 60),
            image("HeartsNote", rt((0,1),(0,1),(190,-250),(360,60),(0,0.5)), "#0b1a30e0", "RoundedRectangle", [
                text("Text", "3 get through: level lost", rt((0,0),(1,1),(0,0),(-20,0)), 26, "#ffb0a8", True)]),
        ], active=False),
        obj("BigBomb", {"RectTransform": full()}, [
            card("Card", "Tap BOMB for the big bomb.\nThe ring refills for the next one.", 560, height=140, size=32),
            arrow("Arrow", "\u25bc", rt((1,0),(1,0),(-110,420),(100,90))),
        ], active=False),
        obj("Win", {"RectTransform": full()}, [
            arrow("Arrow", "\u25b2", rt((0.5,1),(0.5,1),(0,-118),(90,70)), "#5ad16a", 60),
            card("Card", "Destroy every target to win!\nThe bar fills as they fall.", -230, top=True, height=130, size=32),
        ], active=False),
    ])
    find(hud, "Hud")["children"].append(hints)
    # The stick reports the first touch that steers; the big-bomb button its press.
    stick = find(hud, "Stick")["components"]
    stick["OneInstructionController"] = {"_stepType": "DragToTheTower"}
    stick["PointerEvents"] = {"onPointerDown": [call(".", "OneInstructionController", "OneInstructionFollowed")]}
    bomb = find(hud, "BombButton")["components"]
    bomb["OneInstructionController"] = {"_stepType": "MergeUnits"}
    bomb["Button"]["onClick"].append(call(".", "OneInstructionController", "OneInstructionFollowed"))
    # The first target's hint reports when the target it points at falls.
    first = find(hints, "FirstTarget")
    find(first, "Pointer")["components"]["TutorialPointer"]["onTargetDestroyed"] = [
        call(".", "OneInstructionController", "OneInstructionFollowed")]
    # The tutorial now teaches what the hint over the start of every level used to say.
    prestart = find(hud, "PrestartPanel")
    prestart["children"] = []
    # The first level begins with the play button; a level won means the lessons were learned.
    find(start, "PlayButton")["components"]["Button"]["onClick"].append(call("/Tutorial", "FTUE_Manager", "CustomStart"))
    win_button = find(win, "NextlevelButton")["components"]["Button"]["onClick"]
    win_button.insert(0, call("/Tutorial", "FTUE_Manager", "TutorialIsComplete"))
    def step(name, kind, show=0, wait=0.0, stop=False):
        return {"_object": [TUTORIAL + name] if name else [], "showTime": show, "WaitTimeBeforeShowing": wait,
                "StopInput": stop, "stepType": kind}
    return obj("Tutorial", {"FTUE_Manager": {"tutorialSteps": [
        step("Steer", "DragToTheTower"),
        step("FirstTarget", "defendYourMafia", wait=0.5),
        step("Road", "SpawnMafia", show=7, wait=0.5),
        step("BigBomb", "MergeUnits", wait=0.5),
        step("Win", "none", show=5, wait=0.5),
        step(None, "nowWinTheGame"),
    ]}})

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
]}

root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content") + "/"
dump(root + "scenes/main.json", scene)
dump(root + "scenes/interface_clips.json", interface_clips)

