#!/usr/bin/env python3
"""Writes the gameplay scene assets/scenes/brenmoor.json and its vehicle, circuit, coin and HUD
templates.

The scene holds what every level shares: the session, the HUD, the routes the opponents follow,
the grid and the finish on the start straight (x = 0, heading +Z from the start/finish line at
the origin), the start gate, camera and sky, and the level records of the level table
(tools/level_table.py). The circuits themselves
are templates (tools/circuits.py is their table, tools/circuit_templates.py writes them); the
scene's TrackLink creates the level's one, whose TrackBuilder makes the road at run time. Run it
from anywhere; it writes beside itself into ../assets.
"""
import copy
import json
import os
import sys

sys.dont_write_bytecode = True  # keep tools/ free of caches
from circuit_templates import GATE_Z, LANES, START_DISTANCE  # noqa: E402
from circuit_templates import templates as circuit_templates  # noqa: E402
from circuits import CIRCUITS  # noqa: E402
from level_table import LEVELS, MAX_CARS  # noqa: E402
from scene_looks import (SHADOW_MATERIALS, blob_shadow, bubble_particles,  # noqa: E402
                         fitted_vehicle_look, look_materials, look_object)
from vehicle_table import (LOOK_MATERIALS, OPPONENTS, VEHICLES,  # noqa: E402
                           look_template, opponent, vehicle_index)

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
SCENE = os.path.join(ROOT, "scenes", "brenmoor.json")
TEMPLATES = os.path.join(ROOT, "templates")

ROAD_WIDTH = 12  # where the grid's slots lie across the road (TrackBuilder.StartPose)
# The finish spans road, kerbs and verges of the widest circuit, so no car can slip past it.
FINISH_WIDTH = max(c["roadWidth"] + 2 * (1 + c["vergeWidth"]) for c in CIRCUITS) + 2

MATERIALS = {
    "arrows": {"color": [0.9, 0.9, 0.3, 1], "texture": "arrows", "transparent": True},
    "finish": {"color": [1, 1, 1, 0.4], "transparent": True},
    # The ghost of the best run: the car's own colours, faded and tinted by GhostRun.
    "GhostCar": {"color": [1, 1, 1, 1], "transparent": True, "vertexColors": True},
}
MATERIALS.update(look_materials("LookStartGate", "LookSkyDome"))
MATERIALS.update(SHADOW_MATERIALS)
LOOK_LIT = "LookVertexLit"
# Where the vehicle model keeps its wheels (see vehicle_object) and how big they are.
WHEEL_X, WHEEL_Y, WHEEL_Z, WHEEL_R = 0.8, -0.15, 1.3, 0.4


def rect(pos=(0, 0), size=(100, 100), amin=(0.5, 0.5), amax=None, pivot=(0.5, 0.5)):
    return {"type": "UiRect", "anchorMin": list(amin), "anchorMax": list(amax or amin),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def text(value, size=32, color=(1, 1, 1, 1), bold=False, align=4):
    return {"type": "Text", "text": value, "fontSize": size, "color": list(color),
            "bold": bold, "alignment": align}


def image(sprite="white", color=(1, 1, 1, 1), **extra):
    d = {"type": "Image", "sprite": sprite, "color": list(color)}
    d.update(extra)
    return d


def button(op, arg=None, target="gameManager", kind="GameManager"):
    binding = {"target": target, "type": kind, "op": op}
    if arg is not None:
        binding["arg"] = arg
    return {"type": "Button", "onClick": [binding]}


def ui(name, components, children=None, active=True, oid=None):
    o = {"name": name, "components": components}
    if oid:
        o["id"] = oid
    if not active:
        o["active"] = False
    if children:
        o["children"] = children
    return o


def labelled_button(name, label, op, pos, size=(220, 70), arg=None, oid=None):
    return ui(name, [rect(pos, size), image("button", (0.1, 0.45, 0.7, 1)), button(op, arg)],
              [ui("Label", [rect((0, 0), size), text(label, 30, bold=True)])], oid=oid)


# ------------------------------------------------------------------ vehicles

def vehicle_object(name, tag, stats, player, position=None, rotation=None, ai=None, colour=None,
                   look=0, racer=""):
    wheels = {"frontRight": "wFR", "frontLeft": "wFL", "backRight": "wBR", "backLeft": "wBL"}
    spots = {"wFR": [0.8, -0.15, 1.3], "wFL": [-0.8, -0.15, 1.3], "wBR": [0.8, -0.15, -1.3],
             "wBL": [-0.8, -0.15, -1.3]}
    sounds = {"IdleEngine": "sIdle", "LowEngine": "sLow", "HighEngine": "sHigh",
              "nitro": "sNitro", "switchGear": "sGear"}
    clips = {"sIdle": "engineIdle", "sLow": "engineLow", "sHigh": "engineHigh",
             "sNitro": "nitroLoop", "sGear": "gearShift"}
    body_look, wheel_look = fitted_vehicle_look(look, WHEEL_X, WHEEL_Y, WHEEL_Z, WHEEL_R,
                                                LOOK_LIT, color=colour)
    children = [ui("Body", [{"type": "BoxCollider", "size": [1.8, 0.7, 4.0]}])]
    children[0]["position"] = [0, 0.3, 0]
    children[0]["scale"] = [1, 1, 1]
    for wid, spot in spots.items():
        children.append({"name": wid, "id": wid, "position": spot, "components": copy.deepcopy(wheel_look)})
    for sid, clip in clips.items():
        # The engine layers run all the time; the model only moves their volume and pitch.
        engine_layer = sid in ("sIdle", "sLow", "sHigh")
        children.append({"name": sid, "id": sid, "components": [
            {"type": "AudioSource", "clip": clip, "loop": True, "volume": 0.0,
             "playOnAwake": engine_layer, "spatialBlend": 1.0}]})
    children.append({"name": "RankLabel", "id": "label", "position": [0, 3, 0], "active": False,
                     "components": [{"type": "TextMesh", "text": "", "characterSize": 0.5}]})
    components = [
        {"type": "Rigidbody", "mass": stats["mass"], "drag": 0.05, "angularDrag": 0.5},
        {"type": "VehicleControl", "vehicleMode": 1, "activeControl": True,
         "carWheels": {"wheels": wheels, "setting": {"Radius": 0.4, "Weight": 1000,
                                                     "Distance": 0.2}},
         "carSounds": sounds,
         "carSetting": {"carPower": stats["carPower"], "brakePower": stats["brakePower"],
                        "maxSteerAngle": stats["maxSteerAngle"],
                        "LimitForwardSpeed": stats["LimitForwardSpeed"],
                        "stiffness": stats["stiffness"]}},
        {"type": "KIV_CarController", "nitroReserve": stats["nitroReserve"]},
        {"type": "InfoList", "isPlayerCar": player, "textMesh": "label", "racerName": racer},
    ]
    if player:
        children.append({"name": "CoinsPS", "id": "coinsPS", "position": [0, 1, 0],
                         "components": [{"type": "ParticleSystem", "playOnAwake": False,
                                         "loop": False, "burstCount": 16,
                                         "startColor": [1, 0.85, 0.1, 1]}]})
        children.append({"name": "NitroPS", "id": "nitroPS", "position": [0, 1, 0],
                         "components": [{"type": "ParticleSystem", "playOnAwake": False,
                                         "loop": False, "burstCount": 16,
                                         "startColor": [0.1, 0.6, 1, 1]}]})
        components.append({"type": "M_CarController", "coinsPS": "coinsPS",
                           "nitroPS": "nitroPS"})
    if ai:
        components.append(dict({"type": "KIV_AIController"}, **ai))
    # The nitro flame leaves the exhaust backwards (an emitter throws along its up); sparks
    # are thrown from wherever the body strikes something.
    children.append({"name": "NitroFlame", "id": "nitroFlame", "position": [0.45, 0.05, -2.05],
                     "rotation": [-90, 0, 0], "components": [
                         {"type": "ParticleSystem", "playOnAwake": False, "sprite": "flame",
                          "emissionRate": 90, "startLifetime": 0.22, "startSpeed": 8,
                          "startSize": 0.5, "spread": 0.1, "maxParticles": 60,
                          "inheritVelocity": 1, "startColor": [0.25, 0.45, 1, 0.7]}]})
    children.append({"name": "Sparks", "id": "sparks", "components": [
        {"type": "ParticleSystem", "playOnAwake": False, "sprite": "spark", "emissionRate": 0,
         "startLifetime": 0.4, "startSpeed": 6, "startSize": 0.14, "spread": 0.9,
         "gravity": [0, -7, 0], "maxParticles": 80, "startColor": [1, 0.75, 0.3, 1]}]})
    components += [{"type": "NitroFlame", "flame": "nitroFlame"},
                   {"type": "ContactSparks", "sparks": "sparks"}]
    # Last, so the vehicle code's child indexes stay as they were.
    children.append(body_look)
    # The ray starts just under the body's collider, so it meets the ground, not the car.
    children.append(blob_shadow(3.4, 6.2, ray_start=-0.1))
    o = {"name": name, "tag": tag, "components": components, "children": children}
    if position is not None:
        o["position"] = position
    if rotation is not None:
        o["rotation"] = rotation
    return o


def grid_slot(slot):
    """Position of grid slot `slot`, as TrackBuilder.StartPose lays it out."""
    row, side = slot // 2, (-1 if slot % 2 == 0 else 1)
    return [round(side * ROAD_WIDTH * 0.22, 3), 1.0, START_DISTANCE - row * 8.0]


def write_templates():
    """The templates of the vehicle table's cars (tools/vehicle_table.py): look, player and
    opponent templates, and the circuits'."""
    files = {}
    materials = dict(LOOK_MATERIALS, **SHADOW_MATERIALS)
    for i, v in enumerate(VEHICLES):
        files["LookVehicle%d" % i] = look_template(i)
        obj = vehicle_object("PlayerVehicle%d" % i, "Player", v, True, look=i)
        files["Player%d" % i] = {"materials": materials, "object": obj}
    for o in OPPONENTS:
        look = vehicle_index(o["wears"])
        obj = vehicle_object(o["name"], "Opponent", o, False, position=grid_slot(o["slot"]),
                             rotation=[0, 0, 0], ai={"maxSpeed": o["maxSpeed"]},
                             colour=o["color"], look=look, racer=o["wears"])
        files[o["name"]] = {"materials": materials, "object": obj}
    files.update(circuit_templates())
    for name, body in files.items():
        with open(os.path.join(TEMPLATES, name + ".json"), "w") as f:
            json.dump(body, f, indent=1)
            f.write("\n")


# ------------------------------------------------------------------ levels

def level_record(level):
    """GameManager's record of a level of the level table: its opponents (the vehicle table's
    of its tier, by grid slot), their routes, cars, laps and reward."""
    count = level["opponents"]
    opponents = [opponent(slot, level["tier"])["name"] for slot in range(1, count + 1)]
    # One route per opponent, spread over the lanes, plus the first for the autopilot.
    routes = ["route%d" % (k % len(LANES)) for k in range(max(1, count))]
    return {"levelVehicles": opponents, "kIV_AIWaypointsContainer": routes,
            "totalVehicles": count + 1, "laps": level["laps"], "reward": level["reward"]}


# ------------------------------------------------------------------ HUD and panels

MAP_SIZE = 180
TRACK_DOTS = 40


def race_hud():
    return {"type": "RaceHud", "raceOnly": "raceInfo", "clockText": "raceClock",
            "lapText": "lapTimes", "speedText": "speedText", "standingsText": "standings",
            "minimap": "minimap", "carDots": ["carDot%d" % k for k in range(MAX_CARS)],
            "trackDots": ["trackDot%d" % k for k in range(TRACK_DOTS)],
            "resultTimeText": "resultTime", "resultBestLapText": "resultBestLap",
            "resultOrderText": "resultOrder", "failOrderText": "failOrder",
            "tiltIndicator": "tiltIndicator", "tiltMarker": "tiltMarker"}


def race_info():
    """The race's clock, lap times, standings and minimap (hidden in the other modes)."""
    dots = [ui("TrackDot%d" % k, [rect((0, 0), (6, 6)), image("circle", (1, 1, 1, 0.45),
                                                                raycastTarget=False)],
               oid="trackDot%d" % k) for k in range(TRACK_DOTS)]
    dots += [ui("CarDot%d" % k, [rect((0, 0), (14, 14)), image("circle", (1, 0.35, 0.3, 1),
                                                                 raycastTarget=False)],
                oid="carDot%d" % k) for k in range(MAX_CARS)]
    return ui("RaceInfo", [rect((0, 0), (0, 0), (0, 0), (1, 1))], [
        ui("RaceClock", [rect((0, 310), (260, 60)), text("0:00.00", 40, bold=True)],
           oid="raceClock"),
        ui("LapTimes", [rect((-515, 140), (230, 64)), text("", 24, align=3)], oid="lapTimes"),
        ui("Standings", [rect((-515, 0), (230, 210)), text("", 22, align=0)], oid="standings"),
        ui("Minimap", [rect((530, 110), (MAP_SIZE, MAP_SIZE)),
                       image("panel", (0, 0, 0, 0.35), raycastTarget=False)], dots,
           oid="minimap"),
    ], oid="raceInfo")


def hud():
    drive = []
    layout = [("Left", 2, (-560, -250)), ("Right", 3, (-400, -250)), ("Brake", 1, (380, -250)),
             ("Gas", 0, (560, -250)), ("Nitro", 4, (560, -90))]
    for name, kind, pos in layout:
        drive.append(ui(name + "Button", [rect(pos, (130, 130)), image("button",
                        (1, 1, 1, 0.5)), {"type": "Button"},
                        {"type": "KIV_UIButton", "buttonType": kind}],
                        [ui("Label", [rect((0, 0), (130, 130)), text(name, 26, bold=True)])],
                        oid=name.lower() + "Button"))
    drive.append(ui("SteeringWheel", [rect((-480, -200), (260, 260)), image("wheel",
                    (1, 1, 1, 0.6)), {"type": "KIV_SteeringWheel"}], active=False,
                    oid="steeringWheel"))
    gameplay = ui("GameplayPanel", [rect((0, 0), (0, 0), (0, 0), (1, 1)),
                                    {"type": "KIV_ControlsLayout",
                                     "steeringButtons": ["leftButton", "rightButton"],
                                     "steeringWheel": "steeringWheel"}, race_hud()], [
        # Under the controls: the view goes black and clears when the car is put back.
        ui("FadeCurtain", [rect((0, 0), (0, 0), (0, 0), (1, 1)),
                           image("white", (0, 0, 0, 0), raycastTarget=False)], oid="fadeCurtain"),
        ui("PauseButton", [rect((-580, 300), (90, 90)), image("pause"), button("Pause")]),
        # Puts the car back on the track; captioned so it is not taken for a restart.
        ui("Respawn", [rect((-470, 300), (90, 90)), image("respawn"), button("RespawnCar")], [
            ui("Caption", [rect((0, -62), (120, 30)), text("Respawn", 20, bold=True)])]),
        ui("CoinBalance", [rect((560, 310), (200, 60)), text("0", 36, (1, 0.85, 0.1, 1), True)],
           oid="coinsText"),
        ui("NitroBarBack", [rect((560, 250), (220, 26)), image("white", (0, 0, 0, 0.5))], [
            ui("NitroBar", [rect((0, 0), (220, 26)), image("white", (0.1, 0.6, 1, 1),
               fillAmount=1.0, fillMethod=1)], oid="nitroBar")]),
        ui("Speed", [rect((0, -300), (260, 56)), text("0 km/h", 34, bold=True)], oid="speedText"),
        # With tilt steering there are no steering controls on screen: this shows the tilt.
        ui("TiltIndicator", [rect((0, -250), (260, 18)), image("white", (0, 0, 0, 0.4),
                                                             raycastTarget=False)], [
            ui("Centre", [rect((0, 0), (4, 26)), image("white", (1, 1, 1, 0.6),
                                                      raycastTarget=False)]),
            ui("Marker", [rect((0, 0), (22, 30)), image("white", (1, 0.8, 0.1, 1),
                                                       raycastTarget=False)], oid="tiltMarker"),
        ], active=False, oid="tiltIndicator"),
        race_info(),
    ] + drive, active=False, oid="gameplayPanel")
    clock = ui("ClockPanel", [rect((0, 310), (260, 70)), image("panel", (0, 0, 0, 0.4))], [
        ui("Timer", [rect((0, 0), (260, 70)), text("2 : 30", 40, bold=True)], oid="timerText")],
        oid="clockPanel")
    laps = ui("LapsText", [rect((-515, 200), (230, 50)), text("Lap 1 / 1", 34, bold=True, align=3)],
              oid="lapsText")
    count = ui("CountText", [rect((0, 60), (400, 200)), text("", 120, (1, 0.9, 0.2, 1), True),
                             {"type": "CountPulse"}], oid="countText")
    # Above the rank label floating over the car, below the race clock.
    wrong = ui("WrongWay", [rect((0, 190), (500, 70)), text("Wrong Way", 50, (1, 0.2, 0.2, 1),
                                                            True)],
               active=False, oid="wrongWay")
    pause = ui("PausePanel", [rect((0, 0), (0, 0), (0, 0), (1, 1)), image("white",
               (0, 0, 0, 0.6))], [
        ui("Title", [rect((0, 200), (600, 100)), text("Paused", 64, bold=True)]),
        labelled_button("ResumeButton", "Resume", "Resume", (0, 60)),
        labelled_button("RestartButton", "Restart", "Restart", (0, -40)),
        labelled_button("HomeButton", "Home", "Home", (0, -140)),
    ], active=False, oid="pausePanel")
    stars = [ui("Star%d" % k, [rect((-160 + 160 * k, 200), (120, 120)), image("star_grey")],
                active=False, oid="star%d" % k) for k in range(3)]
    complete = ui("MissionCompletePanel", [rect((0, 0), (0, 0), (0, 0), (1, 1)),
                  image("white", (0.02, 0.1, 0.2, 0.85))], stars + [
        ui("Title", [rect((0, 300), (700, 80)), text("Mission Complete", 56, bold=True)]),
        ui("PositionText", [rect((0, 100), (800, 60)), text("", 36)], oid="positionText"),
        ui("CoinsEarned", [rect((-60, 40), (500, 50)), text("Coins Earned: 0", 32)],
           oid="coinsEarnedText"),
        ui("LevelReward", [rect((-60, -10), (500, 50)), text("Level Complete Reward: 0", 32)],
           oid="levelRewardText"),
        ui("TotalCoins", [rect((-60, -60), (500, 50)), text("Total Coins: 0", 36, bold=True)],
           oid="totalCoinsText"),
        # The race's own figures, in a column right of the coins.
        ui("RaceTime", [rect((450, 160), (360, 40)), text("", 28, bold=True)], oid="resultTime"),
        ui("BestLap", [rect((450, 120), (360, 40)), text("", 28)], oid="resultBestLap"),
        ui("FinishingOrder", [rect((450, -40), (360, 270)), text("", 24, align=1)],
           oid="resultOrder"),
        labelled_button("RewardVideoButton", "Double Coins", "ShowRewardedAd", (0, -140),
                        (320, 70)),
        labelled_button("HomeButton", "Home", "Home", (-260, -250)),
        labelled_button("RestartButton", "Restart", "Restart", (0, -250)),
        labelled_button("NextButton", "Next", "Next", (260, -250)),
    ], active=False, oid="missionCompletePanel")
    fail = ui("MissionFailPanel", [rect((0, 0), (0, 0), (0, 0), (1, 1)),
              image("white", (0.2, 0.02, 0.02, 0.85))], [
        ui("Frame", [rect((0, 180), (700, 120))], [
            ui("Title", [rect((0, 0), (700, 100)), text("Mission Fail", 60, bold=True)])]),
        ui("Coins", [rect((0, 20), (600, 60)), text("Coins: 0", 40)], oid="coinsGameover"),
        ui("FinishingOrder", [rect((460, -20), (340, 270)), text("", 24, align=1)],
           oid="failOrder"),
        labelled_button("HomeButton", "Home", "Home", (-150, -200)),
        labelled_button("RestartButton", "Restart", "Restart", (150, -200)),
    ], active=False, oid="missionFailPanel")
    # Ahead of (-) or behind (+) the ghost of the best run, for a moment at each checkpoint.
    ghost_gap = ui("GhostGap", [rect((0, 240), (300, 70)), text("+0.00", 48, bold=True)],
                   active=False, oid="ghostGap")
    return ui("HudCanvas", [{"type": "Canvas"}], [clock, laps, count, wrong, gameplay, pause,
                                                   complete, fail, ghost_gap])


# ------------------------------------------------------------------ scene

def scene():
    objects = []
    objects.append({"name": "Sound", "components": [
        {"type": "SoundManager", "bgAudioSource": "music", "soundsAudioSource": "effects",
         "buttonClickClip": "buttonClick", "coinPopClip": "coinPop", "coinPickClip": "coinPick",
         "nitroPickClip": "nitroPick", "explosionClip": "explosion",
         "purchaseClip": "purchase", "levelCompleteClip": "levelComplete",
         "coinsCounting": "coinsCounting", "bipClip": "bip", "beepClip": "beep",
         "bgFadeAudioSource": "musicFade"}],
        "children": [
            # Silent until SceneMusic picks the theme: this copy only serves when the scene
            # is started on its own; after the menus the boot scene's sound manager plays.
            {"name": "Music", "id": "music", "components": [
                {"type": "AudioSource", "loop": True, "volume": 0.6}]},
            {"name": "MusicFade", "id": "musicFade", "components": [
                {"type": "AudioSource", "loop": True, "volume": 0.6}]},
            {"name": "Effects", "id": "effects", "components": [{"type": "AudioSource"}]}]})
    objects.append({"name": "SceneMusic", "components": [
        {"type": "SceneMusic", "themes": ["raceMusic", "raceMusic2"], "byLevel": True}]})
    routes = [{"name": "Route%d" % k, "id": "route%d" % k,
               "components": [{"type": "KIV_AIWaypointsContainer"}]} for k in range(len(LANES))]
    # The level's circuit, created at set-up: the level table's "circuit" indexes these.
    objects.append({"name": "Circuit", "id": "circuit", "components": [
        {"type": "TrackLink", "trackInfo": "trackInfo",
         "routes": ["route%d" % k for k in range(len(LANES))],
         "circuits": ["Circuit%d" % k for k in range(len(CIRCUITS))]}]})
    objects.append({"name": "Routes", "components": [], "children": routes})
    objects.append({"name": "TrackInfo", "id": "trackInfo", "components": [{"type": "TrackInfo"}]})
    objects.append({"name": "PositionManager", "id": "positionManager",
                    "components": [{"type": "PositionManager"}]})
    objects.append({"name": "VehicleStart", "id": "vehicleStart", "position": grid_slot(0),
                    "rotation": [0, 0, 0], "components": []})
    # The session hangs the bubbles 15 m over the player's car: they drift up out of sight.
    objects.append({"name": "Bubbles", "id": "bubbles", "components": [
        bubble_particles(emissionRate=14, startLifetime=4, spread=1.0, maxParticles=90)]})
    objects.append({"name": "EndPoint", "id": "endPoint", "tag": "EndPoint",
                    "position": [0, 2, -30], "components": [
                        {"type": "BoxCollider", "isTrigger": True, "size": [FINISH_WIDTH, 4, 2]},
                        {"type": "MeshRenderer", "shape": "cube", "material": "finish"}],
                    "scale": [1, 1, 1]})
    objects.append({"name": "EndPointPositions", "id": "endPointPositions", "components": [],
                    "children": [{"name": "Level%d" % i, "position": [0, 2, -45 + i],
                                  "components": []} for i in range(len(LEVELS))]})
    # The gate stands just ahead of the grid, where the drivers can see its lamps count down.
    gate = look_object("LookStartGate", "StartLights", (0, 0, GATE_Z))
    objects.append(gate)
    objects.append({"name": "Arrows", "position": [0, 0.05, 15], "rotation": [90, 0, 0],
                    "scale": [4, 6, 1], "components": [
                        {"type": "MeshRenderer", "shape": "quad", "material": "arrows"}]})
    objects.append(look_object("LookSkyDome", "SkyDome", (0, -20, 0)))
    objects[-1]["id"] = "skyBox"
    objects.append({"name": "MainCamera", "id": "camera", "position": [0, 4, 20],
                    "components": [{"type": "Camera", "fieldOfView": 60, "farClipPlane": 1200},
                                   {"type": "KIV_Camera"}]})
    ads = {"name": "AdsCallerEnd", "id": "adsCallerEnd", "active": False, "components": []}
    if os.path.exists(os.path.join(TEMPLATES, "AdsCaller_GameEnd.json")):
        ads = {"name": "AdsCallerEnd", "id": "adsCallerEnd", "template": "AdsCaller_GameEnd",
               "active": False}
    objects.append(ads)
    # The game-end placement asks this probe before it shows anything.
    objects.append({"name": "ConnectivityProbe", "components": [
        {"type": "CheckInternetConnectivity_Vesk", "timeOut": 1.0}]})
    objects.append(hud())
    objects.append({"name": "KeyboardControls", "components": [
        {"type": "KIVButtons", "raceButton": "gasButton", "brakeButton": "brakeButton",
         "leftButton": "leftButton", "rightButton": "rightButton",
         "nitroButton": "nitroButton"}]})
    objects.append({"name": "GameManager", "id": "gameManager", "components": [{
        "type": "GameManager",
        "pausePanel": "pausePanel", "gameplayPanel": "gameplayPanel",
        "missionCompletePanel": "missionCompletePanel", "missionFailPanel": "missionFailPanel",
        "vehiclesPrefabs": ["Player%d" % i for i in range(len(VEHICLES))],
        # The coins, the coins run's layout and the fish's points come with the circuit.
        "vehcileStartPos": "vehicleStart", "bubbles": "bubbles", "endPoint": "endPoint",
        "endPointPositions": "endPointPositions", "skyBox": "skyBox", "pos": [0, -20, 0],
        "arrowsMat": "arrows",
        "redLightsMat": "LookStartRedLights", "greenLightsMat": "LookStartGreenLights",
        "kIV_Camera": "camera",
        "trackInfo": "trackInfo", "positionManager": "positionManager",
        "levelsInfo": [level_record(level) for level in LEVELS],
        "adsCallerEnd": "adsCallerEnd", "ghost": "ghostRun",
        "countText": "countText", "timerText": "timerText", "lapsText": "lapsText",
        "wrongWayText": "wrongWay", "coinsTextGameplay": "coinsText", "nitroBar": "nitroBar",
        "fadeCurtain": "fadeCurtain",
        "coinsTextGameover": "coinsGameover", "positionText": "positionText",
        "coinsEarnedText": "coinsEarnedText", "levelCompleteRewardText": "levelRewardText",
        "coinsTextGameComplete": "totalCoinsText",
        "stars": ["star0", "star1", "star2"], "starYellow": "star_yellow",
        "starGrey": "star_grey"}]})
    objects.append({"name": "Ghost", "id": "ghostRun", "components": [
        {"type": "GhostRun", "material": "GhostCar", "gapText": "ghostGap"}]})
    return {"materials": MATERIALS, "objects": objects}


def main():
    os.makedirs(TEMPLATES, exist_ok=True)
    write_templates()
    with open(SCENE, "w") as f:
        json.dump(scene(), f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
