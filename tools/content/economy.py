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
    # Over the bunker in reach: a coin to tap.
    write("templates/hud/BunkerUnlockIcon.json", template("BunkerUnlockIcon", obj("BunkerUnlockIcon", components={
        **rect([84, 84]), "Image": {"color": "#ffd23c", "shape": "Circle", "raycastTarget": True},
        "Button": {"onClick": []}, "UnlockBunkerPopUp": {"btn": "."}},
        children=[label("Glyph", "$", [84, 84], 48, "#5a3a00"),
                  label("Caption", "BUY OFF", [140, 26], 20, "#ffffff", pos=(0, -56))])))
    # The offer: the price, pay, the bunker's details, or not now.
    write("templates/hud/BunkerUnlockPanel.json", template("BunkerUnlockPanel", obj("BunkerUnlockPanel", components={
        **rect([300, 210]), "Image": {"color": "#1d2433e8", "shape": "RoundedRectangle", "raycastTarget": True},
        "UnlockMiniPanel": {"_button": "PayButton", "_CostText": "PayButton/Cost"}},
        children=[label("Title", "Buy off the garrison?", [290, 40], 24, pos=(0, 72)),
                  obj("PayButton", components={**rect([200, 64], pos=(0, 14)),
                      "Image": {"color": "#3fae5a", "shape": "RoundedRectangle", "raycastTarget": True},
                      "Button": {"onClick": []}},
                      children=[obj("Coin", components={**rect([30, 30], pos=(-50, 0)),
                                                       "Image": {"color": "#ffd23c", "shape": "Circle", "raycastTarget": False}}),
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


def main():
    bunker_widgets()


if __name__ == "__main__":
    main()
