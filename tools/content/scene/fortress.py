"""The boss fortress's panel: on the boss levels a card announces the fortress when the airship comes to
it, and its health line (the fortress as a whole) stays under the top bar until it falls."""
from .ui import clip, full, image, obj, rt, text


def add_fortress_panel(hud, clips):
    card_ = image("Card", rt((0.5,0.5),(0.5,0.5),(0,180),(600,190)), "#3a1414e8", "RoundedRectangle", [
        image("Ribbon", rt((0.5,1),(0.5,1),(0,-4),(630,86)), "#c8321e", "RoundedRectangle", [
            text("Title", "THE FORTRESS!", full(), 52, "#ffffff", True)]),
        text("Hint", "Blow up its gas tanks!", rt((0.5,0),(0.5,0),(0,52),(560,60)), 36, "#ffd23c", True)],
        active=False, extra={"Animation": {"clips": ["FortressCard"]}})
    line = obj("Line", {"RectTransform": rt((0.5,1),(0.5,1),(0,-322),(440,44))}, [
        image("Back", full(), "#1d2433d0", "RoundedRectangle"),
        image("Fill", rt((0,0),(1,1),(0,0),(-12,-12)), "#e0402a", "RoundedRectangle", fill="Horizontal"),
        text("Label", "FORTRESS", full(), 28, "#ffffff", True)], active=False)
    hud["children"].append(obj("FortressPanel", {"RectTransform": full(), "FortressPanel": {
        "card": "Card", "_animation": "Card", "line": "Line", "fill": "Line/Fill"}}, [line, card_]))
    clips.append(
        clip("FortressCard", 0.4, "LocalScale",
             [(0, [0.5, 0.5, 1, 0]), (0.22, [1.08, 1.08, 1, 0]), (0.4, [1, 1, 1, 0])]))
