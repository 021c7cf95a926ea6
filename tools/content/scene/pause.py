"""The pause: a pause button in the top bar's right corner opens the pause menu over everything: its
shade takes every tap below it. Resume, the level again, back to the map, and the player's six
switches, each a row with its name and an ON / OFF button."""
from .ui import button, call, full, image, obj, rt, text

PAUSE_SWITCHES = [("Sound", "Sound", "SoundButton"), ("Music", "Music", "MusicButton"),
                  ("Haptics", "Haptics", "HapticButton"), ("Shake", "Camera shake", "CameraShakeButton"),
                  ("Flash", "Screen flash", "ScreenFlashButton"), ("Ghost", "Ghost", "GhostButton")]
MENU = "/Canvas/PauseMenu"


def pause_switch(name, label, action, y):
    return obj(name, {"RectTransform": rt((0.5,1),(0.5,1),(0,y),(500,88))}, [
        text("Name", label, rt((0,0.5),(0,0.5),(0,0),(300,60),(0,0.5)), 34, "#4a4036", True, "MiddleLeft"),
        obj("Switch", {"RectTransform": rt((1,0.5),(1,0.5),(0,0),(160,84),(1,0.5)),
                       "Image": {"color": "#00000000", "raycastTarget": True},
                       "Button": {"onClick": [call(MENU, "PauseMenu", action)]}}, [
            image("On", full(), "#3fae5a", "RoundedRectangle",
                  [text("Label", "ON", full(), 34, "#ffffff", True)]),
            image("Off", full(), "#8a8f9a", "RoundedRectangle",
                  [text("Label", "OFF", full(), 34, "#ffffff", True)], active=False),
        ]),
    ])

def pause_button():
    return obj("PauseButton", {"RectTransform": rt((1,1),(1,1),(-62,-66),(88,88)),
            "Image": {"color": "#1d2433c0", "shape": "RoundedRectangle", "raycastTarget": True},
            "Button": {"onClick": [call(MENU, "PauseMenu", "Open")]}}, [
        image("BarLeft", rt((0.5,0.5),(0.5,0.5),(-12,0),(14,44)), "#ffffff", "RoundedRectangle"),
        image("BarRight", rt((0.5,0.5),(0.5,0.5),(12,0),(14,44)), "#ffffff", "RoundedRectangle"),
    ])

def pause_menu():
    rows = [pause_switch(n, label, action, -465 - i * 96)
            for i, (n, label, action) in enumerate(PAUSE_SWITCHES)]
    card = image("Card", rt((0.5,0.5),(0.5,0.5),(0,0),(600,1040)), "#f6f0e2", "RoundedRectangle", [
        image("Ribbon", rt((0.5,1),(0.5,1),(0,-10),(640,120)), "#3a8ee8", "RoundedRectangle", [
            text("Title", "PAUSED", full(), 56, "#ffffff", True)]),
        button("ResumeButton", rt((0.5,1),(0.5,1),(0,-220),(440,110)), "#ff8a2a", "RESUME",
               [call(MENU, "PauseMenu", "Resume")], 52),
        button("RestartButton", rt((0.5,1),(0.5,1),(-120,-350),(220,96)), "#3a8ee8", "RESTART",
               [call(MENU, "PauseMenu", "Restart")], 36),
        button("MapButton", rt((0.5,1),(0.5,1),(120,-350),(220,96)), "#5a6270", "MAP",
               [call(MENU, "PauseMenu", "BackToMap")], 36),
    ] + rows)
    switches = {("%sToggles" % key): ["Collection/Card/%s/Switch/On" % n, "Collection/Card/%s/Switch/Off" % n]
                for (n, _, _), key in zip(PAUSE_SWITCHES,
                                          ["sound", "music", "haptics", "cameraShake", "screenFlash",
                                           "ghost"])}
    return obj("PauseMenu", {"RectTransform": full(),
                             "PauseMenu": {"collection": "Collection", **switches}}, [
        obj("Collection", {"RectTransform": full()},
            [image("Shade", full(), "#000000a0", raycast=True), card], active=False)])

def add_pause(canvas, hud):
    hud["children"].append(pause_button())
    canvas["children"].append(pause_menu())
