"""The end panels: LEVEL COMPLETE with the stage flown, its three medals and their challenges, the
reward, what the medals open and the five-win bar, and AIRSHIP DOWN with what ended the run."""
from .ui import button, call, find_named, full, image, obj, rt, text


def endpanel(name, title, colour, body, btn_label, btn_colour):
    return obj(name, {"RectTransform": full()}, [
        image("Shade", full(), "#00000080", raycast=True),
        image("Card", rt((0.5,0.5),(0.5,0.5),(0,40),(600,560)), "#f6f0e2", "RoundedRectangle", [
            image("Ribbon", rt((0.5,1),(0.5,1),(0,-10),(640,120)), colour, "RoundedRectangle", [
                text("Title", title, full(), 56, "#ffffff", True)]),
        ] + body + [
            button(btn_label.replace(" ", "") + "Button", rt((0.5,0),(0.5,0),(0,90),(380,110)), btn_colour,
                   btn_label,
                   [call("/Canvas", "MainCanvas", "RestartLevel")], 52),
        ]),
    ], active=False)

def winning_panel():
    # A medal for each of the level's challenges, the challenge's words under it.
    stars = [image("Star%d" % (i+1),
                   rt((0.5,1),(0.5,1),((i-1)*185, -180 - (0 if i == 1 else -12)),
                      (100,100) if i == 1 else (84,84)), "#ffc83c", "Star") for i in range(3)]
    stars += [text("Challenge%d" % (i+1), "", rt((0.5,1),(0.5,1),((i-1)*186, -258),(184,32)), 21,
                   "#4a4036") for i in range(3)]
    stars += [text("Stage", "STAGE 1", rt((0.5,1),(0.5,1),(0,-104),(300,34)), 26, "#8a7a66", True)]
    win = endpanel("WinningPanel", "LEVEL COMPLETE", "#3fae5a", stars + [
        text("Reward", "+500", rt((0.5,0.5),(0.5,0.5),(30,0),(300,90)), 72, "#e89a1a", True),
        image("Coin", rt((0.5,0.5),(0.5,0.5),(-120,0),(64,64)), "#ffd23c", "Circle"),
    ], "Next level", "#ff8a2a")
    # The winning panel's reward line reads what the airship pays.
    win["components"]["WinningPanelController"] = {"coinText": "Card/Reward"}
    return win

def losing_panel():
    lose = endpanel("LosingPanel", "AIRSHIP DOWN", "#d9493c", [
        text("Level", "Lv:1", rt((0.5,1),(0.5,1),(0,-150),(300,44)), 30, "#8a7a66", True),
        text("Body", "The enemy held the line.\nTry another run!", rt((0.5,0.5),(0.5,0.5),(0,20),(520,160)),
             36, "#4a4036"),
    ], "Retry", "#3a8ee8")
    # The losing panel says what ended the run.
    lose["components"]["LossReasonText"] = {"title": "Card/Ribbon/Title", "body": "Card/Body"}
    # The losing panel's Retry starts the level again at once.
    retry = find_named(lose, "RetryButton")["components"]["Button"]
    retry["onClick"] = [call("/Canvas", "MainCanvas", "RetryLevel")]
    return lose

def add_win_progress(win):
    """The winning panel: the medals say how it went and what they open, the bar fills by one win, a full
    bar pays a bonus."""
    card_ = win["children"][1]
    card_["components"]["RectTransform"]["sizeDelta"] = [600, 760]
    for kid in card_["children"]:
        if kid["name"] == "Reward":
            kid["components"]["RectTransform"]["anchoredPosition"] = [30, 20]
        if kid["name"] == "Coin":
            kid["components"]["RectTransform"]["anchoredPosition"] = [-120, 20]
    card_["children"] += [
        obj("RewardFrame", {"RectTransform": rt((0.5,0.5),(0.5,0.5),(0,20),(420,100)),
                            "IconFrame": {"_text": "../Reward", "_iconImage": "../Coin"}}),
        obj("ProgressBar", {"RectTransform": rt((0.5,0.5),(0.5,0.5),(0,-75),(460,44)),
            "FillabeImageController": {"_back": "Back", "_fore": "Fore", "_foreText": "Percent",
                                       "collection": "."}}, [
            image("Back", full(), "#3d3a36", "RoundedRectangle"),
            image("Fore", full(), "#5ad16a", "RoundedRectangle", fill="Horizontal", fillAmount=0.0),
            text("Percent", "0%", full(), 28, "#ffffff", True)]),
        text("BarCaption", "Five wins fill the bar: bonus cash", rt((0.5,0.5),(0.5,0.5),(0,-122),(520,36)),
             24, "#4a4036"),
        # The personal best: "New best: 41.2 s" or "Best: 38.0 s".
        text("Best", "", rt((0.5,0.5),(0.5,0.5),(0,-164),(520,36)), 28, "#2f8f48", True),
        # What the medals open: "Stage 2 open: harder, pays more" or "All 3 medals open stage 2".
        text("Unlock", "", rt((0.5,0.5),(0.5,0.5),(0,-203),(560,32)), 24, "#1f7a34", True),
        obj("BonusPopup",
            {"RectTransform": rt((0.5,1),(0.5,1),(230,-140),(170,70)),
             "Popup_RewardGet": {"levelReward": "Amount"}}, [
            image("Back", full(), "#e89a1a", "RoundedRectangle"),
            text("Amount", "+150", full(), 40, "#ffffff", True)], active=False),
    ]
    win["components"]["WinningPanelController"]["Frames"] = ["Card/RewardFrame"]
