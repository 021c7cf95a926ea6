"""The interface on a screen turned on its side (wider than tall: 1280 x 720 canvas units at the
least, 720 high as an upright phone is 720 across, so sizes stay those of the upright phone). Each
widget named here takes its turned place from a LandscapeRect; everything else keeps its upright
place, anchored to the same edges.

The battle HUD: one row across the top (level, hearts, front-line progress, the line of levels,
pause), the unit column down the left edge to the bottom, and down the right edge the balance, the
base's upgrade buttons, the buy-off coin and the big bomb; the free play area is the rest. The start
screen: the title across the top, the squad bottom left, the doors bottom right. The panels' cards
turn wide: the map's levels six to a row, the stages three, the hangar's rows and the pause menu's
switches in two columns, the end panels' figures beside their stars."""
LEVEL_COUNT = 12


def at(root, path):
    """The object at a slash-separated path of child names under root."""
    o = root
    for name in path.split("/"):
        o = next((k for k in o.get("children", []) if k["name"] == name), None)
        if o is None:
            raise KeyError("landscape: no %s under %s" % (path, root["name"]))
    return o

def turn(o, pos=None, size=None, amin=None, amax=None, pivot=None):
    """Gives o a landscape place: its upright rectangle with the values given changed."""
    place = dict(o["components"]["RectTransform"])
    if amin is not None:
        place["anchorMin"] = list(amin)
        place["anchorMax"] = list(amax or amin)
    elif amax is not None:
        place["anchorMax"] = list(amax)
    if pivot is not None: place["pivot"] = list(pivot)
    if pos is not None: place["anchoredPosition"] = list(pos)
    if size is not None: place["sizeDelta"] = list(size)
    o["components"]["LandscapeRect"] = place

def hud(canvas):
    h = at(canvas, "Hud")
    turn(at(h, "TopBar"), pos=(0, -60), size=(0, 120))
    turn(at(h, "LevelLabel"), pos=(30, -55), size=(130, 48))
    for i in range(3):
        turn(at(h, "Hearts/Heart%d" % (i + 1)), pos=(180 + i * 56, -55))
    turn(at(h, "WarProgress"), pos=(-170, -55), size=(260, 36))
    turn(at(h, "ProgressLine"), pos=(190, -50))
    turn(at(h, "PauseButton"), pos=(-54, -55))
    for i, unit in enumerate(k for k in at(h, "Units")["children"]):
        turn(unit, pos=(62, -60 - i * 122))
    for i, side in enumerate(("Left", "Middle", "Right")):
        turn(at(h, "BaseUpgrades/Tower" + side), pos=(-250 + i * 96, -250))
    # Down the right edge under the pause button: the balance (where it stands upright, so its gains
    # rise on the screen), the base's upgrade buttons, the buy-off coin, the big bomb.
    turn(at(h, "BottomControls/BombButton"), pos=(-110, 190))
    turn(at(h, "Towers/BuyOffDock"), pos=(-110, 350))
    turn(at(h, "Towers/Hint"), pos=(-180, 350))
    turn(at(h, "Towers/Count"), pos=(-420, -250))
    # The stick takes the lower three quarters of the screen, across its width.
    turn(at(h, "Stick"), amin=(0, 0), amax=(1, 0), pos=(0, 270), size=(0, 540))
    turn(at(h, "Praise"), pos=(0, -230))
    turn(at(h, "LastTargets/Left"), pos=(0, -150))
    turn(at(h, "FortressPanel/Line"), pos=(0, -160))
    turn(at(h, "FortressPanel/Card"), pos=(0, 100))
    # The lessons' cards stand at the left of the field, right of the unit column: the middle,
    # where the airship flies and what the lessons point at lies, stays clear.
    lessons = at(h, "Tutorial")
    for lesson in ("Steer", "FirstTarget", "Road", "BigBomb", "Win"):
        turn(at(lessons, lesson + "/Card"), amin=(0, 0.5), pivot=(0, 0.5), pos=(140, -40))
    # Under the hearts; the note under its arrow, left of the lesson's card.
    turn(at(lessons, "Road/HeartsArrow"), pos=(236, -128))
    turn(at(lessons, "Road/HeartsNote"), pos=(150, -196))
    turn(at(lessons, "Win/Arrow"), pos=(0, -55))
    turn(at(lessons, "BigBomb/Arrow"), pos=(-240, 190))

def start_screen(canvas):
    s = at(canvas, "StartPanel")
    turn(at(s, "Title"), pos=(0, -140))
    turn(at(s, "Tagline"), pos=(0, -225))
    # The doors in the bottom right: the level's name over PLAY (DAILY beside it), MAP and SHOP, news.
    turn(at(s, "Level"), amin=(1, 0), pos=(-330, 410))
    turn(at(s, "PlayNow"), amin=(1, 0), pos=(-330, 462), size=(420, 40))
    turn(at(s, "PlayButton"), amin=(1, 0), pos=(-350, 300), size=(320, 120))
    turn(at(s, "DailyButton"), amin=(1, 0), pos=(-100, 300))
    turn(at(s, "MapButton"), amin=(1, 0), pos=(-420, 170))
    turn(at(s, "ShopButton"), amin=(1, 0), pos=(-220, 170))
    turn(at(s, "NewsButton"), amin=(1, 0), pos=(-330, 62))
    # The squad in the bottom left, its lesson card over it.
    turn(at(canvas, "Deck/Cards"), amin=(0, 0), amax=(0, 0), pivot=(0, 0), pos=(20, 80), size=(720, 250))
    turn(at(canvas, "DailyLesson"), amin=(0, 0), pivot=(0, 0), pos=(50, 60))

def level_map(canvas):
    card = at(canvas, "LevelsMap/Panel/Card")
    turn(card, size=(1180, 640), pos=(0, -20))
    for i in range(LEVEL_COUNT):
        col, row = i % 6, i // 6
        turn(at(card, "Level%d" % (i + 1)), pos=((col - 2.5) * 180, -180 - row * 170))

def stages(canvas):
    card = at(canvas, "StagesSelector/Panel/Card")
    turn(card, size=(860, 620))
    for i in range(6):
        col, row = i % 3, i // 3
        turn(at(card, "Stage%d" % (i + 1)), pos=((col - 1) * 270, -180 - row * 150))

def hangar(canvas):
    card = at(canvas, "UpgradesPanel/Card")
    turn(card, size=(1200, 620))
    turn(at(card, "BombButton"), pos=(-290, -180))
    turn(at(card, "SpeedButton"), pos=(-290, -350))
    turn(at(card, "AirShipButton"), pos=(290, -180))
    turn(at(card, "FlyButton"), pos=(290, -320))

def end_panels(canvas):
    win = at(canvas, "WinningPanel/Card")
    # Its top under the balance in the top right corner.
    turn(win, size=(1100, 500), pos=(0, -70))
    # The stars, the stage's medals and the reward on the left; the five-win bar, the best and what
    # the win opens on the right; the buttons side by side at the bottom.
    turn(at(win, "Stage"), pos=(0, -95))
    for i in range(3):
        turn(at(win, "Star%d" % (i + 1)), pos=(-260 + (i - 1) * 120, -150 + (0 if i == 1 else 18)))
        turn(at(win, "Challenge%d" % (i + 1)), pos=(-260 + (i - 1) * 186, -240))
    turn(at(win, "Reward"), pos=(-230, -60))
    turn(at(win, "Coin"), pos=(-380, -60))
    turn(at(win, "RewardFrame"), pos=(-260, -60))
    turn(at(win, "ProgressBar"), pos=(260, 90))
    turn(at(win, "BarCaption"), pos=(260, 40))
    turn(at(win, "Best"), pos=(260, -5))
    turn(at(win, "Unlock"), pos=(260, -50))
    turn(at(win, "BonusPopup"), pos=(260, -110))
    turn(at(win, "NextlevelButton"), pos=(-200, 80))
    lose = at(canvas, "LosingPanel/Card")
    turn(lose, size=(900, 520), pos=(0, -20))
    turn(at(lose, "Level"), pos=(0, -130))
    turn(at(lose, "Body"), pos=(0, 0))
    turn(at(lose, "RetryButton"), pos=(-200, 90))
    # The run's button beside the card's own, the line about it under them (both on the panel).
    for panel, button_y, note_y in (("WinningPanel", 120, 20), ("LosingPanel", 170, 95)):
        turn(at(canvas, panel + "/ShareRun"), pos=(200, button_y - 360))
        turn(at(canvas, panel + "/ShareNote"), pos=(0, note_y - 360))

def pause_menu(canvas):
    card = at(canvas, "PauseMenu/Collection/Card")
    turn(card, size=(1100, 620))
    # Resume, the level again and the map on the left; the switches down the right.
    turn(at(card, "ResumeButton"), pos=(-270, -200))
    turn(at(card, "RestartButton"), pos=(-390, -330))
    turn(at(card, "MapButton"), pos=(-150, -330))
    rows = [k for k in card["children"] if "Switch" in {c["name"] for c in k.get("children", [])}]
    for i, row in enumerate(rows):
        turn(row, pos=(270, -110 - i * 86))

def add_landscape(canvas):
    canvas["components"]["Canvas"]["screenMatchMode"] = "ExpandTurned"
    hud(canvas)
    start_screen(canvas)
    level_map(canvas)
    stages(canvas)
    hangar(canvas)
    end_panels(canvas)
    pause_menu(canvas)
