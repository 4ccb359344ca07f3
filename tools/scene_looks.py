"""Shared by the scene generators: the procedural looks (assets/templates/Look*.json) copied into
scene objects, the sea's lighting, and scenery scattered beside a circuit.

Scenery copies its looks, since each copy gets a seed, size and colour of its own. Vehicles take
theirs by reference (a template instance whose entries override the look's fields); their
numbers live in the vehicle table (tools/vehicle_table.py).
"""
import copy
import json
import math
import os
import random
import sys

sys.dont_write_bytecode = True  # keep tools/ free of caches
from vehicle_table import VEHICLE_NAMES, VEHICLES  # noqa: E402,F401

TEMPLATES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "templates")

_cache = {}

# The components that build a look's mesh; the rest (Sway...) keep their own fields.
GENERATORS = ("PropMesh", "PrimitiveMesh", "VehicleBodyMesh", "WheelMesh")


def _look(name):
    if name not in _cache:
        with open(os.path.join(TEMPLATES, name + ".json")) as f:
            _cache[name] = json.load(f)
    return _cache[name]


def look_materials(*names):
    """The materials the named looks use, to merge into a scene's own."""
    out = {}
    for name in names:
        out.update(copy.deepcopy(_look(name).get("materials", {})))
    return out


def look_components(name, **prop):
    """The root components of look `name` (renderer first); keyword arguments override the
    fields of its generator (size, color, seed, detail...)."""
    comps = copy.deepcopy(_look(name)["object"]["components"])
    for c in comps:
        if c["type"] in GENERATORS:
            c.update(copy.deepcopy(prop))
    return comps


def look_object(name, obj_name, position=(0, 0, 0), rotation=(0, 0, 0), scale=None, **prop):
    """A whole copy of look `name` (children included) as a scene object."""
    o = copy.deepcopy(_look(name)["object"])
    o["name"] = obj_name
    o["position"] = [round(v, 3) for v in position]
    o["rotation"] = [round(v, 2) for v in rotation]
    if scale is not None:
        o["scale"] = [round(v, 3) for v in scale]
    o["components"] = look_components(name, **prop)
    return o


def vehicle_body(index):
    """The look (VehicleBodyMesh fields) of vehicle `index`."""
    return VEHICLES[index]["look"]


def vehicle_wheel_spot(index):
    """Where the look of vehicle `index` puts its front left wheel: |x|, centre height, |z| (as
    WheelPosition in src/presentation/meshes/vehicle_mesh.cpp places it)."""
    look = vehicle_body(index)
    x = look["width"] * 0.5 - look["wheelWidth"] * 0.2
    z = look["length"] * 0.5 - max(look["wheelRadius"] * 1.4, look["length"] * 0.17)
    return round(x, 3), look["wheelRadius"], round(z, 3)


def fitted_vehicle_look(index, wheel_x, wheel_y, wheel_z, wheel_radius, material, color=None):
    """The look of vehicle `index` on a driven car whose wheel objects already sit at (+-wheel_x,
    wheel_y, +-wheel_z) with tyres of `wheel_radius`: an instance of LookVehicle<index> scaled
    per axis so its arches land on those wheels and its floor on the ground under them, without
    the look's wheels (in paint `color` when given). Returns (look child, wheel comps)."""
    lx, ly, lz = vehicle_wheel_spot(index)
    scale = [wheel_x / lx, wheel_radius / ly, wheel_z / lz]
    body = {"type": "VehicleBodyMesh", "withWheels": False}
    if color is not None:
        body["color"] = color
    look = {"name": "Look", "template": "LookVehicle%d" % index,
            "position": [0, round(wheel_y - wheel_radius, 3), 0],
            "scale": [round(s, 3) for s in scale], "components": [body]}
    wheel = [{"type": "MeshRenderer", "material": material},
             {"type": "WheelMesh", "radius": wheel_radius,
              "width": round(vehicle_body(index)["wheelWidth"] * scale[0], 3)}]
    return look, wheel


def sun(name="Sun", rotation=(52, 35, 0), color=(0.78, 0.95, 0.96, 1), intensity=0.85):
    """The sea's directional light: soft, slightly blue-green, falling from high up."""
    return {"name": name, "rotation": list(rotation), "components": [
        {"type": "Light", "lightType": 0, "color": list(color), "intensity": intensity}]}


def ambient_fill(position, reach, name="AmbientFill", intensity=0.35):
    """A wide, weak point light over the scene that lifts the shadow sides a little."""
    return {"name": name, "position": [round(v, 3) for v in position], "components": [
        {"type": "Light", "lightType": 1, "color": [0.45, 0.7, 0.75, 1],
         "intensity": intensity, "range": reach}]}


# The soft dark patch BlobShadow lays on the ground under cars and pickups.
# Unlit: a shadow needs no lighting or caustics, and on a software renderer the lit shader over
# every car's patch cost a sixth of the frame.
SHADOW_MATERIALS = {"BlobShadow": {"color": [1, 1, 1, 1], "texture": "blob", "transparent": True,
                                   "unlit": True}}


def blob_shadow(width, length, ray_start=0.0, every_frame=True, opacity=1.0, parent_scale=1.0):
    """A child object holding the shadow of its parent: a plane of width x length metres (the
    built-in plane is 10 m square), undoing the parent's own uniform scale."""
    s = 10.0 * parent_scale
    return {"name": "Shadow", "scale": [round(width / s, 4), 1, round(length / s, 4)],
            "components": [{"type": "MeshRenderer", "shape": "plane", "material": "BlobShadow"},
                           {"type": "BlobShadow", "rayStart": ray_start, "everyFrame": every_frame,
                            "opacity": opacity}]}


def bubble_particles(**fields):
    d = {"type": "ParticleSystem", "sprite": "bubble", "emissionRate": 12, "startLifetime": 3,
         "startSpeed": 0.5, "startSize": 0.25, "gravity": [0, 1.5, 0],
         "startColor": [0.8, 0.95, 1, 0.6], "maxParticles": 80}
    d.update(fields)
    return d


# ------------------------------------------------------------------ circuit geometry

def _catmull(p0, p1, p2, p3, t):
    t2, t3 = t * t, t * t * t
    return [0.5 * ((2 * p1[i]) + (-p0[i] + p2[i]) * t + (2 * p0[i] - 5 * p1[i] + 4 * p2[i] - p3[i])
                   * t2 + (-p0[i] + 3 * p1[i] - 3 * p2[i] + p3[i]) * t3) for i in range(3)]


def sample_loop(points, spacing=2.0):
    """The closed uniform Catmull-Rom curve TrackBuilder drives through, as (x, y, z) samples."""
    pts = [list(p) if len(p) == 3 else [p[0], 0, p[1]] for p in points]
    n = len(pts)
    out = []
    for i in range(n):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        steps = max(2, math.ceil(math.dist(p1, p2) / spacing))
        out += [_catmull(p0, p1, p2, p3, s / steps) for s in range(steps)]
    return out


def heading(a, b):
    return math.degrees(math.atan2(b[0] - a[0], b[2] - a[2]))


def along_loop(samples, spacing):
    """(position, heading degrees) every `spacing` metres round the loop."""
    n = len(samples)
    out, carried = [], 0.0
    for i in range(n):
        a, b = samples[i], samples[(i + 1) % n]
        seg = math.dist(a, b)
        while carried <= seg and seg > 0:
            f = carried / seg
            out.append(([a[k] + (b[k] - a[k]) * f for k in range(3)], heading(a, b)))
            carried += spacing
        carried -= seg
    return out


def _clear_of(p, samples, min_road, keep_out):
    x, z = p
    for s in samples[::2]:
        if (s[0] - x) ** 2 + (s[2] - z) ** 2 < min_road * min_road:
            return False
    for (kx, kz, r) in keep_out:
        if (kx - x) ** 2 + (kz - z) ** 2 < r * r:
            return False
    return True


def scenery(points, clear, spacing=14.0, reach=(6.0, 30.0), seed=7, keep_out=(), kinds=None,
            rock_colours=None, coral_colours=None, kelp_height=(3.0, 7.0),
            rock_height=(0.8, 2.5)):
    """Rocks, coral and kelp on both sides of the circuit through `points`, every `spacing`
    metres, at least `clear` metres from the centre line anywhere on the lap (so nothing stands
    on the road or verges) and out of the `keep_out` (x, z, radius) circles. `kinds` weighs the
    three ({"LookRock": 0.4, ...}); colours and heights set the place's character. Same seed,
    same sea floor."""
    rng = random.Random(seed)
    samples = sample_loop(points)
    objs = []
    rock_colours = rock_colours or [[0.42, 0.38, 0.34, 1], [0.35, 0.36, 0.38, 1],
                                    [0.5, 0.44, 0.36, 1]]
    coral_colours = coral_colours or [[0.95, 0.42, 0.45, 1], [1.0, 0.62, 0.3, 1],
                                      [0.75, 0.4, 0.9, 1], [0.98, 0.85, 0.4, 1],
                                      [0.4, 0.8, 0.85, 1]]
    kinds = kinds or {"LookRock": 0.4, "LookCoral": 0.3, "LookKelp": 0.3}
    total = float(sum(kinds.values()))

    def pick(roll):
        acc = 0.0
        for name, weight in kinds.items():
            acc += weight / total
            if roll < acc:
                return name
        return list(kinds)[-1]
    for k, (pos, head) in enumerate(along_loop(samples, spacing)):
        for side in (-1, 1):
            if rng.random() < 0.25:
                continue
            off = clear + rng.uniform(*reach)
            ang = math.radians(head + 90 * side)
            x = pos[0] + math.sin(ang) * off
            z = pos[2] + math.cos(ang) * off
            if not _clear_of((x, z), samples, clear, keep_out):
                continue
            roll = rng.random()
            kind = pick(roll)
            yaw = rng.uniform(0, 360)
            s = rng.randint(1, 9999)
            name = "%s%d" % (kind[4:], len(objs))
            if kind == "LookRock":
                size = [rng.uniform(1.5, 4.5), rng.uniform(*rock_height), rng.uniform(1.4, 4.0)]
                objs.append(look_object(kind, name, (x, 0, z), (0, yaw, 0),
                                        size=[round(v, 2) for v in size], seed=s,
                                        color=rng.choice(rock_colours),
                                        detail=rng.randint(20, 45)))
            elif kind == "LookCoral":
                objs.append(look_object(kind, name, (x, 0, z), (0, yaw, 0),
                                        size=[1, round(rng.uniform(1.0, 2.6), 2), 1], seed=s,
                                        color=rng.choice(coral_colours),
                                        detail=rng.randint(2, 4)))
            else:
                objs.append(look_object(kind, name, (x, 0, z), (0, yaw, 0),
                                        size=[1, round(rng.uniform(*kelp_height), 2), 1], seed=s,
                                        detail=rng.randint(4, 8)))
    return objs


FISH_COLOURS = [[1.0, 0.6, 0.1, 1], [0.95, 0.85, 0.2, 1], [0.3, 0.6, 1.0, 1],
                [0.9, 0.35, 0.5, 1], [0.7, 0.85, 0.9, 1], [0.4, 0.9, 0.6, 1]]


def fish(count, waypoints_id=None, start=(0, 8, 0), seed=11):
    """`count` fish swimming the waypoint loop `waypoints_id` (or, left empty, the session
    manager's fish waypoints)."""
    rng = random.Random(seed)
    out = []
    for k in range(count):
        ctrl = {"type": "FishController"}
        if waypoints_id:
            ctrl["waypoints"] = waypoints_id
        pos = (start[0] + rng.uniform(-6, 6), start[1] + rng.uniform(-2, 2),
               start[2] + rng.uniform(-6, 6))
        o = look_object("LookFish", "Fish%d" % k, pos,
                        size=[1, 1, round(rng.uniform(0.5, 1.2), 2)],
                        color=FISH_COLOURS[k % len(FISH_COLOURS)], seed=k + 1)
        o["components"].append(ctrl)
        out.append(o)
    return out
