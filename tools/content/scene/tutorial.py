"""The first-time tutorial.

Steps of the first level, in order: steer with the stick; the enemy's road, its end at your base
and the three hearts; fly over the first target (the sight finds it, bombs fall by themselves);
the big bomb and its charge; every target down wins. The steps that wait for the player carry an
OneInstructionController on what the player must touch or destroy. Once the last step is over the
save says so and none of it shows again."""
from .ui import call, find_named, full, image, obj, rt, text

TUTORIAL = "/Canvas/Hud/Tutorial/"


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
    comps = {"RectTransform": rt((0,0),(0,0),(0,0),(260,150)),
             "TutorialPointer": {"aim": aim, "height": 3, "screenOffset": [0, 70], "label": "Label"}}
    if extra: comps.update(extra)
    return obj(name, comps, [
        text("Label", label, rt((0.5,1),(0.5,1),(0,-20),(320,44)), 30, colour, True),
        text("Arrow", "\u25bc", rt((0.5,0),(0.5,0),(0,30),(90,80)), 72, colour, True),
    ])

def lessons():
    return obj("Tutorial", {"RectTransform": full()}, [
        obj("Steer", {"RectTransform": full()}, [
            hint_card("Card", "Drag low on the screen\nto steer the airship", -360, top=True, height=120,
                      size=30),
            image("Spot", rt((0.5,0),(0.5,0),(0,330),(180,180)), "#ffd23c", "Ring"),
            hint_arrow("Arrow", "\u25bc", rt((0.5,0),(0.5,0),(0,440),(100,90))),
        ], active=False),
        obj("FirstTarget", {"RectTransform": full()}, [
            hint_card("Card", "Fly over it: bombs fall\nby themselves on whatever\nyour sight finds", -370,
                      top=True, height=150, size=28),
            hint_pointer("Pointer", "NearestTarget", "Destroy it!", "#ffd23c",
                    {"OneInstructionController": {"_stepType": "defendYourMafia"}}),
        ], active=False),
        obj("Road", {"RectTransform": full()}, [
            hint_card("Card",
                      "Soldiers and vehicles march\ndown the road to your base:\nstop them on their way",
                      -370, top=True, height=150, size=28),
            hint_pointer("RoadEnd", "RoadEnd", "Your base", "#ff6a5a"),
            # Under the hearts, between the unit buttons and the base's upgrade buttons.
            hint_arrow("HeartsArrow", "\u25b2", rt((0,1),(0,1),(152,-204),(70,56)), "#ff6a5a", 48),
            image("HeartsNote", rt((0,1),(0,1),(192,-222),(236,72),(0,0.5)), "#0b1a30e0",
                  "RoundedRectangle", [
                text("Text", "3 get through:\nlevel lost", rt((0,0),(1,1),(0,0),(-16,-8)), 23, "#ffb0a8",
                     True)]),
        ], active=False),
        obj("BigBomb", {"RectTransform": full()}, [
            hint_card("Card", "Tap BOMB for the big bomb.\nThe ring refills\nfor the next one.", -370,
                      top=True, height=150, size=28),
            # Beside the bomb's ring on its left, pointing at it: above it stands the buy-off coin.
            hint_arrow("Arrow", "\u25b6", rt((1,0),(1,0),(-240,300),(90,90))),
        ], active=False),
        obj("Win", {"RectTransform": full()}, [
            # Beside the end of the progress bar, pointing at it.
            hint_arrow("Arrow", "\u25c0", rt((0.5,1),(0.5,1),(238,-66),(80,60)), "#5ad16a", 52),
            hint_card("Card", "Destroy every target to win!\nThe bar fills as they fall.", -370, top=True,
                      height=120, size=28),
        ], active=False),
    ])

def step(name, kind, show=0, wait=0.0, stop=False):
    return {"_object": [TUTORIAL + name] if name else [], "showTime": show, "WaitTimeBeforeShowing": wait,
            "StopInput": stop, "stepType": kind}

def tutorial(hud, start, win):
    """Puts the lessons on the HUD, wires what each waits for, and returns the tutorial's manager."""
    hints = lessons()
    find_named(hud, "Hud")["children"].append(hints)
    # The stick reports the first touch that steers; the big-bomb button its press.
    stick = find_named(hud, "Stick")["components"]
    stick["OneInstructionController"] = {"_stepType": "DragToTheTower"}
    stick["PointerEvents"] = {"onPointerDown": [call(".", "OneInstructionController",
                                                     "OneInstructionFollowed")]}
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
    play = find_named(start, "PlayButton")["components"]["Button"]["onClick"]
    play.append(call("/Tutorial", "FTUE_Manager", "CustomStart"))
    win_button = find_named(win, "NextlevelButton")["components"]["Button"]["onClick"]
    win_button.insert(0, call("/Tutorial", "FTUE_Manager", "TutorialIsComplete"))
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

def add_road_arrow(hud):
    """The road lesson runs the arrow along the level's road."""
    road = find_named(find_named(hud, "Hud") or hud, "Road")
    road["components"]["RoadArrowLesson"] = {}

def raise_over_world_markers(hud):
    """The lessons draw over the HUD's world-anchored layers (the towers' widgets, the bunkers' offer
    coins and markers): a bunker's $ marker passing under a lesson card must not cover its words."""
    kids = hud["children"]
    lessons = next(k for k in kids if k["name"] == "Tutorial")
    kids.remove(lessons)
    kids.insert(next(i for i, k in enumerate(kids) if k["name"] == "Towers") + 1, lessons)
