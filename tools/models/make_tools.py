"""The tools a tractor pulls and the loads its trailer carries: blender -b --python
make_tools.py -- out.glb plough|leveller|seeder|sprayer|sprinkler|trolley|goats|horses|
logs|hay|cotton|cans. Each is drawn in place of its template box (sizes below, in metres,
the tractor ahead along +z); painted faces take the template's colour."""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import lowpoly  # noqa: E402
from lowpoly import PAINT  # noqa: E402

STEEL = "#b0bec5"
BRIGHT = "#e0e0e0"
DARK = "#37474f"
BLACK = "#212121"
TYRE = "#2b2b2b"
WOOD = "#8d6e63"
WOOD_DARK = "#5d4037"


def wheel(p, centre, diameter, width, rim=STEEL):
    p.cylinder(centre, diameter, width, TYRE, axis="x", segments=12)
    p.cylinder(centre, diameter * 0.55, width * 1.05, rim, axis="x", segments=12)


def headstock(p, z, top, bottom=0.0):
    """The A-frame that meets the tractor's hitch, at the front (+z) of a tool."""
    for x in (-0.45, 0.45):
        p.box((x * 0.6, (top + bottom) / 2, z), (0.08, top - bottom, 0.08), PAINT,
              rot=(0, 0, -x * 40))
    p.box((0, top, z), (0.2, 0.12, 0.12), PAINT)


BEAM_Y = 0.32


def mouldboard(x, z, inset=0.0, upper=False):
    """A curved board that lifts the cut slice and turns it over: upright at the share,
    twisting out towards its back and top. `inset` moves it back along its thickness; the
    `upper` set, turned over about the beam, works when the plough is reversed."""
    rows = []
    for i in range(5):
        u = i / 4
        row = []
        for j in range(4):
            v = j / 3
            out = 0.04 + 0.5 * u * (0.25 + v) + 0.08 * v * v - inset
            y = -0.6 + 0.62 * v + 0.08 * u
            row.append((x - out if upper else x + out, 2 * BEAM_Y - y if upper else y,
                        z + 0.3 - 0.9 * u + inset))
        rows.append(row)
    return rows


def plough_body(p, x, z, upper):
    """One body: its leg, board (polished where the soil slides, painted behind), share and
    landside."""
    up = -1 if upper else 1

    def at(dx, y, dz):
        return (x - dx if upper else x + dx, 2 * BEAM_Y - y if upper else y, z + dz)

    p.box(at(0, -0.05, 0.05), (0.08, 0.7, 0.12), BLACK)
    p.sheet(mouldboard(x, z, 0, upper), (-0.03 * up, 0, 0.015), BRIGHT)
    p.sheet(mouldboard(x, z, 0.035, upper), (-0.03 * up, 0, 0.015), PAINT)
    p.box(at(0.12, -0.58, 0.18), (0.36, 0.035, 0.2), DARK, rot=(0, 28 * up, 0))  # share
    p.box(at(-0.02, -0.5, -0.12), (0.03, 0.14, 0.6), DARK)  # landside


def plough():
    # Template box 2.6 x 0.5 x 1.2; lowered so the shares cut 0.15 below the ground. A
    # reversible plough: four bodies staggered back along a diagonal beam, a second set turned
    # over above it, each a curved mouldboard behind its share.
    m = lowpoly.Model(unit_size=(2.6, 0.5, 1.2))
    p = m.part()
    bodies = [(-1.0 + 0.62 * k, 0.4 - 0.45 * k) for k in range(4)]
    (x0, z0), (x3, z3) = bodies[0], bodies[-1]
    dx, dz = x3 - x0, z0 - z3
    p.box(((x0 + x3) / 2, BEAM_Y, (z0 + z3) / 2), (math.hypot(dx, dz) + 0.5, 0.14, 0.16), PAINT,
          rot=(0, math.degrees(math.atan2(dz, dx)), 0))
    p.box((-0.4, BEAM_Y, 0.55), (1.2, 0.14, 0.16), PAINT)  # cross shaft to the headstock
    p.cylinder((0, BEAM_Y, 0.62), 0.3, 0.3, DARK, axis="z", segments=10)  # turnover head
    headstock(p, 0.75, 0.75, 0.05)
    for x, z in bodies:
        plough_body(p, x, z, False)
        plough_body(p, x, z, True)
        # Disc coulter ahead of the body, cutting the slice's edge.
        p.cylinder((x - 0.02, -0.3, z + 0.6), 0.42, 0.03, STEEL, axis="x", segments=12)
    # Depth wheel behind the last body.
    wheel(p, (x3 + 0.6, -0.3, z3 - 0.15), 0.55, 0.18)
    p.box((x3 + 0.5, 0.05, z3 - 0.05), (0.1, 0.5, 0.1), PAINT)
    p.box((x3 + 0.25, BEAM_Y, z3 + 0.05), (0.5, 0.1, 0.1), PAINT)
    return m


def leveller():
    # Template box 2.6 x 0.4 x 0.8: a wide levelling board that drags the soil flat, and a
    # smooth heavy roller behind it; no tines, so it reads apart from a cultivator.
    m = lowpoly.Model(unit_size=(2.6, 0.4, 0.8))
    p = m.part()
    width = 2.9
    # The board: a tall blade, curved forward at its foot, the width of the tool.
    board = []
    for x in (-width / 2, width / 2):
        board.append([(x, -0.32 + 0.16 * k, 0.28 + 0.1 * (1 - k / 3) ** 2) for k in range(4)])
    p.sheet(board, (0, 0, -0.05), STEEL)
    p.box((0, 0.23, 0.25), (width + 0.05, 0.08, 0.1), PAINT)  # its top edge
    for x in (-width / 2, width / 2):
        p.box((x, -0.05, 0.0), (0.06, 0.55, 1.05), PAINT)  # side plate
        p.box((x, -0.33, 0.05), (0.12, 0.04, 0.95), DARK)  # skid
    for x in (-0.9, 0, 0.9):
        p.box((x, 0.2, -0.1), (0.1, 0.1, 0.8), PAINT)  # frame to the roller
    p.box((0, 0.22, -0.45), (width, 0.1, 0.1), PAINT)
    headstock(p, 0.55, 0.6, 0.2)
    # The roller: a plain drum across the whole width, pressing what the board left.
    p.cylinder((0, -0.15, -0.5), 0.5, width - 0.1, DARK, axis="x", segments=14)
    for x in (-width / 2 + 0.02, width / 2 - 0.02):
        p.cylinder((x, -0.15, -0.5), 0.3, 0.05, PAINT, axis="x", segments=10)
        p.box((x, 0.05, -0.48), (0.06, 0.45, 0.08), PAINT)
    return m


def seeder():
    # Template box 2.4 x 0.9 x 1.0: a seed drill. An open hopper full of seed on top, and a
    # row of seed tubes running down from it to the coulters in the soil.
    m = lowpoly.Model(unit_size=(2.4, 0.9, 1.0))
    p = m.part()
    w, front, back, rim = 2.45, 0.42, -0.22, 0.5
    mid = (front + back) / 2
    p.box((0, 0.05, mid), (w - 0.3, 0.3, 0.3), PAINT)  # the hopper's narrow foot
    p.prism([(front, rim), (back, rim), (back + 0.15, 0.15), (front - 0.15, 0.15)], w, PAINT,
            center=(0, 0, 0))  # the hopper, wider at its top
    p.strip((0, rim + 0.005, mid), (w - 0.08, front - back - 0.06), "#d8b45a")  # the seed
    for k in range(7):
        p.ball((-1.0 + 0.33 * k, rim - 0.02, mid + 0.06 * (k % 3 - 1)), (0.28, 0.1, 0.22),
               "#c9a24a")
    p.box((0, rim + 0.03, front), (w + 0.04, 0.06, 0.05), BRIGHT)  # rims
    p.box((0, rim + 0.03, back), (w + 0.04, 0.06, 0.05), BRIGHT)
    p.box((0, -0.16, back - 0.05), (w - 0.1, 0.12, 0.12), DARK)  # metering shaft
    p.box((0, -0.42, 0.1), (w, 0.1, 0.12), DARK)  # coulter bar
    headstock(p, 0.55, 0.3, -0.3)
    for k in range(10):
        x = -1.1 + 0.244 * k
        # Seed tube from the metering unit down and back to its coulter.
        p.cylinder((x, -0.32, back - 0.17), 0.07, 0.36, "#f5f5f5", rot=(-25, 0, 0), segments=6)
        p.cylinder((x, -0.5, back - 0.25), 0.32, 0.03, STEEL, axis="x", segments=10)  # disc
        p.cylinder((x, -0.5, back - 0.6), 0.24, 0.07, TYRE, axis="x", segments=8)  # press
        p.box((x, -0.4, back - 0.42), (0.04, 0.04, 0.4), DARK, rot=(-20, 0, 0))
    for x in (-1.33, 1.33):
        wheel(p, (x, -0.2, mid), 0.7, 0.2)
    # Seed sacks on the step, so it reads as sowing.
    p.box((-0.35, rim + 0.1, front + 0.22), (0.45, 0.2, 0.3), "#f5f5dc", rot=(0, 15, 0))
    p.box((0.35, rim + 0.1, front + 0.22), (0.45, 0.2, 0.3), "#efe6c8", rot=(0, -10, 0))
    p.box((0, 0.22, front + 0.22), (w - 0.4, 0.04, 0.4), DARK)  # step
    return m


def sprayer():
    # Template box 3.0 x 0.8 x 1.0: a tank on a frame and wide booms with nozzles.
    m = lowpoly.Model(unit_size=(3.0, 0.8, 1.0))
    p = m.part()
    p.cylinder((0, 0.1, 0), 0.8, 1.3, BRIGHT, axis="x", segments=14)
    for x in (-0.65, 0.65):
        p.cylinder((x, 0.1, 0), 0.7, 0.04, PAINT, axis="x", segments=14)
    p.cylinder((0, 0.55, 0), 0.3, 0.12, PAINT, segments=10)  # filler cap
    p.box((0, -0.35, 0), (1.6, 0.1, 0.8), PAINT)
    headstock(p, 0.5, 0.3, -0.35)
    # Booms out to both sides: a truss of two bars and struts.
    span = 6.5
    p.box((0, -0.15, -0.45), (span, 0.06, 0.06), PAINT)
    p.box((0, 0.25, -0.45), (span * 0.8, 0.05, 0.05), PAINT)
    for k in range(11):
        x = -span / 2 * 0.8 + span * 0.8 * k / 10
        p.box((x, 0.05, -0.45), (0.04, 0.4, 0.04), PAINT, rot=(0, 0, 30 if k % 2 else -30))
    for k in range(14):
        x = -span / 2 + 0.25 + (span - 0.5) * k / 13
        p.box((x, -0.25, -0.45), (0.04, 0.16, 0.04), BLACK)
        p.cylinder((x, -0.35, -0.45), 0.07, 0.05, "#29b6f6", segments=6)
    return m


def sprinkler():
    # Template box 2.2 x 1.0 x 1.0: a hose reel cart; its sprinkler's arm turns.
    m = lowpoly.Model(unit_size=(2.2, 1.0, 1.0))
    p = m.part()
    p.cylinder((0, 0.05, 0), 1.1, 1.2, "#2e7d32", axis="x", segments=16)  # hose on the drum
    for x in (-0.65, 0.65):
        p.cylinder((x, 0.05, 0), 1.25, 0.06, PAINT, axis="x", segments=16)
    p.box((0, -0.4, 0), (1.8, 0.12, 0.9), DARK)
    headstock(p, 0.5, 0.2, -0.4)
    for x in (-0.95, 0.95):
        wheel(p, (x, -0.3, 0), 0.55, 0.18)
    # The sprinkler on its mast behind.
    p.box((0, 0.2, -0.45), (0.08, 1.2, 0.08), STEEL)
    arm = m.part("spin_arm", pivot=(0, 0.85, -0.45))
    arm.cylinder((0, 0.85, -0.45), 0.16, 0.16, PAINT, segments=8)
    arm.box((0.45, 0.9, -0.45), (0.9, 0.06, 0.06), STEEL, rot=(0, 0, 12))
    arm.box((-0.45, 0.9, -0.45), (0.9, 0.06, 0.06), STEEL, rot=(0, 0, -12))
    for x in (-0.9, 0.9):
        arm.cylinder((x, 0.99, -0.45), 0.1, 0.12, "#29b6f6", segments=6)
    return m


def trolley():
    # Template box 2.2 x 1.0 x 3.4 at 1 m: a farm trailer's bed with boards and two axles.
    m = lowpoly.Model(unit_size=(2.2, 1.0, 3.4))
    p = m.part()
    p.box((0, -0.05, 0), (2.2, 0.14, 3.4), PAINT)  # bed
    for x in (-1.07, 1.07):
        p.box((x, 0.18, 0), (0.08, 0.36, 3.4), PAINT)
        for z in (-1.2, 0, 1.2):
            p.box((x * 1.01, 0.18, z), (0.1, 0.38, 0.08), DARK)
    p.box((0, 0.18, 1.66), (2.2, 0.36, 0.08), PAINT)
    p.box((0, 0.18, -1.66), (2.2, 0.36, 0.08), PAINT)
    p.box((0, -0.2, 0), (0.9, 0.14, 3.0), DARK)  # chassis
    p.box((0, -0.25, 2.1), (0.14, 0.1, 1.2), DARK)  # drawbar
    for z in (-0.6, 0.6):
        for x in (-0.95, 0.95):
            wheel(p, (x, -0.5, z), 0.9, 0.3)
            p.box((x, -0.08, z), (0.36, 0.06, 1.0), BLACK)  # mudguard
    return m


def goat(p, at, colour="#f5f5f5", turn=0):
    x, y, z = at
    p.box((x, y, z), (0.32, 0.3, 0.7), colour, rot=(0, turn, 0))
    dz = 0.42 * math.cos(math.radians(turn))
    dx = 0.42 * math.sin(math.radians(turn))
    p.box((x + dx, y + 0.22, z + dz), (0.18, 0.2, 0.28), colour, rot=(0, turn, 0))
    p.box((x + dx, y + 0.36, z + dz * 0.9), (0.04, 0.14, 0.04), "#6d4c41", rot=(-25, turn, 0))


def crate(p, w, h, d, slats):
    """An open crate of rails, for the animals carried."""
    for x in (-w / 2, w / 2):
        for k in range(slats):
            p.box((x, -h / 2 + (k + 0.5) * h / slats, 0), (0.06, 0.08, d), WOOD)
    for z in (-d / 2, d / 2):
        for k in range(slats):
            p.box((0, -h / 2 + (k + 0.5) * h / slats, z), (w, 0.08, 0.06), WOOD)
    for x in (-w / 2, w / 2):
        for z in (-d / 2, 0, d / 2):
            p.box((x, 0, z), (0.1, h, 0.1), WOOD_DARK)


def goats():
    m = lowpoly.Model(unit_size=(1.8, 0.8, 2.8))
    p = m.part()
    crate(p, 1.8, 0.9, 2.8, 3)
    for at, turn in (((-0.45, -0.15, 0.7), 10), ((0.45, -0.15, 0.4), -15),
                     ((-0.35, -0.15, -0.6), 190), ((0.4, -0.15, -0.8), 170)):
        goat(p, at, turn=turn)
    return m


def horses():
    # A horse box on the trailer, two heads looking out over the front.
    m = lowpoly.Model(unit_size=(1.8, 1.0, 2.8))
    p = m.part()
    p.box((0, -0.05, 0), (1.8, 0.9, 2.8), PAINT)
    p.box((0, 0.48, 0), (1.9, 0.08, 2.9), BRIGHT)
    p.box((0, 0.2, 1.41), (1.5, 0.35, 0.02), BLACK)
    for x in (-0.45, 0.45):
        p.box((x, 0.62, 1.2), (0.3, 0.35, 0.6), "#6d4c41", rot=(-30, 0, 0))
        p.box((x, 0.6, 1.55), (0.24, 0.24, 0.3), "#6d4c41")
        p.box((x, 0.82, 1.3), (0.06, 0.14, 0.06), "#4e342e")
    return m


def logs():
    # In place of a flattened cylinder 1.9 x 0.6 x 3.0: a stack of logs lying lengthwise.
    m = lowpoly.Model(unit_size=(1.9, 0.6, 3.0))
    p = m.part()
    rows = [(-0.6, -0.15), (0, -0.15), (0.6, -0.15), (-0.3, 0.3), (0.3, 0.3)]
    for k, (x, y) in enumerate(rows):
        p.cylinder((x, y, 0.05 * (k % 2)), 0.55, 2.9, "#8d6e63", axis="z", segments=8)
        for end in (-1, 1):
            p.cylinder((x, y, end * 1.46 + 0.05 * (k % 2)), 0.45, 0.02, "#d7b98e", axis="z",
                       segments=8)
    return m


def hay():
    # Square bales stacked on the trailer.
    m = lowpoly.Model(unit_size=(1.9, 0.7, 3.0))
    p = m.part()
    for layer in range(2):
        for x in (-0.47, 0.47):
            for z in (-1.0, 0.0, 1.0):
                y = -0.18 + layer * 0.36
                p.box((x, y, z), (0.9, 0.34, 0.96), PAINT)
                for dx in (-0.2, 0.2):
                    p.box((x + dx, y, z), (0.03, 0.35, 0.97), "#827717")
    return m


def cotton():
    m = lowpoly.Model(unit_size=(1.9, 0.7, 3.0))
    p = m.part()
    for x in (-0.47, 0.47):
        for z in (-0.95, 0.0, 0.95):
            p.cylinder((x, -0.05, z), 0.85, 0.9, "#fafafa", axis="x", segments=10)
            p.cylinder((x, -0.05, z), 0.86, 0.2, "#ffb300", axis="x", segments=10)
    return m


def cans():
    m = lowpoly.Model(unit_size=(1.6, 0.8, 2.6))
    p = m.part()
    for x in (-0.55, 0.0, 0.55):
        for z in (-0.9, -0.3, 0.3, 0.9):
            p.cylinder((x, -0.15, z), 0.4, 0.5, "#cfd8dc", segments=10)
            p.cylinder((x, 0.15, z), 0.4, 0.12, "#cfd8dc", top=0.2, segments=10)
            p.cylinder((x, 0.25, z), 0.22, 0.1, "#90a4ae", segments=8)
    return m


BUILDERS = {"plough": plough, "leveller": leveller, "seeder": seeder, "sprayer": sprayer,
            "sprinkler": sprinkler, "trolley": trolley, "goats": goats, "horses": horses,
            "logs": logs, "hay": hay, "cotton": cotton, "cans": cans}

out = lowpoly.out_path()
BUILDERS[lowpoly.variant()]().export(out)
