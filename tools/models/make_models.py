"""Builds every model of the game as a binary glTF file in content/models/.

Run with Blender's Python in background mode (Debian's blender package):

    blender -b --factory-startup --python tools/models/make_models.py -- content/models

Each model is made of a few boxes, cylinders, cones and wedges in the game's own axes (x right,
y up, z forward, metres, standing on y = 0), each part a flat colour, joined into one mesh and
written out with flat normals. The files are committed; run this again after changing a model.
"""
import math
import os
import sys

import bpy
import bmesh

# --- Palette -------------------------------------------------------------------------------------
# Enemy forces: drab olive and sand with a red mark; the player's side: blue-grey with white.
OLIVE = "#5f6b36"
OLIVE_DARK = "#434b26"
SAND = "#b49a62"
SAND_DARK = "#8a7448"
STEEL = "#3a3d40"
TYRE = "#22211f"
SKIN = "#d7a882"
ENEMY_RED = "#c8231e"
FRIEND_BLUE = "#3d6fb6"
FRIEND_LIGHT = "#d9e2ec"
CONCRETE = "#9a968c"
CONCRETE_DARK = "#6f6b63"
WINDOW = "#2b3440"
ROOF_RED = "#8a4a36"
RUBBLE = "#5a524a"
SOOT = "#2a2624"
WOOD = "#8b6a43"
LEAF = "#3f7a3a"
LEAF_DARK = "#2f5e2c"
ROCK = "#7d7a74"
GLASS = "#8fc6e8"


def rgba(hexcolour):
    h = hexcolour.lstrip("#")
    srgb = [int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4)]
    # Blender keeps linear colours; the game's colours are sRGB as written.
    lin = [c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4 for c in srgb]
    return (*lin, 1.0)


_materials = {}


def material(hexcolour):
    if hexcolour not in _materials:
        m = bpy.data.materials.new(hexcolour)
        m.use_nodes = True
        bsdf = m.node_tree.nodes["Principled BSDF"]
        bsdf.inputs["Base Color"].default_value = rgba(hexcolour)
        bsdf.inputs["Roughness"].default_value = 0.9
        _materials[hexcolour] = m
    return _materials[hexcolour]


# --- Parts, in game axes ---------------------------------------------------------------------------
def to_blender(p):
    x, y, z = p
    return (x, -z, y)


class Model:
    def __init__(self, name):
        self.name = name
        self.parts = []

    def _add(self, obj, colour, rot=None):
        obj.data.materials.append(material(colour))
        if rot:
            # rot: degrees about the game's x, y, z axes, applied in that order
            rx, ry, rz = rot
            obj.rotation_mode = "XZY"
            obj.rotation_euler = (math.radians(rx), math.radians(-rz), math.radians(ry))
        self.parts.append(obj)
        return obj

    def box(self, size, at=(0, 0, 0), colour=CONCRETE, rot=None):
        bpy.ops.mesh.primitive_cube_add(size=1, location=to_blender(at))
        o = bpy.context.active_object
        sx, sy, sz = size
        o.scale = (sx, sz, sy)
        return self._add(o, colour, rot)

    def cyl(self, radius, length, at=(0, 0, 0), axis="y", colour=STEEL, sides=10, rot=None, radius2=None):
        if radius2 is None:
            bpy.ops.mesh.primitive_cylinder_add(vertices=sides, radius=radius, depth=length,
                                                location=to_blender(at))
        else:
            bpy.ops.mesh.primitive_cone_add(vertices=sides, radius1=radius, radius2=radius2, depth=length,
                                            location=to_blender(at))
        o = bpy.context.active_object
        base = {"y": (0, 0, 0), "z": (90, 0, 0), "x": (0, 0, 90)}[axis]
        if rot is None:
            rot = base
        else:
            rot = tuple(a + b for a, b in zip(base, rot))
        return self._add(o, colour, rot)

    def cone(self, radius, length, at=(0, 0, 0), axis="y", colour=STEEL, sides=10, rot=None):
        return self.cyl(radius, length, at, axis, colour, sides, rot, radius2=0.0)

    def ball(self, radius, at=(0, 0, 0), colour=STEEL, scale=(1, 1, 1), rings=5, segments=8):
        bpy.ops.mesh.primitive_uv_sphere_add(segments=segments, ring_count=rings, radius=radius,
                                             location=to_blender(at))
        o = bpy.context.active_object
        sx, sy, sz = scale
        o.scale = (sx, sz, sy)
        return self._add(o, colour)

    def wedge(self, size, at=(0, 0, 0), colour=CONCRETE, rot=None):
        """A box whose top slopes down toward +z (a sloped roof, a bow, a glacis plate)."""
        o = self.box(size, at, colour, rot)
        bm = bmesh.new()
        bm.from_mesh(o.data)
        for v in bm.verts:
            # Blender -y is game +z; the front top edge drops to the bottom.
            if v.co.z > 0 and v.co.y < 0:
                v.co.z = -0.5
        bm.to_mesh(o.data)
        bm.free()
        return o

    def build(self, out_dir):
        bpy.ops.object.select_all(action="DESELECT")
        for p in self.parts:
            p.select_set(True)
        bpy.context.view_layer.objects.active = self.parts[0]
        bpy.ops.object.transform_apply(location=False, rotation=True, scale=True)
        bpy.ops.object.join()
        joined = bpy.context.active_object
        joined.name = self.name
        for poly in joined.data.polygons:
            poly.use_smooth = False
        path = os.path.join(out_dir, self.name + ".glb")
        bpy.ops.export_scene.gltf(filepath=path, export_format="GLB", use_selection=True,
                                  export_normals=True, export_texcoords=False, export_colors=False,
                                  export_materials="EXPORT", export_yup=True, export_apply=True)
        bpy.ops.object.delete()
        return path


# --- Enemy units -----------------------------------------------------------------------------------
def soldier(name, rocket):
    m = Model(name)
    m.box((0.16, 0.8, 0.2), (-0.13, 0.4, 0), OLIVE_DARK)          # legs
    m.box((0.16, 0.8, 0.2), (0.13, 0.4, 0), OLIVE_DARK)
    m.box((0.52, 0.62, 0.32), (0, 1.12, 0), SAND if rocket else OLIVE)  # body
    m.box((0.54, 0.12, 0.34), (0, 0.86, 0), STEEL)                 # belt
    m.box((0.14, 0.55, 0.16), (-0.33, 1.1, 0.08), SAND if rocket else OLIVE, rot=(-25, 0, 0))  # arms
    m.box((0.14, 0.55, 0.16), (0.33, 1.1, 0.08), SAND if rocket else OLIVE, rot=(-25, 0, 0))
    m.box((0.3, 0.3, 0.3), (0, 1.62, 0), SKIN)                     # head
    m.cyl(0.2, 0.16, (0, 1.8, 0), "y", OLIVE_DARK, sides=8)        # helmet
    m.box((0.44, 0.05, 0.04), (0, 1.3, -0.18), ENEMY_RED)          # red band on the back
    if rocket:
        m.cyl(0.09, 1.2, (0.3, 1.5, 0.1), "z", OLIVE_DARK, sides=8)  # launcher on the shoulder
        m.cone(0.12, 0.25, (0.3, 1.5, 0.8), "z", ENEMY_RED, sides=8)
    else:
        m.box((0.07, 0.1, 0.8), (0.18, 1.15, 0.42), STEEL)          # rifle held forward
        m.box((0.07, 0.18, 0.08), (0.18, 1.04, 0.3), STEEL)
    return m


def wheels(m, xs, zs, radius, y=None, width=0.35):
    for x in xs:
        for z in zs:
            m.cyl(radius, width, (x, radius if y is None else y, z), "x", TYRE, sides=10)


def humvee():
    m = Model("Humvee")
    m.box((2.0, 0.7, 4.2), (0, 0.85, 0), SAND)                     # body
    m.wedge((1.9, 0.4, 1.2), (0, 1.4, 1.4), SAND)                   # sloped bonnet
    m.box((1.9, 0.7, 1.9), (0, 1.55, -0.3), SAND)                  # cab
    m.box((1.7, 0.4, 0.05), (0, 1.6, 0.66), WINDOW)                # windscreen
    m.box((2.02, 0.35, 0.05), (0, 1.6, -0.3), WINDOW, rot=(0, 90, 0))
    m.cyl(0.45, 0.3, (0, 2.05, -0.4), "y", SAND_DARK, sides=8)     # gun ring
    m.box((2.05, 0.12, 0.6), (0, 1.1, -1.6), ENEMY_RED)            # red stripe
    wheels(m, (-1.05, 1.05), (-1.4, 1.4), 0.5)
    return m


def tank(name, wide):
    m = Model(name)
    w = 3.4 if wide else 3.0
    m.box((w - 0.9, 0.8, 4.6), (0, 0.95, 0), OLIVE)               # hull
    m.wedge((w - 0.9, 0.5, 1.0), (0, 1.6, 1.8), OLIVE)             # glacis
    m.box((w - 0.9, 0.5, 3.2), (0, 1.6, -0.6), OLIVE)
    for x in (-(w / 2 - 0.3), w / 2 - 0.3):
        m.box((0.6, 0.9, 4.9), (x, 0.45, 0), TYRE)                 # tracks
        m.box((0.7, 0.12, 5.0), (x, 0.95, 0), OLIVE_DARK)          # track guards
        for z in (-1.8, -0.6, 0.6, 1.8):
            m.cyl(0.32, 0.65, (x, 0.38, z), "x", STEEL, sides=8)   # road wheels
    m.box((w - 1.0, 0.1, 0.5), (0, 1.86, -1.9), ENEMY_RED)         # red mark at the back
    return m


def tank_turret(name, barrels):
    m = Model(name)
    m.box((1.8, 0.6, 2.0), (0, 0, -0.1), OLIVE)
    m.wedge((1.8, 0.3, 0.5), (0, 0.05, 1.1), OLIVE)
    m.cyl(0.35, 0.25, (0.4, 0.4, -0.4), "y", OLIVE_DARK, sides=8)  # hatch
    for i in range(barrels):
        x = 0 if barrels == 1 else (i - (barrels - 1) / 2) * 0.45
        m.cyl(0.12, 2.4, (x, 0.1, 2.0), "z", STEEL, sides=8)
        m.cyl(0.17, 0.4, (x, 0.1, 3.1), "z", STEEL, sides=8)     # muzzle brake
    return m


def artillery():
    m = Model("Artillery")
    m.box((2.0, 0.5, 2.0), (0, 0.9, 0.2), OLIVE)                   # carriage
    m.box((0.25, 0.25, 2.6), (-0.5, 0.45, -1.6), OLIVE_DARK, rot=(-8, -12, 0))  # split trails
    m.box((0.25, 0.25, 2.6), (0.5, 0.45, -1.6), OLIVE_DARK, rot=(-8, 12, 0))
    m.box((1.8, 0.9, 0.1), (0, 1.4, 1.05), OLIVE, rot=(-10, 0, 0))  # gun shield
    wheels(m, (-1.15, 1.15), (0.2,), 0.62, width=0.3)
    m.box((0.6, 0.08, 0.4), (0, 1.9, 1.0), ENEMY_RED)
    return m


def artillery_barrel():
    m = Model("ArtilleryBarrel")
    m.box((0.7, 0.5, 1.2), (0, -0.5, -0.2), OLIVE_DARK)
    m.cyl(0.14, 3.2, (0, -0.2, 1.6), "z", STEEL, sides=8, rot=(-12, 0, 0))
    return m


def humvee_gun():
    # Its pivot is the unit's turret point; the gun stands on the roof ring above it.
    m = Model("HumveeGun")
    m.box((0.5, 0.35, 0.6), (0, 0.4, 0), STEEL)
    m.cyl(0.07, 1.4, (0, 0.45, 0.9), "z", TYRE, sides=6)
    m.box((0.8, 0.5, 0.06), (0, 0.5, 0.35), SAND_DARK)              # gun shield
    return m


def helicopter():
    m = Model("Helicopter")
    m.ball(1.0, (0, 0, 0.4), OLIVE, scale=(0.95, 0.85, 1.6))         # cabin
    m.ball(0.72, (0, 0.15, 1.45), GLASS, scale=(0.85, 0.7, 0.8))   # canopy
    m.cyl(0.32, 3.6, (0, 0.25, -2.4), "z", OLIVE, sides=8, radius2=0.15)  # tail boom
    m.box((0.1, 1.1, 0.7), (0, 0.75, -4.1), OLIVE_DARK)              # tail fin
    m.box((1.6, 0.08, 0.35), (0, 0.35, -3.9), OLIVE_DARK)
    m.cyl(0.12, 0.3, (0, 1.0, 0.3), "y", STEEL, sides=6)            # mast
    m.box((7.4, 0.06, 0.32), (0, 1.18, 0.3), TYRE)                   # rotor blades
    m.box((0.32, 0.06, 7.4), (0, 1.18, 0.3), TYRE)
    for x in (-0.8, 0.8):                                           # skids
        m.box((0.1, 0.1, 3.0), (x, -1.15, 0.4), STEEL)
        m.box((0.08, 0.5, 0.08), (x, -0.9, 1.0), STEEL)
        m.box((0.08, 0.5, 0.08), (x, -0.9, -0.2), STEEL)
    m.box((0.6, 0.5, 0.08), (0, 0.0, -1.0), ENEMY_RED)
    m.cyl(0.12, 1.0, (-1.0, -0.35, 0.8), "z", STEEL, sides=6)       # rocket pods
    m.cyl(0.12, 1.0, (1.0, -0.35, 0.8), "z", STEEL, sides=6)
    return m


def boat():
    m = Model("BoatLarge")
    m.box((4.0, 1.4, 9.0), (0, 0.7, -1.0), "#58626d")               # hull
    m.wedge((4.0, 1.4, 3.0), (0, 0.7, 5.0), "#58626d", rot=(0, 0, 0))  # bow
    m.box((4.05, 0.3, 12.0), (0, 0.15, 0), ENEMY_RED)                # waterline
    m.box((3.6, 0.1, 11.0), (0, 1.45, 0), "#8a8f86")                  # deck
    m.box((2.6, 1.6, 3.0), (0, 2.3, -2.5), "#c9ced2")                  # bridge
    m.box((2.62, 0.35, 3.02), (0, 2.7, -2.5), WINDOW)
    m.cyl(0.25, 2.2, (0, 4.0, -3.0), "y", STEEL, sides=6)            # mast
    m.cyl(0.5, 1.2, (0, 2.2, -4.4), "y", "#4a4f55", sides=8)          # funnel
    return m


def boat_gun():
    m = Model("BoatGun")
    m.cyl(0.7, 0.5, (0, 0, 0), "y", "#6b7278", sides=10)
    for x in (-0.2, 0.2):
        m.cyl(0.1, 2.0, (x, 0.1, 1.2), "z", STEEL, sides=6)
    return m


# --- Structures ----------------------------------------------------------------------------------
def bunker():
    m = Model("Bunker")
    m.box((6.0, 2.4, 6.0), (0, 1.2, 0), CONCRETE)
    m.box((6.6, 0.3, 6.6), (0, 2.55, 0), CONCRETE_DARK)
    for a in range(4):
        # a dark firing slit on every side
        ang = math.radians(a * 90)
        x, z = 3.01 * math.sin(ang), 3.01 * math.cos(ang)
        m.box((4.0, 0.35, 0.06), (x, 1.6, z), "#151515", rot=(0, a * 90, 0))
    for x in (-2.8, 2.8):                                            # corner buttresses
        for z in (-2.8, 2.8):
            m.box((0.8, 2.5, 0.8), (x, 1.25, z), CONCRETE_DARK)
    m.box((1.6, 0.08, 1.6), (0, 2.74, 0), ENEMY_RED)                 # the mark on the roof
    return m


def bunker_wreck():
    m = Model("BunkerWreck")
    m.box((6.4, 0.8, 6.4), (0, 0.4, 0), RUBBLE)
    m.box((3.0, 0.3, 2.5), (1, 1.1, -0.5), CONCRETE_DARK, rot=(12, 20, 8))
    m.box((2.0, 0.3, 2.2), (-1.5, 0.9, 1.2), CONCRETE, rot=(-10, -30, 14))
    m.box((0.8, 1.6, 0.8), (2.8, 0.8, 2.8), CONCRETE_DARK, rot=(6, 0, -8))
    m.box((0.8, 1.1, 0.8), (-2.8, 0.55, -2.8), CONCRETE_DARK)
    m.box((1.2, 0.5, 1.2), (-0.5, 0.9, -2.0), SOOT, rot=(0, 30, 0))
    return m


def bunker_gun():
    m = Model("BunkerGun")
    m.box((0.6, 0.5, 0.7), (0, 0, 0), OLIVE)
    m.cyl(0.11, 0.9, (0, 0.1, 0.55), "z", STEEL, sides=8)
    m.cyl(0.16, 0.2, (0, 0.1, 1.0), "z", ENEMY_RED, sides=8)
    return m


def sandbags():
    m = Model("Sandbags")
    for i in range(6):
        ang = math.radians(i * 60)
        m.box((0.5, 0.25, 0.3), (0.55 * math.sin(ang), 0.12, 0.55 * math.cos(ang)), "#a89466",
              rot=(0, i * 60 + 90, 0))
    return m


def house(name, w, h, d, wall, roof, floors):
    m = Model(name)
    m.box((w, h, d), (0, h / 2, 0), wall)
    m.box((w + 0.4, 0.4, d + 0.4), (0, h + 0.2, 0), roof)
    fh = h / floors
    for f in range(floors):
        y = fh * (f + 0.55)
        for i in range(max(1, int(w // 2))):
            x = (i - (max(1, int(w // 2)) - 1) / 2) * 2.0
            m.box((0.9, fh * 0.4, 0.05), (x, y, d / 2 + 0.02), WINDOW)
            m.box((0.9, fh * 0.4, 0.05), (x, y, -d / 2 - 0.02), WINDOW)
        for i in range(max(1, int(d // 2))):
            z = (i - (max(1, int(d // 2)) - 1) / 2) * 2.0
            m.box((0.05, fh * 0.4, 0.9), (w / 2 + 0.02, y, z), WINDOW)
            m.box((0.05, fh * 0.4, 0.9), (-w / 2 - 0.02, y, z), WINDOW)
    m.box((1.2, 1.8, 0.06), (0, 0.9, d / 2 + 0.03), "#3a2a1e")       # door
    m.box((1.0, 0.7, 1.0), (w / 4, h + 0.75, -d / 4), CONCRETE_DARK)  # roof box
    return m


def warehouse():
    m = Model("Warehouse")
    m.box((10, 4.0, 7), (0, 2.0, 0), "#8f9aa3")
    m.box((10.4, 0.4, 7.4), (0, 4.2, 0), "#5b646b")                    # roof
    m.box((10.4, 0.5, 2.0), (0, 4.6, 0), "#4b535a")                    # ridge
    for x in (-3.0, 0.0, 3.0):
        m.box((0.8, 0.9, 0.8), (x, 4.9, -2.0), CONCRETE_DARK)          # vents
    m.box((4.0, 3.2, 0.06), (0, 1.6, 3.52), "#4b535a")                # shutter
    for x in (-3.5, 3.5):
        m.box((1.6, 0.6, 0.06), (x, 3.2, 3.52), WINDOW)
    return m


def rubble(name, w, d):
    m = Model(name)
    m.box((w, 0.9, d), (0, 0.45, 0), RUBBLE)
    m.box((w * 0.5, 0.4, d * 0.4), (w * 0.15, 1.0, -d * 0.1), CONCRETE_DARK, rot=(10, 25, 6))
    m.box((w * 0.3, 0.35, d * 0.35), (-w * 0.2, 0.9, d * 0.2), SOOT, rot=(-8, -20, 10))
    m.box((0.5, 1.6, 0.5), (w * 0.4, 0.8, d * 0.4), CONCRETE_DARK, rot=(8, 0, -6))
    return m


def gas_tank():
    m = Model("GasTank")
    m.cyl(1.3, 2.6, (0, 1.5, 0), "y", "#c0392b", sides=14)
    m.ball(1.3, (0, 2.8, 0), "#e6e6e6", scale=(1, 0.45, 1), rings=4, segments=14)
    m.cyl(1.35, 0.25, (0, 0.9, 0), "y", "#ecd23a", sides=14)           # hazard band
    m.cyl(1.35, 0.25, (0, 2.1, 0), "y", "#ecd23a", sides=14)
    for a in range(4):
        ang = math.radians(45 + a * 90)
        m.box((0.2, 0.5, 0.2), (1.0 * math.sin(ang), 0.25, 1.0 * math.cos(ang)), STEEL)
    m.cyl(0.12, 0.9, (0.9, 3.2, 0), "y", STEEL, sides=6)              # valve
    return m


def gas_tank_wreck():
    m = Model("GasTankWreck")
    m.cyl(1.4, 0.6, (0, 0.3, 0), "y", SOOT, sides=14)
    for a in range(6):
        ang = math.radians(a * 60)
        m.box((0.7, 0.9, 0.12), (1.2 * math.sin(ang), 0.7, 1.2 * math.cos(ang)), "#5a2a22",
              rot=(20, a * 60, 0))
    return m


def crate():
    m = Model("Crate")
    m.box((2.2, 2.0, 2.2), (0, 1.0, 0), "#3f8f45")
    m.box((2.3, 0.3, 2.3), (0, 1.0, 0), "#f0f0f0")
    m.box((0.9, 0.9, 0.05), (0, 1.0, 1.16), "#f0f0f0")                # white cross
    m.box((0.3, 0.9, 0.06), (0, 1.0, 1.17), "#c8231e")
    m.box((0.9, 0.3, 0.06), (0, 1.0, 1.17), "#c8231e")
    return m


def splinters():
    m = Model("Splinters")
    for i, (x, z, a) in enumerate([(-0.6, 0.2, 15), (0.5, -0.4, -30), (0.1, 0.7, 70), (-0.2, -0.8, 40)]):
        m.box((1.6, 0.15, 0.4), (x, 0.1 + 0.08 * i, z), WOOD, rot=(0, a, 5))
    return m


def base_building():
    m = Model("BaseBuilding")
    m.box((6, 3.6, 6), (0, 1.8, 0), FRIEND_LIGHT)
    m.box((6.4, 0.4, 6.4), (0, 3.8, 0), FRIEND_BLUE)
    m.box((1.4, 2.2, 0.06), (0, 1.1, 3.03), FRIEND_BLUE)
    for x in (-2.0, 2.0):
        m.box((1.2, 0.9, 0.06), (x, 2.3, 3.03), WINDOW)
        m.box((1.2, 0.9, 0.06), (x, 2.3, -3.03), WINDOW)
    for z in (-1.5, 1.5):
        m.box((0.06, 0.9, 1.2), (3.03, 2.3, z), WINDOW)
        m.box((0.06, 0.9, 1.2), (-3.03, 2.3, z), WINDOW)
    m.box((2.4, 0.5, 0.08), (0, 3.1, 3.05), "#f2c230")                 # the base's yellow sign
    return m


def vehicle_wreck():
    m = Model("VehicleWreck")
    m.box((2.6, 0.7, 3.8), (0, 0.35, 0), SOOT, rot=(0, 8, 4))
    m.box((1.6, 0.5, 1.6), (0.3, 0.95, -0.3), "#3a3430", rot=(10, 35, -12))
    m.cyl(0.12, 2.0, (0.9, 0.9, 1.2), "z", "#2a2a2a", sides=6, rot=(-15, 30, 0))
    m.box((0.7, 0.5, 4.0), (-1.3, 0.25, 0), TYRE, rot=(0, 8, 10))
    m.box((0.9, 0.2, 0.9), (-0.6, 0.75, 1.2), "#5a2a22", rot=(20, 10, 0))
    return m


def infantry_wreck():
    m = Model("InfantryWreck")
    m.box((0.5, 0.2, 1.6), (0, 0.1, 0), OLIVE_DARK, rot=(0, 20, 0))
    m.cyl(0.2, 0.16, (0.3, 0.1, 0.9), "y", OLIVE_DARK, sides=8)
    m.box((0.07, 0.08, 0.8), (-0.4, 0.05, 0.2), STEEL, rot=(0, -40, 0))
    return m


def base_wreck():
    m = rubble("BaseBuildingWreck", 6, 6)
    m.box((1.2, 0.3, 1.0), (-1.4, 0.95, 1.2), FRIEND_BLUE, rot=(14, 30, 0))
    return m


# --- Props -----------------------------------------------------------------------------------------
def pine():
    m = Model("Pine")
    m.cyl(0.18, 1.2, (0, 0.6, 0), "y", WOOD, sides=6)
    m.cone(1.2, 1.8, (0, 1.9, 0), "y", LEAF_DARK, sides=7)
    m.cone(0.95, 1.6, (0, 2.9, 0), "y", LEAF, sides=7)
    m.cone(0.65, 1.3, (0, 3.8, 0), "y", LEAF, sides=7)
    return m


def round_tree():
    m = Model("Tree")
    m.cyl(0.2, 1.6, (0, 0.8, 0), "y", WOOD, sides=6)
    m.ball(1.2, (0, 2.4, 0), LEAF, rings=4, segments=7)
    m.ball(0.8, (0.5, 3.1, 0.2), LEAF_DARK, rings=4, segments=7)
    return m


def rock():
    m = Model("Rock")
    m.ball(1.0, (0, 0.4, 0), ROCK, scale=(1.2, 0.7, 1.0), rings=3, segments=6)
    m.ball(0.6, (0.7, 0.3, 0.4), "#8d8a83", scale=(1, 0.8, 1), rings=3, segments=5)
    return m


def hangar():
    m = Model("Hangar")
    m.cyl(4.0, 10.0, (0, 0, 0), "z", "#7d8590", sides=14)
    m.box((8.2, 0.2, 10.2), (0, 0.05, 0), CONCRETE_DARK)
    m.box((5.0, 3.2, 0.06), (0, 1.6, 5.02), "#353b42")
    return m


def rescue_helicopter():
    m = helicopter()
    m.name = "RescueHelicopter"
    # repaint: the player's side flies white and blue
    for p in m.parts:
        mats = p.data.materials
        if mats and mats[0].name in (OLIVE, OLIVE_DARK):
            mats[0] = material(FRIEND_LIGHT if mats[0].name == OLIVE else FRIEND_BLUE)
        elif mats and mats[0].name == ENEMY_RED:
            mats[0] = material(FRIEND_BLUE)
    return m


def road_end():
    m = Model("RoadEnd")
    m.box((6, 0.3, 1.0), (0, 0.15, 0), "#e2e2e2")
    for i in range(6):
        m.box((0.5, 0.32, 1.02), (-2.5 + i, 0.16, 0), ENEMY_RED if i % 2 == 0 else "#e2e2e2")
    for x in (-3.2, 3.2):
        m.cyl(0.15, 2.2, (x, 1.1, 0), "y", STEEL, sides=6)
    m.box((6.6, 0.5, 0.1), (0, 2.0, 0), FRIEND_BLUE)
    return m


# --- The player's airships -------------------------------------------------------------------------
def airship(name, hull, trim, s, engines):
    m = Model(name)
    m.ball(1.3 * s, (0, 1.6 * s, 0), hull, scale=(1.0, 0.85, 2.9), rings=7, segments=12)  # envelope
    m.box((2.2 * s, 0.12, 0.5), (0, 1.6 * s, 1.2 * s), trim)                               # band
    m.box((1.4 * s, 0.8, 2.6 * s), (0, -0.2, 0.3), trim)                                   # gondola
    m.box((1.42 * s, 0.3, 1.6 * s), (0, 0.0, 0.6), WINDOW)
    for x in (-0.5 * s, 0.5 * s):
        m.box((0.08, 1.2 * s, 0.08), (x, 0.6 * s, 0.3), STEEL)                            # struts
    m.box((0.15, 1.5 * s, 1.5 * s), (0, 2.9 * s, -3.1 * s), trim)                          # fins
    m.box((0.15, 1.2 * s, 1.3 * s), (0, 0.5 * s, -3.1 * s), trim)
    m.box((3.0 * s, 0.15, 1.3 * s), (0, 1.6 * s, -3.2 * s), trim)
    for i in range(engines):
        x = 0 if engines == 1 else (i - (engines - 1) / 2) * 2.2 * s
        m.cyl(0.35, 1.0, (x, -0.1, -1.3 * s), "z", STEEL, sides=8)
        m.box((1.2, 0.12, 0.06), (x, -0.1, -1.85 * s), TYRE)
        m.box((0.12, 1.2, 0.06), (x, -0.1, -1.85 * s), TYRE)
    return m


def airship_gun():
    m = Model("AirshipGun")
    m.ball(0.3, (0, 0, 0), "#404040", rings=4, segments=8)
    m.cyl(0.09, 1.0, (0, 0, 0.5), "z", "#2a2a2a", sides=6)
    return m


MODELS = [
    lambda: soldier("SoldierRifle", False), lambda: soldier("SoldierRocket", True), humvee, humvee_gun,
    lambda: tank("Tank", False), lambda: tank_turret("TankTurret", 1),
    lambda: tank("TankMulti", True), lambda: tank_turret("TankMultiTurret", 3),
    artillery, artillery_barrel, helicopter, boat, boat_gun,
    bunker, bunker_wreck, bunker_gun, sandbags,
    lambda: house("Building", 6, 7, 6, "#b9a88a", ROOF_RED, 2),
    lambda: house("Tower", 4, 14, 4, "#c9c1b0", "#6a4a3a", 4),
    warehouse, lambda: rubble("BuildingWreck", 6, 6), lambda: rubble("WarehouseWreck", 10, 7),
    lambda: rubble("TowerWreck", 4, 4), gas_tank, gas_tank_wreck, crate, splinters,
    base_building, base_wreck, vehicle_wreck, infantry_wreck, pine, round_tree, rock, hangar, rescue_helicopter, road_end,
    lambda: airship("AirshipType1", "#d8dde6", "#c0392b", 1.0, 1),
    lambda: airship("AirshipType2", "#e6d28c", "#2e6fbf", 1.15, 2),
    lambda: airship("AirshipType3", "#9aa7b8", "#1e1e28", 1.3, 3),
    airship_gun,
]


def main():
    argv = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    out_dir = os.path.abspath(argv[0] if argv else "content/models")
    os.makedirs(out_dir, exist_ok=True)
    bpy.ops.wm.read_factory_settings(use_empty=True)
    for make in MODELS:
        m = make()
        print("model:", m.build(out_dir))


if __name__ == "__main__":
    main()
