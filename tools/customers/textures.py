"""The customers' pictures: mouth expressions and speaking frames, emoji, blush, the eye colours."""

import math
import os

from raster import (
    Canvas,
    circle,
    curve,
    ellipse,
    grow,
    hex_color,
    intersect,
    polygon,
    stroke,
    union,
)

MOUTH_SIZE = (272, 160)  # the mouth patch on the face is about 1.7 times wider than high
LINE = hex_color("#4A1F1C")
INSIDE = hex_color("#8E2B36")
TONGUE = hex_color("#EC7684")
TEETH = hex_color("#FFFDF8")
WIDE = (-1.7, -1.0, 1.7, 1.0)


def mouth_canvas():
    return Canvas(*MOUTH_SIZE, clear=LINE[:3])


def open_mouth(canvas, shape, teeth_top=None, tongue=None):
    """An open mouth: dark outline, dark red inside, optional teeth along the top and a tongue."""
    canvas.fill(grow(shape, 0.09), LINE, WIDE)
    canvas.fill(shape, INSIDE, WIDE)
    if tongue is not None:
        canvas.fill(intersect(shape, tongue), TONGUE, WIDE)
    if teeth_top is not None:
        canvas.fill(intersect(shape, teeth_top), TEETH, WIDE)


def smile(path):
    c = mouth_canvas()
    points = curve(lambda t: (t * 0.8, 0.12 - 0.46 * (1.0 - t * t)), -1.0, 1.0)
    c.fill(stroke(points, 0.17), LINE, WIDE)
    # Little dimples at the corners make the smile read from afar.
    c.fill(stroke([(-0.86, 0.26), (-0.78, 0.1)], 0.13), LINE, WIDE)
    c.fill(stroke([(0.86, 0.26), (0.78, 0.1)], 0.13), LINE, WIDE)
    c.save(path)


def grin(path):
    c = mouth_canvas()
    top = lambda x, y: y - (0.32 - 0.1 * x * x)  # noqa: E731 (below the slightly curved top line)
    shape = intersect(ellipse(0.0, 0.32, 1.02, 0.95), top)
    open_mouth(
        c,
        shape,
        teeth_top=lambda x, y: (0.12 - 0.1 * x * x) - y,
        tongue=ellipse(0.0, -0.62, 0.55, 0.32),
    )
    c.save(path)


def surprised(path):
    c = mouth_canvas()
    shape = ellipse(0.0, -0.05, 0.42, 0.6)
    open_mouth(c, shape, tongue=ellipse(0.0, -0.62, 0.3, 0.2))
    c.save(path)


def grimace(path):
    c = mouth_canvas()
    outline = polygon([(-1.0, -0.42), (-0.82, 0.12), (0.0, 0.3), (0.82, 0.12), (1.0, -0.42), (0.0, -0.24)])
    shape = grow(outline, 0.06)
    c.fill(grow(shape, 0.09), LINE, WIDE)
    c.fill(shape, TEETH, WIDE)
    for x in (-0.5, 0.0, 0.5):
        c.fill(intersect(stroke([(x, -0.6), (x, 0.6)], 0.07), shape), LINE, WIDE)
    c.fill(intersect(stroke([(-1.1, -0.08), (-0.5, -0.02), (0.0, 0.02), (0.5, -0.02), (1.1, -0.08)], 0.07), shape), LINE, WIDE)
    c.save(path)


def frown(path):
    c = mouth_canvas()
    points = curve(lambda t: (t * 0.7, -0.42 + 0.42 * (1.0 - t * t)), -1.0, 1.0)
    c.fill(stroke(points, 0.17), LINE, WIDE)
    c.save(path)


def speaking(path, rx, ry, teeth=False, tongue=True):
    c = mouth_canvas()
    shape = ellipse(0.0, 0.0, rx, ry)
    open_mouth(
        c,
        shape,
        teeth_top=(lambda x, y: ry * 0.5 - y) if teeth else None,
        tongue=ellipse(0.0, -ry * 0.95, rx * 0.7, ry * 0.5) if tongue else None,
    )
    c.save(path)


# ---- emoji: 128 x 128, drawn inside the unit circle (particles are round) ----

SQUARE = (-1.0, -1.0, 1.0, 1.0)


def outlined(canvas, shape, fill, outline, width=0.08):
    canvas.fill(grow(shape, width), outline, SQUARE)
    canvas.fill(shape, fill, SQUARE)


def heart(path):
    c = Canvas(128, 128, clear=hex_color("#B0123A")[:3])
    shape = union(circle(-0.3, 0.22, 0.37), circle(0.3, 0.22, 0.37), polygon([(-0.64, 0.08), (0.64, 0.08), (0.0, -0.72)]))
    outlined(c, shape, hex_color("#FF4D73"), hex_color("#B0123A"))
    c.fill(ellipse(-0.33, 0.36, 0.14, 0.09), hex_color("#FFFFFF", 0.85), SQUARE)
    c.save(path)


def sparkle(path):
    c = Canvas(128, 128, clear=hex_color("#E89A1C")[:3])
    points = []
    for i in range(8):
        angle = math.pi / 2 + i * math.pi / 4
        r = 0.86 if i % 2 == 0 else 0.24
        points.append((r * math.cos(angle), r * math.sin(angle)))
    outlined(c, polygon(points), hex_color("#FFE066"), hex_color("#E89A1C"), 0.06)
    c.fill(circle(0.0, 0.0, 0.12), hex_color("#FFFFFF", 0.9), SQUARE)
    c.save(path)


def anger(path):
    c = Canvas(128, 128, clear=hex_color("#8E0F1E")[:3])
    arcs = []
    for sx in (-1.0, 1.0):
        for sy in (-1.0, 1.0):
            # Each bracket bulges toward the middle, as the comic-book sign does.
            centre = (sx * 0.92, sy * 0.92)
            start = math.atan2(-sy, -sx) - 0.55
            pts = curve(lambda t, c0=centre, a=start: (c0[0] + 0.66 * math.cos(a + t), c0[1] + 0.66 * math.sin(a + t)), 0.0, 1.1, 16)
            arcs.append(stroke(pts, 0.2))
    shape = union(*arcs)
    outlined(c, shape, hex_color("#F23A4C"), hex_color("#8E0F1E"), 0.06)
    c.save(path)


def puff(path):
    c = Canvas(128, 128, clear=hex_color("#A9A9B5")[:3])
    shape = union(circle(-0.32, -0.1, 0.38), circle(0.3, -0.12, 0.4), circle(0.0, 0.25, 0.42), circle(0.0, -0.32, 0.36))
    outlined(c, shape, hex_color("#F4F4F7"), hex_color("#A9A9B5"), 0.07)
    c.save(path)


def exclamation(path):
    c = Canvas(128, 128, clear=hex_color("#8A2A00")[:3])
    bar = grow(polygon([(-0.2, 0.78), (0.2, 0.78), (0.1, -0.25), (-0.1, -0.25)]), 0.06)
    dot = circle(0.0, -0.6, 0.17)
    shape = union(bar, dot)
    outlined(c, shape, hex_color("#FFB21E"), hex_color("#8A2A00"), 0.08)
    c.fill(ellipse(-0.05, 0.55, 0.05, 0.14), hex_color("#FFFFFF", 0.7), SQUARE)
    c.save(path)


def tear(path):
    c = Canvas(128, 128, clear=hex_color("#1E6FC0")[:3])
    shape = union(circle(0.0, -0.28, 0.52), polygon([(0.0, 0.88), (0.49, -0.12), (-0.49, -0.12)]))
    outlined(c, shape, hex_color("#6EC3FF"), hex_color("#1E6FC0"), 0.07)
    c.fill(ellipse(-0.2, -0.2, 0.1, 0.18), hex_color("#FFFFFF", 0.8), SQUARE)
    c.save(path)


def rain_cloud(path):
    c = Canvas(128, 128, clear=hex_color("#4F5D75")[:3])
    cloud = union(circle(-0.38, 0.2, 0.3), circle(0.34, 0.18, 0.32), circle(0.0, 0.38, 0.36), ellipse(0.0, 0.08, 0.62, 0.22))
    outlined(c, cloud, hex_color("#A7B4C9"), hex_color("#4F5D75"), 0.06)
    for x, y in ((-0.35, -0.45), (0.05, -0.62), (0.42, -0.42)):
        drop = union(circle(x, y - 0.06, 0.1), polygon([(x, y + 0.2), (x + 0.095, y - 0.04), (x - 0.095, y - 0.04)]))
        outlined(c, drop, hex_color("#6EC3FF"), hex_color("#1E6FC0"), 0.04)
    c.save(path)


def blush(path):
    c = Canvas(96, 64, clear=hex_color("#FF7F98")[:3])

    def shader(x, y):
        k = math.hypot(x / 1.35, y / 0.85)
        if k >= 1.0:
            return None
        return hex_color("#FF7F98", 0.6 * (1.0 - k * k) ** 1.5)

    c.paint(shader)
    c.save(path)


def eye_colours(path):
    """Eight pixels: dark on the left half (u 0.25), white on the right (u 0.75)."""
    c = Canvas(8, 1)
    for i in range(8):
        c.data[i] = list(hex_color("#1E1420")) if i < 4 else [1.0, 1.0, 1.0, 1.0]
    c.save(path)


def make_all(folder):
    os.makedirs(folder, exist_ok=True)
    jobs = {
        "MouthIdle": smile,
        "MouthHappy": grin,
        "MouthSurprised": surprised,
        "MouthAngry": grimace,
        "MouthSad": frown,
        "MouthSpeak0": lambda p: speaking(p, 0.36, 0.2, tongue=False),
        "MouthSpeak1": lambda p: speaking(p, 0.6, 0.42),
        "MouthSpeak2": lambda p: speaking(p, 0.78, 0.62, teeth=True),
        "MouthSpeak3": lambda p: speaking(p, 0.42, 0.5),
        "EmojiHeart": heart,
        "EmojiSparkle": sparkle,
        "EmojiAnger": anger,
        "EmojiPuff": puff,
        "EmojiExclamation": exclamation,
        "EmojiTear": tear,
        "EmojiRainCloud": rain_cloud,
        "Blush": blush,
        "EyeColours": eye_colours,
    }
    for name, job in jobs.items():
        job(os.path.join(folder, name + ".png"))
    return sorted(jobs)
