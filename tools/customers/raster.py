"""Pictures drawn from signed distances: each shape is a function giving the distance to its edge
(negative inside), so one sample per pixel is enough for smooth edges. Written as PNG with zlib only."""

import math
import struct
import zlib


def write_png(path, width, height, rgba_rows):
    """rgba_rows: rows top first, each a bytes-like of width * 4 values."""
    raw = b"".join(b"\x00" + bytes(row) for row in rgba_rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", header))
        out.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        out.write(chunk(b"IEND", b""))


def hex_color(text, alpha=1.0):
    text = text.lstrip("#")
    return (int(text[0:2], 16) / 255.0, int(text[2:4], 16) / 255.0, int(text[4:6], 16) / 255.0, alpha)


class Canvas:
    """Straight-alpha RGBA floats. Shape coordinates: x from -aspect to aspect, y from -1 (bottom) to 1."""

    def __init__(self, width, height, clear=(0.0, 0.0, 0.0)):
        self.width = width
        self.height = height
        self.aspect = width / height
        self.pixel = 2.0 / height  # one pixel in shape units
        # Clear pixels carry the colour of the picture's edges, so filtering leaves no dark fringe.
        self.data = [[clear[0], clear[1], clear[2], 0.0] for _ in range(width * height)]

    def to_shape(self, px, py):
        x = ((px + 0.5) / self.width * 2.0 - 1.0) * self.aspect
        y = 1.0 - (py + 0.5) / self.height * 2.0
        return x, y

    def fill(self, sdf, color, bounds=None, feather=1.0):
        """Paints color over the picture where sdf < 0, with an edge about one pixel wide."""
        x0, y0, x1, y1 = 0, 0, self.width, self.height
        if bounds is not None:
            bx0, by0, bx1, by1 = bounds
            x0 = max(0, int(((bx0 / self.aspect) + 1.0) * 0.5 * self.width) - 2)
            x1 = min(self.width, int(((bx1 / self.aspect) + 1.0) * 0.5 * self.width) + 3)
            y0 = max(0, int((1.0 - by1) * 0.5 * self.height) - 2)
            y1 = min(self.height, int((1.0 - by0) * 0.5 * self.height) + 3)
        edge = self.pixel * feather
        r, g, b, a = color
        for py in range(y0, y1):
            for px in range(x0, x1):
                x, y = self.to_shape(px, py)
                d = sdf(x, y)
                coverage = 0.5 - d / edge
                if coverage <= 0.0:
                    continue
                coverage = min(1.0, coverage) * a
                cell = self.data[py * self.width + px]
                out_a = coverage + cell[3] * (1.0 - coverage)
                if out_a <= 0.0:
                    continue
                for i, c in enumerate((r, g, b)):
                    cell[i] = (c * coverage + cell[i] * cell[3] * (1.0 - coverage)) / out_a
                cell[3] = out_a

    def paint(self, shader, bounds=None):
        """shader(x, y) -> (r, g, b, a) or None, painted over the picture."""
        for py in range(self.height):
            for px in range(self.width):
                x, y = self.to_shape(px, py)
                color = shader(x, y)
                if color is None:
                    continue
                r, g, b, a = color
                cell = self.data[py * self.width + px]
                out_a = a + cell[3] * (1.0 - a)
                if out_a <= 0.0:
                    continue
                for i, c in enumerate((r, g, b)):
                    cell[i] = (c * a + cell[i] * cell[3] * (1.0 - a)) / out_a
                cell[3] = out_a

    def save(self, path):
        rows = []
        for py in range(self.height):
            row = bytearray()
            for px in range(self.width):
                r, g, b, a = self.data[py * self.width + px]
                row += bytes(int(round(max(0.0, min(1.0, v)) * 255)) for v in (r, g, b, a))
            rows.append(row)
        write_png(path, self.width, self.height, rows)


# ---- signed distances ----


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ellipse(cx, cy, rx, ry):
    def sdf(x, y):
        k = math.hypot((x - cx) / rx, (y - cy) / ry)
        return (k - 1.0) * min(rx, ry)

    return sdf


def segment_distance(x, y, ax, ay, bx, by):
    vx, vy = bx - ax, by - ay
    length2 = vx * vx + vy * vy
    t = 0.0 if length2 == 0.0 else max(0.0, min(1.0, ((x - ax) * vx + (y - ay) * vy) / length2))
    return math.hypot(x - (ax + vx * t), y - (ay + vy * t))


def stroke(points, width):
    """A line through points with round ends, width wide."""

    def sdf(x, y):
        best = min(
            segment_distance(x, y, points[i][0], points[i][1], points[i + 1][0], points[i + 1][1])
            for i in range(len(points) - 1)
        )
        return best - width * 0.5

    return sdf


def polygon(points):
    def sdf(x, y):
        inside = False
        best = float("inf")
        n = len(points)
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            best = min(best, segment_distance(x, y, ax, ay, bx, by))
            if (ay > y) != (by > y) and x < (bx - ax) * (y - ay) / (by - ay) + ax:
                inside = not inside
        return -best if inside else best

    return sdf


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def intersect(*shapes):
    return lambda x, y: max(s(x, y) for s in shapes)


def subtract(shape, cut):
    return lambda x, y: max(shape(x, y), -cut(x, y))


def grow(shape, amount):
    return lambda x, y: shape(x, y) - amount


def curve(fn, t0, t1, steps=40):
    """Points of a parametric curve fn(t) -> (x, y)."""
    return [fn(t0 + (t1 - t0) * i / steps) for i in range(steps + 1)]
