"""The stage selector: the six stages of one level, harder tiers of its battlefield, each with the
medals it has earned; the first opens once the level is won, each next one once the stage before it
has all three medals."""
from .ui import button, call, card, full, image, obj, rt, text

STAGE_WORDS = ["one", "two", "three", "four", "five", "six"]


def stage_buttons():
    stages = []
    for i in range(6):
        col, row = i % 2, i // 2
        stages.append(obj("Stage%d" % (i + 1), {
            "RectTransform": rt((0.5,1),(0.5,1),((col-0.5)*260, -200 - row*150),(230,130)),
            "Image": {"color": "#ffffff", "shape": "RoundedRectangle", "raycastTarget": True},
            "Button": {"onClick": [call(".", "LevelStageUI", "EnterLevel")], "disabledColor": "#b8b8b8c0"},
            "LevelStageUI": {"_stageLevel": STAGE_WORDS[i], "StageText": "Stage", "levelText": "Level",
                             "_button": ".",
                             "checkedOBJ": "Check", "_color": "#7fd88a",
                             "medalImages": ["Medals/Medal%d" % (k + 1) for k in range(3)]}}, [
            text("Stage", "STAGE %d" % (i + 1), rt((0.5,0.5),(0.5,0.5),(0,30),(220,46)), 34, "#2a3346", True),
            text("Level", "LEVEL 1", rt((0.5,0.5),(0.5,0.5),(0,-8),(220,34)), 24, "#4a5466"),
            obj("Medals", {"RectTransform": rt((0.5,0.5),(0.5,0.5),(0,-44),(110,30))}, [
                image("Medal%d" % (k + 1), rt((0.5,0.5),(0.5,0.5),((k-1)*34, 0),(28,28)), "#8c857a99", "Star")
                for k in range(3)]),
            # A won stage's tick in the lower right corner, clear of its name and its level.
            text("Check", "\u2713", rt((1,0),(1,0),(-26,24),(40,40)), 36, "#1f7a34",
                 True) | {"active": False},
        ]))
    return stages

def stage_selector():
    return obj("StagesSelector", {"RectTransform": full(),
        "StagesSelector": {"collection": "Panel",
                           "levelStageUIs": ["Panel/Card/Stage%d" % (i + 1) for i in range(6)]}}, [
      obj("Panel", {"RectTransform": full()}, [
        image("Shade", full(), "#00000080", raycast=True),
        card("Card", (600, 820), "#f6f0e2", "STAGES", stage_buttons() + [
            text("Hint", "All 3 medals open the next stage", rt((0.5,0),(0.5,0),(0,170),(560,40)), 26,
                 "#4a4036"),
            button("CloseButton", rt((0.5,0),(0.5,0),(0,80),(260,90)), "#d9493c", "CLOSE",
                   [call("/Canvas/StagesSelector", "StagesSelector", "CloseLevelStages")], 40)]),
      ], active=False)])
