"""The income towers' tuning and the layers that hold their widgets."""
from .layers import FREE_AREA
from .ui import full, image, obj, rt


def add_income(scene_objects, hud):
    """The tuning every base tower shares, and the layer over the stick that holds their widgets.
    The towers' upgrade buttons stand in a row under the balance, the left tower's first: up there
    a thumb steering the airship over the lower screen never presses one by mistake."""
    hud["children"].append(obj("TowerWidgets", {"RectTransform": full(), "ScreenRegion": FREE_AREA}))
    places = []
    for i, side in enumerate(("Left", "Middle", "Right")):
        # A thumb's size each (84 units, 45 pt on a 390-pt phone), the caption at a readable 20.
        places.append(image("Tower" + side, rt((1,1),(1,1),(-250 + i*96, -240),(94,118)), "#1d2433a0",
                            "RoundedRectangle", [
            obj("Place", {"RectTransform": rt((0.5,0.5),(0.5,0.5),(0,12),(84,84))})]))
    hud["children"].append(obj("BaseUpgrades", {"RectTransform": full()}, places))
    # The bunker panels' layer over the towers' widgets: the buy-off hint beside its coin is never
    # drawn under a tower's timer ring or income text.
    kids = hud["children"]
    towers = next((k for k in kids if k["name"] == "Towers"), None)
    if towers:
        kids.remove(towers)
        kids.append(towers)
    scene_objects.append(obj("IncomeController", {"IncomeController": {
        "minIncomeSpeed": 8, "sliderIncrease": 0.25, "upgradeCostIncrease": 2, "speedDecrease": 2,
        "incomePerLevel": 20,
        "widgetsPanel": "/Canvas/Hud/TowerWidgets", "radialBar": "RadialTimerBar",
        "incomeText": "TowerIncomeText",
        "upgradeDock": ["/Canvas/Hud/BaseUpgrades/Tower%s/Place" % side
                        for side in ("Left", "Middle", "Right")],
        "upgradeIcon": "TowerUpgradeIcon", "upgradePopUp": "TowerUpgradePopUp",
        "rankBadge": "TowerRankBadge"}}))
