#!/usr/bin/env python3
"""Writes the content of the upgrade shop and of the stand's decor:

- the upgrade button (assets/Templates/IncrementalButton.json) and its pictures
  (assets/Textures/Shop: card, price and video pills, coin, video and upgrade icons);
- the coin of the coin burst (assets/Templates/Coin.json);
- the decor that the "Enviro" upgrade switches on step by step (assets/Templates/StandDecor.json):
  awning, potted plants, string lights, a chalkboard menu, a fruit crate and plants in bloom, with
  their materials (assets/Materials/Decor), meshes (assets/Meshes/Decor) and the menu's picture.

Standard library only (the pictures use tools/customers/raster.py). Run it again to change the shop:

    python3 tools/make_shop_content.py
"""
import math
import os
import sys

import content_json

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "customers"))

from raster import Canvas, circle, ellipse, hex_color, intersect, polygon, stroke, subtract, union  # noqa: E402

ASSETS = os.path.join(HERE, "..", "assets")


# ---- files ----


def write_json(relative, value):
    content_json.write(os.path.join(ASSETS, relative), value)


def r4(values):
    return [round(v, 4) for v in values]


# ---- pictures ----


def rounded_rect(cx, cy, hw, hh, radius):
    def sdf(x, y):
        qx = abs(x - cx) - hw + radius
        qy = abs(y - cy) - hh + radius
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - radius

    return sdf


def canvas_bounds(c):
    return (-c.aspect, -1.0, c.aspect, 1.0)


def card(path):
    """The upgrade card: a white rounded panel with a soft inner rim, tinted by the image colour."""
    c = Canvas(310, 330, clear=(1.0, 1.0, 1.0))
    a = c.aspect
    c.fill(rounded_rect(0, 0, a - 0.01, 0.99, 0.16), hex_color("#B89472"), canvas_bounds(c))
    c.fill(rounded_rect(0, 0.02, a - 0.035, 0.955, 0.14), hex_color("#FFFFFF"), canvas_bounds(c))
    c.fill(rounded_rect(0, -0.9, a - 0.05, 0.05, 0.05), hex_color("#F1E4D3", 0.9), canvas_bounds(c))
    c.save(path)


def pill(path):
    """A capsule, white, tinted by the image colour."""
    c = Canvas(260, 72, clear=(1.0, 1.0, 1.0))
    a = c.aspect
    c.fill(rounded_rect(0, 0, a - 0.02, 0.96, 0.94), hex_color("#000000", 0.22), canvas_bounds(c))
    c.fill(rounded_rect(0, 0.06, a - 0.02, 0.9, 0.88), hex_color("#FFFFFF"), canvas_bounds(c))
    c.fill(rounded_rect(0, 0.52, a - 0.3, 0.18, 0.18), hex_color("#FFFFFF", 0.35), canvas_bounds(c))
    c.save(path)


def coin_picture(canvas, cx, cy, r):
    b = canvas_bounds(canvas)
    canvas.fill(circle(cx, cy - r * 0.06, r), hex_color("#C7841A"), b)
    canvas.fill(circle(cx, cy, r * 0.94), hex_color("#FFC93C"), b)
    canvas.fill(subtract(circle(cx, cy, r * 0.74), circle(cx, cy, r * 0.64)), hex_color("#E6A520"), b)
    star = []
    for i in range(10):
        angle = math.pi / 2 + i * math.pi / 5
        radius = r * (0.46 if i % 2 == 0 else 0.2)
        star.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    canvas.fill(polygon(star), hex_color("#E6A520"), b)
    canvas.fill(ellipse(cx - r * 0.42, cy + r * 0.42, r * 0.2, r * 0.12), hex_color("#FFFFFF", 0.7), b)


def coin(path):
    c = Canvas(128, 128, clear=hex_color("#FFC93C")[:3])
    coin_picture(c, 0, 0, 0.94)
    c.save(path)


def video(path):
    """A film camera with a play sign: the rewarded-video offer."""
    c = Canvas(128, 128, clear=(1.0, 1.0, 1.0))
    b = canvas_bounds(c)
    body = rounded_rect(-0.18, 0, 0.62, 0.5, 0.14)
    lens = polygon([(0.38, 0.0), (0.92, 0.42), (0.92, -0.42)])
    c.fill(union(body, lens), hex_color("#FFFFFF"), b)
    c.fill(polygon([(-0.38, 0.28), (-0.38, -0.28), (0.08, 0.0)]), hex_color("#7B3FB5"), b)
    c.save(path)


def icon_tips(path):
    """A tip jar with coins and a percent sign."""
    c = Canvas(192, 192, clear=hex_color("#8BC7E8")[:3])
    b = canvas_bounds(c)
    jar = union(rounded_rect(0, -0.12, 0.62, 0.72, 0.22), rounded_rect(0, 0.66, 0.46, 0.12, 0.05))
    c.fill(jar, hex_color("#5B93B5"), b)
    c.fill(rounded_rect(0, -0.12, 0.56, 0.66, 0.19), hex_color("#D5EEF8"), b)
    c.fill(rounded_rect(0, 0.7, 0.5, 0.12, 0.05), hex_color("#8B5A33"), b)
    for x, y in ((-0.28, -0.58), (0.22, -0.6), (-0.02, -0.38), (0.3, -0.3), (-0.3, -0.22)):
        c.fill(circle(x, y, 0.2), hex_color("#C7841A"), b)
        c.fill(circle(x, y + 0.02, 0.17), hex_color("#FFC93C"), b)
    percent = union(stroke([(0.3, 0.44), (-0.3, -0.08)], 0.1), circle(-0.22, 0.34, 0.11), circle(0.22, 0.02, 0.11))
    c.fill(percent, hex_color("#E8574A"), b)
    c.fill(subtract(percent, union(circle(-0.22, 0.34, 0.05), circle(0.22, 0.02, 0.05))), hex_color("#E8574A"), b)
    c.fill(union(circle(-0.22, 0.34, 0.05), circle(0.22, 0.02, 0.05)), hex_color("#D5EEF8"), b)
    c.save(path)


def icon_enviro(path):
    """A little stand: striped awning over a counter."""
    c = Canvas(192, 192, clear=hex_color("#E8574A")[:3])
    b = canvas_bounds(c)
    c.fill(rounded_rect(0, -0.42, 0.74, 0.4, 0.08), hex_color("#8B5A33"), b)
    c.fill(rounded_rect(0, -0.36, 0.66, 0.3, 0.06), hex_color("#C98D57"), b)
    c.fill(rounded_rect(-0.62, 0.0, 0.06, 0.5, 0.03), hex_color("#8B5A33"), b)
    c.fill(rounded_rect(0.62, 0.0, 0.06, 0.5, 0.03), hex_color("#8B5A33"), b)
    roof = polygon([(-0.86, 0.34), (0.86, 0.34), (0.62, 0.82), (-0.62, 0.82)])
    c.fill(roof, hex_color("#FFF3E0"), b)
    for i in range(4):
        x0 = -0.86 + i * 0.43
        stripe = intersect(roof, polygon([(x0, 0.2), (x0 + 0.215, 0.2), (x0 + 0.215, 0.9), (x0, 0.9)]))
        c.fill(stripe, hex_color("#E8574A"), b)
    for i in range(8):
        x = -0.755 + i * 0.215
        color = hex_color("#E8574A") if i % 2 == 0 else hex_color("#FFF3E0")
        c.fill(intersect(circle(x, 0.34, 0.108), polygon([(x - 0.2, 0.34), (x + 0.2, 0.34), (x + 0.2, 0.1), (x - 0.2, 0.1)])), color, b)
    c.fill(circle(-0.3, -0.14, 0.12), hex_color("#4CAF50"), b)
    c.fill(rounded_rect(-0.3, -0.28, 0.08, 0.08, 0.02), hex_color("#C0643A"), b)
    c.fill(circle(0.28, -0.18, 0.14), hex_color("#F6E2B3"), b)
    c.save(path)


def icon_offline(path):
    """A crescent moon with stars and a coin: coins earned while away."""
    c = Canvas(192, 192, clear=hex_color("#3A3F8F")[:3])
    b = canvas_bounds(c)
    c.fill(circle(0, 0, 0.92), hex_color("#3A3F8F"), b)
    c.fill(subtract(circle(-0.1, 0.12, 0.58), circle(0.16, 0.3, 0.5)), hex_color("#FFE38A"), b)
    for x, y, r in ((0.46, 0.46, 0.09), (0.6, 0.06, 0.06), (0.16, 0.68, 0.05)):
        points = []
        for i in range(8):
            angle = math.pi / 2 + i * math.pi / 4
            radius = r * (1.0 if i % 2 == 0 else 0.35)
            points.append((x + radius * math.cos(angle), y + radius * math.sin(angle)))
        c.fill(polygon(points), hex_color("#FFFFFF"), b)
    coin_picture(c, 0.4, -0.46, 0.34)
    c.save(path)


def menu_board_picture(path):
    """The chalkboard's picture: a crepe drawn in chalk above price lines."""
    c = Canvas(200, 260, clear=hex_color("#2F3B35")[:3])
    b = canvas_bounds(c)
    c.fill(rounded_rect(0, 0, c.aspect, 1.0, 0.001), hex_color("#2F3B35"), b)
    chalk = hex_color("#F4F1E8", 0.92)
    pink = hex_color("#F7A8C4", 0.92)
    yellow = hex_color("#F9E08B", 0.92)
    # "MENU" in chalk strokes.
    w = 0.055
    letters = [
        [(-0.56, 0.62), (-0.56, 0.84), (-0.47, 0.72), (-0.38, 0.84), (-0.38, 0.62)],
        [(-0.14, 0.62), (-0.26, 0.62), (-0.26, 0.84), (-0.14, 0.84)],
        [(-0.26, 0.73), (-0.16, 0.73)],
        [(0.02, 0.62), (0.02, 0.84), (0.16, 0.62), (0.16, 0.84)],
        [(0.3, 0.84), (0.3, 0.66), (0.36, 0.62), (0.44, 0.62), (0.5, 0.66), (0.5, 0.84)],
    ]
    for letter in letters:
        c.fill(stroke(letter, w), chalk, b)
    # A folded crepe with cream and a strawberry.
    c.fill(polygon([(-0.5, -0.16), (0.5, -0.16), (0.0, 0.28)]), yellow, b)
    c.fill(subtract(polygon([(-0.44, -0.12), (0.44, -0.12), (0.0, 0.24)]),
                    polygon([(-0.36, -0.08), (0.36, -0.08), (0.0, 0.18)])), hex_color("#E0B864", 0.9), b)
    c.fill(union(circle(-0.12, 0.3, 0.09), circle(0.04, 0.34, 0.1), circle(0.18, 0.3, 0.08)), chalk, b)
    c.fill(circle(0.04, 0.45, 0.055), pink, b)
    # Price lines with dots.
    for i, y in enumerate((-0.38, -0.56, -0.74)):
        c.fill(stroke([(-0.56, y), (0.16, y)], 0.045), chalk, b)
        c.fill(circle(0.4, y, 0.065), pink if i % 2 == 0 else yellow, b)
    c.fill(stroke([(-0.6, -0.9), (0.6, -0.9)], 0.03), hex_color("#F4F1E8", 0.5), b)
    c.save(path)


def make_pictures():
    folder = os.path.join(ASSETS, "Textures", "Shop")
    os.makedirs(folder, exist_ok=True)
    jobs = {
        "Card": card,
        "Pill": pill,
        "Coin": coin,
        "Video": video,
        "IconTips": icon_tips,
        "IconEnviro": icon_enviro,
        "IconOffline": icon_offline,
        "MenuBoard": menu_board_picture,
    }
    for name, job in jobs.items():
        job(os.path.join(folder, name + ".png"))


# ---- meshes ----


def write_mesh(name, vertices, triangles, uvs=None):
    mesh = {"vertices": r4([v for p in vertices for v in p]), "triangles": triangles}
    if uvs:
        mesh["uvs"] = r4([v for p in uvs for v in p])
    write_json(os.path.join("Meshes", "Decor", name + ".json"), mesh)


def extrude(outline, depth):
    """A flat shape in the x-y plane (counter-clockwise outline, convex enough for a fan from its first
    point) made a slab from z = -depth/2 to depth/2, with separate vertices per face for flat normals."""
    n = len(outline)
    vertices = []
    triangles = []
    front = -depth * 0.5  # the side facing -z, toward the camera
    back = depth * 0.5
    # Front cap (normal -z): clockwise seen from +z.
    base = len(vertices)
    vertices += [(x, y, front) for x, y in outline]
    for i in range(1, n - 1):
        triangles += [base, base + i + 1, base + i]
    base = len(vertices)
    vertices += [(x, y, back) for x, y in outline]
    for i in range(1, n - 1):
        triangles += [base, base + i, base + i + 1]
    for i in range(n):
        ax, ay = outline[i]
        bx, by = outline[(i + 1) % n]
        base = len(vertices)
        vertices += [(ax, ay, front), (bx, by, front), (bx, by, back), (ax, ay, back)]
        triangles += [base, base + 1, base + 2, base, base + 2, base + 3]
    return vertices, triangles


def make_meshes():
    # The awning's scalloped flap: a half disc hanging down from its top edge.
    steps = 16
    outline = [(0.5, 0.0)] + [(0.5 * math.cos(-math.pi * i / steps), 0.5 * math.sin(-math.pi * i / steps))
                              for i in range(1, steps)] + [(-0.5, 0.0)]
    outline = [(x, y) for x, y in outline]
    # Counter-clockwise order: right top, down round the bottom, left top.
    outline = list(reversed(outline))
    vertices, triangles = extrude(outline, 0.05)
    write_mesh("Scallop", vertices, triangles)
    # A leaf: a pointed blade, slightly cupped, lying along +y.
    blade = []
    for i in range(9):
        t = i / 8.0
        blade.append((0.5 * math.sin(math.pi * t) ** 0.8 * (1.0 - 0.35 * t), t))
    leaf_outline = [(x, y) for x, y in blade] + [(-x, y) for x, y in reversed(blade[1:-1])]
    # Counter-clockwise: right side going up, left side coming down.
    vertices, triangles = extrude(leaf_outline, 0.04)
    write_mesh("Leaf", vertices, triangles)


# ---- scene objects ----


def prim(shape, size, material, segments=None, top=None):
    mesh = {"type": "PrimitiveMesh", "m_Shape": shape, "m_Size": r4(size)}
    if segments:
        mesh["m_Segments"] = segments
    if top is not None:
        mesh["m_TopScale"] = top
    return [mesh, {"type": "MeshFilter"},
            {"type": "MeshRenderer", "m_SharedMaterial": {"asset": "Materials/Decor/" + material}}]


def mesh(name, material):
    return [{"type": "MeshFilter", "m_Mesh": {"asset": "Meshes/Decor/" + name}},
            {"type": "MeshRenderer", "m_SharedMaterial": {"asset": "Materials/Decor/" + material}}]


def node(name, pos=None, rot=None, scale=None, components=None, children=None, active=None, layer=None):
    return content_json.node(name, pos, rot, scale, components, children, layer, active, scale_digits=4)


MATERIALS = {
    "StripeRed": ("#D8403A", 0.25, 0.1, None),
    "StripeCream": ("#FFF3E0", 0.25, 0.1, None),
    "FlapRed": ("#D8403A", 0.25, 0.1, "#7A2420"),
    "FlapCream": ("#FFF3E0", 0.25, 0.1, "#8F8880"),
    "AwningFrame": ("#6E4A2E", 0.3, 0.15, None),
    "Terracotta": ("#C8683F", 0.25, 0.1, None),
    "TerracottaRim": ("#A9512F", 0.25, 0.1, None),
    "Soil": ("#4A3323", 0.1, 0.05, None),
    "Leaf": ("#4FA34A", 0.45, 0.25, None),
    "LeafDark": ("#2F7A3A", 0.45, 0.25, None),
    "Wire": ("#2B2420", 0.4, 0.3, None),
    "Bulb": ("#FFE7A3", 0.8, 0.6, "#FFC857"),
    "BulbSocket": ("#3A3532", 0.5, 0.4, None),
    "Wood": ("#A8733F", 0.3, 0.15, None),
    "WoodDark": ("#7A5030", 0.3, 0.15, None),
    "Strawberry": ("#E0263A", 0.7, 0.5, None),
    "Banana": ("#F5D547", 0.4, 0.2, None),
    "Orange": ("#F39A2B", 0.5, 0.3, None),
    "FlowerPink": ("#F48FB1", 0.35, 0.15, None),
    "FlowerWhite": ("#FFF8F0", 0.35, 0.15, None),
    "FlowerHeart": ("#FFC93C", 0.35, 0.15, None),
}


# The sun lights the stand from behind; a little of each colour as emission keeps the faces turned
# to the camera from going muddy.
SELF_LIGHT = 0.28


def make_materials():
    for name, (color, gloss, specular, emission) in MATERIALS.items():
        base = hex_color(color)
        glow = hex_color(emission) if emission else tuple(c * SELF_LIGHT for c in base[:3]) + (1.0,)
        value = {"shader": "Standard", "colors": {"_Color": r4(base), "_EmissionColor": r4(glow)},
                 "floats": {"_Glossiness": gloss, "_Specular": specular}}
        write_json(os.path.join("Materials", "Decor", name + ".json"), value)
    write_json(os.path.join("Materials", "Decor", "MenuBoard.json"),
               {"shader": "Standard", "colors": {"_Color": [1, 1, 1, 1]},
                "textures": {"_MainTex": {"asset": "Textures/Shop/MenuBoard"}},
                "floats": {"_Glossiness": 0.1, "_Specular": 0.05}})
    write_json(os.path.join("Materials", "Decor", "Coin.json"),
               {"shader": "Standard", "colors": {"_Color": r4(hex_color("#FFC93C")),
                                                 "_EmissionColor": r4(hex_color("#4A3300"))},
                "floats": {"_Glossiness": 0.85, "_Specular": 0.9}})


def unlock_fx(pos, radius):
    """Gold sparkles thrown up when the step is bought."""
    return node("UnlockFX", pos=pos, components=[{
        "type": "ParticleSystem",
        "m_PlayOnAwake": False,
        "m_Looping": False,
        "m_Duration": 0.2,
        "m_EmissionRate": 0,
        "m_Burst": 36,
        "m_MaxParticles": 60,
        "m_StartLifetime": 0.9,
        "m_StartSpeed": 3.2,
        "m_StartSize": 0.28,
        "m_StartColor": "#FFE38A",
        "m_ShapeRadius": radius,
        "m_Spread": 0.8,
        "m_Gravity": [0, -4, 0],
        "m_SizeOverLifetime": {"keys": [[0, 1, 0, 0], [1, 0.2, 0, 0]]},
        "m_ColorOverLifetime": {"colors": [[0, 1, 1, 1], [1, 1, 1, 1]], "alphas": [[0, 1], [0.7, 0.8], [1, 0]]},
    }])


# Where the stand is: the kitchen counter's top at y = -0.15 ends at its serving ledge (z = 5.75);
# beyond it the customers queue on the floor (y = -1.6) in front of the back wall at z = 14.
WALL_Z = 14.0
TOP = -0.15
FLOOR = -1.6


def awning():
    """A striped canopy along the top of the wall with a scalloped front flap."""
    children = []
    width = 20.0
    stripes = 20
    depth = 2.6  # from the wall to the front edge
    slope = 24.0  # degrees down toward the front
    front_y = 4.7  # just above the queue, under the menu's title and level
    rad = math.radians(slope)
    centre_z = WALL_Z - depth * 0.5 * math.cos(rad)
    centre_y = front_y + depth * 0.5 * math.sin(rad)
    for i in range(stripes):
        x = -width * 0.5 + (i + 0.5) * width / stripes
        children.append(node("Stripe%02d" % i, pos=(x, centre_y, centre_z), rot=(-slope, 0, 0),
                             components=prim("Box", (width / stripes, 0.08, depth), "StripeRed" if i % 2 == 0 else "StripeCream")))
    front_z = WALL_Z - depth * math.cos(rad)
    children.append(node("FrontBar", pos=(0, front_y, front_z), components=prim("Box", (width, 0.1, 0.1), "AwningFrame")))
    for i in range(stripes):
        x = -width * 0.5 + (i + 0.5) * width / stripes
        children.append(node("Flap%02d" % i, pos=(x, front_y - 0.02, front_z - 0.03),
                             scale=[width / stripes, width / stripes * 0.8, 1],
                             components=mesh("Scallop", "FlapRed" if i % 2 == 0 else "FlapCream")))
    for x in (-8.6, 8.6):
        children.append(node("Pole", pos=(x, (front_y + FLOOR) * 0.5, front_z + 0.1),
                             components=prim("Cylinder", (0.18, front_y - FLOOR, 0.18), "AwningFrame", 16)))
    children.append(unlock_fx((0, front_y, front_z - 0.3), 6.0))
    return node("Awning", active=False, children=children)


def plant(name, pos, height, leaves, flowers=None):
    """A terracotta pot with a fan of leaves (and, in bloom, flowers among them)."""
    pot_h = 0.9
    children = [
        node("Pot", pos=(0, pot_h * 0.5, 0), components=prim("Cone", (0.9, pot_h, 0.9), "Terracotta", 32, 1.3)),
        node("Rim", pos=(0, pot_h + 0.06, 0), components=prim("Cylinder", (1.24, 0.16, 1.24), "TerracottaRim", 32)),
        node("Soil", pos=(0, pot_h + 0.12, 0), components=prim("Cylinder", (1.06, 0.04, 1.06), "Soil", 32)),
    ]
    golden = math.pi * (3.0 - math.sqrt(5.0))
    for i in range(leaves):
        yaw = math.degrees(i * golden)
        tilt = 14 + 38 * (i % 3) / 2.0
        length = height * (0.75 + 0.25 * ((i * 7) % 5) / 4.0)
        children.append(node("Leaf%02d" % i, pos=(0, pot_h + 0.1, 0), rot=(tilt, yaw, 0),
                             scale=[0.7 * length, length, 1],
                             components=mesh("Leaf", "Leaf" if i % 2 == 0 else "LeafDark")))
    if flowers:
        for i in range(flowers):
            yaw = i * golden
            reach = 0.35 + 0.3 * ((i * 3) % 4) / 3.0
            y = pot_h + height * (0.55 + 0.35 * ((i * 5) % 4) / 3.0)
            x, z = math.sin(yaw) * reach, math.cos(yaw) * reach
            petals = "FlowerPink" if i % 2 == 0 else "FlowerWhite"
            children.append(node("Flower%02d" % i, pos=(x, y, z - 0.15), children=[
                node("Petals", components=prim("Sphere", (0.42, 0.42, 0.16), petals, 16)),
                node("Heart", pos=(0, 0, -0.08), components=prim("Sphere", (0.16, 0.16, 0.1), "FlowerHeart", 12)),
            ]))
    return node(name, pos=pos, children=children)


def plants(name, flowers):
    children = [
        # On the counter's front corners, either side of the queue.
        plant("LeftPlant", (-5.1, TOP, 4.9), 2.2, 11, flowers),
        plant("RightPlant", (7.5, TOP, 4.9), 2.0, 9, flowers),
        unlock_fx((1.0, 1.6, 4.9), 6.7),
    ]
    return node(name, active=False, children=children)


def string_lights():
    """Warm bulbs hanging from a wire that sags between the awning's poles."""
    children = []
    left, right = -8.4, 8.4
    top_y = 4.45
    sag = 0.55
    z = WALL_Z - 2.45
    segments = 24
    points = []
    for i in range(segments + 1):
        t = i / segments
        x = left + (right - left) * t
        y = top_y - sag * (1.0 - (2.0 * t - 1.0) ** 2)
        points.append((x, y))
    for i in range(segments):
        (ax, ay), (bx, by) = points[i], points[i + 1]
        length = math.hypot(bx - ax, by - ay)
        angle = math.degrees(math.atan2(by - ay, bx - ax))
        children.append(node("Wire%02d" % i, pos=((ax + bx) * 0.5, (ay + by) * 0.5, z), rot=(0, 0, angle),
                             components=prim("Box", (length + 0.02, 0.035, 0.035), "Wire")))
    for i in range(1, segments, 1):
        x, y = points[i]
        children.append(node("Bulb%02d" % i, pos=(x, y, z), children=[
            node("Socket", pos=(0, -0.09, 0), components=prim("Cylinder", (0.12, 0.14, 0.12), "BulbSocket", 12)),
            node("Glass", pos=(0, -0.28, 0), components=prim("Sphere", (0.26, 0.32, 0.26), "Bulb", 16)),
        ]))
    children.append(unlock_fx((0, top_y - sag, z - 0.2), 6.0))
    return node("StringLights", active=False, children=children)


def menu_board():
    """An A-frame chalkboard standing on the counter, right of the plate."""
    lean = 12.0
    board = node("Board", pos=(0, 1.25, 0), rot=(-lean, -18, 0), children=[
        node("Frame", components=prim("Box", (1.7, 2.2, 0.12), "WoodDark")),
        node("Slate", pos=(0, 0, -0.07), components=[
            {"type": "PrimitiveMesh", "m_Shape": "Quad", "m_Size": [1.5, 1.95, 1]},
            {"type": "MeshFilter"},
            {"type": "MeshRenderer", "m_SharedMaterial": {"asset": "Materials/Decor/MenuBoard"}}]),
        node("LegLeft", pos=(-0.62, -0.95, 0.35), rot=(25, 0, 0), components=prim("Box", (0.1, 0.9, 0.08), "WoodDark")),
        node("LegRight", pos=(0.62, -0.95, 0.35), rot=(25, 0, 0), components=prim("Box", (0.1, 0.9, 0.08), "WoodDark")),
    ])
    return node("MenuBoard", active=False, children=[
        node("Stand", pos=(6.3, TOP, -1.2), children=[board]),
        unlock_fx((6.3, 1.6, -1.4), 1.0),
    ])


def fruit_crate():
    """A wooden crate of strawberries, oranges and bananas on the counter, left of the tablet."""
    children = []
    w, h, d = 2.0, 0.7, 1.2
    for i, y in enumerate((0.17, 0.52)):
        children.append(node("FrontSlat%d" % i, pos=(0, y, -d * 0.5), components=prim("Box", (w, 0.28, 0.08), "Wood")))
        children.append(node("BackSlat%d" % i, pos=(0, y, d * 0.5), components=prim("Box", (w, 0.28, 0.08), "Wood")))
        children.append(node("LeftSlat%d" % i, pos=(-w * 0.5, y, 0), components=prim("Box", (0.08, 0.28, d), "Wood")))
        children.append(node("RightSlat%d" % i, pos=(w * 0.5, y, 0), components=prim("Box", (0.08, 0.28, d), "Wood")))
    children.append(node("Bottom", pos=(0, 0.05, 0), components=prim("Box", (w, 0.1, d), "WoodDark")))
    children.append(node("Fill", pos=(0, 0.5, 0), components=prim("Box", (w - 0.1, 0.1, d - 0.1), "WoodDark")))
    fruit = 0
    for row in range(3):
        for col in range(5):
            x = -0.75 + col * 0.37 + (0.1 if row % 2 else 0)
            z = -0.35 + row * 0.35
            if col < 2:
                children.append(node("Strawberry%02d" % fruit, pos=(x, 0.68, z), rot=(10, col * 40, 180),
                                     components=prim("Cone", (0.3, 0.34, 0.3), "Strawberry", 14, 0.55)))
            elif col < 4:
                children.append(node("Orange%02d" % fruit, pos=(x, 0.7, z), components=prim("Sphere", (0.34, 0.32, 0.34), "Orange", 16)))
            fruit += 1
    for i in range(3):
        children.append(node("Banana%d" % i, pos=(0.55 + i * 0.08, 0.78 + i * 0.05, -0.05 + i * 0.16), rot=(0, 20, 70 + i * 6),
                             components=prim("Sphere", (0.18, 0.8, 0.18), "Banana", 16)))
    return node("FruitCrate", active=False, children=[
        node("Crate", pos=(-5.0, TOP, -0.5), rot=(0, 8, 0), children=children),
        unlock_fx((-5.0, 1.0, -0.5), 1.0),
    ])


def stand_decor():
    steps_objects = [
        awning(),
        plants("Plants", None),
        string_lights(),
        menu_board(),
        fruit_crate(),
        plants("PlantsInBloom", 7),
    ]
    steps = []
    for obj in steps_objects:
        step = {"m_ObjectToActivate": {"ref": obj["name"]}}
        fx = "UnlockFX"
        step["m_UnlockFX"] = {"ref": obj["name"] + "/" + fx}
        steps.append(step)
    # In bloom, the plants replace the green ones.
    steps[5]["m_ObjectsToDeactivate"] = [{"ref": "Plants"}]
    template = node("StandDecor", components=[
        {"type": "StepUnlocks", "m_IncrementalKey": "Enviro", "m_Steps": steps}], children=steps_objects)
    write_json(os.path.join("Templates", "StandDecor.json"), template)


# ---- interface ----


def rect(anchor_min, anchor_max, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "m_AnchorMin": list(anchor_min), "m_AnchorMax": list(anchor_max),
            "m_AnchoredPosition": list(pos), "m_SizeDelta": list(size), "m_Pivot": list(pivot)}


def text(content, size, color, bold=False, alignment="MiddleCenter"):
    t = {"type": "Text", "m_Text": content, "m_FontSize": size, "m_Color": color, "m_Alignment": alignment,
         "m_RaycastTarget": False}
    if bold:
        t["m_Font"] = "Fonts/DejaVuSans-Bold"
    return t


def image(sprite=None, color="#FFFFFF", raycast=False):
    i = {"type": "Image", "m_Color": color, "m_RaycastTarget": raycast}
    if sprite:
        i["m_Sprite"] = {"asset": "Textures/Shop/" + sprite}
    return i


def incremental_button():
    centre = (0.5, 0.5)
    top = (0.5, 1.0)
    bottom = (0.5, 0.0)
    pill_children = lambda icon, label, name: [  # noqa: E731
        node("Icon", layer="UI", components=[rect((0, 0.5), (0, 0.5), (40, 3), (54, 54)), image(icon)]),
        node(name, layer="UI", components=[rect((0, 0), (1, 1), (26, 3), (-52, 0)), text(label, 42, "#FFFFFF", True)]),
    ]
    button = node("IncrementalButton", layer="UI", components=[
        rect(centre, centre, (0, 0), (310, 330)),
        image("Card", "#FFF6E6", True),
        {"type": "Button", "m_TargetGraphic": {"ref": "."}, "m_DisabledColor": [0.86, 0.86, 0.86, 1]},
        {"type": "IncrementalButton",
         "m_NameText": {"ref": "Name"}, "m_StepText": {"ref": "Step"}, "m_Icon": {"ref": "Icon"},
         "m_ValueText": {"ref": "Value"}, "m_PriceContainer": {"ref": "Price"}, "m_PriceText": {"ref": "Price/Amount"},
         "m_VideoContainer": {"ref": "Video"}, "m_Button": {"ref": "."}},
    ], children=[
        node("Name", layer="UI", components=[rect(top, top, (0, -42), (290, 56)), text("", 40, "#6B3E1F", True)]),
        node("Step", layer="UI", components=[rect(top, top, (0, -82), (290, 36)), text("LVL 0", 28, "#A0521D")]),
        node("Icon", layer="UI", components=[rect(centre, centre, (0, 20), (104, 104)), image()]),
        node("Value", layer="UI", components=[rect(centre, centre, (0, -54), (290, 60)), text("", 46, "#2B1B12", True)]),
        node("Price", layer="UI", components=[rect(bottom, bottom, (0, 46), (260, 72)), image("Pill", "#43A047")],
             children=pill_children("Coin", "0", "Amount")),
        node("Video", layer="UI", active=False,
             components=[rect(bottom, bottom, (0, 46), (260, 72)), image("Pill", "#8E44C9")],
             children=pill_children("Video", "FREE", "Label")),
    ])
    write_json(os.path.join("Templates", "IncrementalButton.json"), button)


def coin_template():
    """One coin of the burst: a gold disc facing the camera, spun about the blaster's up axis."""
    disc = node("Disc", rot=(90, 0, 0), children=[
        node("Body", components=[
            {"type": "PrimitiveMesh", "m_Shape": "Cylinder", "m_Size": [0.5, 0.07, 0.5], "m_Segments": 28},
            {"type": "MeshFilter"},
            {"type": "MeshRenderer", "m_SharedMaterial": {"asset": "Materials/Decor/Coin"}}]),
        node("Rim", components=[
            {"type": "PrimitiveMesh", "m_Shape": "Cylinder", "m_Size": [0.36, 0.09, 0.36], "m_Segments": 28},
            {"type": "MeshFilter"},
            {"type": "MeshRenderer", "m_SharedMaterial": {"asset": "Materials/Decor/Banana"}}]),
    ])
    write_json(os.path.join("Templates", "Coin.json"), node("Coin", children=[disc]))


def main():
    make_pictures()
    make_meshes()
    make_materials()
    stand_decor()
    incremental_button()
    coin_template()


if __name__ == "__main__":
    main()
