#!/usr/bin/env python3
"""Makes the generated content of the pouring step from the authored pouring shapes and level records.

Writes, relative to the asset folder (default: ../assets next to this script):
  Resources/PouringShapes/<Picture>.json
                                       the pictures drawn in tools/pouring_pictures.py (fish, cat face,
                                       house...) and the tutorial's bullseye; the older pictures' records
                                       are authored by hand and only read
  Templates/<Picture>Stencil<i>.json, <Picture>Stencil<i>Hole<j>.json
                                       the walls the batter of shape i stops at, and those of its holes
  Templates/<Picture>Borders.json      the stencil that drops onto the pan for each picture in use
  Resources/{Levels,VIPLevels,Tutorial}/*.json
                                       of each pouring level, only m_Borders and m_StencilColliders, which
                                       follow from its picture; the rest of a record is authored
  Textures/PouringIcons/<Level>.png    the target crepe shown on the kitchen tablet, per level
  Textures/UI/*.png                    the pouring screen's button faces and icons

Run it again after changing a pouring shape or a level's picture or colours:  tools/make_pouring_content.py
Only the Python standard library is used.
"""

import argparse
import json
import math
import struct
import zlib
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import pouring_pictures  # noqa: E402

# ---------------------------------------------------------------------------------------------------
# PNG output and a small coverage rasteriser (4x4 samples per pixel).

SUB = 4


def write_png(path, width, height, rgba_rows):
    raw = b"".join(b"\x00" + bytes(row) for row in rgba_rows)

    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(png)


class Canvas:
    """RGBA floats, painted with coverage-weighted 'over' compositing; y grows downward."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.pixels = [[0.0, 0.0, 0.0, 0.0] for _ in range(width * height)]

    def paint(self, coverage, color):
        r, g, b, a = color
        for index, c in coverage.items():
            alpha = a * c
            if alpha <= 0.0:
                continue
            p = self.pixels[index]
            out_a = alpha + p[3] * (1.0 - alpha)
            if out_a <= 0.0:
                continue
            for k, v in enumerate((r, g, b)):
                p[k] = (v * alpha + p[k] * p[3] * (1.0 - alpha)) / out_a
            p[3] = out_a

    def save(self, path):
        rows = []
        for y in range(self.height):
            row = []
            for x in range(self.width):
                p = self.pixels[y * self.width + x]
                row.extend(max(0, min(255, round(v * 255.0))) for v in p)
            rows.append(row)
        write_png(path, self.width, self.height, rows)


def fill_rings(width, height, rings):
    """Coverage of the even-odd fill of closed rings given in pixel coordinates (x right, y down)."""
    edges = []
    for ring in rings:
        for i in range(len(ring)):
            a = ring[i]
            b = ring[(i + 1) % len(ring)]
            if a[1] != b[1]:
                edges.append((a, b))
    coverage = {}
    step = 1.0 / SUB
    for py in range(height):
        for sy in range(SUB):
            y = py + (sy + 0.5) * step
            xs = []
            for a, b in edges:
                if (a[1] <= y < b[1]) or (b[1] <= y < a[1]):
                    xs.append(a[0] + (y - a[1]) * (b[0] - a[0]) / (b[1] - a[1]))
            xs.sort()
            for k in range(0, len(xs) - 1, 2):
                x0 = max(0.0, xs[k] * SUB)
                x1 = min(width * SUB, xs[k + 1] * SUB)
                s = math.ceil(x0 - 0.5)
                while s + 0.5 < x1:
                    px = s // SUB
                    if 0 <= px < width:
                        index = py * width + px
                        coverage[index] = coverage.get(index, 0.0) + 1.0 / (SUB * SUB)
                    s += 1
    return coverage


def circle(cx, cy, r, segments=96):
    return [(cx + r * math.cos(2 * math.pi * k / segments), cy + r * math.sin(2 * math.pi * k / segments))
            for k in range(segments)]


def rounded_rect(x0, y0, x1, y1, r, segments=12):
    points = []
    corners = [(x1 - r, y0 + r, -90), (x1 - r, y1 - r, 0), (x0 + r, y1 - r, 90), (x0 + r, y0 + r, 180)]
    for cx, cy, start in corners:
        for k in range(segments + 1):
            angle = math.radians(start + 90.0 * k / segments)
            points.append((cx + r * math.cos(angle), cy + r * math.sin(angle)))
    return points


def thick_polyline(points, width):
    """A closed outline around a polyline of given width (round ends approximated by squares)."""
    rings = []
    for a, b in zip(points, points[1:]):
        dx, dy = b[0] - a[0], b[1] - a[1]
        length = math.hypot(dx, dy)
        nx, ny = -dy / length * width / 2, dx / length * width / 2
        ex, ey = dx / length * width / 2, dy / length * width / 2
        rings.append([(a[0] + nx - ex, a[1] + ny - ey), (b[0] + nx + ex, b[1] + ny + ey),
                      (b[0] - nx + ex, b[1] - ny + ey), (a[0] - nx - ex, a[1] - ny - ey)])
    return rings


def union_coverage(width, height, ring_groups):
    """Each group is filled on its own; the groups are merged by taking the largest coverage."""
    total = {}
    for group in ring_groups:
        for index, c in fill_rings(width, height, group).items():
            total[index] = min(1.0, max(total.get(index, 0.0), c))
    return total


WHITE = (1.0, 1.0, 1.0, 1.0)


def make_ui_sprites(root):
    out = root / "Textures" / "UI"
    size = 128

    def save(name, groups_and_colors, w=size, h=size):
        canvas = Canvas(w, h)
        for groups, color in groups_and_colors:
            canvas.paint(union_coverage(w, h, groups), color)
        canvas.save(out / f"{name}.png")

    save("Disc", [([[circle(64, 64, 60)]], WHITE)])
    save("Ring", [([[circle(64, 64, 62), circle(64, 64, 50)]], WHITE)])
    # Button faces: a raised face over a darker lip; pressed, the face sits on the lip.
    lip = (0.62, 0.62, 0.62, 1.0)
    save("ButtonUp", [([[rounded_rect(4, 14, 124, 124, 26)]], lip), ([[rounded_rect(4, 4, 124, 112, 26)]], WHITE)])
    save("ButtonDown", [([[rounded_rect(4, 14, 124, 124, 26)]], lip), ([[rounded_rect(4, 12, 124, 120, 26)]], WHITE)])
    save("Panel", [([[rounded_rect(2, 2, 126, 126, 30)]], WHITE)])
    # Wide faces for wide controls: pictures are stretched to their rectangle, so the corners stay round
    # only when the picture has about the rectangle's proportions.
    save("PanelWide", [([[rounded_rect(2, 2, 510, 126, 40)]], WHITE)], 512, 128)
    save("ButtonWideUp", [([[rounded_rect(4, 14, 444, 124, 40)]], lip), ([[rounded_rect(4, 4, 444, 112, 40)]], WHITE)],
         448, 128)
    save("ButtonWideDown", [([[rounded_rect(4, 14, 444, 124, 40)]], lip),
                            ([[rounded_rect(4, 12, 444, 120, 40)]], WHITE)], 448, 128)
    # Trash: a lid with its handle and a tapered bin with three grooves.
    bin_body = [(34, 44), (94, 44), (88, 114), (40, 114)]
    grooves = [[(50, 56), (54, 56), (55, 104), (51, 104)], [(62, 56), (66, 56), (66, 104), (62, 104)],
               [(74, 56), (78, 56), (77, 104), (73, 104)]]
    # The grooves are holes of the bin: the even-odd fill cuts them out.
    canvas = Canvas(size, size)
    canvas.paint(union_coverage(size, size, [[rounded_rect(24, 30, 104, 40, 4)], [rounded_rect(52, 20, 76, 32, 4)],
                                             [bin_body] + grooves]), WHITE)
    canvas.save(out / "Trash.png")
    # Glitter: a four-pointed sparkle with two small ones.
    def sparkle(cx, cy, r, waist):
        points = []
        for k in range(8):
            angle = math.pi / 4 * k - math.pi / 2
            radius = r if k % 2 == 0 else waist
            points.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
        return points
    save("Glitter", [([[sparkle(58, 68, 48, 12)], [sparkle(98, 28, 20, 5)], [sparkle(100, 100, 14, 4)]], WHITE)])
    # Hold-to-pour: a drop of batter.
    drop = [(64, 14)]
    for k in range(0, 33):
        angle = math.radians(-30 + 240 * k / 32)
        drop.append((64 + 38 * math.cos(angle), 78 + 38 * math.sin(angle)))
    save("Drop", [([[drop]], WHITE)])
    check = [[ring] for ring in thick_polyline([(24, 66), (52, 94), (106, 34)], 18)] + [[circle(52, 94, 9, 24)]]
    save("Check", [(check, WHITE)])
    save("Cross", [([thick_polyline([(32, 32), (96, 96)], 18), thick_polyline([(96, 32), (32, 96)], 18)], WHITE)])
    # The hint hand: a pointing finger over a rounded palm.
    save("Hand", [([[rounded_rect(50, 8, 74, 84, 12)], [rounded_rect(36, 56, 104, 122, 22)],
                    [rounded_rect(74, 48, 94, 90, 10)], [rounded_rect(90, 56, 110, 96, 10)]], WHITE)])


# ---------------------------------------------------------------------------------------------------
# Pictures, stencils and icons.

def load(path):
    return json.loads(path.read_text())


def dump(path, data):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(data, indent=2) + "\n")


def point_in_ring(point, ring):
    x, y = point
    inside = False
    for i in range(len(ring)):
        ax, ay = ring[i]
        bx, by = ring[(i + 1) % len(ring)]
        if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
            inside = not inside
    return inside


def bullseye():
    """The tutorial's picture: a dot in the middle, poured first, and the ring around it."""
    def disc(r, n):
        return [[round(r * math.cos(2 * math.pi * k / n), 4), round(r * math.sin(2 * math.pi * k / n), 4)]
                for k in range(n)]
    inner = disc(0.55, 32)
    outer = disc(1.45, 48)
    return {"m_PouringShapes": [
        {"m_ColorIndex": 0, "m_Shape": inner},
        {"m_ColorIndex": 1, "m_Shape": outer, "m_Holes": [{"m_Shape": inner}]},
    ]}


def wall(name, points):
    return {"name": name, "layer": "PouringObstacle",
            "components": [{"type": "OutlineWallCollider", "m_Points": points, "m_Height": 0.5}]}


# The stencil: a steel plate over the pan with the picture's shapes cut out and a rim along every
# outline, so the walls the batter stops at are visible.
PLATE_RADIUS = 1.72
RIM_WIDTH = 0.045
RIM_HEIGHT = 0.19
PLATE_HEIGHT = 0.13


def borders(name, picture):
    outlines = []
    plate_holes = []
    shapes = picture["m_PouringShapes"]
    for i, shape in enumerate(shapes):
        outline = shape["m_Shape"]
        outlines.append(outline)
        # A shape inside another shape's hole is no hole of the plate: the plate is cut by the
        # outermost outlines only.
        nested = any(j != i and all(point_in_ring(p, other["m_Shape"]) for p in outline)
                     for j, other in enumerate(shapes))
        if not nested:
            plate_holes.append(outline)
        for hole in shape.get("m_Holes", []) or []:
            hole_points = hole["m_Shape"]
            # A hole that is another shape's outline already has its rim.
            if not any(other["m_Shape"] == hole_points for other in shapes):
                outlines.append(hole_points)
    return {
        "name": name,
        "components": [
            {"type": "StencilModel", "m_Outlines": outlines, "m_PlateHoles": plate_holes,
             "m_PlateRadius": PLATE_RADIUS, "m_PlateHeight": PLATE_HEIGHT, "m_RimWidth": RIM_WIDTH,
             "m_RimHeight": RIM_HEIGHT},
            {"type": "MeshFilter"},
            {"type": "MeshRenderer", "m_SharedMaterial": {"asset": "Materials/Stencil"}},
        ],
    }


ICON_SIZE = 256
ICON_WORLD = 1.8  # world units from the icon's centre to its edge
PLATE_COLOR = (0.97, 0.96, 0.93, 1.0)
PLATE_EDGE = (0.78, 0.76, 0.72, 1.0)


def to_pixels(ring):
    scale = ICON_SIZE / (2.0 * ICON_WORLD)
    return [(ICON_SIZE / 2 + p[0] * scale, ICON_SIZE / 2 - p[1] * scale) for p in ring]


def outline(ring, width):
    closed = ring + [ring[0]]
    return [[segment] for segment in (thick_polyline(closed, width))]


def make_icon(path, picture, colors):
    """The crepe to make as the tablet shows it: each shape in its colour, edged a shade darker, on a
    plate, seen from above with +z up."""
    canvas = Canvas(ICON_SIZE, ICON_SIZE)
    scale = ICON_SIZE / (2.0 * ICON_WORLD)
    canvas.paint(fill_rings(ICON_SIZE, ICON_SIZE, [circle(ICON_SIZE / 2, ICON_SIZE / 2, 1.78 * scale)]), PLATE_EDGE)
    canvas.paint(fill_rings(ICON_SIZE, ICON_SIZE, [circle(ICON_SIZE / 2, ICON_SIZE / 2, 1.7 * scale)]), PLATE_COLOR)
    for shape in picture["m_PouringShapes"]:
        rings = [to_pixels(shape["m_Shape"])] + [to_pixels(h["m_Shape"]) for h in shape.get("m_Holes", []) or []]
        color = colors[shape["m_ColorIndex"]]
        canvas.paint(fill_rings(ICON_SIZE, ICON_SIZE, rings), (color[0], color[1], color[2], 1.0))
        edge = (color[0] * 0.72, color[1] * 0.72, color[2] * 0.72, 1.0)
        for ring in rings:
            canvas.paint(union_coverage(ICON_SIZE, ICON_SIZE, outline(ring, 3.0)), edge)
    canvas.save(path)


def walls(picture, data):
    """The wall templates of a picture: name -> template."""
    out = {}
    for i, shape in enumerate(data["m_PouringShapes"]):
        out[f"{picture}Stencil{i}"] = wall(f"{picture}Stencil{i}", shape["m_Shape"])
        for j, hole in enumerate(shape.get("m_Holes", []) or []):
            out[f"{picture}Stencil{i}Hole{j}"] = wall(f"{picture}Stencil{i}Hole{j}", hole["m_Shape"])
    return out


def stencil_fields(picture, data):
    """The fields of a level's variant that follow from its picture."""
    colliders = []
    for i, shape in enumerate(data["m_PouringShapes"]):
        colliders.append({
            "m_ShapeCollider": {"template": f"Templates/{picture}Stencil{i}"},
            "m_HoleColliders": [{"template": f"Templates/{picture}Stencil{i}Hole{j}"}
                                for j in range(len(shape.get("m_Holes", []) or []))],
        })
    return {"m_Borders": {"template": f"Templates/{picture}Borders"}, "m_StencilColliders": colliders}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--assets", type=Path, default=Path(__file__).resolve().parent.parent / "assets")
    parser.add_argument("--skip-images", action="store_true", help="write the JSON content only")
    arguments = parser.parse_args()
    root = arguments.assets

    shapes_dir = root / "Resources" / "PouringShapes"
    dump(shapes_dir / "Bullseye.json", bullseye())
    for name, pieces in pouring_pictures.PICTURES.items():
        dump(shapes_dir / f"{name}.json", pouring_pictures.build(pieces()))

    pictures = {}
    for folder in ("Levels", "VIPLevels", "Tutorial"):
        for record in sorted((root / "Resources" / folder).glob("*.json")):
            level = load(record)
            if level.get("m_PouringType", "NORMAL") not in ("NORMAL", 0):
                continue
            changed = False
            for index, variant in enumerate(level.get("m_Variants", [])):
                data = variant.get("m_PouringData", {}).get("asset", "")
                picture = data.rsplit("/", 1)[-1]
                if not picture:
                    continue
                pictures[picture] = load(shapes_dir / f"{picture}.json")
                for key, value in stencil_fields(picture, pictures[picture]).items():
                    if variant.get(key) != value:
                        variant[key] = value
                        changed = True
                if not arguments.skip_images:
                    suffix = "" if index == 0 else f"_{index}"
                    make_icon(root / "Textures" / "PouringIcons" / f"{record.stem}{suffix}.png", pictures[picture],
                              variant["m_Colors"])
            if changed:
                dump(record, level)
    for picture, data in sorted(pictures.items()):
        dump(root / "Templates" / f"{picture}Borders.json", borders(f"{picture}Borders", data))
        for name, template in walls(picture, data).items():
            dump(root / "Templates" / f"{name}.json", template)
    if not arguments.skip_images:
        make_ui_sprites(root)


if __name__ == "__main__":
    main()
