"""The levels, as data: assets/config/levels.json holds a base record and, for every level in
play order, only what differs from it. The game reads the same table at start-up
(src/session/level_table.cpp), with the same merge and the same checks.

    {"base": {"circuit": 0, "laps": 1, "opponents": 1, "tier": 0, "reward": 500},
     "levels": [{}, {"reward": 600}, ..., {"circuit": 4, "laps": 3, "opponents": 7, ...}]}

"circuit" is the index of the level's circuit in tools/circuits.py (its template Circuit<i>);
"opponents" race in grid slots 1 to "opponents" of the vehicle table's "tier"; "reward" is paid
for winning the level.
"""
import json
import os

from circuits import CIRCUITS
from vehicle_table import OPPONENTS

TABLE = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..",
                                      "assets", "config", "levels.json"))

KEYS = ("circuit", "laps", "opponents", "tier", "reward")
MAX_CARS = 8  # on the grid, the player's car included


def _fail(field, message):
    raise SystemExit("%s: %s: %s" % (TABLE, field, message))


def _whole(value):
    return isinstance(value, int) and not isinstance(value, bool)


def _check(record, where):
    if not 0 <= record["circuit"] < len(CIRCUITS):
        _fail(where + ".circuit", "expected a circuit from 0 to %d" % (len(CIRCUITS) - 1))
    if record["laps"] < 1:
        _fail(where + ".laps", "expected at least one lap")
    if not 0 <= record["opponents"] < MAX_CARS:
        _fail(where + ".opponents", "expected 0 to %d opponents" % (MAX_CARS - 1))
    for key in ("tier", "reward"):
        if record[key] < 0:
            _fail("%s.%s" % (where, key), "expected a whole number from 0")
    slots = {o["slot"] for o in OPPONENTS if o["tier"] == record["tier"]}
    for slot in range(1, record["opponents"] + 1):
        if slot not in slots:
            _fail(where + ".tier", "the vehicle table has no opponent of tier %d for grid slot %d"
                  % (record["tier"], slot))


def _load():
    with open(TABLE) as f:
        table = json.load(f)
    for key in table:
        if key not in ("base", "levels"):
            _fail(key, "unknown field (the table holds base and levels)")
    base = table.get("base")
    if not isinstance(base, dict):
        _fail("base", "expected a record")
    levels = table.get("levels")
    if not isinstance(levels, list) or not levels:
        _fail("levels", "expected a list of at least one level")
    for key in KEYS:
        if not _whole(base.get(key)):
            _fail("base." + key, "expected a whole number")
    records = []
    for i, entry in enumerate(levels):
        where = "levels[%d]" % i
        if not isinstance(entry, dict):
            _fail(where, "expected a record")
        for key, value in entry.items():
            if key not in KEYS:
                _fail("%s.%s" % (where, key), "unknown field")
            if not _whole(value):
                _fail("%s.%s" % (where, key), "expected a whole number")
        record = dict(base, **entry)
        _check(record, where)
        records.append(record)
    return records


LEVELS = _load()
