"""Pictures of the service step, written to assets/Textures/Service: the arrow of a folding guide line
(white, tinted by the level's guide colour), a confetti piece for the plate's success burst (white,
coloured per particle), and the serve button with its cloche icon. Standard library only; run from anywhere:

    python3 tools/service/make_service_textures.py
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "customers"))

from raster import Canvas, grow, hex_color, polygon, union  # noqa: E402

OUT = os.path.normpath(os.path.join(HERE, "..", "..", "assets", "Textures", "Service"))
SQUARE = (-1.0, -1.0, 1.0, 1.0)


def rounded_box(cx, cy, half_w, half_h, radius):
    def sdf(x, y):
        qx = abs(x - cx) - (half_w - radius)
        qy = abs(y - cy) - (half_h - radius)
        outside = (max(qx, 0.0) ** 2 + max(qy, 0.0) ** 2) ** 0.5
        return outside + min(max(qx, qy), 0.0) - radius

    return sdf


def fold_arrow(path):
    """An arrow pointing up the picture, with a soft dark rim so it reads on a pale crepe."""
    c = Canvas(128, 128, clear=(1.0, 1.0, 1.0))
    head = polygon([(0.0, 0.92), (0.78, 0.1), (0.3, 0.1), (0.3, -0.86), (-0.3, -0.86), (-0.3, 0.1), (-0.78, 0.1)])
    c.fill(grow(head, 0.09), hex_color("#3A2414", 0.45), SQUARE, feather=3.0)
    c.fill(head, hex_color("#FFFFFF"), SQUARE)
    c.save(path)


def confetti(path):
    """A paper strip inside the unit circle (particles are cut round)."""
    c = Canvas(64, 64, clear=(1.0, 1.0, 1.0))
    c.fill(union(rounded_box(0.0, 0.0, 0.62, 0.32, 0.1)), hex_color("#FFFFFF"), SQUARE)
    c.fill(rounded_box(0.0, -0.22, 0.58, 0.08, 0.06), hex_color("#D8D8D8"), SQUARE)
    c.save(path)


def serve_button(path):
    """A wide rounded button, white (the image colour tints it) over a darker lip at the bottom."""
    c = Canvas(512, 160, clear=(1.0, 1.0, 1.0))
    aspect = 512 / 160
    bounds = (-aspect, -1.0, aspect, 1.0)
    c.fill(rounded_box(0.0, -0.1, aspect - 0.04, 0.86, 0.6), hex_color("#9A9A9A"), bounds)
    c.fill(rounded_box(0.0, 0.06, aspect - 0.04, 0.86, 0.6), hex_color("#FFFFFF"), bounds)
    c.fill(rounded_box(0.0, 0.52, aspect - 0.5, 0.16, 0.16), hex_color("#FFFFFF", 0.35), bounds)
    c.save(path)


def cloche(path):
    """A serving cloche on its tray, white, to sit on the button."""
    c = Canvas(128, 128, clear=(1.0, 1.0, 1.0))

    def dome(x, y):
        inside_circle = (x * x + (y + 0.3) ** 2) ** 0.5 - 0.78
        return max(inside_circle, -(y + 0.3))

    shape = union(
        dome,
        rounded_box(0.0, -0.38, 0.95, 0.08, 0.06),
        lambda x, y: ((x * x + (y - 0.56) ** 2) ** 0.5) - 0.12,
    )
    c.fill(shape, hex_color("#FFFFFF"), SQUARE)
    c.save(path)


def main():
    os.makedirs(OUT, exist_ok=True)
    jobs = {"FoldArrow": fold_arrow, "Confetti": confetti, "ServeButton": serve_button, "Cloche": cloche}
    for name, job in jobs.items():
        job(os.path.join(OUT, name + ".png"))
    print("wrote", ", ".join(sorted(jobs)), "to", OUT)


if __name__ == "__main__":
    main()
