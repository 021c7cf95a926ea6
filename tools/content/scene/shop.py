"""The airship shop (the hangar): bombs, speed, airships and which one flies.

The shop lasts to the last level: flown by the autopilot and bought greedily, its last row sells
before level 12 (the table per level is in the README). Bombs: a quarter more damage a row;
speed: a fifth faster a row."""
from .ui import button, call, card, clip, full, image, obj, rt, text

AIRSHIPS = [("Scout", 0, "#d8dde6"), ("Raider", 450, "#e6d28c"),
            ("Dreadnought", 900, "#9aa7b8")]  # name, price, hull
BOMB_UPGRADES = [(1, 0.25, 0), (2, 0.25, 150), (3, 0.25, 250), (4, 0.25, 400), (5, 0.25, 550), (6, 0.25, 700),
                 (7, 0.25, 900), (8, 0.25, 1850)]   # Level, Increase, Price
SPEED_UPGRADES = [(1, 0.2, 0), (2, 0.2, 200), (3, 0.2, 350), (4, 0.2, 500), (5, 0.2, 700), (6, 0.2, 900)]


def shop_button(name, y, label, sprite, action):
    return obj(name, {"RectTransform": rt((0.5,1),(0.5,1),(0,y),(560,150)),
                      "Image": {"color": "#3fae5a", "shape": "RoundedRectangle", "raycastTarget": True},
                      "Button": {"onClick": [call("/Progression", "MapUpgradesManager", action)]},
                      "MapUpgradeButton": {"GunType": "Speed" if "Speed" in name else "Bomb",
                                           "upgradeNameText": "Name", "upgradeLevelText": "Level",
                                           "upgradePriceText": "Price", "upgradeButton": ".",
                                           "currency": "Coin",
                                           "icon": "Icon", "_animation": ".", "shade": "Shade",
                                           "priceColor": "#ffe25a"},
                      "Animation": {"clip": "ShopBought"}}, [
        image("Icon", rt((0,0.5),(0,0.5),(80,0),(110,110)), "#ffffff", "RoundedRectangle", extra=None) | {},
        text("Name", label, rt((0,1),(0,1),(150,-40),(280,50),(0,0.5)), 36, "#ffffff", True, "MiddleLeft"),
        text("Level", "NEW AIRSHIP" if "AirShip" in name else "LV 1",
             rt((0,0),(0,0),(150,40),(220,44),(0,0.5)), 30, "#fff6d8", True, "MiddleLeft"),
        image("Coin", rt((1,0.5),(1,0.5),(-150,-30),(40,40)), "#ffd23c", "Circle"),
        # Short of cash: the row dims and its price, drawn over the shade, turns red.
        image("Shade", full(), "#000000a0", "RoundedRectangle", active=False),
        text("Price", "0", rt((1,0.5),(1,0.5),(-20,-30),(110,50),(1,0.5)), 38, "#ffe25a", True,
             "MiddleRight"),
    ])

def hangar_panel():
    shop = obj("UpgradesPanel", {"RectTransform": full()}, [
        image("Shade", full(), "#00000090", raycast=True),
        card("Card", (640, 820), "#f6f0e2", "HANGAR", [
            shop_button("BombButton", -190, "Bombs", "BombUpgradeIcon", "UpgradeBomb"),
            shop_button("SpeedButton", -360, "Speed", "SpeedUpgradeIcon", "UpgradeSpeed"),
            shop_button("AirShipButton", -530, "Airship", None, "BuyAirship"),
            # Which airship owned is flown: a tap swaps to the next one (shown from the second on).
            button("FlyButton", rt((0.5,1),(0.5,1),(0,-650),(560,64)), "#3a8ee8",
                   "FLYING: Scout   TAP TO SWAP",
                   [call("/Progression", "MapUpgradesManager", "FlyNextAirship")], 28),
            button("CloseButton", rt((0.5,0),(0.5,0),(0,80),(260,90)), "#d9493c", "CLOSE",
                   [call("/Progression", "MapUpgradesManager", "CloseUpgrades")], 40)], ribbon="#3fae5a"),
    ], active=False)
    for b, sprite in (("BombButton", "BombUpgradeIcon"), ("SpeedButton", "SpeedUpgradeIcon"),
                      ("AirShipButton", "AirshipRaider")):
        kid = next(k for k in shop["children"][1]["children"] if k["name"] == b)
        kid["children"][0]["components"]["Image"]["sprite"] = sprite
    return shop

def upgrades_manager():
    return {
        "BombUpgrades": [{"Level": l, "Increase": inc, "Price": p} for l, inc, p in BOMB_UPGRADES],
        "SpeedUpgrades": [{"Level": l, "Increase": inc, "Price": p} for l, inc, p in SPEED_UPGRADES],
        "airShipsToBuys": [{"Name": n, "Price": p, "_Sprite": "Airship" + n} for n, p, _ in AIRSHIPS],
        "BombUpgradeBtn": "/Canvas/UpgradesPanel/Card/BombButton",
        "SpeedUpgradeBtn": "/Canvas/UpgradesPanel/Card/SpeedButton",
        "AirShipBuyBtn": "/Canvas/UpgradesPanel/Card/AirShipButton",
        "UpgradesPanel": "/Canvas/UpgradesPanel",
        "FlyAirShipBtn": "/Canvas/UpgradesPanel/Card/FlyButton",
        "FlyAirShipText": "/Canvas/UpgradesPanel/Card/FlyButton/Label"}

def shop_sprites():
    return [{"kind": "Sprite", "name": "Airship" + n, "shape": "RoundedRectangle", "color": c, "glyph": n[0]}
            for n, _, c in AIRSHIPS] + [
        {"kind": "Sprite", "name": "BombUpgradeIcon", "shape": "Circle", "color": "#e8564a", "glyph": "B"},
        {"kind": "Sprite", "name": "SpeedUpgradeIcon", "shape": "Circle", "color": "#3a8ee8", "glyph": ">"},
        {"kind": "Sprite", "name": "CoinIcon", "shape": "Circle", "color": "#ffd23c", "glyph": "$"}]

def shop_clips():
    return [clip("ShopBought", 0.35, "LocalScale",
                 [(0, [1, 1, 1, 0]), (0.15, [1.08, 1.08, 1, 0]), (0.35, [1, 1, 1, 0])])]
