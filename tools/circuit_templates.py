"""One template per circuit of tools/circuits.py, written by make_brenmoor.py: the TrackBuilder
with the circuit's curve and surfaces, its CircuitInfo (name, fog, its own coins, coins-run
layout and fish), the pickups and hurdles placed along its lap, and the sea floor's setting
(scenery, wrecks, vents, fish, light). The race scene creates only the level's one.
"""
import math
import random

from circuits import CIRCUITS, control_points
from scene_looks import (SHADOW_MATERIALS, ambient_fill, blob_shadow, bubble_particles, fish,
                         look_components, look_materials, look_object, along_loop, sample_loop,
                         scenery, sun)

START_DISTANCE = 30   # the grid's front row, metres past the line (TrackBuilder.startDistance)
GATE_Z = START_DISTANCE + 12
LANES = [0, -2.5, 2.5]


class Lap:
    """A circuit's centre line, addressed by the fraction of the lap from the start line."""

    def __init__(self, points):
        self.marks = along_loop(sample_loop(points), 1.0)
        self.length = len(self.marks)

    def at(self, fraction, side=0.0, metres=0.0):
        """(x, y, z) `side` metres right of the centre line at `fraction` of the lap plus
        `metres`, and the heading there in degrees."""
        i = int(round(fraction * self.length + metres)) % self.length
        pos, head = self.marks[i]
        r = math.radians(head + 90)
        return [pos[0] + math.sin(r) * side, pos[1], pos[2] + math.cos(r) * side], head


def coin(name, x, z, y=1.2):
    # Upright and unscaled so CoinsRotator can spin it about its own vertical axis; the trigger
    # keeps the 1.2 m reach it always had.
    return {"name": name, "tag": "Coins", "position": [round(x, 3), round(y, 3), round(z, 3)],
            "components": [{"type": "SphereCollider", "isTrigger": True, "radius": 1.2}]
            + look_components("LookCoin", size=[0.6, 0.6, 0.6]),
            "children": [blob_shadow(1.6, 1.6, every_frame=False, opacity=0.8)]}


def nitro(name, pos):
    return {"name": name, "tag": "Nitro", "position": [round(pos[0], 3), round(pos[1] + 1.2, 3),
                                                       round(pos[2], 3)],
            "components": [{"type": "BoxCollider", "isTrigger": True, "size": [2, 2, 2]}]
            + look_components("LookNitroCan", size=[1.2, 1.2, 1.2]), "scale": [0.8, 0.8, 0.8],
            "children": [blob_shadow(2.2, 2.2, every_frame=False, parent_scale=0.8)]}


def hurdle(name, tag, pos, head):
    return {"name": name, "tag": tag, "position": [round(pos[0], 3), 1, round(pos[2], 3)],
            "rotation": [0, round(head, 2), 0], "components": [
                {"type": "BoxCollider", "size": [1, 2, 4]}],
            "scale": [1, 2, 4], "children": [
                # Undoes the barrier's stretch and turns the look (which spans x) along z.
                look_object("LookHurdle", "Look", (0, -0.5, 0), (0, 90, 0), (1, 0.5, 0.25),
                            size=[4, 1.6, 1])]}


def beside(c):
    """How far from the centre line the road, kerbs and verges reach."""
    return c["roadWidth"] / 2 + 1 + c["vergeWidth"]


def track_coins(lap):
    # Three on the grid's straight, on the racing line, and two rows at the road's edges half
    # a lap on for those who leave the line.
    coins = [coin("Coin%d" % i, 0, z) for i, z in enumerate([42, 50, 58])]
    for side in (-5.0, 5.0):
        for k in range(5):
            pos, _ = lap.at(0.5, side, 10.0 * k)
            coins.append(coin("Coin%d" % len(coins), pos[0], pos[2], pos[1] + 1.2))
    return coins


def coins_mode_layout(k, lap):
    children = []
    for x in (-4, 0, 4):
        for z in range(40, 60, 6):
            children.append(coin("Coin%d" % len(children), x, z))
    for side in (-4, 0, 4):
        for m in range(8):
            pos, _ = lap.at(0.5, side, 8.0 * m)
            children.append(coin("Coin%d" % len(children), pos[0], pos[2], pos[1] + 1.2))
    return {"name": "CoinsModeLayout", "components": [{"type": "CoinsRotator"}],
            "children": children}


def hurdles(c, lap):
    """Striped hurdles on the verges, inside the barriers, for those who run wide: three beside
    the grid's straight and three on the far side of the lap."""
    out = []
    reach = beside(c) - 2.5
    for k in range(3):
        side = -reach if k % 2 == 0 else reach
        out.append(hurdle("Hurdle%d" % k, "LeftHurdle" if side < 0 else "RightHurdle",
                          (side, 0, 20 + 30 * k), 0))
    for k in range(3):
        side = -reach if k % 2 == 0 else reach
        pos, head = lap.at(0.6, side, 30.0 * k)
        out.append(hurdle("Hurdle%d" % (3 + k), "LeftHurdle" if side < 0 else "RightHurdle",
                          pos, head))
    return out


def keep_out(c, lap):
    """Circles (x, z, radius) the scenery must leave free: hurdles, the gate, the finish."""
    spots = [(h["position"][0], h["position"][2], 6) for h in hurdles(c, lap)]
    return spots + [(0, GATE_Z, 14), (0, -30, 12)]


def arrow_strip(lap):
    """Chevrons down the middle of the road round the lap, sharing the scrolling material."""
    quads = []
    for k, (pos, head) in enumerate(lap.marks[::24]):
        if k == 0:
            continue  # the start line; the grid's own arrow is the Arrows object
        quads.append({"name": "Arrow%d" % len(quads),
                      "position": [round(pos[0], 3), round(pos[1] + 0.06, 3), round(pos[2], 3)],
                      "rotation": [90, round(head, 2), 0], "scale": [3, 4.5, 1],
                      "components": [{"type": "MeshRenderer", "shape": "quad",
                                      "material": "arrows"}]})
    return {"name": "ArrowStrip", "components": [], "children": quads}


def far_spots(c, lap, count, rng, clear, reach=(4.0, 40.0)):
    """`count` points on the sea floor beside the lap, clear of the road and verges."""
    samples = [m[0] for m in lap.marks[::4]]
    out = []
    for _ in range(count * 20):
        if len(out) >= count:
            break
        pos, head = lap.at(rng.random(), rng.choice((-1, 1)) * (clear + rng.uniform(*reach)))
        if all((s[0] - pos[0]) ** 2 + (s[2] - pos[2]) ** 2 > clear * clear for s in samples) and \
                all((x - pos[0]) ** 2 + (z - pos[2]) ** 2 > r * r for x, z, r in keep_out(c, lap)):
            out.append((pos, head))
    return out


def setting(k, c, lap):
    """The sea floor's look: scenery, wrecks, vents."""
    rng = random.Random(c["seed"])
    clear = beside(c) + 2
    objs = scenery(control_points(c), clear, spacing=10.0, reach=(1.5, 26.0), seed=c["seed"],
                   keep_out=keep_out(c, lap), kinds=c["props"], rock_colours=c["rockColours"],
                   coral_colours=c["coralColours"], kelp_height=c["kelpHeight"],
                   rock_height=(3.0, 9.0) if c.get("tallRocks") else (0.8, 2.5))
    for n, (pos, head) in enumerate(far_spots(c, lap, c["wrecks"], rng, clear + 6)):
        objs.append(look_object("LookWreck", "Wreck%d" % n, (pos[0], -0.3, pos[2]),
                                (0, round(head + rng.uniform(-40, 40), 1), rng.uniform(-16, 16)),
                                seed=rng.randint(1, 999), size=[1, 1, round(rng.uniform(8, 15), 1)],
                                color=[0.35, 0.3, 0.26, 1]))
    for n, (pos, _) in enumerate(far_spots(c, lap, c["vents"], rng, clear + 3)):
        vent = look_object("LookRock", "Vent%d" % n, (pos[0], 0, pos[2]),
                           (0, rng.uniform(0, 360), 0), seed=rng.randint(1, 999),
                           size=[2.5, round(rng.uniform(1.5, 3.5), 2), 2.5],
                           color=[0.12, 0.1, 0.1, 1], detail=30)
        vent["children"] = vent.get("children", []) + [{
            "name": "Plume", "position": [0, 2.5, 0], "components": [bubble_particles(
                emissionRate=18, startLifetime=3.5, startSpeed=1.5, spread=0.6, startSize=0.45,
                gravity=[0, 2.5, 0], startColor=[1.0, 0.6, 0.35, 0.55], maxParticles=70)]}]
        objs.append(vent)
    return objs


def circuit_template(k, c):
    points = control_points(c)
    lap = Lap(points)
    mats = {
        "TrackRoad%d" % k: {"color": c["road"], "texture": "road", "vertexColors": True},
        "TrackVerge%d" % k: {"color": [1, 1, 1, 1], "texture": c["vergeTexture"],
                             "vertexColors": True},
        "TrackFloor%d" % k: {"color": [1, 1, 1, 1], "texture": "sand", "vertexColors": True},
    }
    mats.update(SHADOW_MATERIALS)
    mats.update(look_materials("LookCoin", "LookNitroCan", "LookHurdle", "LookRock", "LookCoral",
                               "LookKelp", "LookWreck", "LookFish"))
    checkpoints = max(8, min(24, int(round(lap.length / 100.0))))
    fish_points = [{"name": "Fish%d" % n, "position": [p[0], 8 + p[1] + (n % 3), p[2]],
                    "components": []} for n, p in enumerate(points[::2])]
    root = {"name": "Circuit%d" % k, "components": [
        {"type": "CircuitInfo", "circuitName": c["name"], "fogColor": c["fog"],
         "fogDensity": c["fogDensity"], "coins": "coins",
         "coinsModeLayout": "CoinsModeLayout%d" % k, "fishWaypoints": "fishWaypoints"},
        {"type": "TrackBuilder", "controlPoints": points, "roadWidth": c["roadWidth"],
         "vergeWidth": c["vergeWidth"], "vergeTag": c["vergeTag"],
         "checkpointCount": checkpoints, "waypointSpacing": 10, "laneOffsets": LANES,
         "startDistance": START_DISTANCE, "roadMaterial": "TrackRoad%d" % k,
         "vergeMaterial": "TrackVerge%d" % k, "floorMaterial": "TrackFloor%d" % k,
         "vergeColor": c["verge"], "floorColor": c["floor"]}],
        "children": [
            {"name": "Coins", "id": "coins", "components": [{"type": "CoinsRotator"}],
             "children": track_coins(lap)},
            {"name": "NitroPickups", "components": [], "children": [
                nitro("Nitro%d" % n, lap.at(f)[0]) for n, f in enumerate((0.27, 0.45, 0.75))]},
            {"name": "Hurdles", "components": [], "children": hurdles(c, lap)},
            {"name": "FishWaypoints", "id": "fishWaypoints", "components": [],
             "children": fish_points},
            sun(rotation=(52, 35, 0), color=c["sun"], intensity=c["sunIntensity"]),
            ambient_fill((lap.at(0.5)[0][0] / 2, 80, lap.at(0.5)[0][2] / 2), 420),
            {"name": "Scenery", "components": [], "children": setting(k, c, lap)},
            {"name": "Fishes", "components": [],
             "children": fish(8, "fishWaypoints", start=(0, 9, 60), seed=11 + k)},
            arrow_strip(lap),
        ]}
    return {"materials": mats, "object": root}, \
        {"materials": dict(look_materials("LookCoin"), **SHADOW_MATERIALS),
         "object": coins_mode_layout(k, lap)}


def templates():
    """name -> template body, for every circuit."""
    out = {}
    for k, c in enumerate(CIRCUITS):
        circuit, layout = circuit_template(k, c)
        out["Circuit%d" % k] = circuit
        out["CoinsModeLayout%d" % k] = layout
    return out
