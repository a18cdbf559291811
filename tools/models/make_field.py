"""Field cells at each stage of the work, each covering its whole 2 m cell and lying above
the ground so neighbouring cells meet on a clean edge: blender -b --python make_field.py --
out.glb stubble|furrows|levelled|soil|wet|seeded|pumpkin|wheat|cotton. The ground stages stand in
for a cell's planes (painted in their colour), the crops for the boxes the scenes give them."""

import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import lowpoly  # noqa: E402
from lowpoly import PAINT  # noqa: E402

CELL = 2.0
H = CELL / 2


def ground(unit_size=(CELL, 1, CELL)):
    return field_model(unit_size=unit_size)


def field_model(**unit):
    # Packed cell by cell, a field's shadows would fall only on itself: the sun's pass leaves
    # them out (the cost of a second drawing of every cell).
    m = lowpoly.Model(**unit)
    m.extras["shadows"] = False
    return m


def stubble():
    # Unworked stubble: the cell's colour with rows of cut stalks across it.
    m = ground()
    p = m.part()
    p.slab((0, 0.02, 0), (CELL, 0.02, CELL), PAINT)
    for k in range(4):
        p.strip((0, 0.032, -H + (k + 0.5) * CELL / 4), (CELL, 0.1), "#c9b458")
    return m


def ridge(p, x, width, low, high, colour, flat=0.2):
    """A ridge along the cell (z), its sides sloping down to the troughs: no bottom face."""
    half = width / 2
    p.prism([(x - half, low), (x + half, low), (x + half * flat, high), (x - half * flat, high)],
            CELL, colour, axis="z")


def furrows():
    # Ploughed: ridges and troughs along the cell, lit and shaded in turn by the sun.
    m = ground()
    p = m.part()
    for k in range(4):
        ridge(p, -H + (k + 0.5) * CELL / 4, CELL / 4, 0.02, 0.14, PAINT)
    return m


def levelled():
    # Levelled: smooth and raised over the furrows, faint harrow lines.
    m = ground()
    p = m.part()
    p.slab((0, 0.08, 0), (CELL, 0.14, CELL), PAINT)
    for k in range(5):
        p.strip((-H + (k + 0.5) * CELL / 5, 0.152, 0), (0.03, CELL), "#8d7a6a")
    return m


def soil():
    # Worked soil under growing crops.
    m = ground()
    p = m.part()
    p.slab((0, 0.03, 0), (CELL, 0.04, CELL), PAINT)
    for x in (-H / 2, H / 2):
        ridge(p, x, 0.6, 0.05, 0.1, PAINT, flat=0.3)
    return m


def wet():
    # Soil just watered or sprayed, over the dry soil: darker in the cell's colour, its ridges
    # glistening, small puddles between them.
    random.seed(29)
    m = ground()
    p = m.part()
    p.slab((0, 0.035, 0), (CELL, 0.05, CELL), PAINT)
    for x in (-H / 2, H / 2):
        ridge(p, x, 0.62, 0.06, 0.106, PAINT, flat=0.3)
        p.strip((x, 0.108, 0), (0.1, CELL * 0.96), "#8fa9b8")
    for k in range(6):
        x = random.choice((-H + 0.12, 0.0, H - 0.12)) + random.uniform(-0.05, 0.05)
        p.strip((x, 0.062, -H + (k + 0.5) * CELL / 6), (random.uniform(0.14, 0.22),
                random.uniform(0.18, 0.3)), "#9cc7e0", rot=(0, random.uniform(0, 90), 0))
    return m


def seeded():
    # Sown: drilled rows, each a low ridge with the first green showing. In place of the
    # 1.8 m plane the scenes give a sown cell, reaching the cell's whole 2 m.
    m = field_model(unit_size=(1.8, 1, 1.8))
    p = m.part()
    p.slab((0, 0.1, 0), (CELL, 0.14, CELL), "#8d7058")
    for k in range(4):
        x = -H + (k + 0.5) * CELL / 4
        ridge(p, x, 0.36, 0.17, 0.22, "#6d5040", flat=0.35)
        for j in range(4):
            p.spike((x, 0.22, -H + (j + 0.5) * CELL / 4), 0.1, 0.14, PAINT)
    return m


def plants(unit_center, unit_size):
    return field_model(unit_center=unit_center, unit_size=unit_size)


def pumpkin():
    # In place of a 1.2 x 0.6 x 1.2 box on the cell: a vine of broad leaves, pumpkins on it.
    random.seed(11)
    m = plants((0, 0.3, 0), (1.2, 0.6, 1.2))
    p = m.part()
    for k in range(6):
        a = 2 * math.pi * k / 6 + 0.3
        p.strip((0.55 * math.cos(a), 0.12, 0.55 * math.sin(a)), (0.45, 0.38), "#4f8f2f",
                rot=(random.uniform(-15, 15), math.degrees(a), random.uniform(-10, 10)))
    for at, d in (((0.3, 0.2, 0.25), 0.5), ((-0.35, 0.17, -0.3), 0.42)):
        x, y, z = at
        p.cylinder((x, y, z), d, d * 0.72, "#f28c1c", segments=8, top=d * 0.8)
        p.spike((x, y + d * 0.36, z), 0.08, 0.14, "#5d4037")
    return m


def wheat():
    # Young wheat in four drilled rows along the cell, in the object's colour, the soil showing
    # between them; the ears' tips lighter.
    m = plants((0, 0.3, 0), (1.2, 0.6, 1.2))
    p = m.part()
    for i in range(4):
        x = -H + (i + 0.5) * CELL / 4
        p.prism([(x - 0.22, 0.03), (x + 0.22, 0.03), (x + 0.1, 0.46), (x - 0.1, 0.46)],
                CELL * 0.96, PAINT, axis="z")
        for j in range(4):
            z = -H + (j + 0.5) * CELL / 4 + (0.12 if i % 2 else 0)
            p.spike((x, 0.46, z), 0.14, 0.16, "#dce775")
    return m


def cotton():
    # In place of a 1.4 x 1 x 1.4 box: two rows of bushes, white bolls bursting on them.
    random.seed(17)
    m = plants((0, 0.5, 0), (1.4, 1.0, 1.4))
    p = m.part()
    for x in (-0.45, 0.45):
        p.slab((x, 0.42, 0), (0.62, 0.7, 1.85), "#4a7a32", top=(0.6, 0.85))
        # Bolls as turned cubes: few faces, a field holds a hundred cells of them.
        for k in range(4):
            z = -0.66 + 0.44 * k
            side = 0.18 if k % 2 else -0.18
            p.box((x + side, 0.64 + 0.08 * (k % 2), z), (0.3, 0.26, 0.3), "#fbfbf8",
                  rot=(35, 45, 0))
    return m


BUILDERS = {"stubble": stubble, "furrows": furrows, "levelled": levelled, "soil": soil,
            "wet": wet, "seeded": seeded, "pumpkin": pumpkin, "wheat": wheat, "cotton": cotton}

out = lowpoly.out_path()
BUILDERS[lowpoly.variant()]().export(out)
