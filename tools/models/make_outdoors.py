"""Fences, bridges, water, trees and yard props: blender -b --python make_outdoors.py --
out.glb ground|fence|bridge|river_x|river_z|pond|track|trunk|crown|log|bale|cotton_module|crate|gate|
rock|logpile|heap."""

import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import lowpoly  # noqa: E402
from lowpoly import PAINT  # noqa: E402

POST = "#6d4c41"
RAIL = "#a1887f"


def fence():
    # One 3 m length, laid again and again along a fence's box (1.2 m high, centre at 0).
    m = lowpoly.Model()
    m.extras["repeat"] = 3.0
    p = m.part()
    # One post a length: the next length's post closes it. Rails without their hidden ends.
    p.slab((-1.5, -0.6 + 0.65, 0), (0.16, 1.3, 0.16), POST, top=(0.7, 0.7))
    for y in (-0.15, 0.35):
        p.box((0, y, 0.06), (3.0, 0.16, 0.06), RAIL)
    return m


def bridge():
    # In place of a 7 x 0.3 x 7 box crossing along z: planks across, beams under, and along
    # each side a white arched truss over the railing, so it reads as a bridge from afar.
    m = lowpoly.Model(unit_size=(7, 0.3, 7))
    p = m.part()
    for k in range(14):
        z = -3.25 + k * 0.5
        p.box((0, 0.08, z), (6.6, 0.14, 0.46), "#a1887f" if k % 2 else "#8d6e63")
    for x in (-2.6, 0, 2.6):
        p.box((x, -0.2, 0), (0.35, 0.45, 7.4), "#4e342e")
    for z in (-3.6, 3.6):  # stone footings on the banks
        p.box((0, -0.25, z), (7.4, 0.6, 0.6), "#9e9e9e")
    white = "#f5f5f5"
    for x in (-3.35, 3.35):
        p.box((x, 0.15, 0), (0.3, 0.3, 7.2), "#5d4037")  # kerb beam
        p.box((x, 1.15, 0), (0.14, 0.12, 7.0), white)  # hand rail
        p.box((x, 0.7, 0), (0.08, 0.08, 7.0), white)
        # The arch: segments rising to 2.6 m over the middle, hangers down to the kerb.
        n = 8
        points = [(-3.5 + 7.0 * k / n, 0.3 + 2.3 * math.sin(math.pi * k / n)) for k in range(n + 1)]
        for (z0, y0), (z1, y1) in zip(points, points[1:]):
            length = math.hypot(z1 - z0, y1 - y0)
            p.box((x, (y0 + y1) / 2, (z0 + z1) / 2), (0.22, 0.22, length + 0.08), white,
                  rot=(-math.degrees(math.atan2(y1 - y0, z1 - z0)), 0, 0))
        for z, y in points[1:-1]:
            p.box((x, (0.3 + y) / 2, z), (0.1, y - 0.3, 0.1), white)
        for z in (-3.5, 3.5):
            p.box((x, 0.75, z), (0.4, 1.5, 0.4), "#bdbdbd")  # end post
            p.box((x, 1.55, z), (0.5, 0.12, 0.5), white)
    return m


def water(long_x):
    # A flat band of water with sand and grass banks along its long sides (y in metres).
    m = lowpoly.Model()
    p = m.part()

    def band(across, y, width, height, colour):
        size = (1.0, height, width) if long_x else (width, height, 1.0)
        at = (0, y, across) if long_x else (across, y, 0)
        p.box(at, size, colour)

    band(0, 0.012, 0.86, 0.012, "#4fbdf2")
    for k in range(5):
        band(-0.28 + k * 0.14, 0.02, 0.014, 0.004, "#a5e2f7")
    for side in (-1, 1):
        band(side * 0.45, 0.025, 0.06, 0.03, "#e6d3a3")
        band(side * 0.49, 0.06, 0.03, 0.1, "#6a9a3a")
    return m


def ground():
    # The level's open ground, in place of its wide plane: squares of grass in a few greens,
    # so size and distance read across it.
    random.seed(23)
    greens = ["#6b8e3d", "#678a3a", "#71944a", "#63853a", "#759848", "#6e903f"]
    m = lowpoly.Model()
    p = m.part()
    n = 24
    corners = [[p.bm.verts.new((-0.5 + i / n, 0, -0.5 + j / n)) for j in range(n + 1)]
               for i in range(n + 1)]
    for i in range(n):
        for j in range(n):
            face = p.bm.faces.new((corners[i][j], corners[i + 1][j], corners[i + 1][j + 1],
                                   corners[i][j + 1]))
            face.material_index = m.material(random.choice(greens))
            face.smooth = False
            p.facing_up(face)
    return m


def track():
    # A dirt road in place of its plane: two wheel ruts and a grassy crown along its length.
    m = lowpoly.Model()
    p = m.part()
    p.box((0, 0.004, 0), (1.0, 0.008, 1.0), PAINT)
    for x in (-0.25, 0.25):
        p.box((x, 0.006, 0), (0.1, 0.008, 1.0), "#9c8a76")
    p.box((0, 0.007, 0), (0.06, 0.008, 1.0), "#8fae5a")
    return m


def roll(p, body, band, bands, ends, core, segments):
    """An upright roll one unit across and high: bands round it, rings on its two ends."""
    p.cylinder((0, 0, 0), 1.0, 0.98, body, segments=segments)
    for y in bands:
        p.cylinder((0, y, 0), 1.03, 0.05, band, segments=segments)
    for end in (-0.495, 0.495):
        p.cylinder((0, end, 0), 0.7, 0.02, ends, segments=segments)
        p.cylinder((0, end * 1.01, 0), 0.28, 0.02, core, segments=7)


def log():
    # One log in place of an upright cylinder (the scenes lay them down): bark and cut ends.
    m = lowpoly.Model()
    roll(m.part(), "#795548", "#5d4037", (-0.3, 0.0, 0.3), "#d7b98e", "#b08860", 9)
    return m


def pond():
    m = lowpoly.Model()
    p = m.part()
    p.cylinder((0, 0.04, 0), 1.06, 0.08, "#6a9a3a", segments=20)
    p.cylinder((0, 0.06, 0), 0.98, 0.08, "#e6d3a3", segments=20)
    p.cylinder((0, 0.085, 0), 0.9, 0.06, "#3fa7d6", segments=20)
    for r in (0.3, 0.55):
        p.cylinder((0, 0.118, 0), r, 0.002, "#7fd0ef", segments=20)
    return m


def trunk():
    m = lowpoly.Model()
    p = m.part()
    p.cylinder((0, 0, 0), 1.0, 1.0, "#6d4c41", top=0.7, segments=7)
    for a in (0, 120, 240):
        r = math.radians(a)
        p.box((0.35 * math.cos(r), -0.45, 0.35 * math.sin(r)), (0.5, 0.12, 0.25), "#5d4037",
              rot=(0, -a, 0))
    return m


def crown():
    # Lumps of leaves in two greens inside the crown's ball.
    random.seed(7)
    m = lowpoly.Model()
    p = m.part()
    p.ball((0, 0, 0), (0.92, 0.86, 0.92), "#4e8a34", detail=1)  # the one smooth lump
    for k in range(7):
        a = 2 * math.pi * k / 7
        y = 0.12 if k % 2 else -0.1
        p.ball((0.3 * math.cos(a), y, 0.3 * math.sin(a)), (0.5, 0.45, 0.5),
               "#5fa03c" if k % 2 else "#3f7a2c", detail=0, rot=(0, random.uniform(0, 90), 0))
    p.ball((0, 0.3, 0), (0.5, 0.4, 0.5), "#6cb044", detail=0)
    return m


def bale():
    # A round bale in place of a cylinder (upright, as the shape; the scenes lay them down):
    # straw with its net bands, rolled ends.
    m = lowpoly.Model()
    roll(m.part(), PAINT, "#a89530", (-0.2, 0.2), "#a89530", "#8a7a20", 14)
    return m


def cotton_module():
    # A pressed cotton module: white, its cover tied down with bands.
    m = lowpoly.Model()
    p = m.part()
    p.box((0, 0, 0), (1.0, 1.0, 1.0), "#fafafa", top=(0.96, 0.96))
    for z in (-0.3, 0.0, 0.3):
        p.box((0, 0, z), (1.02, 1.02, 0.04), "#ffb300")
    return m


def crate():
    m = lowpoly.Model()
    p = m.part()
    p.box((0, 0, 0), (0.96, 0.96, 0.96), "#a1887f")
    for y in (-0.48, 0.48):
        for z in (-0.48, 0.48):
            p.box((0, y, z), (1.0, 0.08, 0.08), "#6d4c41")
        for x in (-0.48, 0.48):
            p.box((x, y, 0), (0.08, 0.08, 1.0), "#6d4c41")
    for x in (-0.48, 0.48):
        for z in (-0.48, 0.48):
            p.box((x, 0, z), (0.08, 1.0, 0.08), "#6d4c41")
    for z in (-0.49, 0.49):
        p.box((0, 0, z), (1.3, 0.08, 0.02), "#6d4c41", rot=(0, 0, 45))
    return m


def gate():
    # One leaf of a field gate, in place of a 3 x 1.2 x 0.12 box: hung on its post at -x, five
    # rails, an upright at each end and a brace; painted faces take the object's colour.
    m = lowpoly.Model(unit_size=(3.0, 1.2, 0.12))
    p = m.part()
    p.box((-1.5, 0.1, 0), (0.22, 1.4, 0.22), "#5d4037")  # hanging post
    p.box((-1.5, 0.82, 0), (0.26, 0.06, 0.26), "#4e342e")
    for y in (-0.38, -0.12, 0.12, 0.34, 0.52):
        p.box((0.03, y, 0), (2.9, 0.09 if y < 0.5 else 0.12, 0.07), PAINT)
    for x in (-1.36, 1.42):
        p.box((x, 0.05, 0), (0.1, 1.02, 0.09), PAINT)
    p.box((0.03, 0.07, 0), (3.05, 0.09, 0.06), PAINT, rot=(0, 0, 17))  # brace
    for y in (-0.3, 0.45):
        p.box((-1.4, y, 0), (0.14, 0.06, 0.1), "#37474f")  # hinges
    p.box((1.5, 0.3, 0), (0.08, 0.08, 0.14), "#37474f")  # latch
    return m


def rock():
    random.seed(3)
    m = lowpoly.Model()
    p = m.part()
    p.ball((0, -0.1, 0), (1.0, 0.7, 0.85), "#8d8f8a", detail=1, rot=(0, 20, 8))
    p.ball((0.25, 0.05, 0.1), (0.5, 0.5, 0.5), "#a3a59f", detail=1, rot=(10, 40, 0))
    return m


def logpile():
    # Logs stacked in a pyramid, in place of a cylinder lying along z.
    m = lowpoly.Model()
    p = m.part()
    for row, count in enumerate((3, 2, 1)):
        for k in range(count):
            x = (k - (count - 1) / 2) * 0.34
            y = -0.33 + row * 0.29
            p.cylinder((x, y, 0), 0.33, 1.0, "#8d6e63", axis="z", segments=8)
            for end in (-0.5, 0.5):
                p.cylinder((x, y, end), 0.26, 0.01, "#d7b98e", axis="z", segments=8)
    return m


def heap():
    # Picked cotton heaped up: white lumps.
    random.seed(5)
    m = lowpoly.Model()
    p = m.part()
    p.ball((0, -0.1, 0), (1.0, 0.7, 1.0), "#f5f5f5", detail=1)
    for k in range(9):
        a = 2 * math.pi * k / 9
        p.ball((0.32 * math.cos(a), 0.05 + 0.1 * (k % 3), 0.32 * math.sin(a)),
               (0.4, 0.35, 0.4), "#ffffff" if k % 2 else "#eceff1", detail=1)
    return m


BUILDERS = {"ground": ground, "fence": fence, "bridge": bridge, "river_x": lambda: water(True),
            "river_z": lambda: water(False), "pond": pond, "track": track, "log": log,
            "cotton_module": cotton_module, "trunk": trunk, "crown": crown, "bale": bale,
            "crate": crate, "gate": gate, "rock": rock, "logpile": logpile, "heap": heap}

out = lowpoly.out_path()
BUILDERS[lowpoly.variant()]().export(out)
