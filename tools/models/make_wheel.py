"""A tyre on its rim, one unit across and one wide along x, drawn in place of a wheel's
cylinder: blender -b --python make_wheel.py -- out.glb lugged|road [rim colour]."""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import lowpoly  # noqa: E402

TYRE = "#2b2b2b"
TREAD = "#1d1d1d"
HUB = "#455a64"


def build(kind, rim):
    m = lowpoly.Model()
    w = m.part("body")
    w.cylinder((0, 0, 0), 0.9, 1.0, TYRE, axis="x", segments=14)
    # Rim faces on both sides, recessed hub and bolts: they show the wheel turning.
    # Rims through the tyre, a hub on each side: few faces, as a wheel is drawn many times.
    w.cylinder((0, 0, 0), 0.6, 1.06, rim, axis="x", segments=10)
    w.cylinder((0, 0, 0), 0.24, 1.12, HUB, axis="x", segments=6)
    lugs = 14 if kind == "lugged" else 16
    for k in range(lugs):
        a = 360.0 * k / lugs
        r = math.radians(a)
        y, z = 0.47 * math.cos(r), 0.47 * math.sin(r)
        if kind == "lugged":
            # Lugs from each shoulder, staggered across the tread as a chevron.
            side = 1 if k % 2 else -1
            w.box((side * 0.22, y, z), (0.5, 0.11, 0.12), TREAD, rot=(a, 0, 0))
        else:
            w.box((0, y, z), (0.96, 0.05, 0.05), TREAD, rot=(a, 0, 0))
    return m


out = lowpoly.out_path()
argv = sys.argv[sys.argv.index("--") + 1:]
kind = argv[1] if len(argv) > 1 else "lugged"
rim = argv[2] if len(argv) > 2 else "#fbc02d"
build(kind, rim).export(out)
