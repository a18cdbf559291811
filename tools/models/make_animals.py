"""Horses and goats, their legs moving parts that swing as they walk: blender -b --python
make_animals.py -- out.glb horse|goat|goat_pen. A horse or goat stands in for its patrol box
(ground to the box's top); goat_pen, standing still, for the Body box of the goats waiting in
a pen."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import lowpoly  # noqa: E402


def animal(m, size, coat, dark, hoof, horse, walks=True):
    """`size`: body length; everything scales from it. Ground at y 0, head towards +z."""
    s = size
    b = m.part()
    hip = 0.5 * s if horse else 0.42 * s
    b.box((0, hip + 0.2 * s, 0), (0.36 * s, 0.42 * s, 1.0 * s), coat, top=(0.95, 0.9))
    b.box((0, hip + 0.2 * s, 0.47 * s), (0.34 * s, 0.4 * s, 0.12 * s), coat)  # chest
    if horse:
        b.box((0, hip + 0.55 * s, 0.62 * s), (0.2 * s, 0.55 * s, 0.26 * s), coat,
              rot=(35, 0, 0))  # neck
        b.box((0, hip + 0.82 * s, 0.86 * s), (0.18 * s, 0.2 * s, 0.42 * s), coat,
              rot=(20, 0, 0))  # head
        b.box((0, hip + 0.68 * s, 0.55 * s), (0.06 * s, 0.5 * s, 0.2 * s), dark,
              rot=(35, 0, 0))  # mane
        b.box((0, hip + 0.82 * s, 1.05 * s), (0.16 * s, 0.12 * s, 0.08 * s), dark)
        for x in (-0.06, 0.06):
            b.box((x * s, hip + 0.98 * s, 0.8 * s), (0.04 * s, 0.12 * s, 0.04 * s), coat)
        b.box((0, hip + 0.1 * s, -0.58 * s), (0.08 * s, 0.5 * s, 0.1 * s), dark,
              rot=(-20, 0, 0))  # tail
    else:
        b.box((0, hip + 0.42 * s, 0.55 * s), (0.16 * s, 0.32 * s, 0.18 * s), coat,
              rot=(25, 0, 0))
        b.box((0, hip + 0.58 * s, 0.7 * s), (0.18 * s, 0.18 * s, 0.3 * s), coat,
              rot=(25, 0, 0))
        b.box((0, hip + 0.38 * s, 0.8 * s), (0.05 * s, 0.14 * s, 0.05 * s), dark)  # beard
        for x in (-0.05, 0.05):
            b.box((x * s, hip + 0.78 * s, 0.6 * s), (0.04 * s, 0.22 * s, 0.04 * s), dark,
                  rot=(-35, 0, 0))  # horns
            b.box((x * 2.6 * s, hip + 0.62 * s, 0.66 * s), (0.12 * s, 0.04 * s, 0.06 * s),
                  coat)  # ears
        b.box((0, hip + 0.42 * s, -0.52 * s), (0.06 * s, 0.14 * s, 0.08 * s), coat,
              rot=(-40, 0, 0))
    # Legs from the hip down, front left with back right (a trot).
    for k, (x, z) in enumerate(((-1, 1), (1, 1), (-1, -1), (1, -1))):
        name = ("swing_a_leg%d" if k in (0, 3) else "swing_b_leg%d") % k if walks else "leg%d" % k
        top = hip + 0.05 * s
        leg = m.part(name, pivot=(x * 0.12 * s, top, z * 0.38 * s))
        leg.box((x * 0.12 * s, top / 2, z * 0.38 * s), (0.1 * s, top, 0.11 * s), coat)
        leg.box((x * 0.12 * s, 0.04 * s, z * 0.38 * s), (0.11 * s, 0.08 * s, 0.12 * s), hoof)


def horse():
    m = lowpoly.Model(unit_center=(0, 0.8, 0), unit_size=(0.7, 1.6, 2.2))
    animal(m, 1.75, "#8a5a34", "#3e2723", "#212121", True)
    return m


def goat(unit_center=(0, 0.35, 0), unit_size=(0.4, 0.7, 0.9), walks=True):
    m = lowpoly.Model(unit_center=unit_center, unit_size=unit_size)
    animal(m, 0.8, "#f2efe6", "#8d8170", "#5d4037", False, walks)
    return m


out = lowpoly.out_path()
kind = lowpoly.variant()
if kind == "horse":
    model = horse()
elif kind == "goat":
    model = goat()
else:
    model = goat(unit_center=(0, 0.55, 0), unit_size=(0.45, 0.45, 0.9), walks=False)
model.export(out)
