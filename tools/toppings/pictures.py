"""Pictures of the toppings: the cut faces of the slices and rounds, the berries' skin, the sprinkle
colours, the sugar dust, the dispensers' jars, bowls and lids, the projection under the dispenser, the
marker of a drop spot and the topping icons. Drawn from signed distances (tools/customers/raster.py).
Texture coordinates: u left to right, v bottom to top, so shape y = 2v - 1."""

import math
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "customers"))

from raster import Canvas, circle, ellipse, grow, hex_color, polygon, stroke, subtract, union  # noqa: E402,F401

SQUARE = (-1.0, -1.0, 1.0, 1.0)


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(min(len(a), len(b))))


def smooth(t):
    t = max(0.0, min(1.0, t))
    return t * t * (3 - 2 * t)


class Noise:
    """Smooth value noise on a grid, tiling every `period` cells along x (round objects)."""

    def __init__(self, seed, period=16):
        rng = random.Random(seed)
        self.period = period
        self.values = [[rng.random() for _ in range(64)] for _ in range(period)]

    def __call__(self, x, y):
        xi, yi = math.floor(x), math.floor(y)
        fx, fy = smooth(x - xi), smooth(y - yi)

        def v(i, j):
            return self.values[i % self.period][j % 64]

        a = v(xi, yi) + (v(xi + 1, yi) - v(xi, yi)) * fx
        b = v(xi, yi + 1) + (v(xi + 1, yi + 1) - v(xi, yi + 1)) * fx
        return a + (b - a) * fy


# ---- the cut faces ----


def strawberry_face(path, outline, half):
    """A strawberry cut lengthwise: a red skin, a deep pink ring under it with pale seeds, paler flesh
    streaked toward the white core that runs down from the hull."""
    pts = [(x / half, z / half) for x, z in outline]
    body = polygon(pts)
    red = hex_color("#C8102E")
    ring = hex_color("#E8354B")
    flesh = hex_color("#F6A0A4")
    core = hex_color("#FFF0EA")
    c = Canvas(256, 256, clear=red[:3])
    c.fill(grow(body, 0.08), red, SQUARE)
    noise = Noise(5)

    def shade(x, y):
        d = -body(x, y)
        if d < 0.0:
            return None
        # Distance to the core line (x = 0, from the top down to two thirds of the way to the tip).
        top, bottom = 0.72, -0.45
        cy = max(bottom, min(top, y))
        core_d = math.hypot(x * 1.2, y - cy)
        streak = 0.5 + 0.5 * math.sin(math.atan2(y - 0.1, x) * 22 + noise(x * 3, y * 3) * 3)
        col = mix(ring, flesh, smooth((d - 0.07) / 0.2))
        col = mix(col, mix(flesh, core, 0.55), smooth((0.5 - core_d) / 0.3) * (0.5 + 0.5 * streak))
        col = mix(col, core, smooth((0.2 - core_d) / 0.12))
        col = mix(col, red, smooth((0.05 - d) / 0.04))
        return (col[0], col[1], col[2], 1.0)

    c.paint(shade)
    # Seeds just under the skin, pointing outward.
    seed = hex_color("#FFE9A0")
    n = len(pts)
    for k in range(0, n, 3):
        x, y = pts[k]
        a, b = pts[(k - 1) % n], pts[(k + 1) % n]
        tx, ty = b[0] - a[0], b[1] - a[1]
        length = math.hypot(tx, ty) or 1.0
        nx, ny = ty / length, -tx / length  # inward for this winding
        sx, sy = x + nx * 0.1, y + ny * 0.1
        c.fill(ellipse(sx, sy, 0.028, 0.028), seed, (sx - 0.05, sy - 0.05, sx + 0.05, sy + 0.05))
    c.save(path)


def banana_face(path, radius):
    """A banana round: creamy flesh, a paler centre with its three seed specks and a faint star."""
    c = Canvas(256, 256, clear=(0.92, 0.83, 0.55))
    edge = hex_color("#E6CC7E")
    flesh = hex_color("#F7EAB8")
    centre = hex_color("#FBF4D8")
    noise = Noise(9)

    def shade(x, y):
        r = math.hypot(x, y) / radius
        if r > 1.05:
            return None
        a = math.atan2(y, x)
        col = mix(flesh, edge, smooth((r - 0.82) / 0.18))
        col = mix(col, centre, smooth((0.45 - r) / 0.3))
        ring = math.exp(-((r - 0.5) / 0.05) ** 2) * 0.35
        col = mix(col, edge, ring)
        star = math.exp(-(((a * 3 / math.pi) % 2) - 1) ** 2 / 0.02) * smooth((0.35 - r) / 0.3)
        col = mix(col, (1.0, 0.98, 0.9), star * 0.6)
        grain = (noise(x * 12, y * 12) - 0.5) * 0.05
        return (col[0] + grain, col[1] + grain, col[2] + grain * 0.5, 1.0)

    c.paint(shade)
    speck = hex_color("#7A5528")
    for k in range(3):
        a = math.pi / 2 + k * 2 * math.pi / 3
        x, y = math.cos(a) * 0.13, math.sin(a) * 0.13
        c.fill(ellipse(x, y, 0.045, 0.03), speck, (x - 0.07, y - 0.07, x + 0.07, y + 0.07))
    c.save(path)


def blueberry_skin(path):
    """u round the berry, v bottom (0) to crown (1): deep blue under a dusty bloom, the crown darker
    with its dry star."""
    c = Canvas(128, 64, clear=(0.17, 0.2, 0.42))
    blue = hex_color("#27306A")
    bloom = hex_color("#6A77AE")
    crown = hex_color("#171834")
    tip = hex_color("#8E8070")
    noise = Noise(3, period=16)

    def shade(x, y):
        u = (x / c.aspect + 1) * 0.5
        v = (y + 1) * 0.5
        n = noise(u * 16, v * 8) * 0.6 + noise(u * 32 + 7, v * 16) * 0.4
        col = mix(blue, bloom, smooth((n - 0.35) / 0.5) * 0.75)
        col = mix(col, crown, smooth((v - 0.9) / 0.05))
        star = 0.5 + 0.5 * math.cos(5 * u * 2 * math.pi)
        col = mix(col, tip, smooth((v - 0.965 + 0.015 * star) / 0.02))
        return (col[0], col[1], col[2], 1.0)

    c.paint(shade)
    c.save(path)


SPRINKLES = ["#FF6FA8", "#FFD23F", "#4FA3FF", "#5BD17A", "#FFF7EE", "#FF8A3D", "#B57BFF", "#FF4D5E"]


def sprinkle_palette(path):
    c = Canvas(64, 8)
    width = 2 * c.aspect / len(SPRINKLES)
    for i, colour in enumerate(SPRINKLES):
        x0 = -c.aspect + i * width
        c.fill(lambda x, y, x0=x0: max(x0 - x, x - (x0 + width), abs(y) - 2.0), hex_color(colour), None, 0.01)
    c.save(path)


def sugar_dust(path, colour=(1.0, 1.0, 1.0)):
    """A light dusting of icing sugar (or gold dust): a faint veil, thicker in the middle, and fine grains."""
    c = Canvas(128, 128, clear=colour)
    noise = Noise(11)
    rng = random.Random(4)

    def veil(x, y):
        r = math.hypot(x, y)
        density = smooth((0.85 - r) / 0.6) * (0.55 + 0.45 * noise(x * 6 + 3, y * 6))
        a = density * 0.55
        return (colour[0], colour[1], colour[2], a) if a > 0.004 else None

    c.paint(veil)
    for _ in range(420):
        r = 0.85 * math.sqrt(rng.random())
        a = rng.uniform(0, 2 * math.pi)
        x, y = r * math.cos(a), r * math.sin(a)
        c.fill(circle(x, y, rng.uniform(0.008, 0.018)), (colour[0], colour[1], colour[2], rng.uniform(0.6, 1.0)),
               (x - 0.04, y - 0.04, x + 0.04, y + 0.04))
    c.save(path)


# ---- dispensers ----


def jar_contents(path, kind, seed):
    """The side of a shaker's glass (u round it, v bottom to top), full of its topping."""
    c = Canvas(256, 128, clear=(0.95, 0.95, 0.97))
    rng = random.Random(seed)
    glass = hex_color("#EEF2F6")
    c.fill(lambda x, y: -1.0, glass, None)
    # Held upside down, the topping has run to the neck (top of the picture); the jar's bottom is empty.
    fill_top = 0.7  # the topping fills the jar from the neck down to shape y = -fill_top
    if kind == "sprinkles":
        c.fill(lambda x, y: -fill_top - y, hex_color("#FBEFF4"), None)
        for _ in range(900):
            x, y = rng.uniform(-c.aspect, c.aspect), rng.uniform(-fill_top, 1.0)
            a = rng.uniform(0, math.pi)
            dx, dy = math.cos(a) * 0.035, math.sin(a) * 0.07
            col = hex_color(rng.choice(SPRINKLES))
            c.fill(stroke([(x - dx, y - dy), (x + dx, y + dy)], 0.032), col, (x - 0.1, y - 0.1, x + 0.1, y + 0.1))
    elif kind == "chips":
        c.fill(lambda x, y: -fill_top - y, hex_color("#5C3520"), None)
        for _ in range(500):
            x, y = rng.uniform(-c.aspect, c.aspect), rng.uniform(-fill_top, 1.0)
            r = rng.uniform(0.04, 0.07)
            col = mix(hex_color("#3A1D10"), hex_color("#6E4027"), rng.random())
            drop = union(circle(x, y, r), polygon([(x - r * 0.8, y + r * 0.4), (x + r * 0.8, y + r * 0.4), (x, y + r * 2.0)]))
            c.fill(drop, col, (x - 0.1, y - 0.1, x + 0.1, y + 0.2))
            c.fill(circle(x - r * 0.35, y + r * 0.2, r * 0.3), (1.0, 1.0, 1.0, 0.25), (x - 0.1, y - 0.1, x + 0.1, y + 0.1))
    elif kind == "gold":
        c.fill(lambda x, y: -fill_top - y, hex_color("#C9962E"), None)
        for _ in range(700):
            x, y = rng.uniform(-c.aspect, c.aspect), rng.uniform(-fill_top, 1.0)
            a = rng.uniform(0, math.pi)
            dx, dy = math.cos(a) * 0.04, math.sin(a) * 0.04
            col = mix(hex_color("#E8B23A"), hex_color("#FFF0A8"), rng.random())
            c.fill(polygon([(x - dx, y - dy), (x - dy * 0.5, y + dx * 0.5), (x + dx, y + dy), (x + dy * 0.5, y - dx * 0.5)]),
                   col, (x - 0.08, y - 0.08, x + 0.08, y + 0.08))
    elif kind == "sugar":
        noise = Noise(seed)

        def shade(x, y):
            if y < -fill_top:
                return None
            n = noise(x * 20 + 5, y * 20)
            g = 0.93 + 0.07 * n
            return (g, g, g * 0.99, 1.0)

        c.paint(shade)
        for _ in range(400):
            x, y = rng.uniform(-c.aspect, c.aspect), rng.uniform(-fill_top, 1.0)
            c.fill(circle(x, y, 0.012), (0.78, 0.78, 0.8, 0.8), (x - 0.03, y - 0.03, x + 0.03, y + 0.03))
    # The glass: a highlight band and a slightly darker edge at the top of the contents.
    c.fill(lambda x, y: abs(y + fill_top) - 0.015, (0.6, 0.6, 0.65, 0.35), None)

    def gloss(x, y):
        u = (x / c.aspect + 1) * 0.5
        a = math.exp(-((u - 0.18) / 0.04) ** 2) * 0.55 + math.exp(-((u - 0.26) / 0.015) ** 2) * 0.35
        return (1.0, 1.0, 1.0, a) if a > 0.01 else None

    c.paint(gloss)
    c.save(path)


def lid_holes(path, holes, hole_radius):
    """A shaker's steel cap (v 0 at its rim, 1 at its tip): brushed steel, the holes round the tip."""
    c = Canvas(256, 128, clear=(0.72, 0.74, 0.77))
    noise = Noise(21)

    def shade(x, y):
        u = (x / c.aspect + 1) * 0.5
        g = 0.7 + 0.12 * noise(u * 64, y * 2) + 0.08 * math.sin(u * math.pi * 2 * 3)
        if y < -0.75:  # the rolled rim
            g *= 0.85
        return (g, g * 1.01, g * 1.04, 1.0)

    c.paint(shade)
    for ring, count in holes:
        v = ring
        y = 2 * v - 1
        for k in range(count):
            u = (k + 0.5 * (ring * 10 % 2)) / count
            x = (2 * u - 1) * c.aspect
            r = hole_radius
            c.fill(ellipse(x, y, r * 0.7, r), hex_color("#1E1F22"), (x - 0.2, y - 0.2, x + 0.2, y + 0.2))
    c.save(path)


def bowl_glaze(path, band, inside):
    """A ceramic bowl (v 0 outside bottom, 0.5 rim, 1 inside bottom): a coloured band round the outside
    under the rim and a soft tint inside."""
    c = Canvas(64, 256, clear=(1.0, 1.0, 1.0))
    white = hex_color("#FBF8F2")
    band_c = hex_color(band)
    inside_c = hex_color(inside)

    def shade(x, y):
        v = (y + 1) * 0.5
        col = white
        if 0.3 < v < 0.44:
            col = band_c
        elif 0.27 < v < 0.29 or 0.45 < v < 0.46:
            col = mix(white, band_c, 0.7)
        if v > 0.52:
            col = mix(white, inside_c, smooth((v - 0.55) / 0.35))
        return (col[0], col[1], col[2], 1.0)

    c.paint(shade)
    c.save(path)


# ---- aids on the plate ----


def projection(path):
    """Where the pieces will land: a soft ring round a dot, white (tinted by the dispenser)."""
    c = Canvas(128, 128, clear=(1.0, 1.0, 1.0))

    def shade(x, y):
        r = math.hypot(x, y)
        a = math.exp(-((r - 0.78) / 0.09) ** 2) * 0.95 + smooth((0.22 - r) / 0.12) * 0.9
        a += smooth((0.8 - r) / 0.6) * 0.18
        return (1.0, 1.0, 1.0, min(1.0, a)) if a > 0.004 else None

    c.paint(shade)
    c.save(path)


def spot_marker(path):
    """The place of a drop: a dashed circle round a soft disc and a dot."""
    c = Canvas(256, 256, clear=(1.0, 1.0, 1.0))

    def shade(x, y):
        r = math.hypot(x, y)
        a = math.atan2(y, x)
        dash = 1.0 if math.cos(a * 12) > -0.2 else 0.0
        ring = smooth((0.06 - abs(r - 0.82)) / 0.02) * dash
        disc = smooth((0.74 - r) / 0.05) * 0.22
        dot = smooth((0.12 - r) / 0.03)
        alpha = max(ring, disc, dot)
        return (1.0, 1.0, 1.0, alpha) if alpha > 0.004 else None

    c.paint(shade)
    c.save(path)
