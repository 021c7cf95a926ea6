"""The outer loop around the battles: the start panel's doors, the level map, the stage selector, the
airship shop, what's new, the cash that flies to the balance, the level's rewards and the waves."""
from . import daily, end_panels, hud as battle_hud, level_map, shop, squad, stages, start_screen
from .ui import button, call, card, full, image, obj, rt, text


def update_panel():
    return obj("UpdatePanel", {"RectTransform": full(), "UpdatePanel": {"panel": "Panel"}}, [
        obj("Panel", {"RectTransform": full()}, [
            image("Shade", full(), "#00000090", raycast=True),
            card("Card", (560, 420), "#f6f0e2", "WHAT'S NEW", [
                text("Body", "Win levels, earn stars,\nupgrade your airship!",
                     rt((0.5,0.5),(0.5,0.5),(0,10),(500,140)), 34, "#4a4036"),
                button("OkButton", rt((0.5,0),(0.5,0),(0,70),(240,90)), "#ff8a2a", "OK",
                       [call("/Canvas/UpdatePanel", "UpdatePanel", "ClosePanel", False)], 40)])],
                       active=False)])

def cash_collection_panel():
    """Cash flies over everything, the counter's coin the landing spot."""
    return obj("XP_CollectionPanel", {"RectTransform": full(),
        "XP_CollectionPanel": {"cashWaves": "CoinWave",
                               "_CoinOrigin": "/Canvas/CurrencyPanels/CashPanel/Coin"}})

def progression_managers():
    return obj("Progression", {
        "MapUpgradesManager": shop.upgrades_manager(),
        "LevelRewards": {"baseReward": 100, "rewardPerLevel": 60,
                         "stars": ["/Canvas/WinningPanel/Card/Star%d" % (i + 1) for i in range(3)],
                         "challengeTexts": ["/Canvas/WinningPanel/Card/Challenge%d" % (i + 1)
                                            for i in range(3)],
                         "stageText": "/Canvas/WinningPanel/Card/Stage",
                         "unlockText": "/Canvas/WinningPanel/Card/Unlock",
                         "progressBar": "/Canvas/WinningPanel/Card/ProgressBar",
                         "bonusPopup": "/Canvas/WinningPanel/Card/BonusPopup",
                         "bonusText": "/Canvas/WinningPanel/Card/BonusPopup/Amount",
                         "bestText": "/Canvas/WinningPanel/Card/Best"},
        "EnemyWavesManager": {},
        "WaveIndicatorController": {"IndicatorObject": "RadialTimerBar"}})

def add_outer_loop(parts):
    """Hangs the outer loop's screens on the canvas and its managers in the scene."""
    hud, canvas, win, cash = parts.hud, parts.canvas, parts.win, parts.cash
    start_screen.add_outer_buttons(parts.start)
    daily.add_daily(parts.start, canvas)
    battle_hud.add_progress_line(hud)
    battle_hud.add_wave_panels(hud)
    end_panels.add_win_progress(win)
    kids = canvas["children"]
    at = next(i for i, k in enumerate(kids) if k["name"] == "CurrencyPanels")
    kids[at:at] = [level_map.levels_map(), stages.stage_selector(), shop.hangar_panel(), update_panel()]
    kids.append(cash_collection_panel())
    canvas["components"]["CollectablesPanel"] = {"Coins": "CurrencyPanels/CashPanel"}
    cash["components"]["CollectableController"] = {"_text": "Amount", "_animation": "Amount"}
    squad.add_floating_icons(hud)
    parts.objects.append(progression_managers())
    parts.clips += (shop.shop_sprites() + battle_hud.line_sprites() + battle_hud.line_clips()
                    + shop.shop_clips()
                    + battle_hud.wave_clips())
