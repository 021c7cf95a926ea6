"""Writes the templates of the base economy's widgets: the bunker unlock icon, panel and prompt, and
the income towers' bar, paid amount, upgrade icon, upgrade pop-up and rank badge."""
from common import *


def rect(size, anchor=(0.5, 0.5), pos=(0, 0)):
    return {"RectTransform": {"anchorMin": list(anchor), "anchorMax": list(anchor), "anchoredPosition": list(pos),
                              "sizeDelta": list(size)}}


def label(name, text, size, font, color="#ffffff", pos=(0, 0), bold=True):
    return obj(name, components={**rect(size, pos=pos),
                                 "Text": {"text": text, "fontSize": font, "color": color, "bold": bold,
                                          "alignment": "MiddleCenter"}})


def panel_button(name, size, pos, color, text, font, onclick=None, shape="RoundedRectangle"):
    comps = {**rect(size, pos=pos), "Image": {"color": color, "shape": shape, "raycastTarget": True},
             "Button": {"onClick": onclick or []}}
    return obj(name, components=comps, children=[label("Label", text, size, font)])


def call(target, comp, action):
    return {"target": target, "component": comp, "action": action}


def bunker_widgets():
    # The offer of the bunker in reach: a coin showing the price, docked on the battle screen where
    # the right thumb finds it (104 canvas units across, over the 81 of a 44 pt target); dimmed with
    # its price in red while the balance does not cover it.
    write("templates/hud/BunkerUnlockIcon.json", template("BunkerUnlockIcon", obj("BunkerUnlockIcon", components={
        **rect([104, 104]), "Image": {"color": "#ffd23c", "shape": "Circle", "raycastTarget": True},
        "Button": {"onClick": []},
        "UnlockBunkerPopUp": {"btn": ".", "topMargin": 300, "priceText": "Price", "shade": "Shade"}},
        children=[label("Glyph", "$", [104, 40], 30, "#5a3a00", pos=(0, 24)),
                  obj("Shade", active=False, components={**rect([104, 104]),
                      "Image": {"color": "#000000a0", "shape": "Circle", "raycastTarget": False}}),
                  label("Price", "$150", [104, 44], 32, "#5a3a00", pos=(0, -10)),
                  label("Caption", "BUY OFF", [150, 30], 24, "#ffffff", pos=(0, -70))])))
    # Over the bunker on offer: which one the coin buys off. Kept under the top bar and the base's
    # upgrade buttons (lowest edge 288 canvas units from the top); not a button.
    write("templates/hud/BunkerOfferMarker.json", template("BunkerOfferMarker", obj("BunkerOfferMarker", components={
        **rect([48, 48]), "Image": {"color": "#ffd23c", "shape": "Circle", "raycastTarget": False},
        "UnlockBunkerPopUp": {"topMargin": 300}},
        children=[label("Glyph", "$", [48, 48], 30, "#5a3a00")])))
    # The offer: the price, pay, the bunker's details, or not now.
    write("templates/hud/BunkerUnlockPanel.json", template("BunkerUnlockPanel", obj("BunkerUnlockPanel", components={
        **rect([300, 210]), "Image": {"color": "#1d2433e8", "shape": "RoundedRectangle", "raycastTarget": True},
        "UnlockMiniPanel": {"_button": "PayButton", "_CostText": "PayButton/Cost", "_shade": "PayButton/Shade",
                            "followsBunker": False}},
        children=[label("Title", "Buy off the garrison?", [290, 40], 24, pos=(0, 72)),
                  obj("PayButton", components={**rect([200, 64], pos=(0, 14)),
                      "Image": {"color": "#3fae5a", "shape": "RoundedRectangle", "raycastTarget": True},
                      "Button": {"onClick": []}},
                      children=[obj("Coin", components={**rect([30, 30], pos=(-50, 0)),
                                                       "Image": {"color": "#ffd23c", "shape": "Circle", "raycastTarget": False}}),
                                obj("Shade", active=False, components={**rect([200, 64]),
                                    "Image": {"color": "#000000a0", "shape": "RoundedRectangle", "raycastTarget": False}}),
                                label("Cost", "150", [110, 50], 34, "#ffffff", pos=(14, 0))]),
                  panel_button("DetailsButton", [120, 48], (-70, -62), "#3a8ee8", "INFO", 22,
                               [call(".." , "UnlockMiniPanel", "Details")]),
                  panel_button("CancelButton", [120, 48], (70, -62), "#6b7384", "NOT NOW", 22,
                               [call("..", "UnlockMiniPanel", "CancelButton")])])))
    # Over a bunker just bought off; tap to dismiss.
    write("templates/hud/BunkerUnlockedPrompt.json", template("BunkerUnlockedPrompt", obj("BunkerUnlockedPrompt", components={
        **rect([190, 52]), "Image": {"color": "#3fae5ae0", "shape": "RoundedRectangle", "raycastTarget": True},
        "Button": {"onClick": []}, "DeleteTower": {"btn": "."}},
        children=[label("Label", "SILENCED  \u2715", [190, 52], 24)])))


def tower_widgets():
    # The amount a tower has just paid, rising from it.
    write("templates/hud/TowerIncomeText.json", template("TowerIncomeText", obj("TowerIncomeText", components={
        **rect([160, 44]), "Text": {"text": "+20", "fontSize": 34, "color": "#8cf07a", "bold": True,
                                    "alignment": "MiddleCenter"},
        "IncomeText": {"meshProUGUI": ".", "riseSpeed": 50}})))
    # Over a tower: tap to open its upgrade pop-up.
    write("templates/hud/TowerUpgradeIcon.json", template("TowerUpgradeIcon", obj("TowerUpgradeIcon", components={
        **rect([84, 84]), "Image": {"color": "#3fae5a", "shape": "Circle", "raycastTarget": True},
        "Button": {"onClick": []}, "UpgradeIconPopUp": {"btn": "."}},
        children=[label("Glyph", "\u25b2", [84, 84], 36, "#ffffff"),
                  label("Caption", "LV UP", [92, 24], 20, "#ffffff", pos=(0, -54))])))
    write("templates/hud/TowerRankBadge.json", template("TowerRankBadge", obj("TowerRankBadge", components={
        **rect([48, 48]), "Image": {"sprite": "Rank1", "raycastTarget": False}, "RankUp": {"rankImage": "."}})))
    # The pop-up: level, cycle, the steps toward the next level, the price, and the button.
    card = obj("Card", components={**rect([560, 470], pos=(0, 60)),
                                   "Image": {"color": "#f6f0e2", "shape": "RoundedRectangle", "raycastTarget": True}},
               children=[obj("Ribbon", components={**rect([590, 90], anchor=(0.5, 1), pos=(0, -16)),
                                                   "Image": {"color": "#3fae5a", "shape": "RoundedRectangle", "raycastTarget": False}},
                             children=[label("Title", "INCOME TOWER", [560, 90], 40)]),
                         label("Level", "Level 1", [400, 50], 38, "#4a4036", pos=(0, 100)),
                         label("CycleCaption", "pays every", [240, 36], 26, "#6b6256", pos=(-80, 44), bold=False),
                         label("Time", "12s", [160, 50], 38, "#e89a1a", pos=(90, 44)),
                         obj("Steps", components={**rect([420, 34], pos=(0, -16)),
                                                  "Slider": {"backColor": "#d8cfbd", "fillColor": "#5ad16a"}}),
                         label("StepsCaption", "four steps make a level: a faster cycle", [520, 30], 22, "#6b6256",
                               pos=(0, -54), bold=False),
                         obj("UpgradeButton", components={**rect([280, 90], pos=(0, -120)),
                             "Image": {"color": "#ff8a2a", "shape": "RoundedRectangle", "raycastTarget": True},
                             "Button": {"onClick": [call("../..", "UpgradePopUp", "ButtonAction")]}},
                             children=[obj("Coin", components={**rect([40, 40], pos=(-70, 0)),
                                       "Image": {"color": "#ffd23c", "shape": "Circle", "raycastTarget": False}}),
                                       obj("Shade", active=False, components={**rect([280, 90]),
                                           "Image": {"color": "#000000a0", "shape": "RoundedRectangle", "raycastTarget": False}}),
                                       label("Cost", "100", [160, 70], 46, "#ffffff", pos=(20, 0))]),
                         panel_button("CloseButton", [64, 64], (250, 200), "#6b7384", "\u2715", 30,
                                      [call("../..", "UpgradePopUp", "CancelButton")], "Circle")])
    write("templates/hud/TowerUpgradePopUp.json", template("TowerUpgradePopUp", obj("TowerUpgradePopUp", components={
        "RectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        "Animation": {"clip": "TowerLevelUp", "clips": ["UnlockPopUp2"]},
        "UpgradePopUp": {"_slider": "Card/Steps", "_button": "Card/UpgradeButton", "_CostText": "Card/UpgradeButton/Cost",
                         "_shade": "Card/UpgradeButton/Shade",
                         "_TimeText": "Card/Time", "_MachineLevelText": "Card/Level", "_animation": "."}},
        children=[obj("Shade", components={"RectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                           "Image": {"color": "#00000070", "raycastTarget": True}}), card])))

    def pump(name, scale, length):
        return {"kind": "AnimationClip", "name": name, "length": length, "wrapMode": "Once",
                "tracks": [{"path": "Card", "property": "LocalScale",
                            "keys": [{"time": 0, "value": [1, 1, 1, 0]}, {"time": length * 0.4, "value": [scale, scale, 1, 0]},
                                     {"time": length, "value": [1, 1, 1, 0]}]}]}
    write("assets/economy_clips.json", {"assets": [pump("UnlockPopUp2", 1.05, 0.25), pump("TowerLevelUp", 1.15, 0.45)]})


def main():
    bunker_widgets()
    tower_widgets()


if __name__ == "__main__":
    main()
