#!/usr/bin/env python3
"""Builds samples/sample.mdl and its texture: a small stone golem with a
team-coloured banner, made to show the editor off.

  tools/make_sample.py [--cli build/debug/src/cli/tarkel-cli]

The texture is drawn here as a TGA image and turned into BLP1 with
`tarkel-cli texture`. The model has five geosets, a team-colour layer, six
bones and two helpers, three sequences (stand, walk, death) with translation
and rotation tracks, and a geoset animation that fades the banner out.
"""

import argparse
import math
import os
import random
import struct
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TEXTURE_PATH = "Textures\\TarkelGolem.blp"  # as the model names it
TEXTURE_SIZE = 128
SCALE = 2.0  # the shapes below are drawn half size: a golem about 240 units tall


# --- texture ---------------------------------------------------------------

def stone_texture(size):
    """RGBA rows, top row first: grey stone with darker cracks, a band of
    runes, and a transparent stripe where the team colour shows through."""
    rng = random.Random(7)
    noise = [[rng.random() for _ in range(size + 1)] for _ in range(size + 1)]

    def smooth(x, y, scale):
        fx, fy = x / scale, y / scale
        ix, iy = int(fx), int(fy)
        tx, ty = fx - ix, fy - iy
        g = lambda a, b: noise[(b * 7) % size][(a * 13) % size]
        top = g(ix, iy) * (1 - tx) + g(ix + 1, iy) * tx
        bottom = g(ix, iy + 1) * (1 - tx) + g(ix + 1, iy + 1) * tx
        return top * (1 - ty) + bottom * ty

    pixels = []
    for y in range(size):
        row = []
        for x in range(size):
            v = 0.55 * smooth(x, y, 16) + 0.3 * smooth(x, y, 6) + 0.15 * noise[y][x]
            grey = int(90 + 110 * v)
            crack = abs(math.sin(x * 0.21 + 3 * smooth(x, y, 20)) * math.cos(y * 0.17)) < 0.04
            if crack:
                grey //= 2
            r, g, b = grey, int(grey * 0.96), int(grey * 0.9)
            alpha = 255
            # Runes: short glowing strokes in the upper band.
            if 16 <= y < 40 and ((x // 8) % 2 == 0) and (abs((x % 8) - (y % 8)) < 1 or x % 8 == 3):
                r, g, b = 90, 200, 255
            # Team-colour stripe: transparent, so the layer below shows.
            if 72 <= y < 96:
                alpha = 0
            row.append((r, g, b, alpha))
        pixels.append(row)
    return pixels


def write_tga(path, pixels):
    height, width = len(pixels), len(pixels[0])
    with open(path, "wb") as out:
        # Uncompressed true colour, 32 bits, 8 alpha bits, top-left origin.
        out.write(struct.pack("<BBBHHBHHHHBB", 0, 0, 2, 0, 0, 0, 0, 0, width, height, 32, 0x28))
        for row in pixels:
            for r, g, b, a in row:
                out.write(bytes((b, g, r, a)))


# --- geometry --------------------------------------------------------------

class Mesh:
    def __init__(self):
        self.vertices, self.normals, self.uvs, self.groups, self.triangles = [], [], [], [], []

    def add(self, position, normal, uv, group):
        self.vertices.append(tuple(SCALE * p for p in position))
        self.normals.append(normal)
        self.uvs.append(uv)
        self.groups.append(group)
        return len(self.vertices) - 1


def box(mesh, centre, size, steps, group, uv_rect=(0, 0, 1, 1), bulge=0.0):
    """A cube with each face cut into steps × steps quads, slightly rounded."""
    cx, cy, cz = centre
    hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
    faces = [((1, 0, 0), (0, 1, 0), (0, 0, 1)), ((-1, 0, 0), (0, -1, 0), (0, 0, 1)),
             ((0, 1, 0), (-1, 0, 0), (0, 0, 1)), ((0, -1, 0), (1, 0, 0), (0, 0, 1)),
             ((0, 0, 1), (1, 0, 0), (0, 1, 0)), ((0, 0, -1), (1, 0, 0), (0, -1, 0))]
    u0, v0, u1, v1 = uv_rect
    for n, a, b in faces:
        start = len(mesh.vertices)
        for j in range(steps + 1):
            for i in range(steps + 1):
                s, t = 2 * i / steps - 1, 2 * j / steps - 1
                p = [n[k] + a[k] * s + b[k] * t for k in range(3)]
                round_out = 1 + bulge * (1 - s * s) * (1 - t * t)
                pos = (cx + p[0] * hx * round_out, cy + p[1] * hy * round_out,
                       cz + p[2] * hz * round_out)
                uv = (u0 + (u1 - u0) * i / steps, v1 - (v1 - v0) * j / steps)
                mesh.add(pos, n, uv, group)
        for j in range(steps):
            for i in range(steps):
                k = start + j * (steps + 1) + i
                mesh.triangles += [k, k + 1, k + steps + 2, k, k + steps + 2, k + steps + 1]


def sphere(mesh, centre, radius, segments, rings, group, squash=1.0):
    start = len(mesh.vertices)
    for r in range(rings + 1):
        phi = math.pi * r / rings
        for s in range(segments + 1):
            theta = 2 * math.pi * s / segments
            n = (math.sin(phi) * math.cos(theta), math.sin(phi) * math.sin(theta), math.cos(phi))
            pos = (centre[0] + radius * n[0], centre[1] + radius * n[1],
                   centre[2] + radius * squash * n[2])
            mesh.add(pos, n, (s / segments, 0.3 * r / rings), group)
    for r in range(rings):
        for s in range(segments):
            k = start + r * (segments + 1) + s
            mesh.triangles += [k, k + segments + 1, k + 1, k + 1, k + segments + 1, k + segments + 2]


def cylinder(mesh, centre, z0, z1, radius, segments, group):
    start = len(mesh.vertices)
    for level, z in enumerate((z0, (z0 + z1) / 2, z1)):
        for s in range(segments + 1):
            theta = 2 * math.pi * s / segments
            n = (math.cos(theta), math.sin(theta), 0)
            widen = 1.15 if level == 0 else 1.0
            pos = (centre[0] + radius * widen * n[0], centre[1] + radius * widen * n[1], z)
            mesh.add(pos, n, (s / segments, 0.5 + 0.2 * level), group)
    for level in range(2):
        for s in range(segments):
            k = start + level * (segments + 1) + s
            mesh.triangles += [k, k + 1, k + segments + 2, k, k + segments + 2, k + segments + 1]
    for z, up in ((z0, -1), (z1, 1)):  # caps
        middle = mesh.add((centre[0], centre[1], z), (0, 0, up), (0.5, 0.6), group)
        ring = start if up < 0 else start + 2 * (segments + 1)
        for s in range(segments):
            a, b = ring + s, ring + s + 1
            mesh.triangles += [middle, b, a] if up < 0 else [middle, a, b]


def cloth(mesh, corner, width, height, columns, rows, group):
    """A banner hanging in the XZ plane behind the golem, gently waved."""
    start = len(mesh.vertices)
    for j in range(rows + 1):
        for i in range(columns + 1):
            x = corner[0] - 3 * math.sin(math.pi * i / columns) * (j / rows)
            pos = (x, corner[1] + width * i / columns, corner[2] - height * j / rows)
            mesh.add(pos, (-1, 0, 0), (i / columns, 0.56 + 0.19 * j / rows), group)
    for j in range(rows):
        for i in range(columns):
            k = start + j * (columns + 1) + i
            mesh.triangles += [k, k + 1, k + columns + 2, k, k + columns + 2, k + columns + 1]


# --- nodes and tracks ------------------------------------------------------

def quat(axis, degrees):
    half = math.radians(degrees) / 2
    length = math.sqrt(sum(a * a for a in axis))
    return tuple(a / length * math.sin(half) for a in axis) + (math.cos(half),)


STAND, WALK, DEATH = (0, 2000), (2100, 3100), (3200, 4200)
SEQUENCES = [("Stand", STAND, ""), ("Walk", WALK, "\t\tMoveSpeed 150,\n"),
             ("Death", DEATH, "\t\tNonLooping,\n")]


def swing(axis, degrees, interval, phase=1):
    """Keys swinging about `axis` over a walk cycle: 0, +d, 0, -d, 0."""
    start, end = interval
    step = (end - start) / 4
    angles = [0, degrees * phase, 0, -degrees * phase, 0]
    return [(int(start + k * step), quat(axis, a)) for k, a in enumerate(angles)]


# Bones first (ObjectIds 0..5), then the helpers (6, 7).
NODES = [
    # name, kind, parent, pivot, translation keys, rotation keys
    ("Body", "Bone", 6, (0, 0, 48), [],
     [(0, quat((1, 0, 0), 0)), (1000, quat((1, 0, 0), 3)), (2000, quat((1, 0, 0), 0)),
      (3200, quat((0, 1, 0), 0)), (3700, quat((0, 1, 0), -40)), (4200, quat((0, 1, 0), -85))]),
    ("Head", "Bone", 0, (0, 0, 95), [],
     [(0, quat((0, 0, 1), 0)), (700, quat((0, 0, 1), 20)), (1400, quat((0, 0, 1), -20)),
      (2000, quat((0, 0, 1), 0))]),
    ("Leg Left", "Bone", 6, (0, 11, 46), [], swing((0, 1, 0), 25, WALK)),
    ("Leg Right", "Bone", 6, (0, -11, 46), [], swing((0, 1, 0), 25, WALK, -1)),
    ("Arm Left", "Bone", 0, (0, 27, 86), [], swing((0, 1, 0), 30, WALK, -1)),
    ("Arm Right", "Bone", 0, (0, -27, 86), [], swing((0, 1, 0), 30, WALK)),
    ("Root", "Helper", -1, (0, 0, 0),
     [(0, (0, 0, 0)), (1000, (0, 0, 1.5)), (2000, (0, 0, 0)), (2100, (0, 0, 0)),
      (2350, (0, 0, 4)), (2600, (0, 0, 0)), (2850, (0, 0, 4)), (3100, (0, 0, 0)),
      (3200, (0, 0, 0)), (4200, (0, 0, -28))], []),
    ("Banner Mount", "Helper", 0, (-17, 0, 92), [],
     [(0, quat((1, 0, 0), -4)), (1000, quat((1, 0, 0), 4)), (2000, quat((1, 0, 0), -4))]),
]


def node_id(name):
    return [n[0] for n in NODES].index(name)


# --- MDL text ---------------------------------------------------------------

def num(value):
    text = ("%.4f" % value).rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def vec(values):
    return "{ " + ", ".join(num(v) for v in values) + " }"


def extent(points):
    low = [min(p[k] for p in points) for k in range(3)]
    high = [max(p[k] for p in points) for k in range(3)]
    radius = math.sqrt(sum((h - l) ** 2 for l, h in zip(low, high))) / 2
    return low, high, radius


def extent_lines(points, indent):
    low, high, radius = extent(points)
    return (f"{indent}MinimumExtent {vec(low)},\n{indent}MaximumExtent {vec(high)},\n"
            f"{indent}BoundsRadius {num(radius)},\n")


def track(name, keys, indent="\t"):
    lines = [f"{indent}{name} {len(keys)} {{\n", f"{indent}\tLinear,\n"]
    for frame, value in keys:
        lines.append(f"{indent}\t{frame}: {value if isinstance(value, str) else vec(value)},\n")
    lines.append(f"{indent}}}\n")
    return "".join(lines)


def geoset_text(mesh, material, bones_of_groups):
    """`bones_of_groups`: the node names of each matrix group; each vertex's
    group number indexes it."""
    out = ["Geoset {\n", f"\tVertices {len(mesh.vertices)} {{\n"]
    out += [f"\t\t{vec(v)},\n" for v in mesh.vertices]
    out += ["\t}\n", f"\tNormals {len(mesh.normals)} {{\n"]
    out += [f"\t\t{vec(n)},\n" for n in mesh.normals]
    out += ["\t}\n", f"\tTVertices {len(mesh.uvs)} {{\n"]
    out += [f"\t\t{vec(uv)},\n" for uv in mesh.uvs]
    out += ["\t}\n", "\tVertexGroup {\n"]
    out += [f"\t\t{g},\n" for g in mesh.groups]
    out += ["\t}\n", f"\tFaces 1 {len(mesh.triangles)} {{\n", "\t\tTriangles {\n",
            "\t\t\t{ " + ", ".join(str(i) for i in mesh.triangles) + " },\n", "\t\t}\n", "\t}\n"]
    entries = sum(len(names) for names in bones_of_groups)
    out.append(f"\tGroups {len(bones_of_groups)} {entries} {{\n")
    for names in bones_of_groups:
        out.append("\t\tMatrices { " + ", ".join(str(node_id(n)) for n in names) + " },\n")
    out.append("\t}\n")
    out.append(extent_lines(mesh.vertices, "\t"))
    for _ in SEQUENCES:
        out += ["\tAnim {\n", extent_lines(mesh.vertices, "\t\t"), "\t}\n"]
    out += [f"\tMaterialID {material},\n", "\tSelectionGroup 0,\n", "}\n"]
    return "".join(out)


def build_geosets():
    body, head, legs, arms, banner = Mesh(), Mesh(), Mesh(), Mesh(), Mesh()
    box(body, (0, 0, 70), (34, 44, 46), 4, 0, (0, 0, 1, 0.56), bulge=0.12)
    box(body, (2, 0, 44), (26, 30, 10), 2, 0, (0, 0.56, 1, 0.75))  # belt: team colour
    sphere(head, (2, 0, 106), 13, 12, 8, 0, squash=0.9)
    box(head, (12, 0, 104), (6, 14, 4), 1, 0, (0, 0.1, 0.3, 0.3))  # brow
    cylinder(legs, (0, 11, 0), 0, 46, 8, 10, 0)
    cylinder(legs, (0, -11, 0), 0, 46, 8, 10, 1)
    box(arms, (0, 30, 68), (11, 11, 38), 2, 0, bulge=0.1)
    box(arms, (0, -30, 68), (11, 11, 38), 2, 1, bulge=0.1)
    box(banner, (-19, 0, 96), (3, 3, 40), 1, 0, (0.4, 0.0, 0.5, 0.2))  # pole
    cloth(banner, (-21, -12, 112), 24, 30, 6, 8, 0)
    return [(body, 0, [["Body"]]), (head, 1, [["Head"]]),
            (legs, 1, [["Leg Left"], ["Leg Right"]]), (arms, 1, [["Arm Left"], ["Arm Right"]]),
            (banner, 2, [["Body"]])]


def node_text(index):
    name, kind, parent, _pivot, translation, rotation = NODES[index]
    out = [f'{kind} "{name}" {{\n', f"\tObjectId {index},\n"]
    if parent >= 0:
        out.append(f"\tParent {parent},\n")
    if kind == "Bone":
        geosets = {"Body": "Multiple", "Head": "1", "Leg Left": "2", "Leg Right": "2",
                   "Arm Left": "3", "Arm Right": "3"}
        out.append(f"\tGeosetId {geosets[name]},\n\tGeosetAnimId None,\n")
    if translation:
        out.append(track("Translation", [(f, tuple(SCALE * v for v in value))
                                         for f, value in translation]))
    if rotation:
        out.append(track("Rotation", rotation))
    out.append("}\n")
    return "".join(out)


def model_text():
    geosets = build_geosets()
    every_point = [p for mesh, _, _ in geosets for p in mesh.vertices]
    bones = sum(1 for n in NODES if n[1] == "Bone")
    out = ["// Tarkel sample: a stone golem with a team-coloured banner.\n",
           "// Made by tools/make_sample.py; rebuild it there rather than editing here.\n",
           "Version {\n\tFormatVersion 800,\n}\n",
           'Model "TarkelGolem" {\n', f"\tNumGeosets {len(geosets)},\n",
           "\tNumGeosetAnims 1,\n", f"\tNumHelpers {len(NODES) - bones},\n",
           f"\tNumBones {bones},\n", "\tBlendTime 150,\n", extent_lines(every_point, "\t"), "}\n",
           f"Sequences {len(SEQUENCES)} {{\n"]
    for name, (start, end), extra in SEQUENCES:
        out += [f'\tAnim "{name}" {{\n', f"\t\tInterval {{ {start}, {end} }},\n", extra,
                extent_lines(every_point, "\t\t"), "\t}\n"]
    out.append("}\n")
    out += ["Textures 2 {\n", '\tBitmap {\n\t\tImage "",\n\t\tReplaceableId 1,\n\t}\n',
            f'\tBitmap {{\n\t\tImage "{TEXTURE_PATH}",\n\t}}\n', "}\n"]
    out += ["Materials 3 {\n",
            # 0: team colour under the skin, seen through its transparent stripe
            "\tMaterial {\n\t\tLayer {\n\t\t\tFilterMode None,\n\t\t\tstatic TextureID 0,\n\t\t}\n"
            "\t\tLayer {\n\t\t\tFilterMode Transparent,\n\t\t\tstatic TextureID 1,\n\t\t}\n\t}\n",
            # 1: plain stone
            "\tMaterial {\n\t\tLayer {\n\t\t\tFilterMode None,\n\t\t\tstatic TextureID 1,\n\t\t}\n\t}\n",
            # 2: the banner, team colour on both sides
            "\tMaterial {\n\t\tLayer {\n\t\t\tFilterMode None,\n\t\t\tTwoSided,\n"
            "\t\t\tstatic TextureID 0,\n\t\t}\n\t}\n", "}\n"]
    for mesh, material, groups in geosets:
        out.append(geoset_text(mesh, material, groups))
    fade = [(0, "1"), (2000, "1"), (2100, "1"), (3100, "1"), (3200, "1"), (3700, "1"),
            (4200, "0")]
    out += ["GeosetAnim {\n", track("Alpha", fade), f"\tGeosetId {len(geosets) - 1},\n", "}\n"]
    for index in range(len(NODES)):
        out.append(node_text(index))
    out.append(f"PivotPoints {len(NODES)} {{\n")
    out += [f"\t{vec(tuple(SCALE * p for p in n[3]))},\n" for n in NODES]
    out.append("}\n")
    return "".join(out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cli", default=os.path.join(ROOT, "build/debug/src/cli/tarkel-cli"),
                        help="tarkel-cli, for the texture conversion")
    parser.add_argument("--out", default=os.path.join(ROOT, "samples"))
    args = parser.parse_args()

    texture = os.path.join(args.out, *TEXTURE_PATH.split("\\"))
    os.makedirs(os.path.dirname(texture), exist_ok=True)
    with tempfile.TemporaryDirectory() as folder:
        image = os.path.join(folder, "golem.tga")
        write_tga(image, stone_texture(TEXTURE_SIZE))
        subprocess.run([args.cli, "texture", image, texture], check=True)
    with open(os.path.join(args.out, "sample.mdl"), "w", newline="\n") as out:
        out.write(model_text())
    print(f"wrote {os.path.join(args.out, 'sample.mdl')} and {texture}")


if __name__ == "__main__":
    sys.exit(main())
