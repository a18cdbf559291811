"""Farm buildings, drawn in place of a building's Walls box (one unit each way, the roof
above): blender -b --python make_buildings.py -- out.glb barn|shed|tool_shed|house|silo. Painted faces
take the walls' colour; doors face +z, where the scenes put them."""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import lowpoly  # noqa: E402
from lowpoly import PAINT  # noqa: E402

WHITE = "#f5f5f5"
DARK = "#3e2723"
ROOF_GREY = "#546e7a"
GLASS = "#90caf9"


def barn():
    # A typical barn is 10 x 6 x 12 m: walls to 0.5, a gambrel roof to 1.05 (9.3 m).
    m = lowpoly.Model()
    b = m.part()
    b.box((0, 0, 0), (1, 1, 1), PAINT)
    gable = [(-0.5, 0.5), (-0.42, 0.78), (-0.2, 1.0), (0.2, 1.0), (0.42, 0.78), (0.5, 0.5)]
    b.prism(list(reversed(gable)), 1.0, PAINT, axis="z")
    # Roof: four sloped boards along the barn.
    roof = [(-0.56, 0.46), (-0.45, 0.8), (-0.2, 1.04), (0.2, 1.04), (0.45, 0.8), (0.56, 0.46)]
    for i in range(5):
        (a0, y0), (a1, y1) = roof[i], roof[i + 1]
        quad = [(a0, y0), (a1, y1), (a1 + (0.02 if i < 2 else -0.02 if i > 2 else 0), y1 + 0.04),
                (a0, y0 + 0.04)]
        b.prism(list(reversed(quad)) if a1 < a0 else quad, 1.08, ROOF_GREY, axis="z")
    b.box((0, 1.05, 0), (0.42, 0.03, 1.1), ROOF_GREY)
    # White trim: corners, the eaves, and the big doors with their X.
    for x in (-0.5, 0.5):
        for z in (-0.5, 0.5):
            b.box((x, 0, z), (0.04, 1.0, 0.04), WHITE)
    for z in (-0.505, 0.505):
        b.box((0, 0.08, z), (0.34, 0.56 + 0.0, 0.01), DARK)
        for x in (-0.17, 0, 0.17):
            b.box((x, 0.08, z * 1.01), (0.03, 0.56, 0.01), WHITE)
        b.box((0, 0.36, z * 1.01), (0.37, 0.03, 0.01), WHITE)
        b.box((0, -0.2, z * 1.01), (0.37, 0.03, 0.01), WHITE)
        for x in (-0.085, 0.085):
            for sign in (-1, 1):
                b.box((x, 0.08, z * 1.02), (0.02, 0.62, 0.01), WHITE, rot=(0, 0, sign * 29))
        # Hay loft door high in the gable.
        b.box((0, 0.7, z * 1.01), (0.14, 0.16, 0.01), WHITE)
        b.box((0, 0.7, z * 1.02), (0.1, 0.12, 0.01), DARK)
    # Windows down the sides.
    for x in (-0.505, 0.505):
        for z in (-0.25, 0.25):
            b.box((x, 0.15, z), (0.01, 0.16, 0.1), WHITE)
            b.box((x * 1.01, 0.15, z), (0.01, 0.12, 0.07), DARK)
    return m


def shed():
    # Metal sheds and stores: ribbed walls, a low roof, a roller door.
    m = lowpoly.Model()
    b = m.part()
    b.box((0, 0, 0), (1, 1, 1), PAINT)
    b.prism([(0.5, 0.5), (0.0, 0.68), (-0.5, 0.5)], 1.0, PAINT, axis="z")
    for side in (-1, 1):
        b.prism([(side * 0.56, 0.47), (0, 0.7), (0, 0.74), (side * 0.56, 0.51)]
                if side < 0 else [(0, 0.7), (side * 0.56, 0.47), (side * 0.56, 0.51), (0, 0.74)],
                1.08, ROOF_GREY, axis="z")
    for k in range(15):
        x = -0.5 + k / 14
        for z in (-0.505, 0.505):
            b.box((x, 0, z), (0.015, 1.0, 0.01), "#263238")
    for k in range(11):
        z = -0.5 + k / 10
        for x in (-0.505, 0.505):
            b.box((x, 0, z), (0.01, 1.0, 0.015), "#263238")
    # Roller door in front, its slats, and a window beside it.
    b.box((0, -0.12, 0.51), (0.46, 0.76, 0.02), "#90a4ae")
    for k in range(9):
        b.box((0, -0.46 + k * 0.085, 0.522), (0.46, 0.012, 0.01), "#607d8b")
    b.box((0, 0.27, 0.52), (0.5, 0.04, 0.03), DARK)
    b.box((0.36, 0.15, 0.51), (0.14, 0.14, 0.02), WHITE)
    b.box((0.36, 0.15, 0.52), (0.11, 0.11, 0.02), GLASS)
    return m


def tool_shed():
    # In place of a 6 x 4 x 8 m Walls box: a wooden shed open at the front (+z), so the tools
    # inside show, with a sign of crossed tools on its gable.
    m = lowpoly.Model(unit_size=(6, 4, 8))
    b = m.part()
    wood, steel, handle = "#5d4037", "#90a4ae", "#d7a86e"
    b.box((0, -1.96, 0), (6, 0.08, 8), "#9e9e9e")  # concrete floor
    b.box((0, 0, -3.9), (6, 4, 0.2), PAINT)
    for x in (-2.9, 2.9):
        b.box((x, 0, 0), (0.2, 4, 8), PAINT)
        for k in range(9):  # boards on the outside
            b.box((x * 1.04, 0, -3.6 + 0.9 * k), (0.03, 4, 0.06), wood)
        b.box((x, 0, 3.95), (0.35, 4, 0.3), wood)  # corner post at the opening
    for k in range(7):
        b.box((-2.7 + 0.9 * k, 0, -4.02), (0.06, 4, 0.03), wood)
    b.box((0, 1.8, 3.95), (6.2, 0.4, 0.3), wood)  # beam over the opening
    b.prism([(3.0, 2.0), (0.0, 3.2), (-3.0, 2.0)], 7.9, PAINT, axis="z")  # gables
    for side in (-1, 1):
        b.prism([(0, 3.2), (side * 3.4, 1.85), (side * 3.4, 2.0), (0, 3.35)] if side > 0 else
                [(side * 3.4, 1.85), (0, 3.2), (0, 3.35), (side * 3.4, 2.0)],
                8.8, "#37474f", center=(0, 0, 0.3), axis="z")
    # The sign: a white board with a spade and a fork crossed.
    b.box((0, 2.5, 4.02), (2.4, 1.05, 0.06), WHITE)
    for turn, head in ((40, "spade"), (-40, "fork")):
        r = math.radians(turn)
        b.box((0, 2.5, 4.07), (0.1, 1.0, 0.03), "#6d4c41", rot=(0, 0, turn))
        # The heads at the lower ends of the crossed handles.
        hx, hy = math.sin(r) * 0.5, 2.5 - math.cos(r) * 0.5
        if head == "spade":
            b.box((hx, hy, 4.08), (0.3, 0.36, 0.03), "#263238", rot=(0, 0, turn))
        else:
            for t in (-0.1, 0, 0.1):
                b.box((hx + t * math.cos(r), hy + t * math.sin(r), 4.08), (0.05, 0.36, 0.03),
                      "#263238", rot=(0, 0, turn))
    # Inside: a rack of long tools against the back wall.
    b.box((0, -0.3, -3.75), (4.2, 2.4, 0.08), "#8d6e63")
    for k, head in enumerate(("rake", "spade", "fork", "hoe", "spade", "rake")):
        x = -1.75 + 0.7 * k
        b.box((x, -0.4, -3.65), (0.1, 2.2, 0.1), handle, rot=(0, 0, 6 * (k % 2) - 3))
        if head == "rake":
            b.box((x, 0.7, -3.62), (0.6, 0.08, 0.08), steel)
            for t in range(5):
                b.box((x - 0.24 + 0.12 * t, 0.6, -3.6), (0.04, 0.18, 0.04), steel)
        elif head == "spade":
            b.box((x, -1.45, -3.62), (0.36, 0.5, 0.05), steel)
        elif head == "fork":
            for t in (-0.12, 0, 0.12):
                b.box((x + t, -1.45, -3.62), (0.06, 0.5, 0.05), steel)
        else:
            b.box((x + 0.12, 0.75, -3.55), (0.36, 0.12, 0.24), steel)
    # A workbench with a red tool box along the right wall, drums and sacks at the back left.
    b.box((2.35, -1.05, -1.2), (0.9, 0.1, 3.2), "#a1887f")
    for z in (-2.6, 0.2):
        b.box((2.35, -1.5, z), (0.8, 0.9, 0.1), wood)
    b.box((2.3, -0.8, -0.6), (0.5, 0.4, 0.9), "#c62828")
    b.box((2.3, -0.58, -0.6), (0.15, 0.06, 0.4), "#212121")
    for x, colour in ((-2.3, "#1565c0"), (-1.6, "#c62828")):
        b.cylinder((x, -1.45, -3.2), 0.6, 0.95, colour, segments=10)
        b.cylinder((x, -0.97, -3.2), 0.62, 0.04, "#eceff1", segments=10)
    for k in range(3):
        b.box((-2.2 + 0.12 * k, -1.8 + 0.3 * k, -1.6), (0.8, 0.3, 0.55), "#efe6c8",
              rot=(0, 20 * k, 0))
    # A green wheelbarrow just inside the opening.
    b.prism([(-0.45, -1.0), (0.55, -1.0), (0.4, -1.4), (-0.3, -1.4)], 0.75, "#2e7d32",
            center=(-1.6, 0, 2.2), axis="x")
    b.cylinder((-1.6, -1.7, 2.95), 0.45, 0.12, "#212121", axis="x", segments=10)
    for x in (-1.85, -1.35):
        b.box((x, -1.3, 1.55), (0.05, 0.05, 1.1), handle, rot=(-12, 0, 0))
        b.box((x, -1.7, 1.9), (0.05, 0.55, 0.05), "#37474f")
    return m


def house():
    m = lowpoly.Model()
    b = m.part()
    b.box((0, 0, 0), (1, 1, 1), PAINT)
    b.prism([(0.5, 0.5), (0.0, 0.9), (-0.5, 0.5)], 1.0, PAINT, axis="z")
    tiles = "#a1442a"
    b.prism([(-0.58, 0.44), (0, 0.93), (0, 0.99), (-0.58, 0.5)], 1.1, tiles, axis="z")
    b.prism([(0, 0.93), (0.58, 0.44), (0.58, 0.5), (0, 0.99)], 1.1, tiles, axis="z")
    b.box((0.28, 0.85, -0.2), (0.12, 0.4, 0.12), "#8d6e63")  # chimney
    b.box((0, -0.26, 0.505), (0.26, 0.48, 0.02), "#6d4c41")  # door
    b.box((0.08, -0.26, 0.52), (0.03, 0.03, 0.01), "#ffd54f")
    b.box((0, 0.0, 0.52), (0.34, 0.03, 0.03), WHITE)
    for x, y in ((-0.3, 0.15), (0.3, 0.15), (-0.3, -0.22), (0.3, -0.22)):
        b.box((x, y, 0.505), (0.2, 0.2, 0.02), WHITE)
        b.box((x, y, 0.515), (0.16, 0.16, 0.02), GLASS)
        b.box((x, y, 0.525), (0.015, 0.16, 0.01), WHITE)
    for z in (-0.2, 0.2):
        for x in (-0.505, 0.505):
            b.box((x, 0.15, z), (0.02, 0.2, 0.2), WHITE)
            b.box((x * 1.02, 0.15, z), (0.02, 0.16, 0.16), GLASS)
    b.box((0, -0.49, 0.56), (0.4, 0.03, 0.12), "#9e9e9e")  # step
    return m


def silo():
    # In place of a cylinder one unit across and tall: ribbed bin, domed roof, a ladder.
    m = lowpoly.Model()
    b = m.part()
    b.cylinder((0, 0, 0), 1.0, 1.0, PAINT, segments=16)
    for k in range(6):
        b.cylinder((0, -0.45 + k * 0.18, 0), 1.02, 0.012, "#78909c", segments=16)
    b.cylinder((0, 0.58, 0), 1.04, 0.16, "#b0bec5", top=0.3, segments=16)
    b.cylinder((0, 0.68, 0), 0.3, 0.05, "#78909c", segments=10)
    for x in (-0.06, 0.06):
        b.box((x, 0.05, 0.52), (0.01, 1.1, 0.01), "#455a64")
    for k in range(12):
        b.box((0, -0.45 + k * 0.09, 0.52), (0.12, 0.008, 0.008), "#455a64")
    return m


out = lowpoly.out_path()
{"barn": barn, "shed": shed, "tool_shed": tool_shed, "house": house, "silo": silo}[lowpoly.variant()]().export(out)
