"""The combine harvester: blender -b --python make_harvester.py -- out.glb body|header|reel.
The body stands in for the template's Body box, the header for its Header box (the cutter bar
in front) and the reel for its Reel (which the template's clip turns)."""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import lowpoly  # noqa: E402
from lowpoly import PAINT  # noqa: E402

DARK = "#37474f"
BLACK = "#263238"
GLASS = "#9fd3e6"
ROOF = "#eceff1"
STEEL = "#b0bec5"
YELLOW = "#f9a825"
GRAIN = "#e8c25a"


def body():
    # Body box 2.8 x 2 x 5 at (0, 1.8, 0) of the harvester; wheels are their own.
    m = lowpoly.Model(unit_center=(0, 1.8, 0), unit_size=(2.8, 2.0, 5.0))
    b = m.part()
    b.box((0, 1.9, -0.2), (2.3, 2.0, 4.6), PAINT)  # main housing between the wheels
    b.box((0, 1.0, 2.1), (1.4, 0.9, 1.2), PAINT)  # feeder house down to the header
    b.box((0, 1.4, -2.55), (2.1, 1.4, 0.3), DARK)  # straw hood at the back
    for k in range(5):
        b.box((0, 0.95 + 0.22 * k, -2.72), (1.9, 0.05, 0.05), BLACK)
    # Grain tank on top, wider than the housing, open and heaped with grain.
    b.box((0, 3.2, -0.9), (2.7, 0.8, 2.4), PAINT, top=(1.08, 1.08))
    for x in (-1.44, 1.44):
        b.box((x, 3.75, -0.9), (0.1, 0.3, 2.6), ROOF)
    for z in (-2.2, 0.4):
        b.box((0, 3.75, z), (2.98, 0.3, 0.1), ROOF)
    b.strip((0, 3.72, -0.9), (2.8, 2.5), GRAIN)
    b.prism([(-1.1, 3.72), (0.0, 4.05), (1.1, 3.72)], 2.4, GRAIN, center=(0, 0, -0.9), axis="z")
    # Unloading pipe folded along the left side, out past the wheels, its spout at the front.
    b.box((-1.5, 2.9, -2.0), (0.35, 0.9, 0.35), DARK)
    b.cylinder((-1.8, 3.5, -0.2), 0.36, 3.8, PAINT, axis="z", rot=(-6, 0, 0), segments=8)
    for z in (-1.6, -0.2, 1.2):
        b.cylinder((-1.8, 3.5 + 0.1 * (z + 0.2) / 1.4, z), 0.4, 0.08, DARK, axis="z",
                   segments=8)
    b.cylinder((-1.8, 3.45, 1.85), 0.28, 0.5, DARK, segments=8)  # spout
    b.box((-1.55, 3.4, 1.2), (0.5, 0.08, 0.08), DARK)  # its rest
    # Beacon, mirrors and tail lights, so its back and sides read from far off.
    b.cylinder((0.6, 4.3, 1.4), 0.2, 0.18, "#ff9800", segments=8)
    for x in (-1.05, 1.05):
        b.box((x, 3.7, 2.1), (0.3, 0.05, 0.05), BLACK)
        b.box((x * 1.2, 3.5, 2.1), (0.06, 0.35, 0.15), BLACK)
        b.box((x * 0.9, 1.55, -2.73), (0.25, 0.16, 0.04), "#e53935")
        b.box((x * 0.9, 1.32, -2.73), (0.25, 0.1, 0.04), "#ffb300")
    b.box((0, 2.2, -2.58), (2.1, 0.5, 0.2), PAINT)
    b.box((0, 0.8, -2.8), (1.6, 0.2, 0.5), DARK, rot=(-25, 0, 0))  # straw spreader
    # Cab up front over the feeder: glass on three sides, white roof.
    for x in (-0.85, 0.85):
        for z in (0.75, 2.05):
            b.box((x, 3.45, z), (0.08, 1.3, 0.08), BLACK)
    b.box((0, 3.45, 2.05), (1.7, 1.2, 0.04), GLASS)
    b.box((-0.85, 3.45, 1.4), (0.04, 1.2, 1.3), GLASS)
    b.box((0.85, 3.45, 1.4), (0.04, 1.2, 1.3), GLASS)
    b.box((0, 3.45, 0.8), (1.7, 1.2, 0.04), GLASS)
    b.box((0, 4.15, 1.4), (1.95, 0.14, 1.6), ROOF)
    b.box((0, 2.82, 1.4), (1.8, 0.14, 1.5), DARK)
    for x in (-0.6, 0.6):
        b.box((x, 4.12, 2.22), (0.22, 0.1, 0.05), "#fff59d")
    # Ladder to the cab, exhaust, grilles.
    for k in range(4):
        b.box((1.3, 1.0 + 0.45 * k, 1.6), (0.3, 0.04, 0.25), STEEL)
    b.box((1.42, 1.7, 1.6), (0.04, 1.9, 0.04), STEEL)
    b.cylinder((0.9, 3.6, -2.1), 0.16, 1.0, BLACK, segments=8)
    b.box((1.16, 2.2, -1.2), (0.03, 1.0, 1.6), DARK)
    b.box((-1.16, 2.2, -1.2), (0.03, 1.0, 1.6), DARK)
    b.box((0, 0.9, -0.2), (1.2, 0.3, 4.2), DARK)  # underside
    return m


def header():
    # Header box 4.2 x 0.8 x 1.2 at (0, 0.8, 3.6), drawn 5.4 wide so it shows past the wheels
    # from behind: the trough, its auger, the crop dividers.
    m = lowpoly.Model(unit_size=(4.2, 0.8, 1.2))
    h = m.part()
    w = 5.4
    h.box((0, -0.28, 0.05), (w, 0.12, 1.1), PAINT)  # floor
    h.box((0, 0.05, -0.5), (w, 0.8, 0.12), PAINT)  # back wall
    for x in (-w / 2, w / 2):
        h.prism([(-0.55, -0.35), (0.65, -0.35), (-0.55, 0.45)], 0.08, PAINT, center=(x, 0, 0))
        # Pointed divider at each end, to part the crop.
        h.prism([(0.55, -0.3), (1.0, -0.3), (0.55, 0.05)], 0.15, YELLOW, center=(x, 0, 0))
        h.box((x, 0.25, -0.5), (0.2, 0.4, 0.14), "#e53935")  # end marker
    h.cylinder((0, -0.1, -0.2), 0.35, w, STEEL, axis="x", segments=8)
    for k in range(16):
        x = -w / 2 + 0.25 + (w - 0.5) * k / 15
        h.box((x, -0.1, -0.2), (0.05, 0.42, 0.08), DARK, rot=(0, 0, 35))
    # The cutter bar's teeth along the front edge.
    h.box((0, -0.3, 0.62), (w, 0.05, 0.12), STEEL)
    for k in range(36):
        x = -w / 2 + 0.1 + (w - 0.2) * k / 35
        h.prism([(0.0, 0.0), (0.18, 0.0), (0.0, 0.03)], 0.06, BLACK, center=(x, -0.32, 0.66),
                axis="x")
    # Arms that carry the reel, up and forward from the back wall.
    for x in (-w / 2 + 0.1, w / 2 - 0.1):
        h.box((x, 0.75, -0.05), (0.12, 0.12, 1.1), PAINT, rot=(-35, 0, 0))
    return m


def reel():
    # Round, one unit across, 1 long along x (the Reel object is scaled to the header's width).
    m = lowpoly.Model()
    r = m.part()
    r.cylinder((0, 0, 0), 0.12, 1.0, DARK, axis="x", segments=8)
    for x in (-0.48, 0.0, 0.48):
        for k in range(6):
            a = 360.0 * k / 6
            r.box((x, 0.22 * math.cos(math.radians(a)), 0.22 * math.sin(math.radians(a))),
                  (0.012, 0.44, 0.03), PAINT, rot=(-a, 0, 0))
    for k in range(6):
        a = math.radians(360.0 * k / 6)
        y, z = 0.44 * math.cos(a), 0.44 * math.sin(a)
        r.box((0, y, z), (1.0, 0.06, 0.06), YELLOW)  # bat
        for t in range(8):
            r.box((-0.44 + t * 0.125, y * 1.12, z * 1.12), (0.01, 0.1, 0.01), DARK,
                  rot=(-math.degrees(a), 0, 0))
    return m


out = lowpoly.out_path()
{"body": body, "header": header, "reel": reel}[lowpoly.variant("body")]().export(out)
