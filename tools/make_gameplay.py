#!/usr/bin/env python3
"""Writes the free-drive scene "GamePlay", the debug scene and the own-model vehicle templates.

The waypoint loop of the scene is laid along the same closed Catmull-Rom curve the scene's
TrackBuilder drives through, numbered and linked the way AIPath builds a path, with the closing
link from the last node to the first set here, as a track editor would.

Run from the repository root: python3 tools/make_gameplay.py
"""
import json
import math
import os
import sys

sys.dont_write_bytecode = True  # keep tools/ free of caches
from scene_looks import look_materials, look_object, scenery, sun  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
SCENES = os.path.join(ROOT, "assets", "scenes")
TEMPLATES = os.path.join(ROOT, "assets", "templates")

CIRCUIT = [[0, 0, 0], [0, 0, 80], [0, 0, 160], [30, 0, 210], [90, 0, 225], [150, 0, 205],
           [180, 0, 150], [182, 0, 70], [172, 0, 0], [140, 0, -50], [90, 0, -70], [40, 0, -55]]
ROAD_WIDTH = 14
WAYPOINT_SPACING = 12

MATERIALS = {"VehicleVertexLit": {"color": [1, 1, 1, 1], "vertexColors": True},
             # The police lamps glow whether or not their lights are switched on.
             "PoliceLamp": {"color": [1, 1, 1, 1], "vertexColors": True, "unlit": True}}
SCENE_MATERIALS = dict(MATERIALS, **{
    # TrackBuilder draws its surfaces with these names; defining them here gives them texture.
    "TrackRoad": {"color": [1, 1, 1, 1], "texture": "road", "vertexColors": True},
    "TrackVerge": {"color": [0.55, 0.75, 0.6, 1], "texture": "grass", "vertexColors": True},
    "TrackFloor": {"color": [1, 1, 1, 1], "texture": "sand", "vertexColors": True},
}, **look_materials("LookRock", "LookSkyDome"))

HIT_GROUND = [
    {"tag": "Road", "drag": 0, "grounded": False, "brakeSound": "skid",
     "groundSound": "surfaceRoad", "brakeColor": [0.5, 0.5, 0.5, 1]},
    {"tag": "Grass", "drag": 0.3, "grounded": True, "brakeSound": "skid",
     "groundSound": "surfaceGrass", "brakeColor": [0.3, 0.6, 0.3, 1]},
    {"tag": "Sand", "drag": 0.5, "grounded": True, "brakeSound": "skid",
     "groundSound": "surfaceSand", "brakeColor": [0.8, 0.72, 0.5, 1]},
    {"tag": "Snow", "drag": 0.4, "grounded": True, "brakeSound": "skid",
     "groundSound": "surfaceSnow", "brakeColor": [0.95, 0.95, 1, 1]},
]


def catmull(p0, p1, p2, p3, t):
    t2, t3 = t * t, t * t * t
    return [0.5 * ((2 * p1[i]) + (-p0[i] + p2[i]) * t + (2 * p0[i] - 5 * p1[i] + 4 * p2[i] - p3[i]) * t2
                   + (-p0[i] + 3 * p1[i] - 3 * p2[i] + p3[i]) * t3) for i in range(3)]


def sample_loop(points, spacing=2.0):
    n = len(points)
    out = []
    for i in range(n):
        p0, p1, p2, p3 = points[i - 1], points[i], points[(i + 1) % n], points[(i + 2) % n]
        steps = max(2, math.ceil(math.dist(p1, p2) / spacing))
        out += [catmull(p0, p1, p2, p3, s / steps) for s in range(steps)]
    return out


def waypoint_positions(points, spacing):
    samples = sample_loop(points)
    dist = [0.0]
    for i in range(len(samples)):
        dist.append(dist[-1] + math.dist(samples[i], samples[(i + 1) % len(samples)]))
    length = dist[-1]
    count = max(4, int(length // spacing))
    out, j = [], 0
    for k in range(count):
        d = length * k / count
        while dist[j + 1] < d:
            j += 1
        a, b = samples[j], samples[(j + 1) % len(samples)]
        f = (d - dist[j]) / max(dist[j + 1] - dist[j], 1e-6)
        out.append([round(a[i] + (b[i] - a[i]) * f, 3) for i in range(3)])
    return out


def heading(a, b):
    return round(math.degrees(math.atan2(b[0] - a[0], b[2] - a[2])), 2)


def ui(name, anchor, pos, size, comps, children=None, oid=None):
    o = {"name": name, "components": [{"type": "UiRect", "anchorMin": anchor, "anchorMax": anchor,
                                       "anchoredPosition": pos, "sizeDelta": size}] + comps}
    if oid:
        o["id"] = oid
    if children:
        o["children"] = children
    return o


def label(text, size=28):
    return {"name": "Label", "components": [
        {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Text", "text": text, "fontSize": size, "color": [1, 1, 1, 1], "alignment": 4}]}


def button(name, anchor, pos, size, text, bindings=None, extra=None):
    comps = [{"type": "Image", "color": [0.05, 0.2, 0.3, 0.7]},
             {"type": "Button", "onClick": bindings or []}]
    if extra:
        comps.append(extra)
    return ui(name, anchor, pos, size, comps, [label(text)])


def vehicle(name, colour, p="", mode=1, police=False, ai_first_node=None, tag="Player",
            accent=(1, 1, 1, 1)):
    """One own-model vehicle tree; `p` prefixes ids so several can share a scene."""
    def i(x):
        return p + x

    wheels = [("WheelFR", 0.85, 1.32), ("WheelFL", -0.85, 1.32), ("WheelRR", 0.85, -1.32),
              ("WheelRL", -0.85, -1.32)]
    children = [{
        "name": "Body", "id": i("body"), "position": [0, -1.0, 0],
        "components": [
            {"type": "MeshRenderer", "material": "VehicleVertexLit"},
            {"type": "VehicleBodyMesh", "length": 4.0, "width": 1.8, "height": 0.6, "cabin": 1,
             "color": colour, "accentColor": list(accent), "wheelRadius": 0.35,
             "wheelWidth": 0.26, "withWheels": False},
            {"type": "BoxCollider", "center": [0, 0.7, 0], "size": [1.8, 0.7, 4.0]}]}]
    for wname, x, z in wheels:
        children.append({"name": wname, "id": i(wname), "position": [x, -0.5, z], "components": [
            {"type": "MeshRenderer", "material": "VehicleVertexLit"},
            {"type": "WheelMesh", "radius": 0.35, "width": 0.26}]})

    def sound(nm, clip, loop, vol, play):
        return {"name": nm, "id": i(nm), "components": [
            {"type": "AudioSource", "clip": clip, "loop": loop, "volume": vol, "playOnAwake": play,
             "spatialBlend": 1}]}
    children += [sound("EngineIdle", "engineIdle", True, 1, True),
                 sound("EngineLow", "engineLow", True, 0.5, True),
                 sound("EngineHigh", "engineHigh", True, 0, True),
                 sound("NitroSound", "nitroLoop", True, 0, False),
                 sound("GearSound", "gearShift", False, 0.6, False)]
    for nm, x in (("BrakeLightL", -0.6), ("BrakeLightR", 0.6)):
        children.append({"name": nm, "id": i(nm), "position": [x, -0.3, -2.05], "components": [
            {"type": "Light", "color": [1, 0, 0, 1], "intensity": 0, "range": 4}]})
    children.append({"name": "ReverseLight", "id": i("ReverseLight"), "position": [0, -0.3, -2.05],
                     "components": [{"type": "Light", "color": [1, 1, 1, 1], "intensity": 0,
                                     "range": 4}]})
    children.append({"name": "NitroFx", "id": i("NitroFx"), "position": [0, -0.5, -2.1],
                     "components": [{"type": "ParticleSystem", "playOnAwake": False,
                                     "emissionRate": 60, "startColor": [0.3, 0.7, 1, 1],
                                     "startSpeed": 3, "startLifetime": 0.4}]})
    children.append({"name": "Sparks", "id": i("Sparks"), "components": [
        {"type": "ParticleSystem", "playOnAwake": False, "loop": False, "emissionRate": 0,
         "burstCount": 12, "startColor": [1, 0.8, 0.3, 1], "startSpeed": 4}]})
    children.append({"name": "CoinFx", "id": i("CoinFx"), "components": [
        {"type": "ParticleSystem", "playOnAwake": False}]})
    children.append({"name": "HitMovePos", "id": i("HitMovePos")})
    children.append({"name": "FrontPoint", "id": i("FrontPoint"), "position": [0, -0.5, 2.2]})
    posts = []
    for k, (pos, rot) in enumerate((([0, 0.3, 0.6], [5, 0, 0]), ([0, 3, -9], [12, 0, 0]),
                                     ([6, 1.2, 1], [5, -70, 0]))):
        children.append({"name": "CamPost%d" % k, "id": i("CamPost%d" % k), "position": pos,
                         "rotation": rot})
        posts.append(i("CamPost%d" % k))

    control = {
        "type": "VehicleControl", "vehicleMode": mode, "activeControl": False,
        "carWheels": {"wheels": {"frontRight": i("WheelFR"), "frontLeft": i("WheelFL"),
                                 "backRight": i("WheelRR"), "backLeft": i("WheelRL")},
                      "setting": {"Radius": 0.35, "Weight": 1000, "Distance": 0.3}},
        "carLights": {"brakeLights": [i("BrakeLightL"), i("BrakeLightR")],
                      "reverseLights": [i("ReverseLight")]},
        "carSounds": {"IdleEngine": i("EngineIdle"), "LowEngine": i("EngineLow"),
                      "HighEngine": i("EngineHigh"), "nitro": i("NitroSound"),
                      "switchGear": i("GearSound")},
        "carParticles": {"brakeParticlePerfab": "VehicleWheelDust", "shiftParticles": [i("NitroFx")]},
        "carSetting": {"hitGround": HIT_GROUND, "cameraSwitchView": posts, "springs": 60000,
                       "dampers": 5000},
    }
    comps = [{"type": "Rigidbody", "mass": 1200, "angularDrag": 0.05}, control]
    if mode == 1:
        comps.append({"type": "M_VehicleController", "psNitro": i("NitroFx"),
                      "psCollision": i("Sparks"), "coinParticle": i("CoinFx"),
                      "hitMovePos": i("HitMovePos")})
    else:
        # The waypoint driver holds a steady part throttle and brakes only on marked nodes; a
        # capped top speed keeps it inside the grip the bends of the free-drive circuit allow.
        control["carSetting"]["LimitForwardSpeed"] = 85
        control["aIVehicle"] = i("root")
        ai = {"type": "AIVehicle", "frontPoint": i("FrontPoint"), "nextNodeDistance": 8}
        if ai_first_node:
            ai["nextNode"] = ai_first_node
        comps.append(ai)
    if police:
        for nm, x, col in (("RedLight", -0.4, [1, 0, 0, 1]), ("BlueLight", 0.4, [0, 0.3, 1, 1])):
            children.append({"name": nm, "id": i(nm), "position": [x, 0.1, -0.2], "components": [
                {"type": "Light", "color": col, "intensity": 6, "range": 8},
                {"type": "MeshRenderer", "material": "PoliceLamp"},
                {"type": "PrimitiveMesh", "kind": 0, "size": [0.5, 0.18, 0.3], "color": col}]})
        children.append(sound("Siren", "siren", True, 0.7, False))
        comps.append({"type": "PoliceLights", "activeLight": False,
                      "policeAudioSource": i("Siren"), "policeAudioClips": ["siren"],
                      "RedLights": [i("RedLight")], "BlueLights": [i("BlueLight")]})
    comps.append({"type": "VehicleDamage", "crashSound": i("GearSound")})
    return {"name": name, "id": i("root"), "tag": tag, "components": comps, "children": children}


def write(path, doc):
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def templates():
    write(os.path.join(TEMPLATES, "VehicleSeaRunner.json"),
          {"materials": MATERIALS, "object": vehicle("SeaRunner", [0.1, 0.55, 0.85, 1])})
    write(os.path.join(TEMPLATES, "VehicleReefCruiser.json"),
          {"materials": MATERIALS, "object": vehicle("ReefCruiser", [0.95, 0.6, 0.1, 1])})
    write(os.path.join(TEMPLATES, "VehiclePolice.json"),
          {"materials": MATERIALS, "object": vehicle("Police", [0.06, 0.06, 0.08, 1], police=True,
                                                    accent=(0.97, 0.97, 1, 1))})
    write(os.path.join(TEMPLATES, "AiVehicleRacer.json"),
          {"materials": MATERIALS, "object": vehicle("AiRacer", [0.8, 0.1, 0.1, 1], mode=0,
                                                     tag="Opponent")})
    write(os.path.join(TEMPLATES, "VehicleWheelDust.json"), {"object": {
        "name": "WheelDust", "components": [
            {"type": "ParticleSystem", "playOnAwake": False, "emissionRate": 25,
             "startLifetime": 0.8, "startSpeed": 0.6, "startSize": 0.5,
             "startColor": [0.8, 0.72, 0.5, 1], "gravity": [0, 0.3, 0]}]}})


def gameplay():
    nodes = waypoint_positions(CIRCUIT, WAYPOINT_SPACING)
    n = len(nodes)
    path_children = []
    for k, pos in enumerate(nodes):
        nxt = nodes[(k + 1) % n]
        a = [nodes[k - 2], nodes[(k + 2) % n]]
        turn = abs((heading(a[0], pos) - heading(pos, a[1]) + 180) % 360 - 180)
        path_children.append({
            "name": str(k), "id": "wp_%d" % k, "position": [pos[0], 0.5, pos[2]],
            "rotation": [0, heading(pos, nxt), 0],
            "components": [{"type": "AINode", "nextNode": "wp_%d" % ((k + 1) % n),
                            "previousNode": "wp_%d" % ((k - 1) % n),
                            "nodeSetting": {"brakeing": turn > 12},
                            "GizmosColor": [0.2, 0.9, 0.4, 1]}]})

    objects = [
        {"name": "Sound", "components": [{"type": "SoundManager", "bgAudioSource": "music",
                                          "soundsAudioSource": "effects"}],
         "children": [{"name": "Music", "id": "music", "components": [
             {"type": "AudioSource", "clip": "raceMusic", "loop": True, "playOnAwake": True,
              "volume": 0.5}]},
             {"name": "Effects", "id": "effects", "components": [{"type": "AudioSource"}]}]},
        {"name": "TestCircuit", "id": "circuit", "components": [
            {"type": "TrackBuilder", "controlPoints": CIRCUIT, "roadWidth": ROAD_WIDTH,
             "kerbWidth": 1, "vergeWidth": 6, "checkpointCount": 8,
             "waypointSpacing": WAYPOINT_SPACING, "laneOffsets": [0]}]},
        {"name": "SnowPatch", "tag": "Snow", "position": [90, -0.05, 80], "components": [
            {"type": "MeshRenderer", "shape": "cube", "color": [0.95, 0.97, 1, 1]},
            {"type": "BoxCollider"}], "scale": [40, 0.1, 40]},
        {"name": "LeftHurdle", "tag": "LeftHurdle", "position": [-11, 0.5, 110],
         "components": [{"type": "MeshRenderer", "shape": "cube", "color": [0.9, 0.3, 0.1, 1]},
                        {"type": "BoxCollider"}], "scale": [3, 1, 1]},
        {"name": "RightHurdle", "tag": "RightHurdle", "position": [11, 0.5, 110],
         "components": [{"type": "MeshRenderer", "shape": "cube", "color": [0.9, 0.3, 0.1, 1]},
                        {"type": "BoxCollider"}], "scale": [3, 1, 1]},
        {"name": "Skidmarks", "components": [{"type": "MeshRenderer", "color": [0, 0, 0, 1]},
                                              {"type": "Skidmarks"}]},
        {"name": "AIPath", "id": "aiPath", "components": [
            {"type": "AIPath", "firstNode": "wp_0", "pathColor": [0.2, 0.9, 0.4, 1]}],
         "children": path_children},
        # The player's cars park on the sand of the infield; the road is the opponents' until
        # the player drives out.
        {"name": "SeaRunner", "id": "car1", "template": "VehicleSeaRunner",
         "position": [24, 1.1, 30]},
        {"name": "ReefCruiser", "id": "car2", "template": "VehicleReefCruiser",
         "position": [31, 1.1, 30]},
        {"name": "Police", "id": "car3", "template": "VehiclePolice", "position": [38, 1.1, 30]},
    ]
    for k, x in enumerate((-3.5, 3.5)):
        car = vehicle("AiRacer%d" % k, [[0.8, 0.1, 0.1, 1], [0.9, 0.85, 0.1, 1]][k], p="ai%d_" % k,
                      mode=0, ai_first_node="wp_2", tag="Opponent")
        car["position"] = [x, 1.1, 14 - 10 * k]
        objects.append(car)

    objects.append({"name": "MainCamera", "id": "camera", "position": [24, 4, 22],
                    "components": [{"type": "Camera", "fieldOfView": 60},
                                   {"type": "VehicleCamera", "target": "car1",
                                    "CarUI": {"barShiftGUI": "nitroBar", "nitroText": "nitroText",
                                              "speedText": "speedText"}}]})
    objects.append({"name": "CarSwitch", "id": "carSwitch", "components": [
        {"type": "CarSwitch", "Cars": ["car1", "car2", "car3"], "MyCamera": "camera",
         "startCar": 0}]})

    def cam(op, arg=None):
        b = {"target": "camera", "type": "VehicleCamera", "op": op}
        if arg is not None:
            b["arg"] = arg
        return [b]

    def hold(control, amount):
        return {"type": "DriveHoldButton", "vehicleCamera": "camera", "control": control,
                "amount": amount}

    canvas = {"name": "DrivingCanvas", "components": [{"type": "Canvas"}, {"type": "UiRect",
              "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}], "children": [
        button("Left", [0, 0], [110, 110], [150, 150], "<", extra=hold(2, -1)),
        button("Right", [0, 0], [290, 110], [150, 150], ">", extra=hold(3, 1)),
        button("Gas", [1, 0], [-110, 130], [150, 190], "GO", extra=hold(0, 1)),
        button("Brake", [1, 0], [-290, 110], [150, 150], "BACK", extra=hold(1, -1)),
        button("HandBrake", [1, 0], [-470, 100], [130, 130], "HB", extra=hold(4, 1)),
        button("Nitro", [1, 0], [-200, 300], [130, 110], "N2O", cam("ActiveNitro")),
        button("CameraView", [1, 1], [-90, -60], [150, 80], "CAM", cam("CameraSwitch")),
        button("PoliceLights", [1, 1], [-260, -60], [150, 80], "SIREN", cam("PoliceLightSwitch")),
        button("Reset", [1, 1], [-430, -60], [150, 80], "RESET", cam("RestCar")),
        button("Restart", [1, 1], [-600, -60], [150, 80], "RESTART", cam("Restart")),
        button("Car1", [0, 1], [90, -60], [150, 80], "CAR 1",
               [{"target": "carSwitch", "type": "CarSwitch", "op": "CurrentCarActive", "arg": 0}]),
        button("Car2", [0, 1], [260, -60], [150, 80], "CAR 2",
               [{"target": "carSwitch", "type": "CarSwitch", "op": "CurrentCarActive", "arg": 1}]),
        button("Car3", [0, 1], [430, -60], [150, 80], "CAR 3",
               [{"target": "carSwitch", "type": "CarSwitch", "op": "CurrentCarActive", "arg": 2}]),
        ui("Speed", [0.5, 1], [0, -60], [220, 70], [
            {"type": "Text", "text": "0", "fontSize": 48, "color": [1, 1, 1, 1], "alignment": 4}],
           oid="speedText"),
        ui("NitroCount", [0.5, 1], [150, -60], [80, 70], [
            {"type": "Text", "text": "3", "fontSize": 36, "color": [0.4, 0.8, 1, 1],
             "alignment": 4}], oid="nitroText"),
        ui("NitroBar", [0.5, 1], [0, -120], [300, 20], [
            {"type": "Image", "color": [0.3, 0.7, 1, 1]}], oid="nitroBar"),
    ]}
    objects.append(canvas)
    objects += surroundings()
    write(os.path.join(SCENES, "GamePlay.json"), {"materials": SCENE_MATERIALS,
                                                  "objects": objects})


# Things scenery must leave room around: (x, z, radius) - the snow patch, the hurdles and the
# parking spot of the player's cars.
KEEP_OUT = [(90, 80, 32), (-11, 110, 5), (11, 110, 5), (31, 30, 14)]


def surroundings():
    """Light, sky and sea floor, after everything that is found by its place in the list."""
    # The sky dome is fixed here (nothing moves it in free drive): centred on the circuit and
    # big enough to hold all of it.
    return [
        # No ambient fill light here: the cars' own brake, reverse and police lights already
        # use up the point lights the renderer draws.
        sun(),
        look_object("LookSkyDome", "SkyDome", (90, -20, 75), size=[320, 320, 320]),
        {"name": "Scenery", "components": [], "children": scenery(
            CIRCUIT, ROAD_WIDTH / 2 + 1 + 6 + 4, keep_out=KEEP_OUT, seed=21) + [
            look_object("LookWreck", "Wreck0", (100, -0.3, 140), (0, -25, 12), seed=6,
                        size=[1, 1, 13])]},
    ]


def debug_scene():
    def panel(k, title, body, notice=False):
        comps = [{"type": "Image", "color": [0.05, 0.15, 0.25, 0.85]}]
        if notice:
            comps.append({"type": "DebugNotice"})
        return ui("Panel%d" % k, [0.5, 0.5], [0, 20], [800, 420], comps, [
            ui("Title", [0.5, 1], [0, -50], [760, 70], [
                {"type": "Text", "text": title, "fontSize": 40, "color": [1, 1, 1, 1],
                 "alignment": 4}]),
            ui("Body", [0.5, 0.5], [0, -20], [760, 260], [
                {"type": "Text", "text": body, "fontSize": 26, "color": [0.8, 0.9, 1, 1],
                 "alignment": 4}])], oid="panel%d" % k)

    def dbg(op, arg=None):
        b = {"target": "debug", "type": "DebugPanels", "op": op}
        if arg is not None:
            b["arg"] = arg
        return [b]

    objects = [
        {"name": "MainCamera", "components": [{"type": "Camera"}]},
        {"name": "Debug", "id": "debug", "components": [
            {"type": "DebugPanels", "panels": ["panel0", "panel1", "panel2"]}]},
        {"name": "DebugCanvas", "components": [{"type": "Canvas"}, {"type": "UiRect",
         "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}], "children": [
            panel(0, "Vehicle model", "Own wheel-collider vehicles, gearbox and effects."),
            panel(1, "Waypoint drivers", "Opponents follow an AIPath loop of AINode waypoints."),
            panel(2, "Notice", "", notice=True),
            button("Panel1", [0, 0], [120, 70], [200, 80], "PANEL 1", dbg("ShowPanel", 0)),
            button("Panel2", [0, 0], [340, 70], [200, 80], "PANEL 2", dbg("ShowPanel", 1)),
            button("Panel3", [0, 0], [560, 70], [200, 80], "PANEL 3", dbg("ShowPanel", 2)),
            button("FreeDrive", [1, 0], [-340, 70], [200, 80], "GAMEPLAY", dbg("LoadGamePlay")),
            button("Back", [1, 0], [-120, 70], [200, 80], "BACK", dbg("BackToMenu")),
        ]},
    ]
    write(os.path.join(SCENES, "debug.json"), {"objects": objects})


if __name__ == "__main__":
    templates()
    gameplay()
    debug_scene()
