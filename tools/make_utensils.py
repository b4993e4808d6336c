#!/usr/bin/env python3
"""Writes the utensils of the fast pouring and pan cleaning steps and the dirt of a used pan:

- assets/Meshes/LadleBowl, LadleHandle: a steel ladle, its deep bowl centred on the origin (the batter
  level inside it is the bowl's own height axis), its handle rising toward +z and ending in a hook;
- assets/Meshes/PitcherBody, PitcherHandle, PitcherBand: a glazed pitcher with a pinched spout toward
  -z and a blue band;
- assets/Meshes/SpongeFoam, SpongePad: a kitchen sponge, a foam block with a scouring pad on top;
- assets/Meshes/MixingBowl, MixingBowlBand: the glazed bowl of batter on the counter, which the
  pitcher beside it drips into;
- assets/Templates/Ladle.json, Pitcher.json (the sponge's parts are placed by the game scene);
- assets/Textures/PanDirt.png: burnt batter, a ring of residue where the last crepe's edge was, a
  greasy film and crumbs, transparent where the pan is clean;
- assets/Textures/PouringIcons/<Level>.png for the fast pouring levels: the round crepe on a plate, as
  the tablet shows it (the other levels' pictures come from tools/make_pouring_content.py).

The pitcher template is built so that its origin is the tip of the spout: the batter stream starts
there. Run it again only to change a model:

    python3 tools/make_utensils.py
"""
import json
import math
import os
import random
import sys

import content_json

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "customers"))

import meshes as M  # noqa: E402
from raster import write_png  # noqa: E402

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
MESHES = os.path.join(ASSETS, "Meshes")
TEMPLATES = os.path.join(ASSETS, "Templates")
TEXTURES = os.path.join(ASSETS, "Textures")


# ---- profiles and surfaces ----


def arc(cx, cy, r, a0, a1, steps):
    """Points (radius, height) on a circle around (cx, cy), from angle a0 to a1 in degrees."""
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / steps)),
             cy + r * math.sin(math.radians(a0 + (a1 - a0) * i / steps))) for i in range(steps + 1)]


def revolve(profile, nu=48, radius_scale=None):
    """A surface of revolution about y through the (radius, height) profile, taken in order (outside
    surfaces bottom to top, inside ones top to bottom). radius_scale(lon, y) pinches or widens it;
    lon 0 points to +z."""

    def point(u, v):
        idx = v * (len(profile) - 1)
        i = min(int(idx), len(profile) - 2)
        t = idx - i
        r = M.lerp(profile[i][0], profile[i + 1][0], t)
        y = M.lerp(profile[i][1], profile[i + 1][1], t)
        lon = u * 2.0 * math.pi
        if radius_scale:
            r *= radius_scale(lon, y)
        return (r * math.sin(lon), y, r * math.cos(lon))

    return M.Mesh().grid(point, nu, len(profile) - 1)


def ladle_bowl():
    """A deep steel bowl: outer wall, rolled rim, inner wall; bottom at y = 0.04, rim at 0.3."""
    outer_r, inner_r = 0.34, 0.325
    profile = [(0.0, 0.04)]
    profile += arc(0.26, 0.12, 0.08, -90, 0, 8)[0:]  # outer bottom edge, rounded
    profile += [(outer_r, 0.2), (outer_r, 0.29)]
    profile += arc(0.3325, 0.29, 0.0075, 0, 180, 6)[1:]  # the rolled rim
    profile += [(inner_r, 0.2)]
    profile += arc(0.255, 0.125, 0.07, 0, -90, 8)
    profile += [(0.0, 0.055)]
    return revolve(profile, nu=56)


def ladle_handle():
    """A flat steel strip rising from the rim at +z and curling into a hook at its end."""
    path = M.catmull([(0.0, 0.25, 0.33), (0.0, 0.36, 0.42), (0.0, 0.55, 0.72), (0.0, 0.78, 1.08),
                      (0.0, 0.93, 1.36), (0.0, 0.99, 1.47), (0.0, 0.96, 1.56), (0.0, 0.88, 1.58)], 6)
    return M.tube(path, (0.05, 0.016), nu=14, round_ends=True)


def pitcher_body():
    """A bellied pitcher, glazed inside and out; the spout is a pinch of the lip toward -z."""
    outside = [(0.0, 0.0), (0.2, 0.0), (0.245, 0.015), (0.27, 0.06), (0.31, 0.18), (0.325, 0.3), (0.31, 0.42),
               (0.27, 0.54), (0.265, 0.6), (0.285, 0.66), (0.3, 0.69)]
    lip = arc(0.29, 0.69, 0.01, 0, 180, 4)[1:]
    inside = [(0.265, 0.66), (0.245, 0.6), (0.25, 0.54), (0.29, 0.42), (0.305, 0.3), (0.29, 0.18),
              (0.25, 0.07), (0.2, 0.035), (0.0, 0.03)]
    profile = outside + lip + inside
    spout_lon = math.pi  # -z

    def pinch(lon, y):
        d = (lon - spout_lon + math.pi) % (2.0 * math.pi) - math.pi
        rise = M.smoothstep(0.5, 0.7, y)
        return 1.0 + 0.5 * math.exp(-(d / 0.32) ** 2) * rise - 0.05 * math.exp(-(d / 0.9) ** 2) * rise

    return revolve(profile, nu=64, radius_scale=pinch)


def pitcher_band():
    """A blue ring round the belly, just proud of the glaze."""
    return M.torus((0.0, 0.47, 0.0), (0.0, 1.0, 0.0), 0.297, 0.013, nu=64, nv=8)


def pitcher_handle():
    """A loop on the side opposite the spout."""
    points = [(0.0, 0.56, 0.25), (0.0, 0.6, 0.4), (0.0, 0.5, 0.52), (0.0, 0.33, 0.5), (0.0, 0.18, 0.4),
              (0.0, 0.14, 0.28)]
    return M.tube(M.catmull(points, 6), (0.04, 0.03), nu=12, round_ends=True, up=(1.0, 0.0, 0.0))


def mixing_bowl():
    """A wide glazed bowl on a foot ring: base at y = 0, rim at 0.55, rim radius 0.8."""
    outside = [(0.0, 0.0), (0.36, 0.0), (0.4, 0.02), (0.42, 0.05), (0.5, 0.12), (0.63, 0.27), (0.74, 0.43),
               (0.8, 0.54)]
    lip = arc(0.785, 0.55, 0.018, -30, 180, 6)
    inside = [(0.765, 0.53), (0.7, 0.42), (0.59, 0.27), (0.45, 0.14), (0.25, 0.07), (0.0, 0.06)]
    return revolve(outside + lip + inside, nu=72)


def mixing_bowl_band():
    return M.torus((0.0, 0.43, 0.0), (0.0, 1.0, 0.0), 0.747, 0.016, nu=72, nv=8)


def rounded_box(size, radius, n=6, power=4.0):
    """A box with softly rounded edges (a superellipsoid): size is the full extent on x, y, z."""
    hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
    sign = lambda v: -1.0 if v < 0 else 1.0  # noqa: E731

    def point(u, v):
        lon = u * 2.0 * math.pi
        lat = -math.pi / 2 + v * math.pi
        cl, sl = math.cos(lat), math.sin(lat)
        cu, su = math.cos(lon), math.sin(lon)
        e = 2.0 / power
        x = sign(cl * su) * abs(cl) ** e * abs(su) ** e
        y = sign(sl) * abs(sl) ** e
        z = sign(cl * cu) * abs(cl) ** e * abs(cu) ** e
        return (x * hx, y * hy, z * hz)

    return M.Mesh().grid(point, 48, 32)


# ---- templates ----


def prim(shape, size, material, segments=None, top=None):
    mesh = {"type": "PrimitiveMesh", "m_Shape": shape, "m_Size": [round(v, 4) for v in size]}
    if segments:
        mesh["m_Segments"] = segments
    if top is not None:
        mesh["m_TopScale"] = top
    return [mesh, {"type": "MeshFilter"},
            {"type": "MeshRenderer", "m_SharedMaterial": {"asset": "Materials/" + material}}]


def authored(mesh, material):
    return [{"type": "MeshFilter", "m_Mesh": {"asset": "Meshes/" + mesh}},
            {"type": "MeshRenderer", "m_SharedMaterial": {"asset": "Materials/" + material}}]


def node(name, pos=None, rot=None, scale=None, components=None, children=None):
    return content_json.node(name, pos, rot, scale, components, children, rot_digits=3, scale_digits=4)


def write_template(name, template):
    content_json.write(os.path.join(TEMPLATES, name + ".json"), template)


# The utensils are modelled at a comfortable size and drawn larger beside the pan.
LADLE_SCALE = 1.3
PITCHER_SCALE = 1.3

# The batter in the ladle: a column whose top is the level seen in the bowl, narrowing toward the
# bottom like the bowl's rounded edge, so that it never shows through the steel.
LADLE_LEVELS = {k: [round(v * LADLE_SCALE, 4) for v in pair]
                for k, pair in {"start": [0.075, 0.27], "end": [0.27, 0.125]}.items()}


def ladle_template():
    return node("Ladle", components=[{
        "type": "FastPouringEmitter", "m_ContentTr": {"ref": "Content"},
        "m_ContentRenderer": {"ref": "Content/Batter"},
        "m_ContentStartHeightRange": LADLE_LEVELS["start"], "m_ContentEndHeightRange": LADLE_LEVELS["end"]}],
        children=[
            node("Bowl", components=authored("LadleBowl", "Steel")),
            node("Handle", components=authored("LadleHandle", "Steel")),
            node("Content", pos=[0, LADLE_LEVELS["start"][0], 0], children=[
                node("Batter", pos=[0, -0.075 * LADLE_SCALE, 0], rot=[180, 0, 0],
                     components=prim("Cone", [0.642 * LADLE_SCALE, 0.15 * LADLE_SCALE, 0.642 * LADLE_SCALE],
                                     "Batter", 48, 0.7))]),
        ])


PITCHER_TILT = 52.0  # degrees toward the spout
SPOUT = (0.0, 0.7, -0.29 * 1.5)  # the pinched lip's tip in the pitcher's own space


def tilt(p):
    """The pitcher's own space turned toward its spout (about x, the top going to -z)."""
    a = math.radians(-PITCHER_TILT)
    return (p[0], p[1] * math.cos(a) - p[2] * math.sin(a), p[1] * math.sin(a) + p[2] * math.cos(a))


def pitcher_template():
    tip = M.mul(tilt(SPOUT), PITCHER_SCALE)
    offset = (-tip[0], -tip[1], -tip[2])  # the spout's tip at the template's origin
    belly = M.add(M.mul(tilt((0.0, 0.36, 0.0)), PITCHER_SCALE), offset)
    disc = 0.5 * PITCHER_SCALE
    return node("Pitcher", components=[
        {"type": "MeshFilter"},
        {"type": "MeshRenderer", "m_SharedMaterial": {"asset": "Materials/Batter"}},
        {"type": "PouringDrop", "m_RecipientTr": {"ref": "Recipient"}, "m_RecipientMr": {"ref": "Recipient"},
         "m_IdleScaleXRange": [disc, disc * 1.06], "m_IdleScaleYRange": [0.02, 0.03], "m_IdleDuration": 0.8,
         "m_IdleCurve": {"keys": [[0, 0, 0, 0], [1, 1, 0, 0]]}, "m_Duration": 0.5,
         "m_PlayCurve": {"keys": [[0, 0, 2, 2], [1, 1, 0, 0]]},
         "m_RadiusCurve": {"keys": [[0, 0.7, 0, 0], [0.6, 0.8, 0.4, 0.4], [1, 1, 1.2, 1.2]]},
         "m_RadiusRange": [0.02, 0.065], "m_AnglePrecision": 24, "m_VertexPrecision": 0.08}],
        children=[
            node("Model", pos=offset, rot=[-PITCHER_TILT, 0, 0], children=[
                node("Body", components=authored("PitcherBody", "PitcherGlaze")),
                node("Handle", components=authored("PitcherHandle", "PitcherGlaze")),
                node("Band", components=authored("PitcherBand", "PitcherBand")),
            ]),
            node("Recipient", pos=belly, scale=[disc, 0.02, disc],
                 components=prim("Cylinder", [1, 1, 1], "Batter", 40)),
        ])


# ---- the dirt ----


class Noise:
    """Value noise on a lattice, smooth and tileable enough for stains."""

    def __init__(self, seed, cells):
        rnd = random.Random(seed)
        self.cells = cells
        self.values = [[rnd.random() for _ in range(cells + 1)] for _ in range(cells + 1)]

    def at(self, x, y):
        gx, gy = x * self.cells, y * self.cells
        i, j = min(int(gx), self.cells - 1), min(int(gy), self.cells - 1)
        fx, fy = gx - i, gy - j
        fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
        v = self.values
        top = M.lerp(v[j][i], v[j][i + 1], fx)
        bottom = M.lerp(v[j + 1][i], v[j + 1][i + 1], fx)
        return M.lerp(top, bottom, fy)


def fractal(layers, x, y):
    total, weight = 0.0, 0.0
    for k, noise in enumerate(layers):
        w = 0.5 ** k
        total += noise.at(x, y) * w
        weight += w
    return total / weight


def over(dst, src):
    """src over dst, straight alpha."""
    a = src[3] + dst[3] * (1.0 - src[3])
    if a <= 0.0:
        return (dst[0], dst[1], dst[2], 0.0)
    return tuple((src[k] * src[3] + dst[k] * dst[3] * (1.0 - src[3])) / a for k in range(3)) + (a,)


def pan_dirt(path, size=256, seed=7):
    rnd = random.Random(seed)
    stains = [Noise(seed + k, c) for k, c in enumerate((5, 11, 23, 47))]
    film = [Noise(seed + 10 + k, c) for k, c in enumerate((3, 7, 17))]
    ring_wobble = Noise(seed + 20, 9)
    crumbs = [(rnd.uniform(-0.9, 0.9), rnd.uniform(-0.9, 0.9), rnd.uniform(0.006, 0.02), rnd.random())
              for _ in range(140)]
    drops = [(rnd.uniform(-0.8, 0.8), rnd.uniform(-0.8, 0.8), rnd.uniform(0.02, 0.05)) for _ in range(22)]
    burnt = (0.16, 0.09, 0.04)
    batter = (0.42, 0.28, 0.12)
    grease = (0.4, 0.32, 0.16)
    rows = []
    for py in range(size):
        row = bytearray()
        for px in range(size):
            x = (px + 0.5) / size * 2.0 - 1.0
            y = (py + 0.5) / size * 2.0 - 1.0
            r = math.hypot(x, y)
            u, v = (x + 1.0) * 0.5, (y + 1.0) * 0.5
            # A greasy film everywhere, thicker toward the middle where the batter cooked.
            f = fractal(film, u, v)
            c = (grease[0], grease[1], grease[2], 0.18 + 0.22 * f * (1.0 - 0.5 * r))
            # Patches of burnt and half-cooked batter stuck to the pan.
            s = fractal(stains, u, v)
            if s > 0.5:
                k = M.smoothstep(0.5, 0.62, s)
                tone = M.smoothstep(0.55, 0.8, s)
                col = tuple(M.lerp(batter[i], burnt[i], tone) for i in range(3))
                c = over(c, col + (0.55 + 0.4 * k,))
            # The ring of residue where the last crepe's edge crisped.
            ring_r = 0.8 + 0.05 * (ring_wobble.at(u, v) - 0.5)
            d = abs(r - ring_r)
            if d < 0.06:
                k = 1.0 - d / 0.06
                c = over(c, burnt + (0.75 * k * k * (0.6 + 0.4 * fractal(stains, v, u)),))
            # Crumbs, and drops of oil with a shine.
            for cx, cy, cr, tone in crumbs:
                dd = math.hypot(x - cx, y - cy)
                if dd < cr:
                    col = tuple(M.lerp(batter[i], burnt[i], tone) for i in range(3))
                    c = over(c, col + (0.95 * M.smoothstep(cr, cr * 0.5, dd),))
            for cx, cy, cr in drops:
                dd = math.hypot(x - cx, y - cy)
                if dd < cr:
                    c = over(c, (0.62, 0.48, 0.2, 0.5 * M.smoothstep(cr, cr * 0.7, dd)))
                    hd = math.hypot(x - cx + cr * 0.35, y - cy - cr * 0.35)
                    if hd < cr * 0.3:
                        c = over(c, (1.0, 0.97, 0.88, 0.7 * M.smoothstep(cr * 0.3, 0.0, hd)))
            row += bytes(max(0, min(255, int(round(ch * 255)))) for ch in c)
        rows.append(row)
    write_png(path, size, size, rows)


def fast_level_icons():
    """The tablet's picture for each fast pouring level: its pouring shapes in its first colour."""
    import make_pouring_content as pouring  # noqa: E402 (the same plate and style as the other levels)

    for folder in ("Levels", "VIPLevels"):
        directory = os.path.join(ASSETS, "Resources", folder)
        for name in sorted(os.listdir(directory)):
            with open(os.path.join(directory, name)) as f:
                level = json.load(f)
            if level.get("m_PouringType") != "FAST":
                continue
            variant = level["m_Variants"][0]
            shapes = variant["m_PouringData"]["asset"].rsplit("/", 1)[-1]
            with open(os.path.join(ASSETS, "Resources", "PouringShapes", shapes + ".json")) as f:
                picture = json.load(f)
            stem = os.path.splitext(name)[0]
            pouring.make_icon(pouring.Path(TEXTURES) / "PouringIcons" / (stem + ".png"), picture,
                              variant["m_Colors"])


def main():
    os.makedirs(MESHES, exist_ok=True)
    ladle_bowl().write(os.path.join(MESHES, "LadleBowl.json"), LADLE_SCALE, with_uvs=True)
    ladle_handle().write(os.path.join(MESHES, "LadleHandle.json"), LADLE_SCALE, with_uvs=True)
    pitcher_body().write(os.path.join(MESHES, "PitcherBody.json"), PITCHER_SCALE, with_uvs=True)
    pitcher_handle().write(os.path.join(MESHES, "PitcherHandle.json"), PITCHER_SCALE, with_uvs=True)
    pitcher_band().write(os.path.join(MESHES, "PitcherBand.json"), PITCHER_SCALE, with_uvs=True)
    rounded_box((0.6, 0.16, 0.38), 0.05).write(os.path.join(MESHES, "SpongeFoam.json"), 1.0, with_uvs=True)
    rounded_box((0.6, 0.05, 0.38), 0.02, power=6.0).write(os.path.join(MESHES, "SpongePad.json"), 1.0,
                                                           with_uvs=True)
    mixing_bowl().write(os.path.join(MESHES, "MixingBowl.json"), 1.0, with_uvs=True)
    mixing_bowl_band().write(os.path.join(MESHES, "MixingBowlBand.json"), 1.0, with_uvs=True)
    write_template("Ladle", ladle_template())
    write_template("Pitcher", pitcher_template())
    pan_dirt(os.path.join(TEXTURES, "PanDirt.png"))
    fast_level_icons()


if __name__ == "__main__":
    main()
