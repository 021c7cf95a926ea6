"""The daily battlefield on the start panel: the DAILY button beside Play (from the third level on: the
panel shows it then) and the lesson card the first time it shows."""
from .ui import button, call, full, image, obj, rt, text


def daily_button():
    return button("DailyButton", rt((0.5,0),(0.5,0),(268,300),(150,120)), "#8a4fd8", "DAILY",
                  [call("/Canvas/StartPanel", "DailyPanel", "PlayDaily"),
                   call("/Canvas/StartPanel", "StartScreen", "Play"),
                   call("/Canvas/LevelsMap", "LevelsMapPanel", "JumpToGame", 0),
                   call("/LevelsController", "LevelsController", "StarterMachines")], 36,
                  children=[text("Caption", "", rt((0.5,0),(0.5,0),(0,16),(150,26)), 20,
                                 "#fff6d8")]) | {"active": False}

def lesson_card():
    # Over the squad's cards (drawn after them), above the DAILY button. It blocks nothing but its own
    # OK: a tap on Play, the map or the shop goes through as before. Short lines across the card's
    # width, the OK under them as large as a thumb.
    lines = ["A new battlefield every day,", "the same for every pilot.", "Its first win each day pays",
             "a level's reward."]
    return obj("DailyLesson", {"RectTransform": rt((0.5,0),(0.5,0),(0,685),(660,340))}, [
        image("Card", full(), "#f6f0e2f2", "RoundedRectangle", [
            image("Ribbon", rt((0.5,1),(0.5,1),(0,-36),(600,60)), "#8a4fd8", "RoundedRectangle", [
                text("Title", "NEW: DAILY BATTLEFIELD", full(), 34, "#ffffff", True)]),
        ] + [text("Line%d" % (i + 1), line, rt((0.5,1),(0.5,1),(0,-96 - i * 36),(580,34)), 26, "#2a2f3a")
             for i, line in enumerate(lines)] + [
            button("OkButton", rt((0.5,0),(0.5,0),(0,58),(170,92)), "#ff8a2a", "OK",
                   [call("/Canvas/StartPanel", "DailyPanel", "CloseLesson")], 40),
        ]),
    ], active=False)

def add_daily(start, canvas):
    """The button among the start panel's doors, before the PLAY NOW banner; the card over the start
    screen."""
    kids = start["children"]
    at = next(i for i, k in enumerate(kids) if k["name"] == "PlayNow")
    kids.insert(at, daily_button())
    # With the start screen, under the panels it opens: the map's, the shop's and the news's shades
    # cover the card while they are open, and its OK never sits over their buttons.
    layer = canvas["children"]
    after = max(i for i, k in enumerate(layer) if k["name"] in ("StartPanel", "Deck"))
    layer.insert(after + 1, lesson_card())
    start["components"]["DailyPanel"] = {"button": "DailyButton", "lessonCard": "/Canvas/DailyLesson",
                                         "captionText": "DailyButton/Caption"}
