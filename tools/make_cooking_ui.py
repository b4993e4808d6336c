#!/usr/bin/env python3
"""Draws the pictures of the cooking, flip and double-flip screens into assets/Textures/Cooking:

  GaugeFace   the gauge's dark half-moon plate with its rim (the coloured bands come from the
              cooking steps of the Game scene and are drawn over it at run time)
  GaugeRing   a white ring, the shape of every band and of the double flip's target zone
  GaugeTicks  tick marks along the arc
  Needle      the needle, pointing up from its pivot at the bottom middle
  Hub         the needle's cap
  Button      a rounded button face (white, tinted by the scene)
  Panel       a rounded panel for hints and the first-play texts
  Hand        a pointing hand, the flip screen's swipe hint
  Check, Cross  the first-play panel's icons

Shapes are signed-distance functions sampled 4x4 per pixel, so edges are smooth. Run it again after
changing a shape:  python3 tools/make_cooking_ui.py   (standard library only)
"""
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Textures", "Cooking")
SUB = 4


def write_png(path, width, height, rows):
    raw = b"".join(b"\x00" + bytes(row) for row in rows)

    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
                + chunk(b"IEND", b""))


class Picture:
    """RGBA floats with y growing downward; layers are painted with 'over' compositing."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.pixels = [[0.0, 0.0, 0.0, 0.0] for _ in range(width * height)]

    def paint(self, inside, color, bounds=None):
        """Paints color where inside(x, y) (pixel units, y down) holds, weighted by 4x4 coverage."""
        r, g, b, a = color
        x0, y0, x1, y1 = bounds or (0, 0, self.width, self.height)
        x0, y0 = max(0, int(x0)), max(0, int(y0))
        x1, y1 = min(self.width, int(math.ceil(x1))), min(self.height, int(math.ceil(y1)))
        for py in range(y0, y1):
            for px in range(x0, x1):
                hits = 0
                for sy in range(SUB):
                    for sx in range(SUB):
                        if inside(px + (sx + 0.5) / SUB, py + (sy + 0.5) / SUB):
                            hits += 1
                if hits == 0:
                    continue
                alpha = a * hits / (SUB * SUB)
                p = self.pixels[py * self.width + px]
                out = alpha + p[3] * (1.0 - alpha)
                for k, v in enumerate((r, g, b)):
                    p[k] = (v * alpha + p[k] * p[3] * (1.0 - alpha)) / out
                p[3] = out

    def save(self, name):
        rows = []
        for y in range(self.height):
            row = []
            for x in range(self.width):
                row.extend(max(0, min(255, round(v * 255.0))) for v in self.pixels[y * self.width + x])
            rows.append(row)
        os.makedirs(OUT, exist_ok=True)
        write_png(os.path.join(OUT, name + ".png"), self.width, self.height, rows)
        print("wrote", name)


def hex_color(text, alpha=1.0):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) / 255.0 for i in (0, 2, 4)) + (alpha,)


def rounded_rect(cx, cy, hw, hh, radius):
    def inside(x, y):
        qx = abs(x - cx) - (hw - radius)
        qy = abs(y - cy) - (hh - radius)
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - radius <= 0.0
    return inside


def disc(cx, cy, radius):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius


def ring(cx, cy, inner, outer):
    def inside(x, y):
        d = math.hypot(x - cx, y - cy)
        return inner <= d <= outer
    return inside


def capsule(ax, ay, bx, by, radius):
    def inside(x, y):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
        return math.hypot(x - (ax + dx * t), y - (ay + dy * t)) <= radius
    return inside


def polygon(points):
    def inside(x, y):
        hit = False
        for i in range(len(points)):
            (x1, y1), (x2, y2) = points[i], points[(i + 1) % len(points)]
            if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
                hit = not hit
        return hit
    return inside


def either(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def upper_half(shape, cy):
    return lambda x, y: y <= cy and shape(x, y)


def gauge_face():
    # 512 x 288: a half disc whose centre sits 32 px above the bottom edge, on a short base.
    size_w, size_h, cx, cy, radius = 512, 288, 256.0, 256.0, 248.0
    pic = Picture(size_w, size_h)
    plate = either(upper_half(disc(cx, cy, radius), cy), rounded_rect(cx, cy + 12, radius, 16, 14))
    inner = either(upper_half(disc(cx, cy, radius - 12), cy), rounded_rect(cx, cy + 8, radius - 12, 8, 6))
    pic.paint(plate, hex_color("#F7F1E3"))
    pic.paint(inner, hex_color("#2F3441"))
    pic.paint(upper_half(disc(cx, cy, radius - 22), cy - 2), hex_color("#3A4050"))
    pic.save("GaugeFace")


def gauge_ring():
    pic = Picture(512, 512)
    pic.paint(ring(256, 256, 168, 232), (1.0, 1.0, 1.0, 1.0))
    pic.save("GaugeRing")


def gauge_ticks():
    pic = Picture(512, 512)
    white = (1.0, 1.0, 1.0, 0.9)
    for step in range(13):
        angle = math.pi - step * math.pi / 12.0
        big = step % 3 == 0
        r0, r1 = (130, 162) if big else (142, 160)
        c, s = math.cos(angle), -math.sin(angle)
        pic.paint(capsule(256 + c * r0, 256 + s * r0, 256 + c * r1, 256 + s * r1, 5 if big else 3), white)
    pic.save("GaugeTicks")


def needle():
    pic = Picture(64, 256)
    body = polygon([(32, 6), (44, 200), (32, 256), (20, 200)])
    pic.paint(body, hex_color("#C8342B"))
    pic.paint(polygon([(32, 10), (36, 200), (32, 240)]), hex_color("#E9665A"))
    pic.save("Needle")


def hub():
    pic = Picture(128, 128)
    pic.paint(disc(64, 64, 60), hex_color("#F7F1E3"))
    pic.paint(disc(64, 64, 48), hex_color("#C8342B"))
    pic.paint(disc(58, 58, 16), hex_color("#F08A7E", 0.8))
    pic.save("Hub")


def button():
    pic = Picture(512, 192)
    pic.paint(rounded_rect(256, 100, 250, 90, 80), (0.55, 0.55, 0.55, 1.0))
    pic.paint(rounded_rect(256, 92, 250, 88, 80), (1.0, 1.0, 1.0, 1.0))
    pic.paint(rounded_rect(256, 60, 220, 40, 40), (1.0, 1.0, 1.0, 0.35))
    pic.save("Button")


def panel():
    pic = Picture(512, 256)
    pic.paint(rounded_rect(256, 132, 250, 122, 56), (0.0, 0.0, 0.0, 0.25))
    pic.paint(rounded_rect(256, 126, 250, 122, 56), (1.0, 1.0, 1.0, 1.0))
    pic.save("Panel")


def outlined(pic, shapes, fill, edge, width):
    """Each shape with an edge of width pixels, later shapes over earlier ones."""
    for shape in shapes:
        grown = lambda x, y, s=shape: any(s(x + width * math.cos(k * math.pi / 4), y + width * math.sin(k * math.pi / 4))
                                          for k in range(8)) or s(x, y)
        pic.paint(grown, edge)
        pic.paint(shape, fill)


def hand():
    # A pointing hand: the index finger up on the left, the other fingers curled on the right, the thumb
    # folded across the palm.
    pic = Picture(256, 256)
    edge = hex_color("#3A3F4B")
    skin = (1.0, 1.0, 1.0, 1.0)
    back = [
        capsule(98, 38, 98, 160, 24),
        capsule(140, 136, 140, 170, 21),
        capsule(176, 142, 176, 176, 20),
        capsule(206, 154, 206, 184, 17),
        rounded_rect(150, 196, 70, 46, 36),
    ]
    outlined(pic, back, skin, edge, 6)
    outlined(pic, [capsule(96, 204, 150, 180, 19)], skin, edge, 5)
    pic.paint(capsule(98, 50, 98, 72, 10), hex_color("#E6E0D6"))  # the nail
    pic.save("Hand")


def check():
    pic = Picture(128, 128)
    pic.paint(disc(64, 64, 60), hex_color("#3FB950"))
    tick = either(capsule(36, 66, 56, 86, 9), capsule(56, 86, 94, 42, 9))
    pic.paint(tick, (1.0, 1.0, 1.0, 1.0))
    pic.save("Check")


def cross():
    pic = Picture(128, 128)
    pic.paint(disc(64, 64, 60), hex_color("#E5534B"))
    pic.paint(either(capsule(42, 42, 86, 86, 9), capsule(86, 42, 42, 86, 9)), (1.0, 1.0, 1.0, 1.0))
    pic.save("Cross")


if __name__ == "__main__":
    gauge_face()
    gauge_ring()
    gauge_ticks()
    needle()
    hub()
    button()
    panel()
    hand()
    check()
    cross()
