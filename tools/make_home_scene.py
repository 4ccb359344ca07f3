#!/usr/bin/env python3
"""Writes assets/scenes/home.json, the menu scene, from the layout below.

The scene is committed as JSON (that is what the game reads); this script only saves typing the
level buttons (one per entry of the level table, tools/level_table.py), ten display models and
seven achievement rows by hand. Run it from anywhere:
    python3 tools/make_home_scene.py
Layout is in 1280 x 720 reference units, positions relative to the centre of the parent panel.
"""
import json
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True  # keep tools/ free of caches
from circuits import CIRCUITS, circuit_names  # noqa: E402
from level_table import LEVELS, TABLE as LEVEL_TABLE  # noqa: E402
from menu_widgets import (ACCENT, BUTTON, DARK, DIM, HORIZONTAL, MIDDLE_LEFT,  # noqa: E402
                          PANEL, SEE_THROUGH, WHITE, back_button, bind, button, coins_label,
                          image, label, lock_mark, obj, panel, rect, text)
from scene_looks import (SHADOW_MATERIALS, blob_shadow, fish, look_materials,  # noqa: E402
                         look_object, sun, vehicle_body)
from vehicle_table import LOOK_MATERIALS, VEHICLES  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets", "scenes", "home.json")

ACHIEVEMENTS = [
    # title, reward
    ("Win a race", 500),
    ("Play for 10 minutes", 1000),
    ("Buy the Marlin", 1500),
    ("Play for 20 minutes", 2000),
    ("Unlock level 5", 2500),
    ("Earn 50000 coins in missions", 5000),
    ("Unlock level 15", 7500),
]

VAN_CABIN = 2  # the cabin kind of the vehicle looks that is a van

DAILY_PRIZES = ["1000", "Orca", "5000", "Coins run", "20000", "All cars", "50000"]


# --- main panel ---------------------------------------------------------------------------

def achievement_rows_manager():
    rows = []
    for n, (_, reward) in enumerate(ACHIEVEMENTS):
        rows.append({"claimButton": f"achClaim{n}", "claimedImage": f"achClaimed{n}",
                     "tick": f"achTick{n}", "reward": reward})
    return {"type": "AchievementsManager", "achievements": rows, "notification": "achNotice"}


def main_panel():
    menu = "menuManager"
    return panel("MainPanel", [
        label("Title", "Seabed Racer", (0, 250), (800, 100), 64, bold=True),
        coins_label("mainCoinsText"),
        button("Play", "Play", (0, 100), (360, 110), [bind(menu, "MainMenu", "Play")], font=48,
               color=ACCENT),
        button("Store", "Coin Store", (0, -20), (360, 100),
               [bind("storePanel", "Store", "OpenStore")]),
        button("Settings", "Settings", (0, -140), (360, 100),
               [bind(menu, "MainMenu", "OpenSettings")]),
        button("Achievements", "Achievements", (450, 100), (300, 90),
               [bind("achievementsPanel", "PanelSwitch", "Open")], font=32, children=[
                   obj("Notification", [rect((140, 35), (40, 40)), image([0.9, 0.15, 0.1, 1],
                                                                         "circle")],
                       oid="achNotice", active=False),
               ]),
        button("DailyReward", "Daily Reward", (450, -20), (300, 90),
               [bind(menu, "DailyRewardCalendar", "Open")], font=32),
        button("RateUs", "Rate Us", (450, -140), (300, 90), [bind(menu, "MainMenu", "RateUs")],
               font=32),
        button("MoreGames", "More Games", (-450, 100), (300, 90),
               [bind(menu, "MainMenu", "MoreGame")], font=32),
        button("Privacy", "Privacy Policy", (-450, -20), (300, 90),
               [bind(menu, "MainMenu", "OpenPrivacyPolicy")], font=32),
        button("Quit", "Quit", (-450, -140), (300, 90), [bind(menu, "MainMenu", "Quit")], font=32),
        # The main-menu interstitial placement fires each time this panel is shown.
        {"name": "AdsCallerMainMenu", "template": "AdsCaller_MainMenu"},
    ], "mainPanel", comps=[achievement_rows_manager()], active=True, color=SEE_THROUGH)


def mode_panel():
    menu = "menuManager"
    return panel("ModePanel", [
        label("Title", "Choose a mode", (0, 250), (800, 90), 48, bold=True),
        back_button([bind(menu, "MainMenu", "BackFromModeSelection")]),
        button("TimedRun", "Timed Run", (-380, 20), (320, 140), [bind(menu, "MainMenu", "SelectMode", 0)],
               font=40),
        button("Race", "Race", (0, 20), (320, 140), [bind(menu, "MainMenu", "SelectMode", 1)],
               font=40, color=ACCENT),
        # The lock mark must stay the first child of the coins-run button.
        button("CoinsRun", "Coins Run", (380, 20), (320, 140),
               [bind(menu, "MainMenu", "SelectMode", 2)], oid="coinsModeButton", font=40,
               children=[lock_mark((128, 44), (44, 44))],
               locked=[bind(menu, "MainMenu", "ShowCoinsRunLocked")]),
        button("Garage", "Garage", (0, -200), (320, 90), [bind(menu, "MainMenu", "OpenBikesPanel")]),
    ], "modePanel")


def stat_bar(name, caption, y, fill_id):
    # Left of the turntable, clear of the car on show.
    return obj(name, [rect((-450, y), (340, 70))], [
        obj("Caption", [rect((-95, 0), (150, 70)), text(caption, 28, align=MIDDLE_LEFT)]),
        obj("Track", [rect((80, 0), (180, 26)), image([0, 0, 0, 0.5])], [
            obj("Fill", [rect(stretch=True), image(ACCENT, fillAmount=0, fillMethod=HORIZONTAL)],
                oid=fill_id),
        ]),
    ])


def garage_panel():
    me = "garagePanel"
    names = [v["name"] for v in VEHICLES]
    garage = {
        "type": "VehicleSelection",
        "selectButton": "garageSelect", "buyButton": "garageBuy",
        "modeSelectionPanel": "modePanel", "levelSelectionPanel": "levelPanel",
        "notEnoughCashPanel": "notEnoughCashPanel", "storePanel": "storePanel",
        "nextButton": "garageNext", "prevButton": "garagePrev",
        "raceFillBar": "barRace", "brakeFillBar": "barBrake", "handlingFillBar": "barHandling",
        "priceText": "garagePrice", "coinsText": "garageCoinsText", "loadingPanel": "loadingPanel",
        "vehicles": [f"display{i}" for i in range(len(VEHICLES))],
        "prices": [v["price"] for v in VEHICLES],
        "race": [v["race"] for v in VEHICLES],
        "brake": [v["brake"] for v in VEHICLES],
        "handling": [v["handling"] for v in VEHICLES],
        "names": names, "nameText": "garageName",
        "activePos": [0, 0.44, -3.5],
    }
    return panel("GaragePanel", [
        label("Title", "Garage", (0, 275), (400, 90), 48, bold=True),
        back_button([bind(me, "VehicleSelection", "Back")]),
        button("Store", "Store", (-280, 275), (200, 90), [bind(me, "VehicleSelection", "OpenStore")]),
        coins_label("garageCoinsText"),
        label("Name", VEHICLES[0]["name"], (-450, 150), (340, 60), 40, oid="garageName", bold=True),
        stat_bar("Speed", "Speed", 60, "barRace"),
        stat_bar("Brake", "Brake", -20, "barBrake"),
        stat_bar("Handling", "Handling", -100, "barHandling"),
        button("Previous", "<", (-260, -265), (160, 90), [bind(me, "VehicleSelection", "Previous")],
               oid="garagePrev", font=48),
        button("Next", ">", (260, -265), (160, 90), [bind(me, "VehicleSelection", "Next")],
               oid="garageNext", font=48),
        button("Buy", None, (0, -265), (300, 90), [bind(me, "VehicleSelection", "BuyVehicle")],
               oid="garageBuy", color=ACCENT, active=False, children=[
                   obj("Price", [rect(stretch=True), text("0", 36, bold=True)], oid="garagePrice"),
               ]),
        button("Select", "Continue", (0, -265), (300, 90), [bind(me, "VehicleSelection", "Continue")],
               oid="garageSelect", color=ACCENT),
    ], me, comps=[garage], color=[0, 0, 0, 0])


# The level grid: five rows, as many columns as the levels need (five for 25), centred; from
# the sixth column on they close up so the grid stays on screen.
GRID_ROWS = 5
GRID_PITCH = (180, 105)
GRID_TOP = 170
GRID_HALF_WIDTH = 600  # the outer tiles' edges stay this far from the centre
TILE = (150, 90)
MIN_TILE_WIDTH = 130  # narrower, the facts line no longer fits


def level_grid(count):
    """The centre and size of each of `count` level tiles, in reading order."""
    columns = max(5, -(-count // GRID_ROWS))
    pitch = min(GRID_PITCH[0], (2 * GRID_HALF_WIDTH - TILE[0]) / (columns - 1))
    width = min(TILE[0], int(pitch) - 20)
    if width < MIN_TILE_WIDTH:
        raise SystemExit("%s: levels: %d levels do not fit the level grid (%d at most)"
                         % (LEVEL_TABLE, count, GRID_ROWS * (columns - 1)))
    tiles = []
    for i in range(count):
        col, row = i % columns, i // columns
        x = round((2 * col - (columns - 1)) * pitch / 2)
        tiles.append(((x, GRID_TOP - row * GRID_PITCH[1]), (width, TILE[1])))
    return tiles


def level_panel():
    me = "levelPanel"
    buttons = []
    for i, (level, (pos, size)) in enumerate(zip(LEVELS, level_grid(len(LEVELS)))):
        rivals = level["opponents"]
        facts = "%d lap%s, %d rival%s" % (level["laps"], "" if level["laps"] == 1 else "s",
                                          rivals, "" if rivals == 1 else "s")
        # Lock mark first: the level selection reads child 0 as the lock; the circuit's name
        # (child 1) along the tile's foot.
        circuit = CIRCUITS[level["circuit"]]["name"]
        w = size[0]
        buttons.append(button(f"Level{i + 1}", None, pos, size,
                              [bind(me, "LevelSelection", "SelectLevel", i)], oid=f"level{i}",
                              children=[lock_mark((w // 2 - 25, 22), (40, 40)),
                                        label("Circuit", circuit, (0, -31), (w, 22), 15),
                                        obj("Caption", [rect((0, 16), (w, 44)),
                                                        text(str(i + 1), 32, bold=True)]),
                                        obj("Facts", [rect((0, -10), (w, 22)), text(facts, 15)])],
                              locked=[bind(me, "LevelSelection", "ShowLockedLevel", i)]))
    selection = {"type": "LevelSelection", "vehicleSelectionPanel": "garagePanel",
                 "loadingPanel": "loadingPanel", "levelButtons": [f"level{i}" for i in range(len(LEVELS))]}
    return panel("LevelPanel", [
        label("Title", "Select a level", (0, 280), (500, 70), 44, bold=True),
        back_button([bind(me, "LevelSelection", "Back")]),
    ] + buttons + [{"name": "AdsCallerSelection", "template": "AdsCaller_Selection"}], me,
        comps=[selection])


def store_panel():
    me = "storePanel"
    packs = [
        ("Pack1", "200 coins", "storeReward1", "0 / 1"),
        ("Pack2", "2000 coins", "storeReward2", "0 / 5"),
        ("Pack3", "10000 coins", "storeReward3", "0 / 10"),
        ("Pack4", "100 coins", None, "1 video"),
    ]
    children = [
        label("Title", "Coin Store", (0, 275), (400, 90), 48, bold=True),
        back_button([bind(me, "Store", "CloseStore")], "Close"),
        coins_label("storeCoinsText"),
        label("OfferCaption", "Special offer ends in", (0, 190), (600, 60), 30),
        label("OfferTime", "5 : 0", (0, 135), (300, 60), 40, oid="storeOfferTime", bold=True),
    ]
    for n, (name, caption, progress_id, progress) in enumerate(packs):
        x = -450 + n * 300
        children.append(button(name, None, (x, -60), (260, 220),
                               [bind(me, "Store", f"RewardCoinPack{n + 1}")], color=BUTTON, children=[
            obj("Coin", [rect((0, 55), (70, 70)), image(ACCENT, "coin")]),
            obj("Amount", [rect((0, -5), (240, 50)), text(caption, 32, bold=True)]),
            obj("Progress", [rect((0, -65), (240, 50)), text(progress, 30)], oid=progress_id),
        ]))
    store = {"type": "Store", "coinsText": "storeCoinsText", "reward1Text": "storeReward1",
             "reward2Text": "storeReward2", "reward3Text": "storeReward3",
             "specialOfferTime": "storeOfferTime", "storePanel": me}
    return panel("StorePanel", children, me, comps=[store])


def choice(name, caption, x, y, bindings, marks):
    kids = []
    for mark_name, mark_id in marks:
        if mark_name == "Hover":
            kids.append(obj("Hover", [rect(stretch=True), image([1, 1, 1, 0.25])], oid=mark_id,
                            active=False))
        else:
            # On the button's top edge, clear of its caption.
            kids.append(obj(mark_name, [rect((74, 42), (32, 32)), image(ACCENT, "check")],
                            oid=mark_id, active=False))
    return button(name, caption, (x, y), (180, 80), bindings, font=30, children=kids)


def toggle(name, caption, x, y, bindings, state_id, size=(260, 80)):
    """A button that names an option and shows its state ("On"/"Off") beside the name."""
    w = size[0]
    return button(name, None, (x, y), size, bindings, children=[
        obj("Caption", [rect((-w / 4 + 10, 0), (w / 2 + 20, size[1])), text(caption, 30, bold=True)]),
        obj("State", [rect((w / 4 + 10, 0), (w / 2 - 20, size[1])), text("Off", 30, ACCENT, bold=True)],
            oid=state_id),
    ])


def settings_panel():
    me = "settingsPanel"
    st = "Settings"
    rows = {"quality": 185, "sound": 95, "steering": 5, "tilt": -85, "driving": -175}
    caption = lambda name, value, row: label(name, value, (-460, rows[row]), (200, 80), 32,
                                             align=MIDDLE_LEFT)
    return panel("SettingsPanel", [
        label("Title", "Settings", (0, 275), (400, 90), 48, bold=True),
        back_button([bind("menuManager", "MainMenu", "CloseSettings")]),
        caption("QualityCaption", "Quality", "quality"),
        button("Decrease", "-", (-270, rows["quality"]), (100, 80), [bind(me, st, "DecreaseQuality")],
               font=48),
        choice("Low", "Low", -100, rows["quality"], [bind(me, st, "SetLowQuality")],
               [("Marker", "qualityLow")]),
        choice("Medium", "Medium", 100, rows["quality"], [bind(me, st, "SetMediumQuality")],
               [("Marker", "qualityMedium")]),
        choice("High", "High", 300, rows["quality"], [bind(me, st, "SetHighQuality")],
               [("Marker", "qualityHigh")]),
        button("Increase", "+", (480, rows["quality"]), (100, 80), [bind(me, st, "IncreaseQuality")],
               font=48),
        caption("SoundCaption", "Sound", "sound"),
        button("Sound", None, (-100, rows["sound"]), (180, 80), [bind(me, st, "SetSound")], children=[
            obj("Icon", [rect((0, 0), (64, 64)), image(WHITE, "sound")], oid="soundIcon"),
        ]),
        caption("ControlsCaption", "Steering", "steering"),
        choice("Buttons", "Buttons", -100, rows["steering"], [bind(me, st, "SetButtonsControl")],
               [("Hover", "buttonsHover"), ("Tick", "buttonsTick")]),
        choice("Tilt", "Tilt", 100, rows["steering"], [bind(me, st, "SetTiltControl")],
               [("Hover", "tiltHover"), ("Tick", "tiltTick")]),
        choice("Wheel", "Wheel", 300, rows["steering"], [bind(me, st, "SetSteeringnsControl")],
               [("Hover", "steeringHover"), ("Tick", "steeringTick")]),
        # Tilt: how strongly it steers, and "Calibrate" takes the pose the phone is held in now
        # as straight ahead.
        caption("TiltCaption", "Tilt", "tilt"),
        button("TiltLess", "-", (-270, rows["tilt"]), (100, 80),
               [bind(me, st, "DecreaseTiltSensitivity")], font=48),
        label("TiltSensitivity", "3", (-160, rows["tilt"]), (100, 80), 40, oid="tiltSensitivityText",
              bold=True),
        button("TiltMore", "+", (-50, rows["tilt"]), (100, 80),
               [bind(me, st, "IncreaseTiltSensitivity")], font=48),
        button("Calibrate", "Calibrate", (150, rows["tilt"]), (240, 80),
               [bind(me, st, "CalibrateTilt")], font=32),
        label("CalibrateState", "Not calibrated", (400, rows["tilt"]), (240, 80), 26,
              oid="calibrateText"),
        caption("DrivingCaption", "Driving", "driving"),
        toggle("AutoGas", "Auto gas", -130, rows["driving"], [bind(me, st, "SetAutoAccelerate")],
               "autoAccelerateText"),
        toggle("Ghost", "Ghost", 170, rows["driving"], [bind(me, st, "SetGhost")], "ghostText"),
    ], me, comps=[{
        "type": "Settings", "lowQualityImage": "qualityLow", "mediumQualityImage": "qualityMedium",
        "highQualityImage": "qualityHigh", "buttonsHover": "buttonsHover", "buttonsTick": "buttonsTick",
        "tiltHover": "tiltHover", "tiltTick": "tiltTick", "steeringHover": "steeringHover",
        "steeringTick": "steeringTick", "soundOnSprite": "sound", "soundOffSprite": "cross",
        "soundImage": "soundIcon", "autoAccelerateText": "autoAccelerateText",
        "ghostText": "ghostText", "tiltSensitivityText": "tiltSensitivityText",
        "calibrateText": "calibrateText"}])


def achievements_panel():
    me = "achievementsPanel"
    rows = []
    for n, (title, reward) in enumerate(ACHIEVEMENTS):
        y = 215 - n * 82
        rows.append(obj(f"Achievement{n}", [rect((0, y), (800, 76)), image([0, 0, 0, 0.3])], [
            obj("Title", [rect((-135, 0), (400, 76)), text(title, 28, align=MIDDLE_LEFT)]),
            obj("Reward", [rect((120, 0), (140, 76)), text(str(reward), 28, color=ACCENT)]),
            button("Claim", "Claim", (300, 0), (180, 70),
                   [bind("mainPanel", "AchievementsManager", "ClaimAchievement", n)],
                   oid=f"achClaim{n}", font=28, color=ACCENT, active=False),
            obj("Claimed", [rect((300, 0), (180, 70)), image([0.2, 0.6, 0.3, 1])],
                [obj("Caption", [rect(stretch=True), text("Claimed", 28)])],
                oid=f"achClaimed{n}", active=False),
            obj("Tick", [rect((-370, 0), (44, 44)), image(ACCENT, "check")], oid=f"achTick{n}",
                active=False),
        ]))
    return panel("AchievementsPanel", [
        label("Title", "Achievements", (0, 290), (500, 60), 40, bold=True),
        back_button([bind(me, "PanelSwitch", "Close")], "Close"),
    ] + rows, me, comps=[{"type": "PanelSwitch"}])


def dialog(name, oid, message, buttons, extra=()):
    return panel(name, [
        obj("Box", [rect((0, 0), (700, 360)), image(PANEL)], [
            obj("Message", [rect((0, 80), (640, 120)), text(message, 36, bold=True)]),
        ] + list(extra) + list(buttons)),
    ], oid, color=DIM)


def calendar_panel():
    menu = "menuManager"
    days = []
    for d in range(7):
        days.append(obj(f"Day{d + 1}", [rect((-480 + d * 160, 40), (140, 170)), image(BUTTON)], [
            obj("Caption", [rect((0, 50), (130, 50)), text(f"Day {d + 1}", 28, bold=True)]),
            obj("Prize", [rect((0, -10), (130, 50)), text(DAILY_PRIZES[d], 28, color=ACCENT)]),
            obj("Collected", [rect((0, -60), (44, 44)), image(WHITE, "check")], oid=f"dayMark{d}",
                active=False),
        ]))
    return panel("DailyCalendarPanel", [
        label("Title", "Daily Reward", (0, 250), (600, 90), 48, bold=True),
    ] + days + [
        label("Status", "Day 1", (0, -110), (600, 60), 32, oid="calendarStatus"),
        button("Claim", "Claim", (-160, -230), (280, 90), [bind(menu, "DailyRewardCalendar", "Claim")],
               oid="calendarClaim", color=ACCENT),
        button("Close", "Close", (160, -230), (280, 90), [bind(menu, "DailyRewardCalendar", "Close")]),
    ], "calendarPanel", color=DIM)


def loading_panel():
    return panel("LoadingPanel", [
        label("Caption", "Loading...", (0, 40), (600, 90), 44, bold=True),
        obj("Bar", [rect((0, -80), (800, 40)), image([0, 0, 0, 0.5])], [
            obj("Fill", [rect(stretch=True), image(ACCENT, fillAmount=0, fillMethod=HORIZONTAL)],
                oid="loadingFill"),
        ]),
        label("Circuit", "", (0, -20), (600, 50), 32, oid="loadingCircuit", color=ACCENT),
    ], "loadingPanel", comps=[{"type": "LoadingProgress", "fill": "loadingFill",
                               "circuitText": "loadingCircuit", "circuitNames": circuit_names()}],
                 color=DARK)


def policy_panel():
    menu = "menuManager"
    return panel("PolicyPanel", [
        label("Title", "Your privacy", (0, 230), (800, 90), 48, bold=True),
        label("Body", "We keep your progress on this device and show ads to keep the game free.",
              (0, 110), (1000, 120), 30),
        button("ReadPolicy", "Read the privacy policy", (0, -20), (520, 90),
               [bind(menu, "MainMenu", "OpenPrivacyPolicy")], font=30),
        button("Decline", "Decline", (-180, -190), (300, 100), [bind(menu, "MainMenu", "DeclinePolicy")]),
        button("Accept", "Accept", (180, -190), (300, 100), [bind(menu, "MainMenu", "AcceptPolicy")],
               color=ACCENT),
    ], "policyPanel", active=True, color=DARK)


def garage_display():
    models = [{"name": "DisplaySpot", "position": [0, 0.44, -3.5], "components": []}]
    for i, v in enumerate(VEHICLES):
        # Showroom pieces are the looks as they are (wheels in the body mesh), turning slowly on
        # the table. The vans stand tall: shown smaller, they stay under the garage's header.
        shrink = 0.72 if vehicle_body(i)["cabin"] == VAN_CABIN else 1.0
        models.append({"name": f"Vehicle{i}_{v['name']}", "id": f"display{i}",
                       "template": f"LookVehicle{i}", "active": False,
                       "position": [0, 0.44, -3.5], "scale": [shrink] * 3,
                       "components": [{"type": "Rotator", "speed": 0.5}],
                       # On the table top, turning with the car; its ray meets the table's box.
                       "children": [blob_shadow(3.2, 5.8, ray_start=0.5, parent_scale=shrink)]})
    models.append({"name": "Turntable", "position": [0, 0.22, -3.5], "components": [
        {"type": "MeshRenderer", "material": "HomeTurntable"},
        {"type": "PrimitiveMesh", "kind": 2, "size": [5.6, 0.44, 5.6], "segments": 48,
         "color": [0.55, 0.6, 0.66, 1]},
        {"type": "BoxCollider", "size": [5.6, 0.44, 5.6]}]})
    return {"name": "GarageDisplay", "components": [], "children": models}


def backdrop():
    """The sea floor the menu camera looks out over: sand, rocks, coral, kelp and fish beyond
    the turntable, the same on every run."""
    rng = random.Random(5)
    floor = {"name": "Sand", "position": [0, 0, 20], "components": [
        {"type": "MeshRenderer", "material": "HomeSand"},
        {"type": "PrimitiveMesh", "kind": 4, "size": [120, 1, 80], "segments": 1,
         "color": [0.95, 0.88, 0.7, 1]}]}
    props = []
    while len(props) < 34:
        x, z = rng.uniform(-26, 26), rng.uniform(-1, 42)
        if abs(x) < 5 + z * 0.15 and z < 10:
            continue  # keep the view of the turntable clear
        roll, name, yaw = rng.random(), "Prop%d" % len(props), rng.uniform(0, 360)
        if roll < 0.35:
            props.append(look_object("LookRock", name, (x, 0, z), (0, yaw, 0),
                                     seed=rng.randint(1, 9999), detail=rng.randint(20, 45),
                                     size=[round(rng.uniform(1, 4), 2),
                                           round(rng.uniform(0.6, 2.2), 2),
                                           round(rng.uniform(1, 3.5), 2)]))
        elif roll < 0.7:
            props.append(look_object("LookCoral", name, (x, 0, z), (0, yaw, 0),
                                     seed=rng.randint(1, 9999), detail=rng.randint(2, 4),
                                     size=[1, round(rng.uniform(0.8, 2.4), 2), 1],
                                     color=rng.choice([[0.95, 0.42, 0.45, 1], [1, 0.62, 0.3, 1],
                                                       [0.75, 0.4, 0.9, 1],
                                                       [0.98, 0.85, 0.4, 1]])))
        else:
            props.append(look_object("LookKelp", name, (x, 0, z), (0, yaw, 0),
                                     seed=rng.randint(1, 9999), detail=rng.randint(4, 8),
                                     size=[1, round(rng.uniform(3, 7), 2), 1]))
    path = {"name": "FishPath", "id": "homeFishPath", "components": [], "children": [
        {"name": "Point%d" % k, "position": [round(14 * math.cos(k * math.pi / 4), 2),
                                             round(3 + 1.2 * math.sin(k * 1.3), 2),
                                             round(14 + 8 * math.sin(k * math.pi / 4), 2)],
         "components": []} for k in range(8)]}
    return {"name": "SeaFloor", "components": [], "children": [floor] + props + [
        path, {"name": "Fishes", "components": [],
               "children": fish(7, "homeFishPath", start=(0, 3, 14), seed=17)}]}


def timed_reward():
    return {
        "name": "TimedReward", "id": "timedReward",
        "components": [
            {"type": "TimedReward", "rewardButton": "timedRewardButton",
             "timeLeftText": "timedRewardLabel", "nextRewardTime": 30,
             "display": "timedRewardCanvas", "showWith": "mainPanel"},
            {"type": "CoinGift", "coins": 250},
        ],
        "children": [
            obj("TimedRewardCanvas", [{"type": "Canvas", "sortingOrder": 1}], [
                button("RewardButton", None, (-450, -275), (300, 90),
                       [bind("timedReward", "CoinGift", "Grant")], oid="timedRewardButton",
                       color=ACCENT, children=[
                           obj("Icon", [rect((-110, 0), (56, 56)), image(WHITE, "coin")]),
                           obj("TimeLeft", [rect((30, 0), (230, 90)), text("Free coins", 26, bold=True)],
                               oid="timedRewardLabel"),
                       ]),
            ], oid="timedRewardCanvas"),
        ],
    }


def scene():
    menu_manager = {
        "name": "MenuManager", "id": "menuManager",
        "components": [
            {"type": "MainMenu", "policyPanel": "policyPanel", "mainPanel": "mainPanel",
             "modePanel": "modePanel", "vehicleSelectionPanel": "garagePanel",
             "storePanel": "storePanel", "settingsPanel": "settingsPanel",
             "coinsMode": "coinsModeButton", "coinsText": "mainCoinsText", "quitPanel": "quitPanel",
             "declinePanel": "declinePanel"},
            {"type": "DailyRewardCalendar", "panel": "calendarPanel",
             "dayMarks": [f"dayMark{d}" for d in range(7)], "claimButton": "calendarClaim",
             "statusText": "calendarStatus"},
        ],
    }
    menu = "menuManager"
    # The garage panel is see-through: the menu camera shows the display model behind it.
    # Three canvases: the screens, the timed reward button over them, and the overlays
    # (dialogs, store, settings, consent, toasts) over everything.
    canvas = obj("MenuCanvas", [{"type": "Canvas", "sortingOrder": 0}], [
        main_panel(),
        mode_panel(),
        garage_panel(),
        level_panel(),
    ])
    overlays = obj("OverlayCanvas", [{"type": "Canvas", "sortingOrder": 2},
                                     {"type": "ToastPanel", "panel": "toastBox", "label": "toastText"}], [
        store_panel(),
        settings_panel(),
        achievements_panel(),
        dialog("NotEnoughCashPanel", "notEnoughCashPanel", "Not enough coins", [
            button("Ok", "OK", (0, -90), (260, 90),
                   [bind("garagePanel", "VehicleSelection", "CloseNotEnoughCashPanel")]),
        ]),
        calendar_panel(),
        # The quit dialog comes over the calendar, which Back can leave open beneath it.
        dialog("QuitPanel", "quitPanel", "Leave the sea floor?", [
            button("No", "No", (-150, -90), (260, 90), [bind(menu, "MainMenu", "QuitNo")]),
            button("Yes", "Yes", (150, -90), (260, 90), [bind(menu, "MainMenu", "QuitYes")],
                   color=ACCENT),
        ]),
        loading_panel(),
        policy_panel(),
        dialog("DeclinePanel", "declinePanel", "Without your consent the game can't start.", [
            button("Back", "Back", (-150, -90), (260, 90), [bind(menu, "MainMenu", "BackToPolicy")],
                   color=ACCENT),
            button("Quit", "Quit", (150, -90), (260, 90), [bind(menu, "MainMenu", "QuitYes")]),
        ]),
        # A notice, not a control: taps go through it to whatever it covers.
        obj("ToastBox", [rect((0, -250), (800, 90)), image([0, 0, 0, 0.8], raycastTarget=False)], [
            obj("Text", [rect(stretch=True), text("", 30)], oid="toastText"),
        ], oid="toastBox", active=False),
    ])
    camera = {"name": "MenuCamera", "position": [0, 1.6, -8.5], "rotation": [10, 0, 0],
              "components": [{"type": "Camera", "fieldOfView": 58}]}
    ads = {"name": "Ads", "template": "AdsScene"}
    music = {"name": "Music", "components": [{"type": "SceneMusic", "themes": ["menuMusic"]}]}
    materials = dict(LOOK_MATERIALS, **look_materials("LookRock", "LookKelp", "LookFish"))
    materials.update(SHADOW_MATERIALS)
    materials["HomeSand"] = {"color": [1, 1, 1, 1], "texture": "sand", "vertexColors": True,
                             "scale": [10, 7]}
    materials["HomeTurntable"] = {"color": [1, 1, 1, 1], "texture": "metal",
                                  "vertexColors": True}
    return {"materials": materials,
            "objects": [menu_manager, camera, garage_display(), canvas, timed_reward(), overlays,
                        ads, music, sun(rotation=(40, 20, 0)), backdrop()]}


def main():
    with open(OUT, "w", encoding="utf-8") as f:
        json.dump(scene(), f, indent=1)
        f.write("\n")
    print("wrote", os.path.relpath(OUT, ROOT))


if __name__ == "__main__":
    main()
