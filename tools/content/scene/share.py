"""A run handed on: the end panels' SHARE RUN button (BEAT IT after a run watched to its end), and
the strip along the bottom of the screen while a run is being watched."""
from .ui import button, call, find_named, full, image, obj, rt, text


def card_bottom(panel):
    """Where the panel's card ends below the screen's middle (canvas units, upward positive)."""
    card = find_named(panel, "Card")["components"]["RectTransform"]
    return card["anchoredPosition"][1] - card["sizeDelta"][1] / 2


def add_share_button(panel, path):
    """Just under the panel's card, whatever its height: the run button, and under it the line that
    says where the run went."""
    panel["components"]["ShareRunButton"] = {"button": "ShareRun", "label": "ShareRun/Label",
                                             "note": "ShareNote"}
    top = int(card_bottom(panel)) - 20
    panel["children"] += [
        button("ShareRun", rt((0.5,0.5),(0.5,0.5),(0,top - 50),(340,100)), "#7a52c8", "SHARE RUN",
               [call(path, "ShareRunButton", "Press")], 40),
        text("ShareNote", "", rt((0.5,0.5),(0.5,0.5),(0,top - 128),(680,40)), 22, "#ffffff", True),
    ]


def watch_banner():
    """Over everything but the pause menu: what is being watched, then how it ended."""
    return obj("WatchBanner",
               {"RectTransform": full(), "WatchBanner": {"banner": "Strip", "text": "Strip/Text",
                                                                "stick": "../Hud/Stick"}}, [
        image("Strip", rt((0,0),(1,0),(0,44),(0,72)), "#2a1550d8", children=[
            text("Text", "WATCHING A RUN", full(), 30, "#ffe28a", True)], active=False),
    ])


def add_share(canvas, win, lose):
    add_share_button(win, "/Canvas/WinningPanel")
    add_share_button(lose, "/Canvas/LosingPanel")
    kids = canvas["children"]
    # Above the end panels and the balance, below the pause menu (added after it).
    kids.insert(len(kids), watch_banner())
