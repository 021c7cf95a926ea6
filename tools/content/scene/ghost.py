"""The ghost of the best run: a see-through airship flying the level's quickest win beside the
player, one hull for each airship type (the one its run was flown in is shown). Its switch is the
pause menu's "Ghost" row."""
from .ui import obj

# Pale blue and see-through: the player's own airship stays the solid one.
GHOST_TINT = "#b8e8ff96"
AIRSHIP_TYPES = ["Type1", "Type2", "Type3"]


def ghost_airship():
    hulls = [obj("Hull" + kind, {}, active=False,
                 model=[{"model": "Airship" + kind, "name": "Envelope", "color": GHOST_TINT}])
             for kind in AIRSHIP_TYPES]
    return obj("Ghost", {"GhostAirship": {"hulls": ["Hull" + kind for kind in AIRSHIP_TYPES],
                                          "sampleRate": 5, "fadeSeconds": 1.5}},
               hulls, position=[0, 20, 0])
