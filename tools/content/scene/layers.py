"""The screen's layers (engine ScreenRegion): the top bar, the unit buttons' column down the left, the
bottom controls (the stick's band and the big bomb), the free play area between them.

Upright: the top bar and the base's upgrade buttons under it (lowest edge 288 from the top), the unit
column (right edge 112), the stick and the big bomb's ring (highest edge 388 from the bottom).
Turned on its side (the canvas 720 high, see landscape.py): the one-row top bar (120), the unit
column down the left edge to the bottom, and the right edge's column of the base's upgrade buttons,
the buy-off coin and the big bomb (297 wide), down to the bottom."""
REGION_SIZES = {"topBar": 300, "sideColumn": 124, "bottomControls": 400,
                "landscapeTopBar": 130, "landscapeSideColumn": 124, "landscapeBottomControls": 360,
                "landscapeCorner": 300, "landscapeLeftCorner": 0}
FREE_AREA = {"region": "FreeArea", "sizes": REGION_SIZES}

# The off-screen arrows keep to the free play area, a little inside its edges.
FREE_PLAY_AREA = {"margin": 16, "leftMargin": 16, "topMargin": 16, "bottomMargin": 16}
TOP_BAR = {"region": "TopBar", "sizes": REGION_SIZES}
# The unit column starts under the top bar's strip on the left (182 upright, 130 turned), above the
# bottom controls upright and down to the bottom turned.
SIDE_COLUMN = {"region": "SideColumn", "sizes": dict(REGION_SIZES, topBar=182, landscapeBottomControls=0)}
# The big bomb's band along the bottom (turned: the bottom corners' band, the big bomb's ring and the
# buy-off coin above it in the right one).
BOTTOM_CONTROLS = {"region": "BottomControls", "sizes": REGION_SIZES}
