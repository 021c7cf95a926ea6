"""The screen's layers (engine ScreenRegion): the top bar, the unit buttons' column down the left, the
bottom controls (the stick's band and the big bomb), the free play area between them. The canvas
keeps the whole 720 x 1280 in view, so a landscape window keeps the portrait regions' sizes."""
REGION_SIZES = {"topBar": 300, "sideColumn": 124, "bottomControls": 400,
                "landscapeTopBar": 300, "landscapeSideColumn": 124, "landscapeBottomControls": 400, "landscapeCorner": 0}
FREE_AREA = {"region": "FreeArea", "sizes": REGION_SIZES}

# The off-screen arrows keep to the free play area: under the top bar and the base's upgrade buttons
# (lowest edge 288 from the top), above the stick and the big bomb's ring (highest edge 388 from the
# bottom) and right of the unit buttons (right edge 112).
FREE_PLAY_AREA = {"margin": 16, "leftMargin": 124, "topMargin": 300, "bottomMargin": 400}
