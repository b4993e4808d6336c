#!/usr/bin/env python3
"""Makes the pictures of the choice screen and the end screen, and the finished crepes and toppings.

Writes, relative to the asset folder (default: ../assets next to this script):
  Textures/Crepes/<Level>.png      each crepe as the customer orders it (levels, VIP levels, tutorial):
                                   its poured picture lightly browned, creams piped over it, toppings
                                   scattered and fold creases, on a plate (a VIP crepe glitters, on a
                                   gold-rimmed plate); each record's m_ChoiceIcon names its picture
  Textures/Toppings/<Topping>.png  one icon per topping record
  Textures/Choice/*.png            the order card and its label, arrows, VIP badge, coin, video icon
  Textures/End/*.png               the end screen's panel, bar frame and fill, and crepe frame

Run it again after changing a level's picture, colours or garnish:  tools/make_choice_content.py
Only the Python standard library is used (the rasteriser of make_pouring_content.py).
"""

import argparse
import json
import math
import random
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from make_pouring_content import Canvas, circle, fill_rings, rounded_rect, thick_polyline, union_coverage  # noqa: E402


def rgba(hex_color, alpha=1.0):
    value = hex_color.lstrip("#")
    return (int(value[0:2], 16) / 255.0, int(value[2:4], 16) / 255.0, int(value[4:6], 16) / 255.0, alpha)


def shade(color, factor):
    return (min(1.0, color[0] * factor), min(1.0, color[1] * factor), min(1.0, color[2] * factor), color[3])


def mix(a, b, t):
    return tuple(a[k] + (b[k] - a[k]) * t for k in range(4))


def paint(canvas, rings, color):
    canvas.paint(fill_rings(canvas.width, canvas.height, rings), color)


def paint_groups(canvas, groups, color):
    canvas.paint(union_coverage(canvas.width, canvas.height, groups), color)


def paint_masked(canvas, rings, color, mask):
    coverage = fill_rings(canvas.width, canvas.height, rings)
    canvas.paint({i: c * mask.get(i, 0.0) for i, c in coverage.items()}, color)


def ellipse(cx, cy, rx, ry, segments=64, angle=0.0):
    ca, sa = math.cos(angle), math.sin(angle)
    points = []
    for k in range(segments):
        t = 2 * math.pi * k / segments
        x, y = rx * math.cos(t), ry * math.sin(t)
        points.append((cx + x * ca - y * sa, cy + x * sa + y * ca))
    return points


def polyline_groups(points, width):
    """A stroke along a polyline with round joints, as groups for union_coverage."""
    groups = [[ring] for ring in thick_polyline(points, width)]
    groups += [[circle(x, y, width / 2, 16)] for x, y in points]
    return groups


# ---------------------------------------------------------------------------------------------------
# Interface pictures.

BROWN = rgba("#6B3E1F")
CREAM = rgba("#FFF8EC")
WHITE = (1.0, 1.0, 1.0, 1.0)
SHADOW = (0.24, 0.14, 0.07, 0.28)


def card(path):
    """The order card: a rounded card with a tail under its middle, pointing at the customer."""
    w, h, tail = 900, 560, 58
    body = h - tail

    def outline(inset):
        points = rounded_rect(inset, inset, w - inset, body - inset, 56 - inset)
        # rounded_rect runs clockwise from the top-right corner, 13 points a corner: the bottom edge
        # lies between the bottom-right corner's last point and the bottom-left corner's first.
        y = body - inset
        tail_points = [(w / 2 + 56 - inset, y), (w / 2 + 10, h - 4 - inset * 1.4), (w / 2 - 40 + inset, y)]
        return points[:26] + tail_points + points[26:]

    canvas = Canvas(w, h)
    shadow = [(x, y + 8) for x, y in outline(6)]
    paint(canvas, [shadow], SHADOW)
    paint(canvas, [outline(6)], BROWN)
    paint(canvas, [outline(13)], CREAM)
    # A soft band behind the price and toppings.
    paint(canvas, [rounded_rect(352, 222, w - 36, body - 34, 34)], rgba("#F6E7CF"))
    canvas.save(path)


def label(path):
    """The order line's speech label above the card."""
    w, h = 900, 126
    canvas = Canvas(w, h)
    paint(canvas, [[(x, y + 6) for x, y in rounded_rect(4, 4, w - 4, h - 10, 58)]], SHADOW)
    paint(canvas, [rounded_rect(4, 4, w - 4, h - 10, 58)], BROWN)
    paint(canvas, [rounded_rect(11, 11, w - 11, h - 17, 51)], rgba("#FFFFFF"))
    canvas.save(path)


def arrow(path, right):
    size = 150
    canvas = Canvas(size, size)
    paint(canvas, [circle(75, 80, 68)], SHADOW)
    paint(canvas, [circle(75, 74, 68)], rgba("#B8561B"))
    paint(canvas, [circle(75, 70, 64)], rgba("#F28C28"))
    paint(canvas, [ellipse(75, 42, 40, 18)], (1.0, 1.0, 1.0, 0.18))
    d = 1 if right else -1
    chevron = [(75 - 14 * d, 36), (75 + 24 * d, 70), (75 - 14 * d, 104)]
    paint_groups(canvas, polyline_groups(chevron, 20), WHITE)
    canvas.save(path)


def star(cx, cy, r, inner, points=5, rotation=-math.pi / 2):
    ring = []
    for k in range(points * 2):
        radius = r if k % 2 == 0 else inner
        angle = rotation + math.pi * k / points
        ring.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    return ring


def vip_badge(path):
    size = 150
    canvas = Canvas(size, size)
    paint(canvas, [circle(75, 80, 68)], SHADOW)
    paint(canvas, [circle(75, 75, 68)], rgba("#E0A526"))
    paint(canvas, [circle(75, 75, 60)], rgba("#6A2C91"))
    gold = rgba("#FFD23F")
    crown = [(35, 96), (31, 50), (55, 72), (75, 40), (95, 72), (119, 50), (115, 96)]
    paint(canvas, [crown], gold)
    paint(canvas, [rounded_rect(35, 96, 115, 110, 4)], gold)
    for x, y in ((31, 48), (75, 38), (119, 48)):
        paint(canvas, [circle(x, y, 7, 20)], gold)
    paint(canvas, [circle(75, 80, 7, 20)], rgba("#E8374B"))
    canvas.save(path)


def coin(path):
    size = 96
    canvas = Canvas(size, size)
    paint(canvas, [circle(48, 51, 44)], rgba("#C27A12"))
    paint(canvas, [circle(48, 47, 44)], rgba("#F2B21C"))
    paint(canvas, [circle(48, 47, 33)], rgba("#FFD23F"))
    paint(canvas, [star(48, 47, 20, 9)], rgba("#F2B21C"))
    paint(canvas, [ellipse(36, 30, 14, 7, angle=-0.6)], (1.0, 1.0, 1.0, 0.45))
    canvas.save(path)


def video(path):
    size = 96
    canvas = Canvas(size, size)
    paint(canvas, [rounded_rect(8, 24, 66, 76, 10)], WHITE)
    paint(canvas, [[(64, 44), (88, 30), (88, 70), (64, 56)]], WHITE)
    paint(canvas, [[(28, 38), (28, 62), (48, 50)]], rgba("#7B3FB5"))
    canvas.save(path)


def end_panel(path, w=920, h=900, band=True):
    """A cream panel with a ribbon across the top for the title; the end screen's has a band behind
    the reward."""
    canvas = Canvas(w, h)
    paint(canvas, [[(x, y + 12) for x, y in rounded_rect(10, 70, w - 10, h - 14, 64)]], SHADOW)
    paint(canvas, [rounded_rect(10, 70, w - 10, h - 14, 64)], BROWN)
    paint(canvas, [rounded_rect(20, 80, w - 20, h - 24, 56)], CREAM)
    # The ribbon across the top that carries the title.
    ribbon = rgba("#E8543A")
    paint(canvas, [[(60, 34), (110, 20), (110, 140), (60, 126), (80, 80)]], shade(ribbon, 0.72))
    paint(canvas, [[(w - 60, 34), (w - 110, 20), (w - 110, 140), (w - 60, 126), (w - 80, 80)]], shade(ribbon, 0.72))
    paint(canvas, [rounded_rect(100, 8, w - 100, 146, 22)], ribbon)
    paint(canvas, [rounded_rect(112, 18, w - 112, 60, 16)], (1.0, 1.0, 1.0, 0.16))
    if band:
        paint(canvas, [rounded_rect(110, 186, w - 110, 346, 44)], rgba("#F6E7CF"))
    canvas.save(path)


def bar_frame(path):
    w, h = 560, 80
    canvas = Canvas(w, h)
    paint(canvas, [rounded_rect(2, 4, w - 2, h - 2, 38)], SHADOW)
    paint(canvas, [rounded_rect(2, 2, w - 2, h - 4, 38)], BROWN)
    paint(canvas, [rounded_rect(9, 9, w - 9, h - 11, 31)], rgba("#E9D6B8"))
    canvas.save(path)


def bar_fill(path):
    w, h = 542, 60
    canvas = Canvas(w, h)
    paint(canvas, [rounded_rect(0, 0, w, h, 30)], rgba("#8E44C4"))
    paint(canvas, [rounded_rect(6, 6, w - 6, 26, 12)], (1.0, 1.0, 1.0, 0.28))
    canvas.save(path)


def crepe_frame(path):
    size = 220
    canvas = Canvas(size, size)
    paint(canvas, [circle(110, 116, 104)], SHADOW)
    paint(canvas, [circle(110, 110, 104)], rgba("#E0A526"))
    paint(canvas, [circle(110, 110, 94)], rgba("#FFF1D6"))
    canvas.save(path)


# ---------------------------------------------------------------------------------------------------
# Toppings: one small picture per piece, drawn into the topping icons and scattered over the crepes.

def banana_slice(canvas, cx, cy, r):
    paint(canvas, [circle(cx, cy, r, 32)], rgba("#E9C75A"))
    paint(canvas, [circle(cx, cy, r * 0.82, 32)], rgba("#FFF1B8"))
    for k in range(3):
        angle = 2 * math.pi * k / 3 + 0.4
        paint(canvas, [circle(cx + math.cos(angle) * r * 0.3, cy + math.sin(angle) * r * 0.3, r * 0.1, 10)],
              rgba("#8E6A2C"))


def strawberry(canvas, cx, cy, r, angle=0.0):
    body = []
    for k in range(40):
        t = 2 * math.pi * k / 40
        # A rounded heart point down.
        x = math.sin(t) * r * (0.95 - 0.15 * math.cos(t))
        y = -math.cos(t) * r * 1.05 + (r * 0.25 if math.cos(t) < 0 else 0)
        ca, sa = math.cos(angle), math.sin(angle)
        body.append((cx + x * ca - y * sa, cy + x * sa + y * ca))
    paint(canvas, [body], rgba("#E0304A"))
    paint(canvas, [ellipse(cx - r * 0.3, cy - r * 0.2, r * 0.22, r * 0.12, 16, angle - 0.8)], (1, 1, 1, 0.3))
    for sx, sy in ((-0.35, 0.1), (0.3, 0.15), (0.0, 0.45), (-0.2, -0.25), (0.25, -0.3), (0.05, 0.0)):
        x, y = sx * r, sy * r
        ca, sa = math.cos(angle), math.sin(angle)
        paint(canvas, [ellipse(cx + x * ca - y * sa, cy + x * sa + y * ca, r * 0.07, r * 0.11, 10, angle)],
              rgba("#FFE38A"))
    leaf = [(cx - r * 0.6, cy - r * 0.9), (cx, cy - r * 0.7), (cx + r * 0.6, cy - r * 0.9), (cx + r * 0.2, cy - r * 1.15),
            (cx, cy - r * 1.0), (cx - r * 0.2, cy - r * 1.15)]
    ca, sa = math.cos(angle), math.sin(angle)
    leaf = [(cx + (x - cx) * ca - (y - cy) * sa, cy + (x - cx) * sa + (y - cy) * ca) for x, y in leaf]
    paint(canvas, [leaf], rgba("#3E9B3A"))


def chocolate_chip(canvas, cx, cy, r):
    drop = [(cx, cy - r * 1.2)]
    for k in range(0, 25):
        angle = math.radians(-35 + 250 * k / 24)
        drop.append((cx + r * math.cos(angle), cy + r * 0.3 + r * math.sin(angle) * 0.8))
    paint(canvas, [drop], rgba("#4A2614"))
    paint(canvas, [ellipse(cx - r * 0.3, cy - r * 0.1, r * 0.2, r * 0.12, 12, -0.6)], (1, 1, 1, 0.25))


SPRINKLE_COLORS = ["#FF6FA8", "#FFD23F", "#4FA3FF", "#5BD17A", "#FF8A3D", "#B57BFF"]


def sprinkle(canvas, cx, cy, r, angle, color):
    dx, dy = math.cos(angle) * r, math.sin(angle) * r
    paint_groups(canvas, polyline_groups([(cx - dx, cy - dy), (cx + dx, cy + dy)], r * 0.75), rgba(color))


def blueberry(canvas, cx, cy, r):
    paint(canvas, [circle(cx, cy, r, 28)], rgba("#2C3571"))
    paint(canvas, [circle(cx - r * 0.3, cy - r * 0.3, r * 0.38, 16)], (0.6, 0.66, 0.9, 0.35))
    crown = [(cx + math.cos(-math.pi / 2 + k * math.pi / 5) * r * (0.32 if k % 2 == 0 else 0.14),
              cy + math.sin(-math.pi / 2 + k * math.pi / 5) * r * (0.32 if k % 2 == 0 else 0.14)) for k in range(10)]
    paint(canvas, [crown], rgba("#15162E"))


def gold_flake(canvas, cx, cy, r, angle):
    """A crumpled flake of gold leaf: a skewed four-sided leaf with a bright fold across it."""
    ring = [(cx + math.cos(angle + k * math.pi / 2) * r * (1.0 if k % 2 == 0 else 0.55),
             cy + math.sin(angle + k * math.pi / 2) * r * (1.0 if k % 2 == 0 else 0.55)) for k in range(4)]
    paint(canvas, [ring], rgba("#D9A232"))
    half = [ring[0], ring[1], ring[2]]
    paint(canvas, [half], rgba("#F6D46A"))
    paint(canvas, [circle(cx, cy, r * 0.18, 8)], rgba("#FFF6C8"))


def sugar_grain(canvas, cx, cy, r):
    paint(canvas, [circle(cx, cy, r, 12)], (1.0, 1.0, 1.0, 0.95))


def sparkle(canvas, cx, cy, r, color):
    """A four-pointed glint of glitter."""
    paint(canvas, [star(cx, cy, r, r * 0.22, 4, 0.0)], color)
    paint(canvas, [circle(cx, cy, r * 0.22, 10)], WHITE)


def topping_icon(path, kind):
    size = 96
    canvas = Canvas(size, size)
    paint(canvas, [circle(48, 51, 44)], SHADOW)
    paint(canvas, [circle(48, 48, 44)], WHITE)
    paint(canvas, [circle(48, 48, 38)], rgba("#FBEFD9"))
    if kind == "Banana":
        banana_slice(canvas, 36, 54, 17)
        banana_slice(canvas, 60, 40, 15)
    elif kind == "Strawberry":
        strawberry(canvas, 48, 52, 22)
    elif kind == "ChocolateChips":
        chocolate_chip(canvas, 34, 56, 10)
        chocolate_chip(canvas, 60, 58, 10)
        chocolate_chip(canvas, 47, 34, 10)
    elif kind == "Sugar":
        # A sugar cube in front of scattered grains.
        paint(canvas, [[(30, 44), (48, 36), (66, 44), (48, 52)]], WHITE)
        paint(canvas, [[(30, 44), (48, 52), (48, 72), (30, 64)]], rgba("#E4E0DA"))
        paint(canvas, [[(66, 44), (48, 52), (48, 72), (66, 64)]], rgba("#CFC9C0"))
        for x, y in ((24, 74), (70, 72), (60, 80), (34, 80), (74, 30), (22, 30)):
            paint(canvas, [circle(x, y, 2.6, 10)], rgba("#D7D2CB"))
    elif kind == "GoldFlakes":
        for x, y, r, a in ((36, 40, 15, 0.3), (60, 50, 17, -0.5), (42, 64, 12, 1.1), (64, 30, 8, 0.9)):
            gold_flake(canvas, x, y, r, a)
        sparkle(canvas, 70, 70, 7, rgba("#FFF3B0"))
    canvas.save(path)


# ---------------------------------------------------------------------------------------------------
# Finished crepes.

CREPE_SIZE = 256
CREPE_WORLD = 1.85  # world units from the picture's centre to its edge
CREAM_COLORS = {"Whipped": rgba("#FFFBF2"), "Chocolate": rgba("#5A3320"), "Caramel": rgba("#D49445")}


def to_pixels(ring):
    scale = CREPE_SIZE / (2.0 * CREPE_WORLD)
    return [(CREPE_SIZE / 2 + p[0] * scale, CREPE_SIZE / 2 - p[1] * scale) for p in ring]


def point_in_rings(x, y, rings):
    inside = False
    for ring in rings:
        for i in range(len(ring)):
            (x0, y0), (x1, y1) = ring[i], ring[(i + 1) % len(ring)]
            if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
                inside = not inside
    return inside


def toasted(color):
    # Cooked batter: a little darker and warmer than the raw batter poured.
    brown = (0.72, 0.45, 0.2, 1.0)
    return mix((color[0], color[1], color[2], 1.0), brown, 0.18)


def cream_line(kind, index):
    """Where the cream is piped, in pixels: a wave across, or a ring round the middle."""
    c = CREPE_SIZE / 2
    if index % 2 == 0:
        return [(c - 80 + 160 * k / 30, c - 12 + 16 * math.sin(k / 30 * 4 * math.pi)) for k in range(31)]
    return [(c + 52 * math.cos(2 * math.pi * k / 36), c + 52 * math.sin(2 * math.pi * k / 36)) for k in range(37)]


def make_crepe(path, level, shapes_dir, parts, rng, vip=False):
    """A VIP crepe comes on a gold-rimmed plate, its batter glittering in its glitter colour."""
    variant = level["m_Variants"][0]
    colors = variant.get("m_Colors") or [[0.98, 0.86, 0.55, 1]]
    canvas = Canvas(CREPE_SIZE, CREPE_SIZE)
    c = CREPE_SIZE / 2
    paint(canvas, [circle(c, c + 5, 122)], SHADOW)
    paint(canvas, [circle(c, c, 122)], rgba("#E0A526") if vip else rgba("#D9D4CC"))
    paint(canvas, [circle(c, c, 114)], rgba("#FAF8F4"))
    paint(canvas, [circle(c, c, 96)], rgba("#F1EEE8"))

    picture = variant.get("m_PouringData", {}).get("asset", "").rsplit("/", 1)[-1]
    shapes = json.loads((shapes_dir / f"{picture}.json").read_text())["m_PouringShapes"] if picture else []
    if level.get("m_PouringType") == "FAST" or not shapes:
        shapes = [{"m_ColorIndex": 0, "m_Shape": [[1.55 * math.cos(2 * math.pi * k / 64),
                                                   1.55 * math.sin(2 * math.pi * k / 64)] for k in range(64)]}]
    all_rings = []
    crepe = {}
    for shape in shapes:
        rings = [to_pixels(shape["m_Shape"])] + [to_pixels(h["m_Shape"]) for h in shape.get("m_Holes", []) or []]
        color = toasted(colors[min(shape["m_ColorIndex"], len(colors) - 1)])
        coverage = fill_rings(CREPE_SIZE, CREPE_SIZE, rings)
        canvas.paint(coverage, color)
        for i, v in coverage.items():
            crepe[i] = min(1.0, crepe.get(i, 0.0) + v)
        for ring in rings:
            closed = ring + [ring[0]]
            canvas.paint(union_coverage(CREPE_SIZE, CREPE_SIZE, [[seg] for seg in thick_polyline(closed, 3.0)]),
                         shade(color, 0.8))
        all_rings.append(rings)

    def on_crepe(x, y):
        return any(point_in_rings(x, y, rings) for rings in all_rings)

    # Cooking speckles, only on the batter.
    for _ in range(46):
        x, y = rng.uniform(20, CREPE_SIZE - 20), rng.uniform(20, CREPE_SIZE - 20)
        if on_crepe(x, y):
            paint_masked(canvas, [ellipse(x, y, rng.uniform(2, 5), rng.uniform(1.5, 3.5), 12, rng.uniform(0, 3))],
                         (0.55, 0.32, 0.12, 0.35), crepe)
    # Fold creases along the cuts of its first folding (a level plays one of its list, drawn at random;
    # the creases of them all would only clutter the picture).
    for folding in (variant.get("m_Foldings") or [])[:1]:
        name = folding["asset"].rsplit("/", 1)[-1]
        for cut in parts["Foldings"][name]["m_Cuts"]:
            px, pz = cut["m_Position"][0], cut["m_Position"][2]
            ax, az = cut["m_SliceAxis"][0], cut["m_SliceAxis"][2]
            line = to_pixels([[px - ax * 2, pz - az * 2], [px + ax * 2, pz + az * 2]])
            coverage = union_coverage(CREPE_SIZE, CREPE_SIZE, [[seg] for seg in thick_polyline(line, 4.0)])
            canvas.paint({i: v * crepe.get(i, 0.0) for i, v in coverage.items()}, (0.45, 0.26, 0.1, 0.45))
    # Cream piped over it.
    for index, block in enumerate(variant.get("m_CreamBlocks") or []):
        kind = block.get("m_CreamData", {}).get("asset", "").rsplit("/", 1)[-1]
        color = CREAM_COLORS.get(kind, CREAM_COLORS["Whipped"])
        if block.get("m_CreamType") == "OBJECT_SCALE":
            # A dollop: a small swirl in the middle, not a line.
            for radius, shade_by, dy in ((24, 0.82, 3), (22, 1.0, 0), (14, 0.9, -4), (7, 1.0, -7)):
                paint(canvas, [circle(c, c + dy, radius, 40)], shade(color, shade_by) if radius < 24 else SHADOW)
            paint(canvas, [ellipse(c - 8, c - 10, 6, 3.5, 16, -0.5)], (1, 1, 1, 0.45))
            continue
        line = cream_line(kind, index)
        paint_groups(canvas, polyline_groups([(x, y + 3) for x, y in line], 17), (0, 0, 0, 0.18))
        paint_groups(canvas, polyline_groups(line, 15), color)
        paint_groups(canvas, polyline_groups([(x - 2, y - 3) for x, y in line], 4), (1, 1, 1, 0.35))
    # Toppings scattered over the batter.
    for block in variant.get("m_ToppingBlocks") or []:
        kind = block.get("m_ToppingData", {}).get("asset", "").rsplit("/", 1)[-1]
        placed = 0
        tries = 0
        target = {"Sugar": 70, "Banana": 6, "Strawberry": 5, "ChocolateChips": 10, "Sprinkles": 28,
                  "Blueberries": 3, "GoldFlakes": 16}.get(kind, 6)
        while placed < target and tries < 2000:
            tries += 1
            x, y = rng.uniform(40, CREPE_SIZE - 40), rng.uniform(40, CREPE_SIZE - 40)
            if not on_crepe(x, y):
                continue
            placed += 1
            if kind == "Sugar":
                sugar_grain(canvas, x, y, rng.uniform(1.2, 2.2))
            elif kind == "Banana":
                banana_slice(canvas, x, y, 13)
            elif kind == "Strawberry":
                strawberry(canvas, x, y, 14, rng.uniform(-0.6, 0.6))
            elif kind == "ChocolateChips":
                chocolate_chip(canvas, x, y, 7)
            elif kind == "Sprinkles":
                sprinkle(canvas, x, y, 5, rng.uniform(0, math.pi), rng.choice(SPRINKLE_COLORS))
            elif kind == "Blueberries":
                blueberry(canvas, x, y, 8)
            elif kind == "GoldFlakes":
                gold_flake(canvas, x, y, rng.uniform(5, 8), rng.uniform(0, math.pi))
    if vip:
        glitter = variant.get("m_GlitterColor") or [1.0, 0.85, 0.3, 1.0]
        glitter = (glitter[0], glitter[1], glitter[2], 1.0)
        placed = 0
        while placed < 14:
            x, y = rng.uniform(30, CREPE_SIZE - 30), rng.uniform(30, CREPE_SIZE - 30)
            if on_crepe(x, y):
                sparkle(canvas, x, y, rng.uniform(5, 10), glitter)
                placed += 1
        for k in range(8):
            angle = 2 * math.pi * k / 8 + 0.3
            sparkle(canvas, c + 117 * math.cos(angle), c + 117 * math.sin(angle), 7, rgba("#FFF3B0"))
    canvas.save(path)


def set_choice_icon(record, level):
    """Points each variant's choice icon at its picture; the record is rewritten only when that changes."""
    icon = {"asset": f"Textures/Crepes/{record.stem}"}
    changed = False
    for variant in level.get("m_Variants", []):
        if variant.get("m_ChoiceIcon") != icon:
            variant["m_ChoiceIcon"] = icon
            changed = True
    if changed:
        record.write_text(json.dumps(level, indent=2) + "\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--assets", type=Path, default=Path(__file__).resolve().parent.parent / "assets")
    root = parser.parse_args().assets

    ui = root / "Textures" / "Choice"
    card(ui / "Card.png")
    label(ui / "Label.png")
    arrow(ui / "ArrowLeft.png", False)
    arrow(ui / "ArrowRight.png", True)
    vip_badge(ui / "VIP.png")
    coin(ui / "Coin.png")
    video(ui / "Video.png")
    end = root / "Textures" / "End"
    end_panel(end / "Panel.png")
    end_panel(end / "PopupPanel.png", 880, 860, band=False)
    bar_frame(end / "BarFrame.png")
    bar_fill(end / "BarFill.png")
    crepe_frame(end / "CrepeFrame.png")

    for record in sorted((root / "Resources" / "Toppings").glob("*.json")):
        topping_icon(root / "Textures" / "Toppings" / f"{record.stem}.png", record.stem)

    parts = {"Foldings": {p.stem: json.loads(p.read_text()) for p in (root / "Resources" / "Foldings").glob("*.json")}}
    shapes_dir = root / "Resources" / "PouringShapes"
    for folder in ("Levels", "VIPLevels", "Tutorial"):
        for record in sorted((root / "Resources" / folder).glob("*.json")):
            # Seeded by name: the same crepe always gets the same speckles and toppings.
            rng = random.Random(record.stem)
            level = json.loads(record.read_text())
            make_crepe(root / "Textures" / "Crepes" / f"{record.stem}.png", level, shapes_dir, parts, rng,
                       vip=folder == "VIPLevels")
            set_choice_icon(record, level)


if __name__ == "__main__":
    main()
