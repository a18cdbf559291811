"""Tractor bodies (without wheels, which roll on their own): blender -b --python
make_tractor.py -- out.glb classic|big|modern. Painted faces take the template's colour."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import lowpoly  # noqa: E402
from lowpoly import PAINT  # noqa: E402

DARK = "#37474f"
BLACK = "#263238"
GLASS = "#9fd3e6"
LAMP = "#fff59d"
ROOF = "#eceff1"
SEAT = "#212121"
STEEL = "#90a4ae"


def build(style):
    # Drawn in place of the template's Body box: 1.6 x 1 x 3 at (0, 1.2, 0.4).
    m = lowpoly.Model(unit_center=(0, 1.2, 0.4), unit_size=(1.6, 1.0, 3.0))
    b = m.part("body")
    # Frame under everything and the front axle beam.
    b.box((0, 0.62, 0.4), (0.7, 0.3, 3.2), DARK)
    b.box((0, 0.5, 1.5), (1.5, 0.16, 0.22), DARK)
    # Engine bonnet: long, narrower than the wheels, with a grille and lamps in front.
    if style == "modern":
        b.box((0, 1.2, 1.0), (1.0, 0.8, 1.9), PAINT, top=(0.92, 0.9))
        b.prism([(-0.05, 0.8), (0.25, 0.8), (0.25, 1.45), (-0.05, 1.62)], 1.0, PAINT,
                center=(0, 0, 1.9))
    else:
        height = 0.85 if style == "big" else 0.7
        b.box((0, 0.8 + height / 2, 1.0), (0.95, height, 2.0), PAINT, top=(0.9, 0.97))
    grille_h = 0.62 if style == "classic" else 0.72
    b.box((0, 0.82 + grille_h / 2, 2.0), (0.78, grille_h, 0.06), BLACK)
    for x in (-0.3, 0.3):
        b.box((x, 1.3 if style != "classic" else 1.25, 2.03), (0.18, 0.12, 0.05), LAMP)
    # Stripes down the bonnet's sides.
    for x in (-0.49, 0.49):
        b.box((x, 1.18, 1.0), (0.03, 0.1, 1.9), ROOF if style == "classic" else BLACK)
    # Exhaust stack beside the bonnet.
    b.cylinder((0.3, 2.05, 1.55), 0.1, 1.1, BLACK, segments=8)
    b.cylinder((0.3, 2.63, 1.55), 0.13, 0.08, BLACK, segments=8)
    if style == "big":
        # Front weights on a bracket.
        b.box((0, 0.85, 2.2), (0.9, 0.45, 0.35), BLACK)
        for x in (-0.3, 0, 0.3):
            b.box((x, 0.85, 2.38), (0.26, 0.4, 0.05), DARK)
    # Rear body and fenders arching over the big wheels.
    b.box((0, 1.05, -0.55), (1.0, 0.6, 1.3), PAINT)
    for x in (-1.0, 1.0):
        arch = [(-0.95, 0.0), (-0.8, 0.45), (-0.45, 0.75), (0.0, 0.85), (0.45, 0.75),
                (0.8, 0.45), (0.95, 0.0), (0.8, 0.0), (0.7, 0.35), (0.4, 0.62), (0.0, 0.7),
                (-0.4, 0.62), (-0.7, 0.35), (-0.8, 0.0)]
        # A fender is the arch's outline: a strip of quads over the wheel.
        outer, inner = arch[:7], list(reversed(arch[7:]))
        for i in range(6):
            quad = [outer[i], outer[i + 1], inner[i + 1], inner[i]]
            b.prism(quad, 0.62, PAINT, center=(x, 0.8, -0.9))
    # Cab: four posts, roof, glass all round, the seat and the wheel inside.
    top = 2.95 if style != "big" else 3.05
    for x in (-0.66, 0.66):
        for z in (-1.15, 0.15):
            b.box((x, (1.35 + top) / 2, z), (0.08, top - 1.35, 0.08), BLACK)
    b.box((0, 1.4, -0.5), (1.4, 0.1, 1.4), DARK)  # floor
    glass = [((0, (1.45 + top) / 2, 0.15), (1.3, top - 1.5, 0.03)),
             ((0, (1.45 + top) / 2, -1.15), (1.3, top - 1.5, 0.03)),
             ((-0.66, (1.45 + top) / 2, -0.5), (0.03, top - 1.5, 1.25)),
             ((0.66, (1.45 + top) / 2, -0.5), (0.03, top - 1.5, 1.25))]
    for centre, size in glass:
        b.box(centre, size, GLASS)
    roof_colour = ROOF if style != "modern" else PAINT
    b.box((0, top + 0.06, -0.5), (1.55, 0.12, 1.6), roof_colour, top=(0.94, 0.94))
    b.box((0, 1.75, -0.75), (0.5, 0.5, 0.4), SEAT)
    b.cylinder((0, 2.05, -0.2), 0.35, 0.04, BLACK, axis="y", rot=(-30, 0, 0), segments=10)
    if style == "big":
        b.cylinder((0.5, top + 0.2, -0.95), 0.14, 0.16, "#ff8f00", segments=8)
    # Steps and the hitch at the back.
    for x in (-0.75, 0.75):
        b.box((x, 1.0, 0.2), (0.25, 0.05, 0.3), STEEL)
    b.box((0, 0.75, -1.25), (0.5, 0.2, 0.2), STEEL)
    return m


out = lowpoly.out_path()
build(lowpoly.variant("classic")).export(out)
