"""Low-poly modelling helpers for the model scripts, run inside Blender (3.x) headless.

Faces are flat: the files hold shared corners and no normals (the game works each face's
normal out from its winding, outwards as Blender leaves them), which keeps them small.
Scripts place parts in the game's axes (x right, y up, z forward, metres) and these helpers
turn them into Blender's (x right, y forward, z up). Each part has one flat colour; a model
is a set of named nodes: "body" stays still, other nodes are moving parts whose origin is
their pivot (the game turns them by their name, see content/models/README.md).
"""

import math
import os
import sys

import bmesh
import bpy
from mathutils import Matrix, Vector


def _linear(channel):
    return channel / 12.92 if channel <= 0.04045 else ((channel + 0.055) / 1.055) ** 2.4


def _rgb(hex_colour):
    h = hex_colour.lstrip("#")
    return tuple(_linear(int(h[i:i + 2], 16) / 255.0) for i in (0, 2, 4))


# The game's axes into Blender's: y and z swap (a mirror, so faces are turned back out after).
_TO_BLENDER = Matrix(((1, 0, 0, 0), (0, 0, 1, 0), (0, 1, 0, 0), (0, 0, 0, 1)))


def _rotation(rot):
    """Euler degrees about the game's x, y and z, applied z, then x, then y (as the game)."""
    rx, ry, rz = (math.radians(a) for a in rot)
    return (Matrix.Rotation(ry, 4, "Y") @ Matrix.Rotation(rx, 4, "X") @
            Matrix.Rotation(rz, 4, "Z"))


class Part:
    def __init__(self, model, name, pivot):
        self.model = model
        self.name = name
        self.pivot = Vector(pivot)
        self.bm = bmesh.new()
        self._last_faces = set()
        self._up = []  # flat faces that must face up, whatever the normals' guess

    def _place(self, geom_verts, colour, matrix):
        index = self.model.material(colour)
        verts = [v for v in geom_verts if isinstance(v, bmesh.types.BMVert)]
        bmesh.ops.transform(self.bm, matrix=matrix, verts=verts)
        faces = {f for v in verts for f in v.link_faces}
        for f in faces:
            f.material_index = index
            f.smooth = False
        self._last_faces = faces
        return verts

    def _matrix(self, center, rot, scale=(1, 1, 1)):
        return (Matrix.Translation(Vector(center) - self.pivot) @ _rotation(rot) @
                Matrix.Diagonal(Vector((*scale, 1))))

    def box(self, center, size, colour, rot=(0, 0, 0), top=None):
        """A box of `size`; `top` (sx, sz) scales its upper face, for tapered shapes."""
        out = bmesh.ops.create_cube(self.bm, size=1.0)
        if top:
            for v in out["verts"]:
                if v.co.z > 0:  # Blender's up while still unplaced is z: the game's y
                    v.co.x *= top[0]
                    v.co.y *= top[1]
        # Unplaced, its up is z: swapped to the game's y.
        bmesh.ops.transform(self.bm, matrix=_TO_BLENDER, verts=out["verts"])
        self._place(out["verts"], colour, self._matrix(center, rot, size))

    def cylinder(self, center, diameter, length, colour, axis="y", rot=(0, 0, 0),
                 segments=12, top=None):
        """Along `axis` of the game; `top` the far end's diameter (a cone when 0)."""
        r1 = diameter / 2
        r2 = r1 if top is None else top / 2
        out = bmesh.ops.create_cone(self.bm, cap_ends=True, cap_tris=False, segments=segments,
                                    radius1=r1, radius2=r2, depth=length)
        # The cone stands along Blender's z, which is the game's y once swapped.
        bmesh.ops.transform(self.bm, matrix=_TO_BLENDER, verts=out["verts"])
        turn = {"y": (0, 0, 0), "x": (0, 0, -90), "z": (90, 0, 0)}[axis]
        m = self._matrix(center, rot) @ _rotation(turn)
        self._place(out["verts"], colour, m)

    def slab(self, center, size, colour, top=None):
        """A box without its bottom face, for things lying on the ground (ten triangles)."""
        self.box(center, size, colour, top=top)
        # Placed parts are still in the game's axes here: the bottom is the lowest y.
        lowest = min(v.co.y for f in self._last_faces for v in f.verts)
        for f in list(self._last_faces):
            if all(abs(v.co.y - lowest) < 1e-6 for v in f.verts):
                self.bm.faces.remove(f)

    def strip(self, center, size, colour, rot=(0, 0, 0)):
        """A flat rectangle facing up, `size` (x, z): two triangles."""
        sx, sz = size[0] / 2, size[1] / 2
        verts = [self.bm.verts.new(co) for co in ((-sx, 0, -sz), (sx, 0, -sz), (sx, 0, sz),
                                                  (-sx, 0, sz))]
        self.facing_up(self.bm.faces.new(verts))
        self._place(verts, colour, self._matrix(center, rot))

    def facing_up(self, face):
        """Marks a lone flat face to be turned up at export, if it came out facing down."""
        self._up.append(face)

    def spike(self, base, width, height, colour, sides=3, rot=(0, 0, 0)):
        """A pointed blade or sprout: a cone without its base (`sides` triangles)."""
        self.cylinder((base[0], base[1] + height / 2, base[2]), width, height, colour, rot=rot,
                      segments=sides, top=0.0)

    def ball(self, center, size, colour, rot=(0, 0, 0), detail=1):
        out = bmesh.ops.create_icosphere(self.bm, subdivisions=detail, radius=0.5)
        self._place(out["verts"], colour, self._matrix(center, rot, size))

    def sheet(self, rows, offset, colour, center=(0, 0, 0), rot=(0, 0, 0)):
        """A curved plate: `rows` is a grid of (x, y, z) points (each row the same length),
        made solid by a copy moved by `offset`, so both sides show (mouldboards, blades)."""
        n, m = len(rows), len(rows[0])
        top = [[self.bm.verts.new(co) for co in row] for row in rows]
        low = [[self.bm.verts.new(Vector(co) + Vector(offset)) for co in row] for row in rows]
        for i in range(n - 1):
            for j in range(m - 1):
                self.bm.faces.new((top[i][j], top[i + 1][j], top[i + 1][j + 1], top[i][j + 1]))
                self.bm.faces.new((low[i][j + 1], low[i + 1][j + 1], low[i + 1][j], low[i][j]))
        ring = ([(0, j) for j in range(m)] + [(i, m - 1) for i in range(1, n)] +
                [(n - 1, j) for j in range(m - 2, -1, -1)] + [(i, 0) for i in range(n - 2, 0, -1)])
        for k in range(len(ring)):
            (a, b), (c, d) = ring[k], ring[(k + 1) % len(ring)]
            self.bm.faces.new((top[a][b], low[a][b], low[c][d], top[c][d]))
        verts = [v for row in top + low for v in row]
        self._place(verts, colour, self._matrix(center, rot))

    def prism(self, profile, width, colour, center=(0, 0, 0), rot=(0, 0, 0), axis="x"):
        """A profile of (a, y) points (counter-clockwise) extruded `width` along `axis`: for
        axis x, a is the game's z; for axis z, a is x."""
        half = width / 2
        verts = []
        for s in (-half, half):
            for a, y in profile:
                co = (s, y, a) if axis == "x" else (a, y, s)
                verts.append(self.bm.verts.new(co))
        n = len(profile)
        self.bm.faces.new(verts[:n])
        self.bm.faces.new(list(reversed(verts[n:])))
        for i in range(n):
            j = (i + 1) % n
            self.bm.faces.new((verts[i], verts[j], verts[n + j], verts[n + i]))
        self._place(verts, colour, self._matrix(center, rot))


# A face of this colour takes the colour the scene gives the object.
PAINT = "#ff00ff"


class Model:
    """`unit_center` and `unit_size`: the box of the shape the model stands in for, in the
    metres the parts are placed in; the file holds the model in that box's unit space, as
    the game draws a model in the place of its object's shape."""

    def __init__(self, unit_center=(0, 0, 0), unit_size=(1, 1, 1)):
        self.parts = []
        self.colours = []
        self.extras = {}  # the file scene's extras: "repeat", a copy's length, for fences
        self.unit = (Matrix.Diagonal(Vector((*(1 / s for s in unit_size), 1))) @
                     Matrix.Translation(-Vector(unit_center)))

    def material(self, colour):
        if colour not in self.colours:
            self.colours.append(colour)
        return self.colours.index(colour)

    def part(self, name="body", pivot=(0, 0, 0)):
        p = Part(self, name, pivot)
        self.parts.append(p)
        return p

    def export(self, path):
        bpy.ops.wm.read_factory_settings(use_empty=True)
        for key, value in self.extras.items():
            bpy.context.scene[key] = value
        materials = []
        for i, colour in enumerate(self.colours):
            mat = bpy.data.materials.new("c%d_%s" % (i, colour.lstrip("#")))
            mat.use_nodes = True
            bsdf = mat.node_tree.nodes["Principled BSDF"]
            bsdf.inputs["Base Color"].default_value = (*_rgb(colour), 1.0)
            bsdf.inputs["Roughness"].default_value = 1.0
            materials.append(mat)
        for p in self.parts:
            # Parts were placed in the game's metres relative to their pivot: into the unit
            # box, then Blender's axes.
            pivot = self.unit @ p.pivot
            to_unit = Matrix.Translation(-pivot) @ self.unit @ Matrix.Translation(p.pivot)
            bmesh.ops.transform(p.bm, matrix=_TO_BLENDER @ to_unit, verts=p.bm.verts)
            bmesh.ops.recalc_face_normals(p.bm, faces=p.bm.faces)
            # A lone flat face has no inside to point away from: it faces up (Blender's z).
            for f in p._up:
                if f.is_valid:
                    f.normal_update()
                    if f.normal.z < 0:
                        f.normal_flip()
            mesh = bpy.data.meshes.new(p.name)
            p.bm.to_mesh(mesh)
            p.bm.free()
            for mat in materials:
                mesh.materials.append(mat)
            obj = bpy.data.objects.new(p.name, mesh)
            obj.location = _TO_BLENDER @ pivot
            bpy.context.scene.collection.objects.link(obj)
        os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
        bpy.ops.export_scene.gltf(filepath=path, export_format="GLB", export_apply=True,
                                  export_normals=False, export_texcoords=False,
                                  export_colors=False, export_materials="EXPORT",
                                  export_yup=True, export_extras=True)


def out_path():
    """The path after `--` on Blender's command line."""
    argv = sys.argv
    if "--" not in argv or len(argv) <= argv.index("--") + 1:
        raise SystemExit("usage: blender -b --python script.py -- out.glb [variant]")
    return argv[argv.index("--") + 1]


def variant(default=None):
    argv = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    return argv[1] if len(argv) > 1 else default
