"""The balance in the top bar's right corner (with the coin and gem panels beside it) and the gain that
rises out of it."""
from .ui import full, image, obj, rt, text


def currency_panels():
    """(coins, gems, cash): the balance label pulses when the balance changes (the canvas plays the
    panel's animation)."""
    cash_amount = text("Amount", "$0", rt((0,0),(1,1),(-14,0),(-28,0)), 34, "#ffe25a", True, "MiddleRight")
    cash_amount["components"]["Animation"] = {"clip": "CashPulse"}
    cash = image("CashPanel", rt((1,1),(1,1),(-116,-138),(190,56)), "#1d2433c0", "RoundedRectangle", [
        cash_amount,
        image("Coin", rt((0,0.5),(0,0.5),(26,0),(40,40)), "#ffd23c", "Circle"),
    ])
    coins = image("CoinsPanel", rt((1,1),(1,1),(-116,-138),(190,56)), "#1d2433c0", "RoundedRectangle", [
        text("Amount", "0", full(), 34, "#ffe25a", True)], active=False)
    gems = image("GemsPanel", rt((1,1),(1,1),(-116,-138),(190,56)), "#1d2433c0", "RoundedRectangle", [
        text("Amount", "0", full(), 34, "#8fe8ff", True)], active=False)
    return coins, gems, cash

def plus_popup():
    """What the balance gained, rising out of it and fading: gone 1.5 s after it shows."""
    return {"template": "PlusPopup", "root": obj("PlusPopup", {
        "RectTransform": rt((0.5,0.5),(0.5,0.5),(30,0),(170,44)),
        "Text": {"text": "+$0", "fontSize": 32, "color": "#ffe25a", "bold": True, "alignment": "MiddleRight"},
        "Animation": {"clip": "PlusRise", "playAutomatically": True},
        "PlusPopupController": {"Reward": "."}})}
