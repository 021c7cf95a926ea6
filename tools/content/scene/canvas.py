"""The canvas that holds every screen, in drawing order: the world-anchored widgets, the battle HUD, the
red flash, the start screen, the end panels and, over all their shades, the balance."""
from .layers import FREE_AREA
from .ui import full, image, obj


def main_canvas(hud, start, win, lose, currency):
    return obj("Canvas", {"Canvas": {"screenMatchMode": "Expand"}, "RectTransform": full(),
        "MainCanvas": {"prestartPanel": "Hud/PrestartPanel", "losingPanel": "LosingPanel",
                       "winningPanel": "WinningPanel",
                       "currencyPanels": ["CurrencyPanels/CoinsPanel", "CurrencyPanels/GemsPanel",
                                          "CurrencyPanels/CashPanel"],
                       "currencyText": "CurrencyPanels/CashPanel/Amount",
                       "healthPanel": "HealthPanel", "RadialBarsPanel": "RadialBarsPanel",
                       "battleHud": ["Hud", "HealthPanel", "RadialBarsPanel"], "redFlash": "RedFlash",
                       "plusPopup": "PlusPopup", "plusPopupPanel": "CurrencyPanels/CashPanel"},
        # The battle's level group: its label, the line of levels coloured passed / current / future and
        # the bar of the airship's way up the battlefield. The losing card names the level lost.
        "MainCanvasGroupLevel": {"levelText": "Hud/LevelLabel",
                                 "levelIndicator": ["Hud/ProgressLine/Square%d" % (i + 1) for i in range(5)],
                                 "levelImages": ["LevelPassed", "LevelCurrent", "LevelFuture"],
                                 "levelBar": "Hud/ProgressLine/LevelBar"},
        "MainCanvasIndivisualLevel": {"levelText": "LosingPanel/Card/Level"},
        "PopupsController": {"PerfectText": "Hud/Praise/Perfect", "NiceText": "Hud/Praise/Nice"}}, [
        # The world-anchored widgets (health bars, line markers, tags, radial bars) live in the free play
        # area: one that would lie over the top bar, the unit buttons or the bottom controls is not shown.
        obj("HealthPanel", {"RectTransform": full(), "ScreenRegion": FREE_AREA}),
        obj("RadialBarsPanel", {"RectTransform": full(), "ScreenRegion": FREE_AREA}),
        hud,
        # An enemy got through to the end of its road: the whole screen flashes red.
        image("RedFlash", full(), "#ff2a2a00", extra={"Animation": {"clip": "RedFlash"}}),
        start, win, lose,
        # Over the start screen's and the end panels' shades: the balance, the reward landing in it
        # included, stays bright.
        obj("CurrencyPanels", {"RectTransform": full()}, list(currency)),
    ])
