"""The circuits, as data: a level of the level table (tools/level_table.py) names the index of
the one it races on.

Every circuit starts on the same flat straight - the start/finish line at the origin, the grid
heading +Z, the finish positions on the approach from -Z - so the opponents' grid slots and the
finish positions of the level records hold on all of them. Past the straight each goes its own
way: its closed curve of control points ([x, z] or [x, y, z] with y the road's height), road and
verge widths, the verge's surface, and the sea floor's setting (props, colours, fog, light).
"verge" and "floor" are those surfaces' own colours. Verges are "Grass" or "Snow" (loose silt or
ash), never "Sand": that is the open sea floor, where a car that stays is put back on the road.
make_brenmoor.py writes one template per circuit from this table; make_home_scene.py names the
circuits on the level tiles and the loading panel.
"""

# Shared by every circuit: the approach, the line and the grid's straight.
START = [(0, -60), (0, 0), (0, 60), (0, 120)]

CIRCUITS = [
    {
        "name": "Kelp Forest",
        "points": START[1:] + [(15, 160), (45, 182), (95, 182), (125, 160), (140, 120),
                               (140, 60), (140, 0), (140, -60), (125, -100), (95, -122),
                               (45, -122), (15, -100), START[0]],
        "roadWidth": 12, "vergeWidth": 6, "vergeTag": "Grass",
        "road": [1, 1, 1, 1], "verge": [0.14, 0.41, 0.18, 1], "floor": [0.76, 0.7, 0.5, 1],
        "vergeTexture": "grass",
        "fog": [0.05, 0.32, 0.40, 1], "fogDensity": 0.012,
        "sun": [0.78, 0.95, 0.96, 1], "sunIntensity": 0.85,
        # Weights of the prop kinds beside the road, and their colours.
        "props": {"LookKelp": 0.45, "LookRock": 0.3, "LookCoral": 0.25},
        "rockColours": [[0.42, 0.38, 0.34, 1], [0.35, 0.36, 0.38, 1], [0.5, 0.44, 0.36, 1]],
        "coralColours": [[0.4, 0.8, 0.85, 1], [0.75, 0.4, 0.9, 1]],
        "kelpHeight": (4.0, 8.0), "wrecks": 1, "vents": 0, "seed": 7,
    },
    {
        "name": "Wreck Field",
        "points": START[1:] + [(20, 170), (70, 195), (130, 185), (165, 140), (210, 112),
                               (265, 115), (300, 75), (292, 15), (245, -15), (222, -75),
                               (180, -125), (110, -148), (45, -132), (12, -100), START[0]],
        "roadWidth": 14, "vergeWidth": 7, "vergeTag": "Snow",
        "road": [0.9, 0.88, 0.85, 1], "verge": [0.62, 0.52, 0.36, 1], "floor": [0.58, 0.5, 0.38, 1],
        "vergeTexture": "sand",
        "fog": [0.16, 0.24, 0.22, 1], "fogDensity": 0.016,
        "sun": [0.85, 0.85, 0.7, 1], "sunIntensity": 0.7,
        "props": {"LookRock": 0.6, "LookKelp": 0.25, "LookCoral": 0.15},
        "rockColours": [[0.36, 0.3, 0.25, 1], [0.45, 0.38, 0.3, 1], [0.3, 0.28, 0.26, 1]],
        "coralColours": [[0.6, 0.5, 0.35, 1]],
        "kelpHeight": (2.0, 4.0), "wrecks": 9, "vents": 0, "seed": 21,
        "heights": {7: 1.5, 8: 2.5, 9: 2.5, 10: 1.5}, "scale": 1.15,
    },
    {
        "name": "Coral Reef",
        "points": START[1:] + [(-15, 170), (-60, 200), (-120, 195), (-155, 155), (-148, 105),
                               (-105, 78), (-95, 30), (-132, -5), (-170, -45), (-165, -110),
                               (-118, -160), (-48, -180), (10, -165), (38, -128), (22, -95),
                               START[0]],
        "roadWidth": 12, "vergeWidth": 6, "vergeTag": "Grass",
        "road": [0.95, 0.97, 1, 1], "verge": [0.2, 0.6, 0.5, 1], "floor": [0.9, 0.85, 0.7, 1],
        "vergeTexture": "grass",
        "fog": [0.1, 0.48, 0.55, 1], "fogDensity": 0.009,
        "sun": [0.9, 1.0, 0.95, 1], "sunIntensity": 1.0,
        "props": {"LookCoral": 0.7, "LookRock": 0.15, "LookKelp": 0.15},
        "rockColours": [[0.6, 0.55, 0.48, 1]],
        "coralColours": [[0.95, 0.42, 0.45, 1], [1.0, 0.62, 0.3, 1], [0.75, 0.4, 0.9, 1],
                         [0.98, 0.85, 0.4, 1], [0.4, 0.8, 0.85, 1], [1.0, 0.5, 0.7, 1]],
        "kelpHeight": (2.0, 3.5), "wrecks": 0, "vents": 0, "seed": 33,
        "heights": {5: 1.5, 6: 2.5, 7: 2.0, 8: 1.0}, "scale": 1.42,
    },
    {
        "name": "Deep Trench",
        "points": START[1:] + [(0, 180), (18, 240), (68, 282), (140, 292), (200, 262),
                               (230, 200), (240, 120), (262, 48), (302, 0), (320, -70),
                               (302, -140), (252, -190), (172, -210), (92, -200), (40, -162),
                               (12, -112), START[0]],
        "roadWidth": 11, "vergeWidth": 5, "vergeTag": "Snow",
        "road": [0.75, 0.8, 0.9, 1], "verge": [0.62, 0.66, 0.74, 1], "floor": [0.36, 0.4, 0.48, 1],
        "vergeTexture": "sand",
        "fog": [0.02, 0.07, 0.16, 1], "fogDensity": 0.022,
        "sun": [0.5, 0.6, 0.9, 1], "sunIntensity": 0.5,
        "props": {"LookRock": 0.85, "LookKelp": 0.15},
        "rockColours": [[0.2, 0.22, 0.28, 1], [0.26, 0.28, 0.33, 1], [0.18, 0.2, 0.24, 1]],
        "coralColours": [[0.4, 0.5, 0.8, 1]],
        "kelpHeight": (1.5, 3.0), "wrecks": 0, "vents": 0, "seed": 47, "tallRocks": True,
        "heights": {8: 2.0, 9: 3.5, 10: 3.5, 11: 2.0}, "scale": 1.5,
    },
    {
        "name": "Volcanic Vents",
        "points": START[1:] + [(0, 180), (-22, 245), (-85, 300), (-170, 312), (-245, 282),
                               (-290, 215), (-282, 140), (-228, 98), (-215, 40), (-255, -20),
                               (-280, -100), (-250, -175), (-180, -228), (-95, -240),
                               (-30, -212), (4, -150), (2, -100), START[0]],
        "roadWidth": 13, "vergeWidth": 7, "vergeTag": "Snow",
        "road": [0.85, 0.8, 0.78, 1], "verge": [0.2, 0.17, 0.16, 1], "floor": [0.34, 0.28, 0.25, 1],
        "vergeTexture": "sand",
        "fog": [0.2, 0.12, 0.1, 1], "fogDensity": 0.014,
        "sun": [1.0, 0.7, 0.5, 1], "sunIntensity": 0.8,
        "props": {"LookRock": 0.9, "LookCoral": 0.1},
        "rockColours": [[0.15, 0.13, 0.13, 1], [0.22, 0.18, 0.16, 1], [0.3, 0.16, 0.1, 1]],
        "coralColours": [[1.0, 0.45, 0.15, 1]],
        "kelpHeight": (1.0, 2.0), "wrecks": 0, "vents": 14, "seed": 59,
        "heights": {9: 2.0, 10: 3.0, 11: 2.0, 16: 1.5, 17: 2.5, 18: 1.5}, "scale": 1.62,
    },
]


def control_points(circuit):
    """[x, y, z] for each control point: the shape stretched by the circuit's "scale" (all but
    the shared straight), y from its "heights" by point index."""
    heights = circuit.get("heights", {})
    k = circuit.get("scale", 1.0)
    out = []
    for i, p in enumerate(circuit["points"]):
        x, z = (p[0], p[-1]) if tuple(p) in START else (round(p[0] * k, 2), round(p[-1] * k, 2))
        out.append([x, heights.get(i, 0), z])
    return out


def circuit_names():
    return [c["name"] for c in CIRCUITS]
