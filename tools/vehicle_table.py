"""The vehicles, as data: assets/config/vehicles.json holds a base record and, for every car of
the garage and every opponent, only what differs from it. The game reads the same table at
start-up (src/session/vehicle_table.cpp), with the same merge and the same checks.

    {"base": {"mass": 1100, "carPower": 120, ..., "maxSpeed": 17, "price": 0},
     "vehicles": [{"name": "Minnow", "race": 0.3, ..., "look": {"length": 4.0, ...}}, ...],
     "opponents": [{"name": "Opponent1_0", "slot": 1, "tier": 0, "wears": "Clownfish",
                    "color": [0.2, 0.8, 0.3, 1], "carPower": 110}, ...]}

A garage car i is driven by template Player<i> and looks like LookVehicle<i> (its "look" is the
VehicleBodyMesh of that template); an opponent races in grid slot "slot" of the levels of its
"tier", wearing the look of the car it names in the paint "color", under that car's name.
"""
import json
import os

TABLE = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..",
                                      "assets", "config", "vehicles.json"))

# What a record may set; the base must set every stat.
STATS = ("mass", "carPower", "brakePower", "maxSteerAngle", "LimitForwardSpeed", "nitroReserve",
         "stiffness", "maxSpeed", "price")
VEHICLE_KEYS = set(STATS) | {"name", "race", "brake", "handling", "look"}
OPPONENT_KEYS = set(STATS) | {"name", "slot", "tier", "wears", "color"}
LOOK_KEYS = ("length", "width", "height", "cabin", "noseSlope", "tailSlope", "spoiler", "color",
             "accentColor", "wheelRadius", "wheelWidth")


def _fail(field, message):
    raise SystemExit("%s: %s: %s" % (TABLE, field, message))


def _number(value):
    return isinstance(value, (int, float)) and not isinstance(value, bool)


def _merged(base, entry, allowed, where):
    if not isinstance(entry, dict):
        _fail(where, "expected a record")
    for key, value in entry.items():
        if key not in allowed:
            _fail("%s.%s" % (where, key), "unknown field")
        if key in STATS and not _number(value):
            _fail("%s.%s" % (where, key), "expected a number")
    if not isinstance(entry.get("name"), str) or not entry["name"]:
        _fail(where + ".name", "expected a name")
    record = dict(base)
    record.update(entry)
    return record


def _load():
    with open(TABLE) as f:
        table = json.load(f)
    base = table.get("base")
    if not isinstance(base, dict):
        _fail("base", "expected a record")
    for key in STATS:
        if not _number(base.get(key)):
            _fail("base." + key, "expected a number")
    vehicles = []
    for i, entry in enumerate(table.get("vehicles") or _fail("vehicles", "expected a list")):
        where = "vehicles[%d]" % i
        v = _merged(base, entry, VEHICLE_KEYS, where)
        look = v.get("look")
        if not isinstance(look, dict) or sorted(look) != sorted(LOOK_KEYS):
            _fail(where + ".look", "expected a record of " + ", ".join(LOOK_KEYS))
        vehicles.append(v)
    names = [v["name"] for v in vehicles]
    opponents = []
    for i, entry in enumerate(table.get("opponents") or _fail("opponents", "expected a list")):
        where = "opponents[%d]" % i
        o = _merged(base, entry, OPPONENT_KEYS, where)
        if o.get("wears") not in names:
            _fail(where + ".wears", "expected the name of a vehicle")
        for key in ("slot", "tier"):
            if not isinstance(o.get(key), int) or o[key] < 0:
                _fail("%s.%s" % (where, key), "expected a whole number from 0")
        opponents.append(o)
    return vehicles, opponents


VEHICLES, OPPONENTS = _load()
VEHICLE_NAMES = [v["name"] for v in VEHICLES]

# The vertex-coloured material every vehicle look is drawn with.
LOOK_MATERIALS = {"LookVertexLit": {"color": [1, 1, 1, 1], "vertexColors": True}}


def vehicle_index(name):
    return VEHICLE_NAMES.index(name)


def opponent(slot, tier):
    """The opponent record racing in grid slot `slot` of the levels of `tier`."""
    for o in OPPONENTS:
        if o["slot"] == slot and o["tier"] == tier:
            return o
    raise SystemExit("%s: opponents: none for slot %d of tier %d" % (TABLE, slot, tier))


def look_template(index):
    """LookVehicle<index>: the car's body with its wheels, as the garage shows it; a driven car
    takes it by reference and turns the wheels off (its own wheel objects turn)."""
    look = VEHICLES[index]["look"]
    body = dict({"type": "VehicleBodyMesh"}, **{k: look[k] for k in LOOK_KEYS}, withWheels=True)
    return {"materials": LOOK_MATERIALS,
            "object": {"name": "LookVehicle%d" % index, "components": [
                {"type": "MeshRenderer", "material": "LookVertexLit"}, body]}}
