"""Writes the twelve level layouts, in rising difficulty.

Each layout is a template "LevelNN" whose root carries the front line (RoadBase): every bunker,
building and unit below it is a target of the level. The airship starts near the origin and the
battlefield lies ahead of it along +z. Roads are RoadPath objects under "Roads"; units stand at the
start of their road and follow it.
"""
import math
import random

from common import *

GROUND = ["Grass", "Grass", "GrassDry", "Grass", "Sand", "GrassDry", "Grass", "Sand", "Snow", "GrassDry",
          "Sand", "Snow"]

BUNKER_TEMPLATES = {1: "Bunker1Side", 2: "Bunker2Sides", 3: "Bunker3Sides", 4: "Bunker4Sides"}

# Helicopters fly their loop just under the airship's hull (heights 18.5 to 21.5), where its bombs
# fall through them: at the hull's height they rammed it, and a shot-down one hung in the air there
# as a wall. With the road's rise of 4 the cabin's top stays at 17.2.
SKY = 11

# The rescue helicopter waits on the western flank, away from every target and road: its pick-up
# takes the airship onto the rope for good, so nothing the player must destroy may lie beneath it.
RESCUE = [-70, 0, 40]


def road_look(points, loop):
    """A dirt road drawn along the path on the ground, so a player sees where the enemy marches;
    paths in the air (helicopters, boats' lanes above the water) draw nothing."""
    if any(p[1] > 1 for p in points):
        return []
    pairs = list(zip(points, points[1:])) + ([(points[-1], points[0])] if loop else [])
    parts = []
    for i, (a, b) in enumerate(pairs):
        dx, dz = b[0] - a[0], b[2] - a[2]
        length = math.hypot(dx, dz)
        if length < 0.01:
            continue
        yaw = math.degrees(math.atan2(dx, dz))
        mid = [round((a[0] + b[0]) / 2, 3), 0.03, round((a[2] + b[2]) / 2, 3)]
        parts.append(part("Box", f"Track{i}", pos=mid, rot=[0, round(yaw, 2), 0],
                          scale=[4.5, 0.04, round(length, 3)], material="Asphalt"))
    # Round bends: a disc of the road's width at every point.
    for i, p in enumerate(points):
        parts.append(part("Cylinder", f"Bend{i}", pos=[p[0], 0.03, p[2]], scale=[4.5, 0.04, 4.5],
                          material="Asphalt"))
    return parts


class Layout:
    def __init__(self, number):
        self.n = number
        self.name = f"Level{number:02d}"
        self.children = []
        self.roads = []
        self.counts = {}

    def _name(self, base):
        self.counts[base] = self.counts.get(base, 0) + 1
        return f"{base}{self.counts[base]}"

    def bunker(self, pos, sides=1, garrison=1, health=None, yaw=0):
        garrison = max(1, min(garrison, 4))  # a side has four slots
        inst = {"template": BUNKER_TEMPLATES[sides], "name": self._name("Bunker"), "position": pos,
                "rotation": [0, yaw, 0],
                "components": {"BunkerController": {"soldierControllers": [{"lvl": 1} for _ in range(garrison)]}}}
        if health:
            inst["components"]["BunkerController"]["health"] = health
        self.children.append(inst)

    def building(self, pos, kind="Building", health=None, yaw=0):
        inst = {"template": kind, "name": self._name(kind), "position": pos, "rotation": [0, yaw, 0]}
        if health:
            inst["components"] = {"BuidlingController": {"Health": health}}
        self.children.append(inst)

    def gas_tank(self, pos, blast):
        self.children.append({"template": "GasTank", "name": self._name("GasTank"), "position": pos,
                              "overrides": {"BlastZone": {"components": {"BoxCollider": {"size": blast}}}}})

    def booster(self, pos):
        self.children.append({"template": "Booster", "name": self._name("Booster"), "position": pos})

    def road(self, points, loop=False):
        name = f"Road{len(self.roads) + 1}"
        # Where the road's units come onto the battlefield.
        spawn = obj("Spawn", position=points[0], components={"ZombieSpawnPos": {}})
        self.roads.append(obj(name, components={"RoadPath": {"points": points, "isClosedLoop": loop}},
                              model=road_look(points, loop), children=[spawn]))
        return name

    def unit(self, kind, road, start, speed=None, bonus=0.0, end="Stop", wait=2.0, fight=True):
        comps = {"PathFollower": {"path": f"../Roads/{road}", "endOfPathInstruction": end},
                 "TargetController": {"waveBouns": bonus, "waitAndFollow": wait, "CanFight": fight}}
        if speed is not None:
            comps["PathFollower"]["speed"] = speed
        self.children.append({"template": f"Unit{kind}", "name": self._name(kind), "position": start,
                              "components": comps})

    def place(self, tmpl, pos, name=None, **extra):
        inst = {"template": tmpl, "name": name or self._name(tmpl), "position": pos}
        inst.update(extra)
        self.children.append(inst)
        return inst["name"]

    def road_end(self, road):
        # Where a road meets the home base: each unit arriving there costs a life.
        end = next(r for r in self.roads if r["name"] == road)["components"]["RoadPath"]["points"][-1]
        self.place("RoadEnd", [end[0], 0, end[2]])

    def place_event(self, name, calls, seconds=None, when_fallen=None):
        """An authored moment: its calls run once, at a time into the battle or when a target falls."""
        event = {"onEvent": calls}
        if seconds is not None:
            event["seconds"] = seconds
        if when_fallen:
            event["whenFallen"] = when_fallen
        self.children.append(obj(name, components={"LevelEvent": event}))

    def path_point(self, pos, events):
        self.place("PathPoint", pos, overrides=None, components={"PathPointController": {"Events": events}})

    def defense(self, base_z=-30, entrance_z=-12, roads=(), killers=(), kill_zones=(), props=()):
        # The base's manager answers for this battlefield's roster, on the layout's root.
        self.place("HomeBase", [0, 0, base_z], name="HomeBase", components={"BaseManager": {"PlayerArea": ".."}})
        self.place("BaseEntrance", [0, 0, entrance_z], name="BaseEntrance")
        for r in roads:
            self.road_end(r)
        for pos in killers:
            self.place("KillerVolume", pos)
        for pos in kill_zones:
            self.place("KillZone", pos)
        for kind, pos in props:
            self.place(kind, pos)
        self.place("EndOfLevel", [0, 0, self.depth() + 30], name="EndOfLevel")

    def depth(self):
        zs = [c["position"][2] for c in self.children if "position" in c]
        return max(zs) if zs else 100

    def doc(self):
        kids = [{"template": "Ground", "name": "Ground"}]
        # The field is 600 long round the origin; a long battlefield (its last units, a boss's fortress)
        # may reach further, and the field slides forward to keep ground under all of it with room to
        # fly round: an airship that leaves the ground cannot steer.
        far = max((c["position"][2] for c in self.children if "position" in c), default=0) + 40
        if far > 300:
            kids[0]["position"] = [0, -0.5, round(far - 300, 1)]
        mat = GROUND[(self.n - 1) % len(GROUND)]
        if mat != "Grass":
            kids[0]["overrides"] = {"Field": {"components": {"MeshRenderer": {"sharedMaterial": mat}}}}
        kids.append(obj("Roads", children=self.roads))
        for c in self.children:
            if c.get("overrides") is None:
                c.pop("overrides", None)
        # The roster of the battlefield's bunkers sits on the root, above every road's end.
        bunkers = [c["name"] for c in self.children if c.get("template", "") in BUNKER_TEMPLATES.values()]
        return template(self.name, obj(self.name, components={"RoadBase": {}, "BunkersManager": {"bunkerControllers": bunkers}},
                                       children=kids + self.children))


def spread(rng, n, z0, z1, width):
    return [[round(rng.uniform(-width, width), 1), 0, round(rng.uniform(z0, z1), 1)] for _ in range(n)]


def lane(x0, z0, x1, z1, wiggle=0.0, steps=4):
    pts = []
    for i in range(steps + 1):
        t = i / steps
        x = x0 + (x1 - x0) * t + (wiggle if i % 2 else -wiggle) * (0 < i < steps)
        pts.append([round(x, 1), 0, round(z0 + (z1 - z0) * t, 1)])
    return pts


def level01():
    L = Layout(1)
    L.bunker([10, 0, 50])
    L.bunker([-12, 0, 70])
    L.bunker([6, 0, 95], garrison=2)
    L.building([-20, 0, 40])
    r = L.road(lane(-30, 110, -5, 30, 6))
    for i in range(4):
        L.unit("SoliderAk47", r, [-30 + i, 0, 110 + 2 * i], speed=2)
    return L


def level02():
    L = Layout(2)
    L.bunker([12, 0, 55], garrison=2)
    L.bunker([-14, 0, 75], sides=2, garrison=2)
    L.bunker([4, 0, 105], garrison=2)
    L.bunker([-4, 0, 130], garrison=3)
    L.building([-22, 0, 45])
    L.building([24, 0, 90], "Warehouse")
    # The blast reaches the bunker at x 12, the building and the riflemen waiting beside them.
    L.gas_tank([16, 0, 62], [24, 8, 24])
    L.building([22, 0, 68])
    r = L.road(lane(30, 140, 10, 40, 5))
    for i in range(3):
        L.unit("SoliderAk47", r, [18 + i, 0, 64 + i], speed=0)
    for i in range(3):
        L.unit("SoliderRpg", r, [30 - i, 0, 140 + 2 * i], speed=2.2)
    return L


def level03():
    L = Layout(3)
    for pos, sides, g in (([14, 0, 50], 1, 2), ([-16, 0, 66], 2, 2), ([8, 0, 90], 2, 3), ([-6, 0, 120], 1, 3),
                          ([20, 0, 135], 1, 2)):
        L.bunker(pos, sides, g)
    L.building([-25, 0, 95])
    L.building([28, 0, 60], "Tower")
    L.booster([0, 0, 75])
    L.gas_tank([-20, 0, 100], [18, 8, 18])
    r1 = L.road(lane(-40, 160, 0, 30, 8))
    r2 = L.road(lane(40, 160, 5, 30, 8))
    for i in range(2):
        L.unit("Hmvee", r1, [-40, 0, 160 + 8 * i], speed=4)
    for i in range(4):
        L.unit("SoliderAk47", r2, [40 - i, 0, 160 + 2 * i], speed=2)
    L.unit("SoliderRpg", r2, [36, 0, 168], speed=2)
    return L


def level04():
    L = Layout(4)
    rng = random.Random(4)
    for i, pos in enumerate(spread(rng, 6, 45, 150, 28)):
        L.bunker(pos, 1 + i % 2, 2 + i % 2)
    L.building([-30, 0, 80], "Warehouse")
    L.building([30, 0, 110])
    L.gas_tank([-24, 0, 88], [20, 8, 20])
    L.booster([10, 0, 70])
    r1 = L.road(lane(-45, 180, -5, 30, 10))
    r2 = L.road(lane(45, 180, 5, 30, 10))
    L.unit("Tank", r1, [-45, 0, 180], speed=2)
    for i in range(2):
        L.unit("Hmvee", r2, [45, 0, 180 + 8 * i], speed=3.5)
    for i in range(4):
        L.unit("SoliderRpg" if i % 2 else "SoliderAk47", r1, [-44 + i, 0, 188 + 2 * i], speed=2)
    return L


def level05():
    L = Layout(5)
    rng = random.Random(5)
    for i, pos in enumerate(spread(rng, 7, 45, 170, 32)):
        L.bunker(pos, 1 + i % 3, 2 + i % 3)
    L.building([-34, 0, 70])
    L.building([34, 0, 120], "Tower")
    L.building([0, 0, 185], "Warehouse")
    L.gas_tank([30, 0, 128], [18, 8, 22])
    L.booster([-10, 0, 100])
    r1 = L.road(lane(-50, 200, -8, 30, 12, 5))
    r2 = L.road(lane(50, 200, 8, 30, 12, 5))
    L.unit("Artillery", r1, [-50, 0, 200], speed=1.5)
    L.unit("Tank", r2, [50, 0, 200], speed=2)
    L.unit("Hmvee", r2, [50, 0, 210], speed=3.5)
    for i in range(5):
        L.unit("SoliderAk47" if i % 2 else "SoliderRpg", r1, [-49 + i, 0, 208 + 2 * i], speed=2, bonus=0.2)
    return L


def level06():
    L = Layout(6)
    rng = random.Random(6)
    for i, pos in enumerate(spread(rng, 8, 45, 180, 34)):
        L.bunker(pos, 1 + i % 3, 2 + i % 3)
    for kind, pos in (("Building", [-36, 0, 60]), ("Warehouse", [36, 0, 95]), ("Tower", [-30, 0, 150])):
        L.building(pos, kind)
    L.gas_tank([-30, 0, 140], [20, 8, 24])
    L.booster([12, 0, 120])
    r1 = L.road(lane(-55, 210, -8, 30, 12, 5))
    r2 = L.road(lane(55, 210, 8, 30, 12, 5))
    sky = L.road([[-40, SKY, 200], [0, SKY + 4, 150], [40, SKY, 100], [0, SKY + 4, 60], [-40, SKY, 100]], loop=True)
    L.unit("Helicopter", sky, [-40, SKY, 200], speed=6, end="Loop")
    L.unit("Tank", r1, [-55, 0, 210], speed=2, bonus=0.2)
    L.unit("Artillery", r2, [55, 0, 210], speed=1.5)
    for i in range(5):
        L.unit("SoliderAk47" if i % 2 else "SoliderRpg", r2, [54 - i, 0, 218 + 2 * i], speed=2, bonus=0.2)
    return L


def level07():
    L = Layout(7)
    rng = random.Random(7)
    for i, pos in enumerate(spread(rng, 9, 45, 190, 36)):
        L.bunker(pos, 1 + i % 4, 2 + i % 3)
    for kind, pos in (("Building", [-38, 0, 70]), ("Warehouse", [38, 0, 110]), ("Tower", [0, 0, 200])):
        L.building(pos, kind)
    L.gas_tank([34, 0, 118], [22, 8, 22])
    L.gas_tank([-34, 0, 78], [20, 8, 20])
    L.booster([0, 0, 90])
    r1 = L.road(lane(-55, 220, -8, 30, 14, 6))
    r2 = L.road(lane(55, 220, 8, 30, 14, 6))
    L.unit("TankMulti", r1, [-55, 0, 220], speed=1.8)
    L.unit("Tank", r2, [55, 0, 220], speed=2, bonus=0.3)
    L.unit("Hmvee", r2, [55, 0, 230], speed=3.5, bonus=0.3)
    for i in range(6):
        L.unit("SoliderAk47" if i % 2 else "SoliderRpg", r1, [-54 + i, 0, 228 + 2 * i], speed=2, bonus=0.3)
    return L


def level08():
    L = Layout(8)
    rng = random.Random(8)
    for i, pos in enumerate(spread(rng, 11, 45, 200, 30)):
        L.bunker(pos, 1 + i % 4, 2 + i % 3)
    L.building([-30, 0, 60], "Warehouse")
    L.building([0, 0, 210], "Tower")
    L.building([30, 0, 150])
    L.gas_tank([-26, 0, 68], [20, 8, 20])
    L.booster([14, 0, 100])
    # A river along the east flank carries the gunboats.
    L.children.append(obj("River", position=[70, 0.02, 120],
                          model=[part("Box", "Water", scale=[24, 0.05, 300], material="Water")]))
    river = L.road([[70, 0.3, 260], [66, 0.3, 180], [74, 0.3, 100], [70, 0.3, 0]])
    r1 = L.road(lane(-55, 220, -8, 30, 12, 5))
    L.unit("BoatLarge", river, [70, 0.3, 260], speed=2.5)
    L.unit("BoatLarge", river, [70, 0.3, 290], speed=2.5)
    L.unit("Tank", r1, [-55, 0, 220], speed=2, bonus=0.3)
    L.unit("Artillery", r1, [-55, 0, 232], speed=1.5, bonus=0.3)
    for i in range(4):
        L.unit("SoliderRpg", r1, [-54 + i, 0, 240 + 2 * i], speed=2, bonus=0.3)
    return L


def mixed(number, bunkers, units, bonus, seed):
    L = Layout(number)
    rng = random.Random(seed)
    depth = 60 + 16 * bunkers
    for i, pos in enumerate(spread(rng, bunkers, 45, depth, 40)):
        L.bunker(pos, 1 + (i + number) % 4, 2 + i % 3, health=900 + 40 * number)
    for i in range(3 + number // 4):
        kind = ("Building", "Warehouse", "Tower")[i % 3]
        L.building([(-1) ** i * 46, 0, 55 + i * (depth - 50) / (3 + number // 4)], kind)
    # Two fuel depots, each beside a bunker and a building that the blast takes with it.
    L.gas_tank([-40, 0, 62], [22, 8, 22])
    L.bunker([-33, 0, 68], 1, 2)
    L.building([-46, 0, 70])
    L.gas_tank([40, 0, depth - 20], [22, 8, 22])
    L.bunker([33, 0, depth - 26], 2, 2)
    L.building([46, 0, depth - 12], "Warehouse")
    L.booster([0, 0, depth / 2])
    L.booster([-20, 0, depth - 10])
    roads = [L.road(lane(-60, depth + 40, -8, 30, 14, 6)), L.road(lane(60, depth + 40, 8, 30, 14, 6)),
             L.road(lane(0, depth + 60, 0, 30, 20, 6))]
    sky = L.road([[-45, SKY, depth], [0, SKY + 4, depth - 60], [45, SKY, depth - 120], [0, SKY + 4, 50]],
                 loop=True)
    kinds = ["Tank", "Hmvee", "Artillery", "TankMulti", "SoliderAk47", "SoliderRpg", "SoliderAk47",
             "SoliderRpg"]
    for i in range(units):
        kind = kinds[i % len(kinds)]
        r = roads[i % 3]
        x = {0: -60, 1: 60, 2: 0}[i % 3]
        L.unit(kind, r, [x + (i % 4), 0, depth + 40 + 6 * (i // 3)], speed=None if kind.startswith("Sol") else 2,
               bonus=bonus)
    L.unit("Helicopter", sky, [-45, SKY, depth], speed=6, end="Loop", bonus=bonus)
    if number >= 11:
        L.unit("Helicopter", sky, [45, SKY, depth - 120], speed=6, end="Loop", bonus=bonus)
        L.unit("BoatLarge", roads[2], [0, 0, depth + 80], speed=2, bonus=bonus)
    return L


LEVELS = [level01, level02, level03, level04, level05, level06, level07, level08,
          lambda: mixed(9, 10, 12, 0.4, 9), lambda: mixed(10, 11, 14, 0.5, 10),
          lambda: mixed(11, 12, 16, 0.6, 11),
          # The last level's 20 units at +80% health were more than one airship could stop on three
          # roads while the bunkers fire at it: 16 at +60%, with two more bunkers than level 11.
          lambda: mixed(12, 14, 16, 0.6, 12)]


def attack(*units):
    return [{"target": f"../{u}", "component": "TargetController", "action": "EnableInfentaryAttack"}
            for u in units]


def add_defense(L):
    """The home base behind the airship's start, the entrance the roads run through, an end for
    every road, and the level's hazards, props and events."""
    # A closed loop (a patrol) never reaches the base: only the roads that lead somewhere get an end.
    roads = [r["name"] for r in L.roads if r["components"]["RoadPath"]["points"][0][1] < 1
             and not r["components"]["RoadPath"]["isClosedLoop"]]
    n = L.n
    killers = [] if n < 3 else [[-95, 20, 90]] + ([[95, 20, 150]] if n >= 7 else [])
    # A minefield over the last stretch of a road: what breaks through to the base goes no further.
    ends = [next(r for r in L.roads if r["name"] == name)["components"]["RoadPath"]["points"][-1] for name in roads]
    kill_zones = [] if n < 2 else [[e[0], 0, e[2]] for e in ends[: 1 if n < 8 else 2]]
    props = [("Windmill", [-60, 0, 20])]
    if n >= 3:
        props.append(("Balloon", [50, 8, 60]))
    L.defense(base_z=8, entrance_z=40, roads=roads, killers=killers, kill_zones=kill_zones, props=props)
    # Infantry hold fire until their road's point sends them at the base.
    infantry = [c["name"] for c in L.children if c.get("template", "").startswith("UnitSolider")]
    if infantry:
        L.path_point([0, 0, 60], attack(*infantry[: max(1, len(infantry) // 2)]))
    add_hangar(L)
    if n == 6 or n == 12:
        L.place("RescueHelicopter", RESCUE, name="RescueHelicopter")
        L.path_point([0, 0, 130], [{"target": "../RescueHelicopter/PickUp", "component": "HelicopterTrigger",
                                    "action": "OnEnter"}])


def add_hangar(L):
    """From level 5 on the first bunker guards a hangar beside it, where there is most room; the crate
    hanging from its crane drops when the bunker falls."""
    if L.n < 5:
        return
    bunker = next(c for c in L.children if c["name"].startswith("Bunker"))
    x, _, z = bunker["position"]
    others = [c["position"] for c in L.children if "position" in c and c is not bunker]
    for r in L.roads:
        others += r["components"]["RoadPath"]["points"]

    def room(spot):  # the distance to the nearest thing already standing, or a road's point
        return min(math.hypot(spot[0] - o[0], spot[2] - o[2]) for o in others)

    spots = [[round(x + dx, 1), 0, round(z + dz, 1)] for dx, dz in ((-18, 0), (18, 0), (0, 18), (-14, 14), (14, 14))]
    L.place("Hangar", max(spots, key=room), name="Hangar")
    L.place_event("HangarDrop", when_fallen=f"../{bunker['name']}",
                  calls=[{"target": "../Hangar", "component": "HangerController", "action": "Fall"}])


# From level 2 on the units that march set out in waves: the first at the battle's start, each
# later one WAVE_GAP seconds after the one before, its roads showing its countdown over their start
# for the last COUNTDOWN seconds. The last wave of three or four is twice the size of the one before
# it and is announced as such; any other later wave as reinforcements.
WAVE_GAP = 15.0
COUNTDOWN = 5.0
LOST_WAVES_DELAY = 2.5  # the "2X ENEMIES!" panel plays this long after it is called


def wave_sizes(n):
    parts = [1, 1] if n <= 4 else [1, 1, 2] if n <= 8 else [1, 1, 1, 2]
    sizes = [max(1, round(n * p / sum(parts))) for p in parts]
    sizes[-1] = n - sum(sizes[:-1])
    return sizes


def add_waves(L):
    if L.n < 2:
        return  # the first level is the tutorial's: its road lesson times its first soldiers
    marching = [c for c in L.children if c.get("template", "").startswith("Unit")
                and c["template"] != "UnitHelicopter" and c["components"]["PathFollower"].get("speed", 1) != 0
                # A fortress's guards patrol its walls from the start.
                and c["components"]["PathFollower"]["endOfPathInstruction"] != "Loop"]
    if len(marching) < 2:
        return
    roads = {r["name"]: r for r in L.roads}
    first = 0
    sizes = wave_sizes(len(marching))
    for k, size in enumerate(sizes):
        wave, first = marching[first:first + size], first + size
        if k == 0:
            continue
        start = k * WAVE_GAP
        signs = []
        for unit in wave:
            unit["components"]["TargetController"]["waitAndFollow"] = -1
            road = roads[unit["components"]["PathFollower"]["path"].split("/")[-1]]
            if not any(c["name"] == "WaveSign" for c in road["children"]):
                points = road["components"]["RoadPath"]["points"]
                road["children"].append(obj("WaveSign", position=points[0], components={
                    "WaveIndicatorController": {"IndicatorObject": "RadialTimerBar"}}))
            sign = f"../Roads/{road['name']}/WaveSign"
            if sign not in signs:
                signs.append(sign)
        L.place_event(f"Wave{k + 1}Countdown", seconds=start - COUNTDOWN, calls=[
            {"target": sign, "component": "WaveIndicatorController", "action": "PepareNextWave", "arg": COUNTDOWN}
            for sign in signs])
        doubled = size >= 2 * sizes[k - 1]
        if doubled:
            L.place_event(f"Wave{k + 1}Warning", seconds=start - LOST_WAVES_DELAY, calls=[
                {"target": "scene:/Canvas/Hud/WaveLostPanel", "component": "WaveLostPanel",
                 "action": "PlayLostWaves"}])
        announce = [] if doubled else [{"target": "scene:/Canvas/Hud/EnemyReinforcementPanel/Words",
                                        "component": "Animation", "action": "Play"}]
        L.place_event(f"Wave{k + 1}", seconds=start, calls=announce + [
            {"target": f"../{unit['name']}", "component": "TargetController", "action": "StartFollowing"}
            for unit in wave])


# The boss levels (every fifth on the progress line) end at the enemy boss's fortress, with the
# boss's mansion beyond it past the end-of-level marker as scenery.
BOSS_LEVELS = (5, 10)


def add_fortress(L):
    """The boss of the level: a walled yard behind the battlefield with a four-sided keep and two
    three-sided flank towers, every one a target of the front line, so the level is won only once the
    fortress has fallen. A gas tank beside each tower is its weak point: its blast takes the tower
    with it. Guards patrol the road round the walls. When the airship comes near, a card announces the
    fortress and its health line (the keep and towers together) comes up on the battle screen."""
    if L.n not in BOSS_LEVELS:
        return
    z = L.depth() + 30
    # Level 10's fortress has more health but fewer guns than level 5's: an airship comes to it
    # after the longest battlefield yet, with its health already worn down.
    tier = BOSS_LEVELS.index(L.n)  # 0 on level 5, 1 on level 10
    keep = L._name("Bunker")
    L.children.append({"template": BUNKER_TEMPLATES[4], "name": keep, "position": [0, 0, z + 6],
                       "rotation": [0, 0, 0], "components": {"BunkerController": {
                           "health": 2400 + 400 * tier, "soldierControllers": [{"lvl": 1} for _ in range(3 - tier)]}}})
    towers = []
    for side in (-1, 1):
        towers.append(L._name("Bunker"))
        L.children.append({"template": BUNKER_TEMPLATES[3], "name": towers[-1], "position": [18 * side, 0, z - 2],
                           "rotation": [0, 0, 0], "components": {"BunkerController": {
                               "health": 1400 + 200 * tier, "soldierControllers": [{"lvl": 1} for _ in range(2 - tier)]}}})
        # The tank stands in the yard toward the keep; its blast reaches the tower, not the keep.
        L.gas_tank([9 * side, 0, z - 8], [20, 8, 14])
    walls = [part("Box", "WallBack", pos=[0, 1.6, 20], scale=[60, 3.2, 1.6], material="Concrete"),
             part("Box", "WallLeft", pos=[-30, 1.6, 4], scale=[1.6, 3.2, 33.6], material="Concrete"),
             part("Box", "WallRight", pos=[30, 1.6, 4], scale=[1.6, 3.2, 33.6], material="Concrete"),
             # The front wall has its gate in the middle, where the yard's road comes out.
             part("Box", "WallFrontLeft", pos=[-19, 1.6, -12], scale=[22, 3.2, 1.6], material="Concrete"),
             part("Box", "WallFrontRight", pos=[19, 1.6, -12], scale=[22, 3.2, 1.6], material="Concrete")]
    walls += [part("Box", f"Post{i + 1}", pos=[x, 2.4, zz], scale=[2.6, 4.8, 2.6], material="Concrete")
              for i, (x, zz) in enumerate(((-30, -12), (30, -12), (-30, 20), (30, 20), (-8, -12), (8, -12)))]
    L.children.append(obj("Fortress", position=[0, 0, z], model=walls, components={"FortressController": {
        "parts": [f"../{keep}"] + [f"../{t}" for t in towers], "bounty": 60 + 40 * tier,
        "announceDistance": 90, "alarm": "fortress_alarm", "fallSound": "fortress_fall"}}))
    # The guards' patrol round the walls: a closed loop, so it never reaches the base.
    patrol = L.road([[-36, 0, z - 18], [36, 0, z - 18], [36, 0, z + 26], [-36, 0, z + 26]], loop=True)
    corners = [[-36, 0, z - 18], [36, 0, z - 18], [36, 0, z + 26], [-36, 0, z + 26]]
    guards = ("Hmvee", "SoliderRpg", "Tank", "SoliderAk47") if tier == 0 else ("Hmvee", "SoliderAk47", "SoliderAk47")
    for i, kind in enumerate(guards):
        L.unit(kind, patrol, corners[i], speed=2.5 if kind == "Hmvee" else 1.8, end="Loop", bonus=0.2)


def add_mansion(L):
    if L.n not in BOSS_LEVELS:
        return
    end = next(c for c in L.children if c["name"] == "EndOfLevel")["position"][2]
    L.place("Mansion", [0, 0, end + 25], name="Mansion", rotation=[0, 180, 0])


def add_road_arrow(L):
    """Level 1 teaches the road: an arrow runs along its last stretch toward the base while the
    tutorial's road lesson shows."""
    if L.n != 1:
        return
    a, b = L.roads[0]["components"]["RoadPath"]["points"][-2:]
    yaw = round(math.degrees(math.atan2(b[0] - a[0], b[2] - a[2])), 2)
    L.place("RoadArrow", [a[0], 0, a[2]], name="RoadArrow", rotation=[0, yaw, 0])


def main():
    for make in LEVELS:
        L = make()
        add_fortress(L)
        add_defense(L)
        add_mansion(L)
        add_road_arrow(L)
        add_waves(L)
        write(f"levels/level{L.n:02d}.json", L.doc())


if __name__ == "__main__":
    main()
