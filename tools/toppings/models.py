"""Meshes of the topping pieces and dispensers, in the engine's mesh file format: each surface is built
on its own with its own normals (welded smooth inside a surface, hard where two surfaces meet), then
the surfaces are merged into one mesh. Lengths are world units; the crepe is about 3.2 across."""

import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "customers"))

from meshes import Mesh, add, cross, lathe, mul, normalize, sphere, sub, tube  # noqa: E402,F401


class Model:
    """Vertices, normals, texture coordinates and triangles of a finished mesh."""

    def __init__(self):
        self.vertices = []
        self.normals = []
        self.uvs = []
        self.triangles = []

    def add(self, mesh, normals=None, transform=None):
        """Adds a surface (meshes.Mesh); its normals are welded smooth unless given."""
        base = len(self.vertices)
        ns = normals if normals is not None else mesh.smooth_normals()
        for p, n in zip(mesh.vertices, ns):
            if transform:
                p, n = transform(p, n)
            self.vertices.append(p)
            self.normals.append(normalize(n))
        self.uvs += list(mesh.uvs)
        self.triangles += [base + i for i in mesh.triangles]
        return self

    def merge(self, other, transform=None):
        base = len(self.vertices)
        for p, n in zip(other.vertices, other.normals):
            if transform:
                p, n = transform(p, n)
            self.vertices.append(p)
            self.normals.append(normalize(n))
        self.uvs += other.uvs
        self.triangles += [base + i for i in other.triangles]
        return self

    def write(self, path):
        def flat(values, digits):
            out = []
            for v in values:
                out += [round(c, digits) + 0.0 for c in v]
            return out

        data = {
            "vertices": flat(self.vertices, 4),
            "normals": flat(self.normals, 3),
            "uvs": flat(self.uvs, 4),
            "triangles": self.triangles,
        }
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as out:
            json.dump(data, out, separators=(",", ":"))
            out.write("\n")


def rotate_y(angle_degrees):
    a = math.radians(angle_degrees)
    c, s = math.cos(a), math.sin(a)

    def apply(p, n):
        def r(v):
            return (v[0] * c + v[2] * s, v[1], -v[0] * s + v[2] * c)

        return r(p), r(n)

    return apply


def rotate_x(angle_degrees):
    a = math.radians(angle_degrees)
    c, s = math.cos(a), math.sin(a)

    def apply(p, n):
        def r(v):
            return (v[0], v[1] * c - v[2] * s, v[1] * s + v[2] * c)

        return r(p), r(n)

    return apply


def chain(*transforms):
    def apply(p, n):
        for t in transforms:
            p, n = t(p, n)
        return p, n

    return apply


def translate(offset):
    return lambda p, n: (add(p, offset), n)


# ---- flat pieces cut from an outline: slices and rounds ----


def slab(outline, thickness, bevel, uv_of, bevel_steps=4):
    """A flat piece with rounded edges: outline is a closed list of (x, z) points going from +z toward +x
    (seen from above), its top face at +thickness / 2. uv_of(x, z) maps a point to the texture; the rim
    takes the texture at the outline, so the picture's edge colours the side."""
    n = len(outline)
    # Outward normals of the outline, averaged at each point.
    normals2 = []
    for k in range(n):
        a, b, c = outline[k - 1], outline[k], outline[(k + 1) % n]
        ta = (b[0] - a[0], b[1] - a[1])
        tb = (c[0] - b[0], c[1] - b[1])
        t = (ta[0] + tb[0], ta[1] + tb[1])
        length = math.hypot(t[0], t[1]) or 1.0
        # Going from +z toward +x, outward is the tangent (x, z) turned to (-z, x).
        normals2.append((-t[1] / length, t[0] / length))
    h = thickness / 2.0
    b = min(bevel, h)
    model = Model()

    def inset(k, d):
        p, m = outline[k], normals2[k]
        return (p[0] - m[0] * d, p[1] - m[1] * d)

    # Top and bottom faces: fans from the centre to the inner edge of the bevel.
    cx = sum(p[0] for p in outline) / n
    cz = sum(p[1] for p in outline) / n
    for side in (1, -1):
        face = Mesh()
        face.vertices.append((cx, side * h, cz))
        face.uvs.append(uv_of(cx, cz))
        for k in range(n):
            x, z = inset(k, b)
            face.vertices.append((x, side * h, z))
            face.uvs.append(uv_of(x, z))
        for k in range(n):
            i, j = 1 + k, 1 + (k + 1) % n
            face.triangles += [0, i, j] if side > 0 else [0, j, i]
        model.add(face, normals=[(0.0, float(side), 0.0)] * len(face.vertices))

    # The rounded rim: quarter circles from the top face down to the side and on to the bottom face.
    rim = Mesh()
    rim_normals = []
    profile = []  # (inset, y, normal_out, normal_up)
    for s in range(bevel_steps + 1):
        phi = math.pi / 2 * (1 - s / bevel_steps)
        profile.append((b - b * math.cos(phi), h - b + b * math.sin(phi), math.cos(phi), math.sin(phi)))
    for s in range(bevel_steps + 1):
        phi = -math.pi / 2 * s / bevel_steps
        profile.append((b - b * math.cos(phi), -h + b + b * math.sin(phi), math.cos(phi), math.sin(phi)))
    rows = len(profile)
    for k in range(n + 1):
        kk = k % n
        uv = uv_of(*outline[kk])
        for d, y, no, nu in profile:
            x, z = inset(kk, d)
            rim.vertices.append((x, y, z))
            rim.uvs.append(uv)
            m = normals2[kk]
            rim_normals.append((m[0] * no, nu, m[1] * no))
    for k in range(n):
        for r in range(rows - 1):
            a = k * rows + r
            c = (k + 1) * rows + r
            rim.triangles += [a, c + 1, c, a, a + 1, c + 1]
    model.add(rim, normals=rim_normals)
    return model


def teardrop(count, width, length, shoulder):
    """A strawberry cut lengthwise: wide shoulders away from the pointed tip at -z."""
    pts = []
    for i in range(count):
        t = 2 * math.pi * i / count  # from the tip round through +x
        x = math.sin(t) * math.sin(t / 2) ** 0.85
        z = -math.cos(t)
        if z > shoulder:  # flatter shoulders where the hull was cut off
            z = shoulder + (z - shoulder) * 0.55
        pts.append((x * width / 2, z * length / 2))
    # Start at +z and go toward +x, as slab() expects.
    start = max(range(count), key=lambda i: pts[i][1] - abs(pts[i][0]) * 0.01)
    pts = pts[start:] + pts[:start]
    if pts[1][0] < pts[0][0]:
        pts = [pts[0]] + pts[1:][::-1]
    return pts


def circle_outline(count, radius, wobble=0.0, seed=1):
    pts = []
    for i in range(count):
        a = 2 * math.pi * i / count
        r = radius * (1 + wobble * math.sin(3 * a + seed) * 0.5 + wobble * 0.5 * math.sin(5 * a + 2 * seed))
        pts.append((r * math.sin(a), r * math.cos(a)))
    return pts


def planar_uv(half_size):
    return lambda x, z: (0.5 + x / (2 * half_size), 0.5 + z / (2 * half_size))


# ---- the pieces ----


def strawberry_slice():
    outline = teardrop(64, 0.30, 0.36, 0.55)
    return slab(outline, 0.035, 0.012, planar_uv(0.19))


def banana_round():
    outline = circle_outline(48, 0.135, wobble=0.03)
    return slab(outline, 0.06, 0.018, planar_uv(0.14))


def chocolate_chip():
    """A chip standing on its flat base, its tip leaning a little."""
    profile = [(0.0, 0.0), (0.062, 0.0), (0.07, 0.012), (0.06, 0.032), (0.04, 0.056), (0.02, 0.08), (0.006, 0.096),
               (0.0, 0.1)]
    mesh = lathe(profile, nu=24, smooth=3)
    for i, (x, y, z) in enumerate(mesh.vertices):
        mesh.vertices[i] = (x + 0.1 * y * y / 0.1, y, z)  # the tip curls toward +x
    model = Model()
    model.add(mesh)
    return model


SPRINKLE_COLOURS = 8  # swatches across the palette texture


# The colours of a cluster's rods, as palette swatches (pink, yellow, blue, green, orange, purple).
CLUSTER_SWATCHES = [0, 1, 2, 3, 5, 6]


def sprinkle_cluster(seed, count=6):
    """A few sprinkles lying close together, each a short rounded rod of one palette colour."""
    import random

    rng = random.Random(seed)
    model = Model()
    placed = []
    for i in range(count):
        for _ in range(40):
            cx, cz = rng.uniform(-0.08, 0.08), rng.uniform(-0.08, 0.08)
            if all(math.hypot(cx - px, cz - pz) > 0.055 for px, pz in placed):
                break
        placed.append((cx, cz))
        a = rng.uniform(0, math.pi)
        half = 0.058
        dx, dz = math.cos(a) * half, math.sin(a) * half
        y = 0.02 + 0.005 * (i % 2)
        path = [(cx - dx * (1 - 2 * s / 6), y, cz - dz * (1 - 2 * s / 6)) for s in range(7)]
        rod = tube(path, 0.02, nu=10)
        swatch = CLUSTER_SWATCHES[(i + seed) % len(CLUSTER_SWATCHES)]
        u = (swatch + 0.5) / SPRINKLE_COLOURS
        rod.uvs = [(u, 0.5)] * len(rod.vertices)
        model.add(rod)
    return model


def blueberry(center=(0.0, 0.0, 0.0), radius=0.085):
    """A berry a little flattened, with the five-pointed crown dimpled into its top. Texture u runs
    round it, v from the bottom (0) to the crown (1)."""

    def radius_at(d):
        # d is the unit direction; the crown is a shallow star-shaped dip around the top.
        lat = math.asin(max(-1.0, min(1.0, d[1])))
        lon = math.atan2(d[0], d[2])
        top = max(0.0, (lat - math.radians(62)) / math.radians(28))
        star = 0.6 + 0.4 * math.cos(5 * lon)
        return 1.0 - 0.16 * top * top * (0.7 + 0.3 * star)

    mesh = sphere(center, (radius, radius * 0.88, radius), nu=28, nv=18, radius_at=radius_at)
    model = Model()
    model.add(mesh)
    return model


def blueberry_trio():
    """Three berries that stick together, as a spoonful drops them; centred on the origin."""
    model = Model()
    for (x, y, z), r, turn in (((-0.062, 0.0, -0.035), 0.085, 0), ((0.062, 0.0, -0.03), 0.08, 40),
                               ((0.0, 0.02, 0.06), 0.083, 75)):
        berry = blueberry((0.0, 0.0, 0.0), r)
        model.merge(berry, chain(rotate_y(turn), rotate_x(-15 + turn % 30), translate((x, y, z))))
    return model


def pinch(seed, count, spread, radii, shape, nu, nv):
    """A few small bits falling together: count ellipsoids of radius r in radii, scaled by shape, within
    spread of the centre."""
    import random

    rng = random.Random(seed)
    model = Model()
    for i in range(count):
        c = (rng.uniform(-spread[0], spread[0]), rng.uniform(-spread[1], spread[1]), rng.uniform(-spread[0], spread[0]))
        r = rng.uniform(*radii)
        model.add(sphere(c, (r * shape[0], r * shape[1], r * shape[2]), nu=nu, nv=nv))
    return model


def sugar_pinch(seed=3):
    """A few grains of sugar falling together."""
    return pinch(seed, 5, (0.04, 0.03), (0.011, 0.016), (1, 1, 1), 8, 6)


def gold_flakes(seed=7):
    """A few thin flakes of gold leaf falling together."""
    return pinch(seed, 4, (0.045, 0.02), (0.018, 0.026), (1, 0.22, 0.8), 6, 4)


# ---- dispensers ----


def revolve(profile, nu=40):
    """A surface of revolution about y through profile points (radius, y, v); u runs round it."""
    mesh = Mesh()

    def point(u, v):
        idx = v * (len(profile) - 1)
        i = min(int(idx), len(profile) - 2)
        t = idx - i
        r = profile[i][0] + (profile[i + 1][0] - profile[i][0]) * t
        y = profile[i][1] + (profile[i + 1][1] - profile[i][1]) * t
        lon = u * 2.0 * math.pi
        return (r * math.sin(lon), y, r * math.cos(lon))

    def uv(u, v):
        idx = v * (len(profile) - 1)
        i = min(int(idx), len(profile) - 2)
        t = idx - i
        return (u, profile[i][2] + (profile[i + 1][2] - profile[i][2]) * t)

    return mesh.grid(point, nu, len(profile) - 1, uv=uv)


def bowl(radius=0.3, height=0.17, wall=0.022):
    """A small round bowl with a foot ring: texture v runs 0 (outside bottom) .. 0.5 (rim) .. 1
    (inside bottom)."""
    r, h, w = radius, height, wall
    outside = [(0.0, 0.0), (r * 0.42, 0.0), (r * 0.45, 0.018), (r * 0.55, 0.02), (r * 0.8, h * 0.28),
               (r * 0.96, h * 0.7), (r, h)]
    inside = [(r - w * 0.5, h + w * 0.35), (r - w, h * 0.96), (r * 0.9 - w, h * 0.62), (r * 0.68 - w, h * 0.3),
              (r * 0.35, h * 0.22 + w * 0.5), (0.0, h * 0.2 + w * 0.5)]
    profile = []
    for i, (pr, py) in enumerate(outside):
        profile.append((pr, py, 0.5 * i / (len(outside) - 1)))
    for i, (pr, py) in enumerate(inside):
        profile.append((pr, py, 0.5 + 0.5 * (i + 1) / len(inside)))
    model = Model()
    model.add(revolve(profile, nu=48))
    return model


def jar(radius, height, neck):
    """The glass of a shaker, bottom (y = 0) to its shoulder and neck; v runs bottom to top."""
    r, h = radius, height
    profile = [(0.0, 0.0, 0.0), (r * 0.8, 0.0, 0.02), (r, r * 0.2, 0.05), (r, h * 0.78, 0.8), (r * 0.92, h * 0.9, 0.9),
               (neck, h * 0.97, 0.97), (neck, h, 1.0)]
    model = Model()
    model.add(revolve(profile, nu=40))
    return model


def perforated_lid(radius, height, holes_rings):
    """A shaker's domed cap; the texture's centre (v = 1) is the dome's tip, where the holes are."""
    r, h = radius, height
    profile = [(r, 0.0, 0.0), (r * 1.04, h * 0.12, 0.1), (r * 1.04, h * 0.45, 0.25), (r * 0.98, h * 0.62, 0.4),
               (r * 0.8, h * 0.86, 0.6), (r * 0.5, h * 0.98, 0.8), (0.0, h, 1.0)]
    model = Model()
    model.add(revolve(profile, nu=40))
    return model
