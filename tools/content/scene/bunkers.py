"""The bunker panels: the buy-off offer over the bunker in reach, its hint and count, and a bunker's
figures."""
from .ui import button, call, full, image, obj, rt, text


def tower_canvas():
    """Over the stick, so that its widgets take taps: the offer over the bunker in reach, the hint
    about it (closed by its cross or by the first bunker bought off) and the count bought off."""
    return obj("Towers", {"RectTransform": full(),
                          "TowerCanvas": {"levelText": "Count/Amount", "counter": "Count",
                                          "unlockIcon": "BunkerUnlockIcon",
                                          "miniPanel": "BunkerUnlockPanel",
                                          "unlockedPrompt": "BunkerUnlockedPrompt",
                                          "hint": "Hint", "price": 150, "offerDistance": 60,
                                          "dock": "BuyOffDock", "marker": "BunkerOfferMarker"}}, [
        # The buy-off coin's place: above the big bomb's button, under the right thumb, still.
        obj("BuyOffDock", {"RectTransform": rt((1,0),(1,0),(-110,480),(104,104))}),
        # The hint stands beside the coin it is about, to its left, its cross a thumb's size.
        obj("Hint",
            {"RectTransform": rt((1,0),(1,0),(-174,480),(420,100),(1,0.5)),
             "Tower_Unlock_Icon": {"Upgradable": "Upgradable"}}, [
            image("Upgradable", full(), "#0b1a30c0", "RoundedRectangle", active=False, children=[
                text("Text", "Tap BUY OFF to silence\nthe bunker marked $", rt((0,0),(1,1),(-50,0),(-110,0)),
                     24, "#ffffff"),
                button("Close", rt((1,0.5),(1,0.5),(-50,0),(84,84)), "#6b7384", "\u2715",
                       [call("../..", "Tower_Unlock_Icon", "TurnOff")], 32, "Circle"),
            ]),
        ]),
        image("Count", rt((1,1),(1,1),(-116,-330),(190,44)), "#1d2433a0", "RoundedRectangle", active=False,
              children=[
            text("Caption", "SILENCED", rt((0,0.5),(0,0.5),(62,0),(120,40)), 20, "#c0c8d8", True),
            text("Amount", "0", rt((1,0.5),(1,0.5),(-30,0),(50,40)), 28, "#5ad16a", True),
        ]),
    ])

def details_panel():
    """A bunker's figures, opened from its unlock offer; closed by its button, refreshed by the other."""
    return obj("BunkerDetails", {"RectTransform": full(),
                                 "BunkerDetailsPanel": {"collection": "Collection",
                                                        "healthText": "Collection/Card/Health",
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
