"""The customers' body parts in design units (head radius 1; the maker scales everything on output).
Every customer shares one rig: legs and a body under the root, arms and a head under the body; hair,
hats and clothes details differ per look."""

import math

from meshes import (
    Mesh,
    add,
    catmull,
    direction,
    frame,
    in_frame,
    lathe,
    length,
    lerp,
    mul,
    oriented_ellipsoid,
    rotate_x,
    rotate_z,
    smoothstep,
    sphere,
    sub,
    surface_patch,
    torus,
    tube,
)

# ---- the rig (positions relative to the parent, design units) ----
LEG_PIVOT = (0.27, 0.63, 0.0)
BODY_PIVOT = (0.0, 0.52, 0.0)
ARM_PIVOT = (0.6, 1.02, 0.0)
ARM_REST_Z = 10.0
HEAD_PIVOT = (0.0, 1.28, 0.0)
HEAD_CENTRE = (0.0, 0.95, 0.0)  # of the skull, in the head's space
EMOTION_SPOT = (0.8, 2.05, 0.35)
TORSO_Z = 0.86  # torsos are a little flatter front to back

# ---- the face ----
EYE_YAW, EYE_PITCH = 22.0, 6.0
BROW_PITCH = 24.0
MOUTH_YAW = (-24.0, 24.0)
MOUTH_PITCH = (-34.0, -6.0)


def on_head(yaw, pitch, radius=1.0):
    return add(HEAD_CENTRE, mul(direction(yaw, pitch), radius))


def skull():
    return sphere(HEAD_CENTRE, (1.0, 1.0, 1.0), 48, 32)


def ears():
    m = Mesh()
    for side in (1, -1):
        m.merge(oriented_ellipsoid(on_head(side * 88.0, 0.0, 0.93), direction(side * 88.0, 0.0), (0.2, 0.13, 0.11), 16, 12))
    return m


def nose():
    return oriented_ellipsoid(on_head(0.0, -6.0, 0.985), direction(0.0, -6.0), (0.12, 0.1, 0.09), 20, 14)


def eyes():
    """Both eyes, dark with a white highlight, and a "Blink" shape that closes them to a line."""
    m = Mesh()
    blink = []
    for side in (1, -1):
        n = direction(side * EYE_YAW, EYE_PITCH)
        centre = on_head(side * EYE_YAW, EYE_PITCH, 0.965)
        f = frame(n)
        radii = (0.14, 0.19, 0.09)
        eye = sphere((0.0, 0.0, 0.0), (1.0, 1.0, 1.0), 20, 14)
        for p, uv in zip(eye.vertices, eye.uvs):
            m.vertices.append(in_frame(f, centre, (p[0] * radii[0], p[1] * radii[1], p[2] * radii[2])))
            m.uvs.append((0.25, 0.5))
            blink.append(in_frame(f, centre, (p[0] * radii[0] * 1.05, p[1] * radii[1] * 0.14 - 0.03, p[2] * radii[2])))
        base = len(m.vertices) - len(eye.vertices)
        m.triangles += [base + i for i in eye.triangles]
        # The highlight sits on the upper left of each eye as seen from the front.
        spot = sphere((0.0, 0.0, 0.0), (1.0, 1.0, 1.0), 10, 8)
        base = len(m.vertices)
        for p in spot.vertices:
            m.vertices.append(in_frame(f, centre, (0.045 + p[0] * 0.05, 0.07 + p[1] * 0.055, 0.08 + p[2] * 0.02)))
            m.uvs.append((0.75, 0.5))
            blink.append(in_frame(f, centre, (0.0, -0.03, 0.0)))
        m.triangles += [base + i for i in spot.triangles]
    m.add_shape("Blink", blink)
    return m


# Eyebrow poses: lift of the inner and outer ends and the arch (degrees over the brow line), and a
# shift of the inner end toward the nose.
BROW_NEUTRAL = (0.0, -2.0, 3.0, 0.0)
BROW_SHAPES = [
    ("Sad", (8.0, -5.0, 0.0, 1.5)),
    ("Angry", (-7.0, 5.0, -2.0, -2.5)),
    ("Surprise", (12.0, 10.0, 6.0, 0.0)),
    ("Happy", (6.0, 4.0, 7.0, 0.0)),
]


def brow_vertices(pose, thickness=1.0):
    inner_lift, outer_lift, arch, shift = pose
    m = Mesh()
    for side in (1, -1):
        inner_yaw, outer_yaw = 10.0 + shift, 33.0
        path = []
        for i in range(11):
            t = i / 10
            yaw = side * lerp(inner_yaw, outer_yaw, t)
            pitch = BROW_PITCH + lerp(inner_lift, outer_lift, t) + arch * 4.0 * t * (1.0 - t)
            path.append(on_head(yaw, pitch, 1.02))
        m.merge(tube(path, (0.035 * thickness, 0.06 * thickness), 12, radius_scale=lambda v: 1.15 - 0.35 * v))
    return m


def eyebrows(thickness=1.0):
    """Both brows with the four expression shapes in the order the customer's code expects."""
    m = brow_vertices(BROW_NEUTRAL, thickness)
    for name, pose in BROW_SHAPES:
        m.add_shape(name, brow_vertices(pose, thickness).vertices)
    return m


def mouth():
    return surface_patch(HEAD_CENTRE, 1.008, MOUTH_YAW, MOUTH_PITCH, 28, 16)


def cheeks():
    m = Mesh()
    for side in (1, -1):
        m.merge(surface_patch(HEAD_CENTRE, 1.004, (side * 40.0 - 11.0, side * 40.0 + 11.0), (-22.0, -8.0), 10, 8))
    return m


# ---- body ----


def torso():
    return lathe([(0.70, 0.30), (0.78, 0.34), (0.78, 0.6), (0.72, 0.9), (0.58, 1.15), (0.36, 1.3), (0.0, 1.36)], 40, TORSO_Z)


def hips():
    return lathe([(0.0, -0.1), (0.5, -0.08), (0.7, 0.04), (0.75, 0.2), (0.72, 0.36)], 40, TORSO_Z)


def robe():
    """A long flared gown down to the feet."""
    return lathe([(0.0, -0.52), (0.95, -0.5), (1.0, -0.42), (0.9, -0.1), (0.8, 0.2), (0.74, 0.4)], 44, TORSO_Z)


def torso_front(y, outset=0.0):
    """A point on the front of the torso at body height y."""
    profile = catmull([(0.70, 0.30), (0.78, 0.34), (0.78, 0.6), (0.72, 0.9), (0.58, 1.15), (0.36, 1.3), (0.0, 1.36)], 6)
    best = min(profile, key=lambda p: abs(p[1] - y))
    return (0.0, y, best[0] * TORSO_Z + outset)


def sleeve():
    return lathe([(0.0, -0.6), (0.13, -0.58), (0.15, -0.45), (0.16, -0.15), (0.17, 0.0), (0.13, 0.1), (0.0, 0.14)], 20)


def hand():
    return sphere((0.0, -0.7, 0.0), (0.18, 0.19, 0.16), 20, 14)


def leg():
    return lathe([(0.0, -0.5), (0.17, -0.48), (0.19, -0.3), (0.2, -0.05), (0.18, 0.05), (0.0, 0.1)], 20)


def shoe():
    return sphere((0.0, -0.52, 0.07), (0.2, 0.12, 0.28), 20, 12)


# ---- hair: a shell around the skull, pushed inside it where there is no hair ----


def shell(cover, thickness=1.075, inner=0.9, bumps=None, nu=56, nv=40):
    """cover(d) in 0..1 says how much hair grows in direction d; bumps(d) adds volume."""

    def radius(d):
        k = cover(d)
        extra = bumps(d) if bumps else 0.0
        return lerp(inner, thickness + extra, k)

    m = sphere(HEAD_CENTRE, (1.0, 1.0, 1.0), nu, nv, radius)
    # What stays inside the skull is never seen.
    hidden = lambda p: length(sub(p, HEAD_CENTRE)) < inner + 0.01  # noqa: E731
    return m.keep_triangles(lambda a, b, c: not (hidden(a) and hidden(b) and hidden(c)))


def face_mask(d, hairline, sides=0.1, nape=-0.55):
    """1 where hair grows: everything but the face below the hairline and the neck below the nape."""
    face = smoothstep(-0.05, 0.25, d[2] - sides) * (1.0 - smoothstep(hairline - 0.05, hairline + 0.05, d[1]))
    neck = 1.0 - smoothstep(nape - 0.12, nape + 0.05, d[1])
    return max(0.0, min(1.0, (1.0 - face) * (1.0 - neck)))


def poppy_hair():
    """Ginger bob with a side-swept fringe and two buns."""

    def cover(d):
        hairline = 0.66 + 0.08 * d[0] + 0.03 * math.sin(14.0 * d[0])
        return face_mask(d, hairline, sides=0.15, nape=-0.45)

    m = shell(cover, 1.08)
    for side in (1, -1):
        m.merge(sphere(on_head(side * 62.0, 48.0, 1.05), (0.36, 0.34, 0.36), 24, 16))
    return m


def poppy_ties():
    m = Mesh()
    for side in (1, -1):
        d = direction(side * 62.0, 48.0)
        m.merge(torus(on_head(side * 62.0, 48.0, 0.86), d, 0.2, 0.07, 24, 10))
    return m


def ray_to_sphere(d, centre, radius):
    """Distance from the skull's centre along d to the surface of a sphere around it (centre given
    relative to the skull's centre)."""
    # |t d - c|^2 = r^2  =>  t^2 - 2 t (d.c) + |c|^2 - r^2 = 0, the far root.
    b = d[0] * centre[0] + d[1] * centre[1] + d[2] * centre[2]
    c = centre[0] ** 2 + centre[1] ** 2 + centre[2] ** 2 - radius * radius
    return b + math.sqrt(max(0.0, b * b - c))


def theo_hair():
    """A big round afro, springy on the surface."""

    def cover(d):
        # The hairline arcs down toward the temples, and the puff rolls over it instead of standing up.
        hairline = 0.66 - 0.25 * d[0] * d[0]
        face = smoothstep(-0.1, 0.3, d[2]) * (1.0 - smoothstep(hairline - 0.16, hairline + 0.1, d[1]))
        neck = 1.0 - smoothstep(-0.4, -0.2, d[1])
        return max(0.0, min(1.0, (1.0 - face) * (1.0 - neck)))

    def bumps(d):
        lon = math.atan2(d[0], d[2])
        lat = math.asin(max(-1.0, min(1.0, d[1])))
        puff = ray_to_sphere(d, (0.0, 0.3, -0.1), 1.36) - 1.08
        curls = 0.035 * math.sin(16.0 * lon) * math.cos(14.0 * lat) + 0.025 * math.sin(11.0 * lat + 9.0 * lon)
        return puff * cover(d) + curls

    return shell(cover, 1.08, bumps=bumps, nu=72, nv=48)


def kenji_hair():
    """Short hair showing under the cap, with sideburns."""

    def cover(d):
        return face_mask(d, 0.62, sides=0.2, nape=-0.35)

    return shell(cover, 1.045)


def kenji_cap():
    def cover(d):
        return smoothstep(0.44, 0.52, d[1] - 0.2 * d[2])

    m = shell(cover, 1.1, inner=0.85)
    # The peak sticks out in front, tipped down a little and high enough to leave the eyebrows in
    # sight of a camera looking down at the counter.
    brim = sphere((0.0, 0.0, 0.0), (0.76, 0.05, 0.5), 32, 10)
    m.merge(brim, lambda p: add(add(HEAD_CENTRE, (0.0, 0.64, 0.6)), rotate_x(add(p, (0.0, 0.0, 0.4)), 3.0)))
    m.merge(sphere(on_head(0.0, 88.0, 1.12), (0.09, 0.06, 0.09), 12, 8))
    return m


def rosa_hair():
    """Silver hair parted in the middle and gathered in a bun."""

    def cover(d):
        parting = 0.66 - 0.1 * abs(d[0])
        return face_mask(d, parting, sides=0.1, nape=-0.4)

    def bumps(d):
        lon = math.atan2(d[0], d[2])
        return 0.02 * math.sin(18.0 * lon)

    m = shell(cover, 1.07, bumps=bumps)
    m.merge(sphere(on_head(180.0, 52.0, 1.12), (0.42, 0.4, 0.4), 28, 18))
    return m


def rosa_glasses():
    m = Mesh()
    rims = []
    for side in (1, -1):
        n = direction(side * EYE_YAW, EYE_PITCH)
        centre = on_head(side * EYE_YAW, EYE_PITCH, 1.1)
        rims.append(centre)
        m.merge(torus(centre, n, 0.22, 0.03, 32, 8, (1.0, 0.85)))
        # The arm runs back from the rim's outer edge to the ear.
        start = on_head(side * (EYE_YAW + 13.0), EYE_PITCH, 1.1)
        end = on_head(side * 86.0, 6.0, 1.02)
        m.merge(tube(catmull([start, on_head(side * 60.0, 8.0, 1.06), end], 4), 0.025, 8))
    bridge = [add(rims[0], (-0.2, 0.03, 0.0)), on_head(0.0, EYE_PITCH + 3.0, 1.1), add(rims[1], (0.2, 0.03, 0.0))]
    m.merge(tube(catmull(bridge, 4), 0.025, 8))
    return m


def pearls(radius_x=0.42, y=1.2, count=15):
    m = Mesh()
    for i in range(count):
        a = math.pi * (0.15 + 0.7 * i / (count - 1))
        # Hangs in a curve over the front of the chest.
        p = (math.cos(a) * radius_x, y - 0.16 * math.sin(a), math.sin(a) * 0.62)
        m.merge(sphere(p, (0.055, 0.055, 0.055), 10, 8))
    return m


def queen_hair():
    """Long golden hair framing the face, falling behind the shoulders."""

    def cover(d):
        parting = 0.64 - 0.1 * abs(d[0])
        return face_mask(d, parting, sides=0.12, nape=-0.9)

    m = shell(cover, 1.08)
    m.merge(sphere(add(HEAD_CENTRE, (0.0, -0.55, -0.38)), (0.98, 0.95, 0.62), 32, 20))
    for side in (1, -1):
        lock = catmull([on_head(side * 74.0, 20.0, 1.0), on_head(side * 78.0, -30.0, 1.02), add(on_head(side * 75.0, -68.0, 1.0), (side * 0.1, -0.2, 0.0))], 5)
        m.merge(tube(lock, (0.2, 0.22), 14, radius_scale=lambda v: 1.0 - 0.35 * v))
    return m


def crown():
    """A gold band with five points and a ball on each."""
    m = Mesh()
    base = add(HEAD_CENTRE, (0.0, 0.78, 0.0))
    points = 5

    def rim(u, v):
        a = u * 2.0 * math.pi
        spike = abs(math.cos(a * points / 2.0)) ** 3
        y = v * (0.22 + 0.28 * spike)
        r = 0.58 + 0.06 * v
        return add(base, (r * math.sin(a), y, r * math.cos(a)))

    m.grid(rim, 80, 4)
    # The inside of the band, so it is solid from above.
    m.grid(lambda u, v: add(base, (0.55 * math.sin(-u * 2 * math.pi), v * 0.22, 0.55 * math.cos(-u * 2 * math.pi))), 40, 2)
    m.merge(torus(base, (0.0, 1.0, 0.0), 0.6, 0.07, 48, 10))
    for i in range(points):
        a = 2.0 * math.pi * i / points
        m.merge(sphere(add(base, (0.64 * math.sin(a), 0.52, 0.64 * math.cos(a))), (0.075, 0.075, 0.075), 12, 8))
    return m


def crown_gems():
    base = add(HEAD_CENTRE, (0.0, 0.78, 0.0))
    m = Mesh()
    for i, a in enumerate((0.0, 72.0, -72.0)):
        p = add(base, (0.66 * math.sin(math.radians(a)), 0.12, 0.66 * math.cos(math.radians(a))))
        size = 0.1 if i == 0 else 0.07
        m.merge(oriented_ellipsoid(p, direction(a, 0.0), (size, size * 1.2, size * 0.6), 14, 10))
    return m


def ermine_collar():
    return torus((0.0, 1.22, 0.0), (0.0, 1.0, 0.0), 0.5, 0.17, 48, 14, (1.0, 0.95))


def ermine_spots():
    m = Mesh()
    for i in range(9):
        a = math.radians(-80.0 + 160.0 * i / 8)
        p = (0.64 * math.sin(a), 1.3, 0.64 * math.cos(a) * 0.95)
        m.merge(sphere(p, (0.035, 0.05, 0.03), 8, 6))
    return m


def robe_trim():
    m = torus((0.0, -0.43, 0.0), (0.0, 1.0, 0.0), 0.97, 0.07, 56, 10, (1.0, TORSO_Z))
    m.merge(torus((0.0, 0.36, 0.0), (0.0, 1.0, 0.0), 0.76, 0.06, 56, 10, (1.0, TORSO_Z)))
    return m


def brooch():
    return oriented_ellipsoid(torso_front(0.95, 0.03), (0.0, 0.0, 1.0), (0.1, 0.12, 0.05), 14, 10)


def baron_hair():
    def cover(d):
        return face_mask(d, 0.62, sides=0.25, nape=-0.35)

    return shell(cover, 1.04)


def top_hat():
    profile = [(0.0, 0.0), (0.95, 0.0), (1.0, 0.03), (0.96, 0.07), (0.62, 0.08), (0.6, 0.5), (0.64, 1.0), (0.64, 1.04), (0.0, 1.05)]
    m = lathe(profile, 48, 1.0, smooth=0)
    return m.transformed(lambda p: add(add(HEAD_CENTRE, (0.05, 0.72, 0.0)), rotate_z(p, -8.0)))


def hat_band():
    m = lathe([(0.6, 0.09), (0.625, 0.1), (0.625, 0.27), (0.6, 0.28)], 48, 1.0, smooth=0)
    return m.transformed(lambda p: add(add(HEAD_CENTRE, (0.05, 0.72, 0.0)), rotate_z(p, -8.0)))


def mustache():
    """A curled handlebar under the nose."""
    m = Mesh()
    for side in (1, -1):
        pts = [on_head(0.0, -13.0, 1.03), on_head(side * 12.0, -16.0, 1.05), on_head(side * 24.0, -15.0, 1.03), on_head(side * 31.0, -9.0, 1.0), on_head(side * 28.0, -5.0, 0.99)]
        m.merge(tube(catmull(pts, 5), (0.07, 0.09), 12, radius_scale=lambda v: 1.1 - 0.75 * v))
    return m


def monocle():
    # Over the eye on the customer's right (the viewer's left is the customer's +x).
    n = direction(-EYE_YAW, EYE_PITCH)
    centre = on_head(-EYE_YAW, EYE_PITCH, 1.08)
    m = torus(centre, n, 0.22, 0.035, 32, 8)
    chain = [add(centre, (-0.12, -0.2, 0.0)), on_head(-38.0, -30.0, 1.06), on_head(-42.0, -62.0, 1.02), (-0.42, -0.15, 0.55)]
    m.merge(tube(catmull(chain, 5), 0.018, 6))
    return m


def shirt_front():
    return oriented_ellipsoid(torso_front(1.0, -0.06), (0.0, 0.25, 1.0), (0.26, 0.36, 0.06), 24, 16)


def bow_tie():
    m = Mesh()
    centre = torso_front(1.22, 0.02)
    for side in (1, -1):
        wing = sphere((0.0, 0.0, 0.0), (0.17, 0.11, 0.06), 16, 10)
        m.merge(wing, lambda p, s=side: add(centre, (p[0] + s * 0.15, p[1] * (1.0 + 0.8 * abs(p[0]) / 0.17), p[2])))
    m.merge(sphere(centre, (0.06, 0.07, 0.07), 12, 8))
    return m


def buttons(ys, outset=0.02, size=0.05):
    m = Mesh()
    for y in ys:
        p = torso_front(y, outset)
        m.merge(oriented_ellipsoid(p, (0.0, 0.0, 1.0), (size, size, size * 0.5), 12, 8))
    return m


def coat_buttons():
    m = Mesh()
    for y in (0.55, 0.8):
        for side in (1, -1):
            p = torso_front(y, 0.0)
            q = (side * 0.36, y, p[2] - 0.1)
            m.merge(oriented_ellipsoid(q, (side * 0.4, 0.0, 1.0), (0.05, 0.05, 0.025), 12, 8))
    return m


def collar():
    return torus((0.0, 1.24, 0.0), (0.0, 1.0, 0.0), 0.36, 0.09, 40, 10, (1.0, 0.92))


def turtleneck():
    return lathe([(0.38, 1.1), (0.44, 1.18), (0.45, 1.34), (0.4, 1.42), (0.34, 1.43)], 36, 0.92)


def hood():
    m = torus((0.0, 1.22, -0.12), (0.0, 0.97, -0.25), 0.44, 0.16, 40, 12, (1.0, 0.95))
    return m


def drawstrings():
    m = Mesh()
    for side in (1, -1):
        top = (side * 0.16, 1.22, torso_front(1.2)[2] + 0.06)
        pts = [top, (side * 0.18, 1.0, torso_front(1.0)[2] + 0.04), (side * 0.17, 0.85, torso_front(0.85)[2] + 0.03)]
        m.merge(tube(catmull(pts, 4), 0.028, 8))
        m.merge(sphere(pts[-1], (0.045, 0.06, 0.045), 10, 8))
    return m


def pocket():
    p = torso_front(0.55, -0.02)
    return oriented_ellipsoid(p, (0.0, 0.0, 1.0), (0.34, 0.16, 0.07), 24, 10)


def cardigan_buttons():
    return buttons((0.5, 0.72, 0.94), 0.015, 0.05)
