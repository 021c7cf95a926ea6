"""Sound and screen feedback: the pool of one-shot players, the game's sounds, the music, the camera's
shakes and the screen's flash, and the play-time counter."""
from .ui import full, obj, rt, text

# One-shot sounds play from a fixed pool of players; a sound that finds every player busy is dropped.
# Explosions overlap, so in the busiest shipped battle blasts, rockets, gunfire, bombs and coins share
# it; the mixer has voices to spare for all of them besides the engine and the music.
SOUND_POOL = 16


# The title loop on the start screen, the battle loop from Play to the level's end, the win sting.
def music():
    return obj("Music", {"AudioSource": {"bus": "Music", "loop": True},
                         "ScreenMusic": {"musicSource": ".", "titleMusic": "music_title",
                                         "battleMusic": "music_battle",
                                         "winSting": "win"}})

def sound_and_feedback():
    players = [obj("Player%02d" % (i + 1), {"AudioSource": {}}) for i in range(SOUND_POOL)]
    sounds = obj("Sounds", {
        "SoundController": {"audioSources": ["Player%02d" % (i + 1) for i in range(SOUND_POOL)]},
        "GroundSoundManager": {"ConfitteSound": "confetti", "Exlopsion": "explosion",
                               "ExlopsionBig": "explosion_big",
                               "FaillSound": "fail", "hmveeShot": "humvee_shot", "RocketShot": "rocket_shot"},
        "HelocptierSoundManager": {"MatchSounds": "match", "SwapSound": "swap", "ClickSounds": ["click"],
                                   "BombDroping": "bomb_drop", "weapon": "big_bomb_drop",
                                   "BombReadySound": "bomb_ready", "CoinSound": "coin"},
        "InputManager": {}}, players + [music()])
    # The big shake jolts the battle camera for every building, gas tank and unit destroyed; it adds
    # to the camera's glide and settles back on its pose.
    feedbacks = obj("Feedbacks", {"FeedbacksController": {"bigCameraShakeEffect": "BigShake",
                                                          "smallCameraShakeEffect": "SmallShake",
                                                          "colorGradingEffect": "ColorGrading"}}, [
        obj("BigShake",
            {"CameraShakeFeedback": {"duration": 0.35, "strength": [0.8, 0.5, 0.5], "vibrato": 12}}),
        obj("SmallShake", {"CameraShakeFeedback": {"duration": 0.2, "strength": [0.25, 0.15, 0.15]}}),
        obj("ColorGrading", {"ColorGradingFeedback": {"flashColor": "#ffe6b460", "duration": 0.45}}),
    ])
    # Play time counts across levels into the save; its labels show in testing mode only.
    counter = obj("PlayTimeCounter",
                  {"Canvas": {"$enabled": False, "screenMatchMode": "Expand", "sortOrder": 50},
                   "RectTransform": full(),
                                      "PlayTimeCounter": {"Sesstion": "Session", "AllPlayTime": "Total",
                                                          "_canvas": "."}}, [
        text("Session", "00:00", rt((1,0),(1,0),(-20,60),(200,40),(1,0.5)), 26, "#ffffff", True,
             "MiddleRight"),
        text("Total", "TPT: 00", rt((1,0),(1,0),(-20,24),(200,36),(1,0.5)), 22, "#ffffffd0", False,
             "MiddleRight"),
    ])
    return [sounds, feedbacks, counter]
