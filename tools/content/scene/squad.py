"""The squad: its cards on the start screen and the unit row down the battle screen's left edge, one per
soldier type, both information only."""
from .layers import SIDE_COLUMN
from .ui import clip, full, image, obj, rt, text

SOLDIERS = [("Ak47", "RIFLES", "SoldierAk47Icon", 1), ("RocketLauncher", "ROCKETS", "SoldierRocketIcon", 2),
            ("Type3", "GUNNERS", "SoldierType3Icon", 4),
            ("Type4", "HEAVY", "SoldierType4Icon", 6)]  # type, name, icon, unlock level


def deck_panel():
    """The squad cards on the start screen, one per soldier type: what the squad is and its saved
    level. Information, not buttons: no battle stat reads a card's level, so none is sold."""
    cards = []
    for i, (kind, label, icon, unlock) in enumerate(SOLDIERS):
        cards.append(image("Card%s" % kind, rt((0,0.5),(0,0.5),(90 + i * 180, 0),(166,250)), "#1d2433d8",
                           "RoundedRectangle", [
            image("Icon", rt((0.5,1),(0.5,1),(0,-50),(76,76)), "#ffffff", "Circle"),
            text("Name", label, rt((0.5,1),(0.5,1),(0,-104),(160,30)), 24, "#fff6d8", True),
            text("Level", "Lvl 1", rt((0.5,1),(0.5,1),(0,-132),(160,28)), 22, "#8fe8ff", True),
            text("From", "from Lv %d" % unlock, rt((0.5,0),(0.5,0),(0,44),(160,28)), 20, "#c0c8d8"),
        ], extra={"Animation": {"clip": "PumpCard", "clips": ["PumpCard"]},
                  "Card_DW": {"TurretType": kind, "_animation": ".", "_text": "Level"}}))
        cards[-1]["children"][0]["components"]["Image"]["sprite"] = icon
    return obj("Deck", {"RectTransform": full(),
                        "PlayerDeckPanel": {"card_DWs": ["Cards/Card%s" % k for k, _, _, _ in SOLDIERS],
                                            "intilizeOnLoad": True}}, [
        obj("Cards", {"RectTransform": rt((0,0),(1,0),(0,640),(0,250))}, [
            text("Title", "YOUR SQUAD", rt((0.5,1),(0.5,1),(0,44),(400,40)), 30, "#ffffff", True)] + cards),
    ])

def unit_buttons():
    """The battle screen's unit row down the left edge, as information: each unit's picture and level,
    and a lock until the level number reaches it. Not buttons: a tap sends nothing, so no price shows."""
    buttons = []
    for i, (kind, label, icon, unlock) in enumerate(SOLDIERS):
        # From the top of the side column (the screen's region for it, under the top bar's strip).
        buttons.append(obj("Unit%s" % kind, {"RectTransform": rt((0,1),(0,1),(62, -54 - i * 122),(100,108)),
                "Image": {"color": "#1d2433d0", "shape": "RoundedRectangle", "raycastTarget": False},
                "Animation": {"clip": "UnitUnlock"},
                "UnitUpgradeBtn": {"turretType": kind, "Lvl": "Level", "_animation": ".",
                                   "LockedObject": "Locked",
                                   "unlockLevel": unlock}}, [
            image("Back", full(), "#1d2433", "RoundedRectangle"),
            image("Icon", rt((0.5,1),(0.5,1),(0,-32),(50,50)), "#ffffff", "Circle"),
            text("Level", "Lvl. 1", rt((0.5,1),(0.5,1),(0,-68),(100,24)), 20, "#8fe8ff", True),
            image("Locked", full(), "#0b0f18", "RoundedRectangle", [
                text("Lock", "LOCKED", rt((0.5,0.5),(0.5,0.5),(0,10),(100,26)), 20, "#c0c8d8", True),
                text("From", "Lv %d" % unlock, rt((0.5,0.5),(0.5,0.5),(0,-18),(100,26)), 20, "#c0c8d8")]),
        ]))
        buttons[-1]["children"][1]["components"]["Image"]["sprite"] = icon
    return obj("Units", {"RectTransform": full(), "ScreenRegion": SIDE_COLUMN,
                         "PlayingPanelController": {
                             "unitUpgradeBtns": ["Unit%s" % k for k, _, _, _ in SOLDIERS],
                             "UpgradesSprites": [icon for _, _, icon, _ in SOLDIERS]}}, buttons)

def deck_clips():
    return [clip("PumpCard", 0.35, "LocalScale",
                 [(0, [1, 1, 1, 0]), (0.12, [1.15, 1.15, 1, 0]), (0.35, [1, 1, 1, 0])]),
            clip("UnitUnlock", 0.5, "LocalScale",
                 [(0, [0.6, 0.6, 1, 0]), (0.25, [1.2, 1.2, 1, 0]), (0.5, [1, 1, 1, 0])])]

def add_deck(canvas, hud, start):
    # The cards stand on the start screen until the level map takes them; Play hides them.
    canvas["children"].insert(canvas["children"].index(start) + 1, deck_panel())
    start["components"]["StartScreen"]["hiddenOnPlay"].append("/Canvas/Deck/Cards")
    hud["children"].append(unit_buttons())

def add_floating_icons(hud):
    """The unit buttons' pictures are floating icons of their soldier types."""
    units = next((k for k in hud["children"] if k["name"] == "Units"), None)
    for unit in (units or {}).get("children", []):
        kind = unit["name"][len("Unit"):]
        icon = next((k for k in unit.get("children", []) if k["name"] == "Icon"), None)
        if icon and kind in ("Ak47", "RocketLauncher", "Type3", "Type4"):
            icon["components"]["FloatingIcon"] = {"_image": ".", "turretType": kind}
