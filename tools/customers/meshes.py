"""Meshes as grids of vertices (spheres, lathes, tori, tubes along curves), welded smooth normals and blend
shapes, written in the engine's mesh file format (flat lists of numbers)."""

import json
import math

# ---- small vector helpers ----


def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def mul(a, k):
    return (a[0] * k, a[1] * k, a[2] * k)


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def length(a):
    return math.sqrt(dot(a, a))


def normalize(a):
    n = length(a)
    return (0.0, 0.0, 0.0) if n == 0.0 else mul(a, 1.0 / n)


def lerp(a, b, t):
    return a + (b - a) * t


def smoothstep(e0, e1, x):
    t = max(0.0, min(1.0, (x - e0) / (e1 - e0)))
    return t * t * (3.0 - 2.0 * t)


def direction(yaw, pitch):
    """Unit direction: yaw degrees from the front (+z) toward +x, pitch degrees up."""
    y, p = math.radians(yaw), math.radians(pitch)
    return (math.cos(p) * math.sin(y), math.sin(p), math.cos(p) * math.cos(y))


def frame(normal, up=(0.0, 1.0, 0.0)):
    """A right-handed frame (x, y, z) whose z is normal and whose y is as close to up as possible."""
    z = normalize(normal)
    y = sub(up, mul(z, dot(up, z)))
    if length(y) < 1e-6:
        y = (0.0, 0.0, 1.0)
    y = normalize(y)
    x = cross(y, z)
    return x, y, z


def in_frame(f, origin, p):
    x, y, z = f
    return add(origin, add(add(mul(x, p[0]), mul(y, p[1])), mul(z, p[2])))


def rotate_x(p, degrees):
    a = math.radians(degrees)
    c, s = math.cos(a), math.sin(a)
    return (p[0], p[1] * c - p[2] * s, p[1] * s + p[2] * c)


def rotate_z(p, degrees):
    a = math.radians(degrees)
    c, s = math.cos(a), math.sin(a)
    return (p[0] * c - p[1] * s, p[0] * s + p[1] * c, p[2])


def rotate_y(p, degrees):
    a = math.radians(degrees)
    c, s = math.cos(a), math.sin(a)
    return (p[0] * c + p[2] * s, p[1], -p[0] * s + p[2] * c)


# ---- meshes ----


class Mesh:
    def __init__(self):
        self.vertices = []
        self.uvs = []
        self.triangles = []
        self.shapes = []  # (name, vertices of the shape)

    def grid(self, point, nu, nv, uv=None, wrap_u=False):
        """Vertices point(u, v) for u, v in 0..1 on a (nu + 1) x (nv + 1) grid; cross(dP/du, dP/dv)
        must point outward. uv(u, v) gives texture coordinates (default: u, v)."""
        base = len(self.vertices)
        for j in range(nv + 1):
            for i in range(nu + 1):
                u, v = i / nu, j / nv
                self.vertices.append(point(u, v))
                self.uvs.append(uv(u, v) if uv else (u, v))
        row = nu + 1
        for j in range(nv):
            for i in range(nu):
                a = base + j * row + i
                b, c, d = a + 1, a + row + 1, a + row
                self.triangles += [a, b, c, a, c, d]
        return self

    def merge(self, other, transform=None):
        base = len(self.vertices)
        for p in other.vertices:
            self.vertices.append(transform(p) if transform else p)
        self.uvs += other.uvs
        self.triangles += [base + i for i in other.triangles]
        return self

    def keep_triangles(self, keep):
        """Drops the triangles for which keep(a, b, c) is false and the vertices nothing uses."""
        assert not self.shapes
        kept = []
        for t in range(0, len(self.triangles), 3):
            tri = self.triangles[t : t + 3]
            if keep(*(self.vertices[i] for i in tri)):
                kept += tri
        used = sorted(set(kept))
        index = {old: new for new, old in enumerate(used)}
        self.vertices = [self.vertices[i] for i in used]
        self.uvs = [self.uvs[i] for i in used]
        self.triangles = [index[i] for i in kept]
        return self

    def transformed(self, transform):
        out = Mesh()
        out.merge(self, transform)
        return out

    def smooth_normals(self):
        """Area-weighted normals, shared by every vertex at the same place (no seams)."""
        key = lambda p: (round(p[0], 5), round(p[1], 5), round(p[2], 5))  # noqa: E731
        sums = {}
        for t in range(0, len(self.triangles), 3):
            a, b, c = (self.vertices[i] for i in self.triangles[t : t + 3])
            n = cross(sub(b, a), sub(c, a))
            for p in (a, b, c):
                k = key(p)
                s = sums.get(k, (0.0, 0.0, 0.0))
                sums[k] = add(s, n)
        return [normalize(sums.get(key(p), (0.0, 1.0, 0.0))) for p in self.vertices]

    def add_shape(self, name, vertices):
        assert len(vertices) == len(self.vertices), name
        self.shapes.append((name, vertices))

    def write(self, path, scale, with_uvs=False):
        def flat(values, digits):
            out = []
            for v in values:
                out += [round(c, digits) + 0.0 for c in v]
            return out

        data = {
            "vertices": flat((mul(p, scale) for p in self.vertices), 3),
            "normals": flat(self.smooth_normals(), 3),
            "triangles": self.triangles,
        }
        if with_uvs:
            data["uvs"] = flat(self.uvs, 4)
        if self.shapes:
            data["blendShapes"] = [
                {"name": name, "vertices": flat((mul(sub(q, p), scale) for p, q in zip(self.vertices, shape)), 3)}
                for name, shape in self.shapes
            ]
        with open(path, "w") as out:
            json.dump(data, out, separators=(",", ":"))
            out.write("\n")


def sphere(center, radii, nu=40, nv=28, radius_at=None):
    """An ellipsoid; radius_at(direction) scales the radius per direction (hair shells)."""

    def point(u, v):
        lon = u * 2.0 * math.pi
        lat = -math.pi / 2 + v * math.pi
        d = (math.cos(lat) * math.sin(lon), math.sin(lat), math.cos(lat) * math.cos(lon))
        k = radius_at(d) if radius_at else 1.0
        return (center[0] + d[0] * radii[0] * k, center[1] + d[1] * radii[1] * k, center[2] + d[2] * radii[2] * k)

    return Mesh().grid(point, nu, nv)


def oriented_ellipsoid(center, normal, radii, nu=24, nv=16, up=(0.0, 1.0, 0.0)):
    f = frame(normal, up)
    local = sphere((0.0, 0.0, 0.0), radii, nu, nv)
    return local.transformed(lambda p: in_frame(f, center, p))


def catmull(points, steps):
    """Smooth curve through 2D or 3D points."""
    out = []
    n = len(points)
    for i in range(n - 1):
        p0 = points[max(0, i - 1)]
        p1, p2 = points[i], points[i + 1]
        p3 = points[min(n - 1, i + 2)]
        for s in range(steps):
            t = s / steps
            t2, t3 = t * t, t * t * t
            out.append(
                tuple(
                    0.5 * (2 * p1[k] + (-p0[k] + p2[k]) * t + (2 * p0[k] - 5 * p1[k] + 4 * p2[k] - p3[k]) * t2 + (-p0[k] + 3 * p1[k] - 3 * p2[k] + p3[k]) * t3)
                    for k in range(len(p1))
                )
            )
    out.append(points[-1])
    return out


def lathe(profile, nu=40, z_scale=1.0, smooth=6, center=(0.0, 0.0, 0.0)):
    """A surface of revolution about y; profile is [(radius, y)] from bottom to top."""
    curve = catmull(profile, smooth) if smooth else profile

    def point(u, v):
        idx = v * (len(curve) - 1)
        i = min(int(idx), len(curve) - 2)
        t = idx - i
        r = lerp(curve[i][0], curve[i + 1][0], t)
        y = lerp(curve[i][1], curve[i + 1][1], t)
        lon = u * 2.0 * math.pi
        return (center[0] + r * math.sin(lon), center[1] + y, center[2] + r * math.cos(lon) * z_scale)

    return Mesh().grid(point, nu, len(curve) - 1)


def torus(center, normal, major, minor, nu=32, nv=12, major_scale=(1.0, 1.0)):
    """A ring around normal through center; major_scale stretches it into an oval."""
    f = frame(normal)

    def point(u, v):
        theta = u * 2.0 * math.pi
        phi = v * 2.0 * math.pi
        # Ring in the frame's x-y plane, around its z (the normal).
        ring = (math.cos(theta) * major_scale[0], math.sin(theta) * major_scale[1], 0.0)
        radial = normalize(ring)
        p = add(mul(ring, major), add(mul(radial, minor * math.cos(phi)), (0.0, 0.0, minor * math.sin(phi))))
        return in_frame(f, center, p)

    return Mesh().grid(point, nu, nv)


def tube(path, radius, nu=12, round_ends=True, up=(0.0, 1.0, 0.0), radius_scale=None):
    """A tube along path (list of 3D points); radius is a number or (across, along up)."""
    rx, ry = (radius, radius) if isinstance(radius, (int, float)) else radius
    n = len(path)

    def tangent(i):
        a, b = path[max(0, i - 1)], path[min(n - 1, i + 1)]
        return normalize(sub(b, a))

    def point(u, v):
        idx = v * (n - 1)
        i = min(int(round(idx)), n - 1)
        c = path[i]
        t = tangent(i)
        b_axis = normalize(sub(up, mul(t, dot(up, t))))
        if length(b_axis) < 1e-6:
            b_axis = normalize(cross(t, (1.0, 0.0, 0.0)))
        n_axis = cross(b_axis, t)
        s = 1.0
        if round_ends:
            edge = min(v, 1.0 - v) * (n - 1)
            s = math.sqrt(max(0.0, min(1.0, edge / 1.5)) * (2.0 - max(0.0, min(1.0, edge / 1.5))))
        if radius_scale:
            s *= radius_scale(v)
        a = u * 2.0 * math.pi
        return add(c, add(mul(n_axis, math.cos(a) * rx * s), mul(b_axis, math.sin(a) * ry * s)))

    return Mesh().grid(point, nu, n - 1)


def surface_patch(center, radius, yaw_range, pitch_range, nu=24, nv=16, mirror_u=True):
    """A grid laid on a sphere (faces' mouths and cheeks); texture u runs right to left of the face's
    own x so that the picture reads the right way round from the front."""

    def point(u, v):
        yaw = lerp(yaw_range[0], yaw_range[1], u)
        pitch = lerp(pitch_range[0], pitch_range[1], v)
        return add(center, mul(direction(yaw, pitch), radius))

    return Mesh().grid(point, nu, nv, uv=lambda u, v: ((1.0 - u) if mirror_u else u, v))
