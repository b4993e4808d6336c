#!/usr/bin/env python3
"""Writes the guide path templates of the cream and topping lines (assets/Templates/CreamPath*.json).

Each path is sampled from a plane curve on the plate (x right, z away from the customer's side of the
counter, lengths in world units, centred on the plate) and turned into cubic Bezier control points by
Catmull-Rom, so the curve passes through every sample. Run it again only to change a path:

    python3 tools/make_cream_paths.py
"""
import json
import math
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Templates")
KAPPA = 0.5522847498  # handle length of a quarter circle as a cubic


def catmull_rom(points, closed):
    """Control points (anchor, handle, handle, anchor...) of the Catmull-Rom spline through points."""
    n = len(points)
    out = []

    def at(i):
        if closed:
            return points[i % n]
        if i < 0:  # mirror the ends so the path leaves and arrives along its first and last steps
            return [2 * points[0][k] - points[1][k] for k in range(2)]
        if i >= n:
            return [2 * points[-1][k] - points[-2][k] for k in range(2)]
        return points[i]

    segments = n if closed else n - 1
    for i in range(segments):
        p0, p1, p2, p3 = at(i - 1), at(i), at(i + 1), at(i + 2)
        out.append(p1)
        out.append([p1[k] + (p2[k] - p0[k]) / 6.0 for k in range(2)])
        out.append([p2[k] - (p3[k] - p1[k]) / 6.0 for k in range(2)])
    if not closed:
        out.append(points[-1])
    return out


def spiral_points(turns, r0, r1, per_turn):
    """Points of a spiral growing from radius r0 to r1 over its turns, per_turn points a turn."""
    count = int(turns * per_turn)
    pts = []
    for i in range(count + 1):
        u = i / count
        a = u * turns * 2 * math.pi
        r = r0 + (r1 - r0) * u
        pts.append([r * math.cos(a), r * math.sin(a)])
    return pts


def spiral():
    # From near the centre outwards, two and a quarter turns.
    return catmull_rom(spiral_points(2.25, 0.12, 0.92, 18), False), False


def zigzag():
    # Six straight legs across the crepe; the turns are rounded wider than a tube is thick, so the
    # tube never folds over itself there.
    corners = [[-0.7 + 1.4 * i / 6, 0.4 if i % 2 else -0.4] for i in range(7)]
    pts = [corners[0]]
    for i in range(1, 6):
        a, c, b = corners[i - 1], corners[i], corners[i + 1]
        pts.append([a[k] + (c[k] - a[k]) * 0.72 for k in range(2)])
        pts.append([c[k] + ((a[k] + b[k]) / 2 - c[k]) * 0.12 for k in range(2)])
        pts.append([c[k] + (b[k] - c[k]) * 0.28 for k in range(2)])
    pts.append(corners[-1])
    return catmull_rom(pts, False), False


def ring():
    # A closed circle from its near side, anticlockwise seen from above: four exact quarter cubics.
    r = 0.8
    pts = []
    for q in range(4):
        a = -math.pi / 2 + q * math.pi / 2
        b = a + math.pi / 2
        p = [r * math.cos(a), r * math.sin(a)]
        t = [-math.sin(a), math.cos(a)]
        pn = [r * math.cos(b), r * math.sin(b)]
        tn = [-math.sin(b), math.cos(b)]
        pts += [p, [p[0] + t[0] * r * KAPPA, p[1] + t[1] * r * KAPPA],
                [pn[0] - tn[0] * r * KAPPA, pn[1] - tn[1] * r * KAPPA]]
    return pts, True


def heart():
    # The classic heart curve, lobes away from the player, starting and ending in the notch.
    scale = 0.052
    count = 64
    pts = []
    for i in range(count):
        t = 2 * math.pi * i / count
        x = 16 * math.sin(t) ** 3
        z = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        pts.append([x * scale, (z + 3.5) * scale])
    return catmull_rom(pts, True), True


def wave():
    # Two full waves across the crepe.
    count = 32
    pts = []
    for i in range(count + 1):
        u = i / count
        pts.append([-0.9 + 1.8 * u, 0.32 * math.sin(u * 4 * math.pi)])
    return catmull_rom(pts, False), False


def loops():
    # A row of curls across the crepe, like a hand-piped garland.
    count = 72
    pts = []
    for i in range(count + 1):
        t = 3.5 * 2 * math.pi * i / count
        pts.append([-0.85 + 0.075 * t - 0.2 * math.sin(t), -0.05 - 0.24 * math.cos(t)])
    return catmull_rom(pts, False), False


PATHS = {
    "CreamPathSpiral": spiral,
    "CreamPathZigZag": zigzag,
    "CreamPathRing": ring,
    "CreamPathHeart": heart,
    "CreamPathWave": wave,
    "CreamPathLoops": loops,
}


def main():
    for name, make in PATHS.items():
        controls, closed = make()
        points = [[round(p[0], 4), 0, round(p[1], 4)] for p in controls]
        template = {
            "name": name,
            "components": [{
                "type": "PathLine",
                "m_Speed": 1.4,
                "m_LinePanSpeed": -4,
                "m_Line": {"template": "Templates/GuideLine"},
                "m_LineOffset": 0.075,
                "m_Path": {"m_Points": points, "m_IsClosed": closed},
            }],
        }
        text = json.dumps(template, indent=2)
        # One control point per line keeps the files readable and their diffs small.
        text = text.replace("[\n            ", "[").replace(",\n            ", ", ").replace("\n          ]", "]")
        with open(os.path.join(OUT, name + ".json"), "w") as f:
            f.write(text + "\n")


if __name__ == "__main__":
    main()
