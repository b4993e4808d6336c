"""The pictures that tools/make_pouring_content.py writes as pouring shapes (its part, not a tool of its own).

A picture is a list of pieces in the pan's (x, z) plane, x right and z up as the tablet and the
camera show it, lengths in world units (the stencil plate has a radius of 1.72 and the batter stops at
1.62). Each piece is a region given by a signed distance function (negative inside), made of circles,
ellipses, boxes, polygons and capsules joined, cut and grown. Its outline is traced on a fine grid
(marching squares) and simplified, so any union or cut-out is one clean ring.

A piece may lie inside another: it is then poured through a hole of the outer piece whose outline is
exactly the inner piece's (the stencil's island with a cut-out, as a real stencil has). Pieces side by
side keep a gap between them: the steel bridges that hold the stencil together.

check() refuses what would make a bad stencil: a piece that traces to several rings, an inner piece
touching its outer one, neighbours closer than the bridge, a piece beyond the batter's reach.
"""

import math

# ---------------------------------------------------------------------------------------------------
# Signed distance functions.


def circle(cx, cz, r):
    return lambda x, z: math.hypot(x - cx, z - cz) - r


def ellipse(cx, cz, rx, rz, angle=0.0):
    """An ellipse turned by angle degrees (counter-clockwise). The distance is approximate away from the
    outline, exact on it, which is all the tracing needs."""
    c, s = math.cos(math.radians(angle)), math.sin(math.radians(angle))
    k = min(rx, rz)

    def f(x, z):
        dx, dz = x - cx, z - cz
        u, v = dx * c + dz * s, -dx * s + dz * c
        return (math.hypot(u / rx, v / rz) - 1.0) * k
    return f


def box(cx, cz, hx, hz, r=0.0, angle=0.0):
    """A box of half sizes hx, hz with corners rounded by r, turned by angle degrees."""
    c, s = math.cos(math.radians(angle)), math.sin(math.radians(angle))

    def f(x, z):
        dx, dz = x - cx, z - cz
        u, v = abs(dx * c + dz * s) - (hx - r), abs(-dx * s + dz * c) - (hz - r)
        return math.hypot(max(u, 0.0), max(v, 0.0)) + min(max(u, v), 0.0) - r
    return f


def capsule(ax, az, bx, bz, r):
    def f(x, z):
        px, pz, vx, vz = x - ax, z - az, bx - ax, bz - az
        t = max(0.0, min(1.0, (px * vx + pz * vz) / (vx * vx + vz * vz)))
        return math.hypot(px - vx * t, pz - vz * t) - r
    return f


def polygon(points):
    """Any simple polygon, given by its corners in order."""
    pts = [tuple(p) for p in points]

    def f(x, z):
        d = float("inf")
        inside = False
        for i in range(len(pts)):
            ax, az = pts[i]
            bx, bz = pts[(i + 1) % len(pts)]
            vx, vz = bx - ax, bz - az
            t = max(0.0, min(1.0, ((x - ax) * vx + (z - az) * vz) / (vx * vx + vz * vz)))
            d = min(d, math.hypot(x - ax - vx * t, z - az - vz * t))
            if (az > z) != (bz > z) and x < ax + (z - az) * vx / vz:
                inside = not inside
        return -d if inside else d
    return f


def star(cx, cz, outer, inner, points=5, angle=90.0):
    corners = []
    for k in range(points * 2):
        a = math.radians(angle + 180.0 * k / points)
        r = outer if k % 2 == 0 else inner
        corners.append((cx + r * math.cos(a), cz + r * math.sin(a)))
    return polygon(corners)


def union(*parts):
    return lambda x, z: min(p(x, z) for p in parts)


def intersect(*parts):
    return lambda x, z: max(p(x, z) for p in parts)


def cut(part, *holes):
    """part without the holes."""
    return lambda x, z: max(part(x, z), max(-h(x, z) for h in holes))


def grow(part, d):
    """part grown by d (shrunk for a negative d)."""
    return lambda x, z: part(x, z) - d


def smooth_union(a, b, k):
    def f(x, z):
        da, db = a(x, z), b(x, z)
        h = max(0.0, min(1.0, 0.5 + 0.5 * (db - da) / k))
        return db + (da - db) * h - k * h * (1.0 - h)
    return f


def mirror(part):
    """The part and its mirror image across x = 0."""
    return lambda x, z: min(part(x, z), part(-x, z))


# ---------------------------------------------------------------------------------------------------
# Tracing.

EXTENT = 1.75     # the traced square is [-EXTENT, EXTENT] on both axes
COARSE = 0.05     # grid step of the first look for where a piece lies
FINE = 0.006      # grid step of the outline
TOLERANCE = 0.0025  # how far the simplified outline may stray from the traced one


def _grid(f, x0, z0, step, nx, nz):
    values = []
    for j in range(nz + 1):
        z = z0 + j * step
        row = []
        for i in range(nx + 1):
            v = f(x0 + i * step, z)
            row.append(v if v != 0.0 else 1e-12)
        values.append(row)
    return values


def _bounds(f):
    n = int(round(2 * EXTENT / COARSE))
    values = _grid(f, -EXTENT, -EXTENT, COARSE, n, n)
    xs, zs = [], []
    for j in range(n + 1):
        for i in range(n + 1):
            if values[j][i] < COARSE:
                xs.append(-EXTENT + i * COARSE)
                zs.append(-EXTENT + j * COARSE)
    if not xs:
        raise ValueError("the piece is empty")
    margin = 2 * COARSE
    return min(xs) - margin, min(zs) - margin, max(xs) + margin, max(zs) + margin


def trace(f, soft=0.0):
    """The outlines of the region f < 0, each a counter-clockwise list of (x, z); with soft, corners are
    rounded over about that length, as batter rounds them."""
    bx0, bz0, bx1, bz1 = _bounds(f)
    # Off the round numbers that authored corners sit on, so no grid row runs exactly through one.
    bx0 += 1.1e-5
    bz0 += 1.3e-5
    nx = int(math.ceil((bx1 - bx0) / FINE))
    nz = int(math.ceil((bz1 - bz0) / FINE))
    v = _grid(f, bx0, bz0, FINE, nx, nz)

    def point(edge):
        kind, i, j = edge
        if kind == "h":  # from (i, j) to (i + 1, j)
            a, b = v[j][i], v[j][i + 1]
            t = a / (a - b)
            return (bx0 + (i + t) * FINE, bz0 + j * FINE)
        a, b = v[j][i], v[j + 1][i]  # from (i, j) to (i, j + 1)
        t = a / (a - b)
        return (bx0 + i * FINE, bz0 + (j + t) * FINE)

    # Each cell's boundary is walked counter-clockwise; where it leaves the inside an outline segment
    # starts, and it ends where the walk comes back in, so the inside is always on the segment's left.
    following = {}
    for j in range(nz):
        for i in range(nx):
            corners = [v[j][i] < 0, v[j][i + 1] < 0, v[j + 1][i + 1] < 0, v[j + 1][i] < 0]
            if all(corners) or not any(corners):
                continue
            edges = [("h", i, j), ("v", i + 1, j), ("h", i, j + 1), ("v", i, j)]
            crossings = []
            for k in range(4):
                if corners[k] != corners[(k + 1) % 4]:
                    crossings.append((k, "out" if corners[k] else "in"))
            outs = [k for k, kind in crossings if kind == "out"]
            ins = [k for k, kind in crossings if kind == "in"]
            if len(outs) == 1:
                following[edges[outs[0]]] = edges[ins[0]]
                continue
            centre = (v[j][i] + v[j][i + 1] + v[j + 1][i + 1] + v[j + 1][i]) / 4.0 < 0
            for k in outs:
                if centre:  # the inside runs across the cell: the next crossing in
                    target = min((m for m in ins if m > k), default=min(ins))
                else:       # the inside corners stay apart: the crossing in just before
                    target = max((m for m in ins if m < k), default=max(ins))
                following[edges[k]] = edges[target]
    rings = []
    while following:
        start, nxt = following.popitem()
        ring = [point(start)]
        while nxt != start:
            ring.append(point(nxt))
            nxt = following.pop(nxt)
        rings.append(ring)
    # Slivers of no area are where the function only grazes zero.
    rings = [ring for ring in rings if len(ring) > 2 and abs(area(ring)) > 1e-4]
    return [simplify(smooth(ring, soft) if soft > 0 else ring) for ring in rings]


SMOOTH_STEP = 0.004  # spacing of the resampled outline that the rounding averages over


def smooth(ring, soft):
    """The ring resampled evenly and averaged twice over a window of soft: straight edges stay, corners
    turn into arcs."""
    lengths = [math.dist(ring[k], ring[(k + 1) % len(ring)]) for k in range(len(ring))]
    total = sum(lengths)
    count = max(8, int(total / SMOOTH_STEP))
    step = total / count
    samples = []
    k, along = 0, 0.0
    for n in range(count):
        target = n * step
        while along + lengths[k] < target:
            along += lengths[k]
            k += 1
        t = (target - along) / lengths[k] if lengths[k] > 0 else 0.0
        a, b = ring[k], ring[(k + 1) % len(ring)]
        samples.append((a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t))
    half = max(1, int(soft / step / 2))
    for _ in range(2):
        xs = [p[0] for p in samples]
        zs = [p[1] for p in samples]
        n = len(samples)
        width = 2 * half + 1
        sx = sum(xs[i % n] for i in range(-half, half + 1))
        sz = sum(zs[i % n] for i in range(-half, half + 1))
        averaged = []
        for i in range(n):
            averaged.append((sx / width, sz / width))
            sx += xs[(i + half + 1) % n] - xs[(i - half) % n]
            sz += zs[(i + half + 1) % n] - zs[(i - half) % n]
        samples = averaged
    return samples


def _douglas_peucker(points, tolerance):
    keep = [False] * len(points)
    keep[0] = keep[-1] = True
    spans = [(0, len(points) - 1)]
    while spans:
        first, last = spans.pop()
        ax, az = points[first]
        bx, bz = points[last]
        vx, vz = bx - ax, bz - az
        length = math.hypot(vx, vz)
        best, index = -1.0, first
        for k in range(first + 1, last):
            px, pz = points[k]
            d = abs((px - ax) * vz - (pz - az) * vx) / length if length > 0 else math.hypot(px - ax, pz - az)
            if d > best:
                best, index = d, k
        if best > tolerance:
            keep[index] = True
            spans.append((first, index))
            spans.append((index, last))
    return [p for p, k in zip(points, keep) if k]


def simplify(ring):
    # A crossing on a grid corner is met from two edges: keep it once.
    ring = [p for k, p in enumerate(ring) if math.dist(p, ring[k - 1]) > 1e-6]
    # Split the ring at its two farthest-apart points so that both halves are open chains.
    far = max(range(len(ring)), key=lambda k: (ring[k][0] - ring[0][0]) ** 2 + (ring[k][1] - ring[0][1]) ** 2)
    first = _douglas_peucker(ring[:far + 1], TOLERANCE)
    second = _douglas_peucker(ring[far:] + [ring[0]], TOLERANCE)
    points = first[:-1] + second[:-1]
    return [(round(x, 4), round(z, 4)) for x, z in points]


def area(ring):
    return 0.5 * sum(ring[k][0] * ring[(k + 1) % len(ring)][1] - ring[(k + 1) % len(ring)][0] * ring[k][1]
                     for k in range(len(ring)))


# ---------------------------------------------------------------------------------------------------
# Pictures.

BRIDGE = 0.08      # narrowest steel between two pieces side by side
ISLAND_RIM = 0.05  # narrowest batter between an inner piece and the outline of its outer piece
REACH = 1.56       # farthest a piece may reach from the pan's centre


SOFT = 0.05  # how much every corner is rounded unless a piece says otherwise


class Piece:
    def __init__(self, name, shape, color, inside=None, soft=SOFT):
        self.name = name
        self.shape = shape
        self.color = color
        self.inside = inside  # name of the piece whose hole this one fills
        self.soft = soft


def build(pieces):
    """The pouring shapes of a picture, in the record's form: the outer pieces first, each inner piece
    right after the piece it lies in (the tap finds the first shape that takes a point outside its
    holes, so any order works; this one reads like the picture)."""
    rings = {}
    for piece in pieces:
        traced = trace(piece.shape, piece.soft)
        if len(traced) != 1:
            raise ValueError(f"piece {piece.name} traces to {len(traced)} outlines, not one")
        rings[piece.name] = traced[0]
    check(pieces, rings)
    shapes = []
    for piece in pieces:
        holes = [rings[p.name] for p in pieces if p.inside == piece.name]
        shape = {"m_ColorIndex": piece.color, "m_Shape": [list(p) for p in rings[piece.name]]}
        if holes:
            shape["m_Holes"] = [{"m_Shape": [list(p) for p in hole]} for hole in holes]
        shapes.append(shape)
    return {"m_PouringShapes": shapes}


def _inside(point, ring):
    x, z = point
    inside = False
    for i in range(len(ring)):
        ax, az = ring[i]
        bx, bz = ring[(i + 1) % len(ring)]
        if (az > z) != (bz > z) and x < ax + (z - az) * (bx - ax) / (bz - az):
            inside = not inside
    return inside


def _segment_distance(p, a, b):
    vx, vz = b[0] - a[0], b[1] - a[1]
    t = max(0.0, min(1.0, ((p[0] - a[0]) * vx + (p[1] - a[1]) * vz) / (vx * vx + vz * vz or 1.0)))
    return math.hypot(p[0] - a[0] - vx * t, p[1] - a[1] - vz * t)


def distance(ring_a, ring_b):
    best = float("inf")
    for p in ring_a:
        for k in range(len(ring_b)):
            best = min(best, _segment_distance(p, ring_b[k], ring_b[(k + 1) % len(ring_b)]))
    for p in ring_b:
        for k in range(len(ring_a)):
            best = min(best, _segment_distance(p, ring_a[k], ring_a[(k + 1) % len(ring_a)]))
    return best


def check(pieces, rings):
    names = [p.name for p in pieces]
    for piece in pieces:
        ring = rings[piece.name]
        reach = max(math.hypot(x, z) for x, z in ring)
        if reach > REACH:
            raise ValueError(f"piece {piece.name} reaches {reach:.3f} from the centre, past {REACH}")
        if area(ring) <= 0:
            raise ValueError(f"piece {piece.name} is not counter-clockwise")
        if piece.inside is not None:
            if piece.inside not in names:
                raise ValueError(f"piece {piece.name} lies in an unknown piece {piece.inside}")
            outer = rings[piece.inside]
            if not all(_inside(p, outer) for p in ring):
                raise ValueError(f"piece {piece.name} is not inside {piece.inside}")
            gap = distance(ring, outer)
            if gap < ISLAND_RIM:
                raise ValueError(f"piece {piece.name} comes {gap:.3f} near the edge of {piece.inside}")
    for a in range(len(pieces)):
        for b in range(a):
            pa, pb = pieces[a], pieces[b]
            if pa.inside == pb.name or pb.inside == pa.name:
                continue
            if pa.inside != pb.inside:
                continue  # one lies in another outer piece: that piece's batter keeps them apart
            gap = distance(rings[pa.name], rings[pb.name])
            if gap < BRIDGE:
                raise ValueError(f"pieces {pa.name} and {pb.name} are {gap:.3f} apart, closer than {BRIDGE}")


def half_plane(nx, nz, d):
    """Where nx * x + nz * z < d (the normal points out of the region)."""
    length = math.hypot(nx, nz)
    return lambda x, z: (nx * x + nz * z) / length - d / length


def moon_and_star():
    return [
        Piece("moon", cut(circle(-0.3, 0.0, 1.12), circle(0.22, 0.3, 0.95)), 0, soft=0.08),
        Piece("star", star(0.5, 0.36, 0.52, 0.22, angle=100.0), 0),
    ]


def apple():
    body = cut(intersect(union(circle(-0.3, -0.02, 0.8), circle(0.3, -0.02, 0.8)), ellipse(0.0, -0.1, 1.04, 1.02)),
               circle(0.0, 0.93, 0.26), circle(0.0, -1.16, 0.12))
    leaf = smooth_union(ellipse(0.4, 1.14, 0.38, 0.16, angle=28.0), capsule(0.0, 0.84, 0.05, 1.3, 0.07), 0.06)
    return [
        Piece("apple", body, 0, soft=0.1),
        Piece("leaf", leaf, 0),
    ]


def fish():
    return [
        Piece("body", ellipse(0.2, 0.0, 1.02, 0.62), 0),
        Piece("eye", circle(0.78, 0.14, 0.13), 1, inside="body"),
        Piece("tail", polygon([(-0.96, 0.0), (-1.44, 0.6), (-1.22, 0.0), (-1.44, -0.6)]), 1, soft=0.1),
        Piece("fin", polygon([(-0.36, 0.72), (0.36, 0.74), (-0.5, 1.12)]), 1, soft=0.1),
    ]


def mushroom():
    cap = intersect(ellipse(0.0, 0.0, 1.42, 1.18), half_plane(0.0, -1.0, 0.0))
    return [
        Piece("cap", cap, 0, soft=0.2),
        Piece("spot1", circle(-0.66, 0.42, 0.2), 1, inside="cap"),
        Piece("spot2", circle(0.08, 0.8, 0.22), 1, inside="cap"),
        Piece("spot3", circle(0.7, 0.36, 0.17), 1, inside="cap"),
        Piece("stem", polygon([(-0.34, -0.12), (0.34, -0.12), (0.46, -1.3), (-0.46, -1.3)]), 1, soft=0.2),
    ]


def cat_face():
    ears = mirror(polygon([(-1.04, 0.18), (-0.9, 1.22), (-0.22, 0.7)]))
    head = smooth_union(ellipse(0.0, -0.2, 1.1, 0.9), ears, 0.12)
    return [
        Piece("head", head, 0, soft=0.1),
        Piece("earL", polygon([(-0.82, 0.5), (-0.78, 0.96), (-0.48, 0.68)]), 2, inside="head"),
        Piece("earR", polygon([(0.82, 0.5), (0.78, 0.96), (0.48, 0.68)]), 2, inside="head"),
        Piece("eyeL", ellipse(-0.42, 0.04, 0.15, 0.23), 1, inside="head"),
        Piece("eyeR", ellipse(0.42, 0.04, 0.15, 0.23), 1, inside="head"),
        Piece("nose", polygon([(-0.2, -0.22), (0.2, -0.22), (0.0, -0.46)]), 1, inside="head", soft=0.08),
    ]


def tree():
    canopy = union(circle(0.0, 0.52, 0.76), circle(-0.62, 0.16, 0.56), circle(0.62, 0.16, 0.56),
                   circle(-0.32, 0.9, 0.42), circle(0.34, 0.88, 0.44))
    return [
        Piece("canopy", canopy, 0, soft=0.08),
        Piece("apple1", circle(-0.5, 0.3, 0.14), 2, inside="canopy"),
        Piece("apple2", circle(0.22, 0.78, 0.14), 2, inside="canopy"),
        Piece("apple3", circle(0.6, 0.12, 0.14), 2, inside="canopy"),
        Piece("trunk", polygon([(-0.2, -0.36), (0.2, -0.36), (0.28, -1.42), (-0.28, -1.42)]), 1),
    ]


def house():
    return [
        Piece("roof", polygon([(-1.22, 0.26), (1.22, 0.26), (0.0, 1.3)]), 1, soft=0.08),
        Piece("chimney", box(0.72, 1.08, 0.12, 0.2), 1),
        Piece("walls", box(0.0, -0.52, 0.9, 0.66), 0),
        Piece("door", union(box(0.0, -0.84, 0.21, 0.26), circle(0.0, -0.58, 0.21)), 2, inside="walls"),
        Piece("windowL", box(-0.52, -0.3, 0.18, 0.18), 2, inside="walls"),
        Piece("windowR", box(0.52, -0.3, 0.18, 0.18), 2, inside="walls"),
    ]


def snowman():
    hat = union(box(0.0, 0.84, 0.46, 0.05), box(0.0, 1.1, 0.28, 0.26))
    return [
        Piece("hat", hat, 1, soft=0.04),
        Piece("head", circle(0.0, 0.3, 0.39), 0),
        Piece("eyeL", circle(-0.14, 0.42, 0.07), 1, inside="head"),
        Piece("eyeR", circle(0.14, 0.42, 0.07), 1, inside="head"),
        Piece("nose", polygon([(-0.05, 0.29), (0.02, 0.29), (0.3, 0.2), (-0.05, 0.17)]), 2, inside="head", soft=0.03),
        Piece("body", circle(0.0, -0.86, 0.66), 0),
        Piece("button1", circle(0.0, -0.62, 0.1), 1, inside="body"),
        Piece("button2", circle(0.0, -1.02, 0.1), 1, inside="body"),
    ]


def butterfly():
    def wing(s):
        return smooth_union(ellipse(0.8 * s, 0.46, 0.6, 0.52, angle=28.0 * s),
                            ellipse(0.6 * s, -0.5, 0.4, 0.38, angle=-24.0 * s), 0.16)
    return [
        Piece("wingL", wing(-1.0), 0),
        Piece("wingR", wing(1.0), 0),
        Piece("body", capsule(0.0, -0.92, 0.0, 0.74, 0.12), 1),
        Piece("spotUL", circle(-0.84, 0.5, 0.2), 2, inside="wingL"),
        Piece("spotUR", circle(0.84, 0.5, 0.2), 2, inside="wingR"),
        Piece("spotLL", circle(-0.62, -0.54, 0.13), 2, inside="wingL"),
        Piece("spotLR", circle(0.62, -0.54, 0.13), 2, inside="wingR"),
    ]


def car():
    cabin = polygon([(-0.78, -0.1), (0.74, -0.1), (0.42, 0.66), (-0.48, 0.66)])
    body = cut(union(box(0.0, -0.36, 1.3, 0.36, 0.22), cabin), circle(-0.78, -0.74, 0.38), circle(0.78, -0.74, 0.38))
    return [
        Piece("body", body, 0, soft=0.1),
        Piece("windowF", polygon([(0.08, 0.02), (0.56, 0.02), (0.34, 0.52), (0.08, 0.52)]), 1, inside="body"),
        Piece("windowB", polygon([(-0.6, 0.02), (-0.08, 0.02), (-0.08, 0.52), (-0.38, 0.52)]), 1, inside="body"),
        Piece("wheelB", circle(-0.78, -0.74, 0.28), 2),
        Piece("wheelF", circle(0.78, -0.74, 0.28), 2),
    ]


def sailboat():
    def waves(x, z):
        crest = -1.02 + 0.06 * math.cos(x * 10.0)
        return max(abs(x) - 0.82, -(z + 1.26), z - crest)
    return [
        Piece("sail", polygon([(-0.06, -0.24), (-0.06, 1.36), (-0.98, -0.24)]), 1),
        Piece("jib", polygon([(0.1, -0.24), (0.1, 1.06), (0.84, -0.24)]), 1),
        Piece("hull", polygon([(-1.18, -0.38), (1.18, -0.38), (0.78, -0.86), (-0.78, -0.86)]), 0),
        Piece("waves", waves, 2, soft=0.03),
    ]


def rocket():
    body = intersect(circle(-0.9, 0.0, 1.35), circle(0.9, 0.0, 1.35), half_plane(0.0, -1.0, 0.66))
    fin = polygon([(-0.56, -0.06), (-1.0, -0.74), (-1.0, -1.08), (-0.58, -0.84)])
    return [
        Piece("body", body, 0),
        Piece("window", circle(0.0, 0.28, 0.2), 1, inside="body"),
        Piece("finL", fin, 2),
        Piece("finR", lambda x, z: fin(-x, z), 2),
        Piece("flame", union(circle(0.0, -0.98, 0.2), polygon([(-0.2, -0.98), (0.2, -0.98), (0.0, -1.5)])), 2),
    ]


def crown():
    band = box(0.0, -0.56, 1.0, 0.3)
    points = polygon([(-1.0, -0.3), (-1.0, 0.62), (-0.5, 0.1), (0.0, 0.86), (0.5, 0.1), (1.0, 0.62), (1.0, -0.3)])
    return [
        Piece("crown", union(band, points), 0),
        Piece("ruby", circle(0.0, -0.56, 0.18), 2, inside="crown"),
        Piece("gemL", polygon([(-0.55, -0.36), (-0.37, -0.56), (-0.55, -0.76), (-0.73, -0.56)]), 1, inside="crown",
              soft=0.03),
        Piece("gemR", polygon([(0.55, -0.36), (0.73, -0.56), (0.55, -0.76), (0.37, -0.56)]), 1, inside="crown",
              soft=0.03),
        Piece("pearlL", circle(-0.98, 0.86, 0.14), 2),
        Piece("pearlM", circle(0.0, 1.12, 0.15), 2),
        Piece("pearlR", circle(0.98, 0.86, 0.14), 2),
    ]


def diamond():
    gem = polygon([(-1.25, 0.42), (-0.68, 1.0), (0.68, 1.0), (1.25, 0.42), (0.0, -1.3)])
    girdle = 0.42
    h = BRIDGE / 2 + 0.005

    def facet(*planes):
        return grow(intersect(gem, *planes), -h)

    def flip(plane):
        return lambda x, z: -plane(x, z)
    top = half_plane(0.0, -1.0, -girdle)
    bottom = half_plane(0.0, 1.0, girdle)
    crown_l = half_plane(1.0, 0.42, -0.27)
    crown_r = half_plane(-1.0, 0.42, -0.27)
    pavilion_l = half_plane(1.0, -0.34, -0.42)
    pavilion_r = half_plane(-1.0, -0.34, -0.42)
    return [
        Piece("crownL", facet(top, crown_l), 1, soft=0.03),
        Piece("table", facet(top, flip(crown_l), flip(crown_r)), 0, soft=0.03),
        Piece("crownR", facet(top, crown_r), 1, soft=0.03),
        Piece("pavilionL", facet(bottom, pavilion_l), 0, soft=0.03),
        Piece("pavilion", facet(bottom, flip(pavilion_l), flip(pavilion_r)), 2, soft=0.03),
        Piece("pavilionR", facet(bottom, pavilion_r), 0, soft=0.03),
    ]


def castle():
    def crenellated(cx, width, top, bottom, teeth):
        wall = box(cx, (top + bottom) / 2, width / 2, (top - bottom) / 2)
        step = width / (2 * teeth - 1)
        gaps = [box(cx - width / 2 + step * (2 * k + 1.5), top, step / 2, 0.12) for k in range(teeth - 1)]
        return cut(wall, *gaps)

    def arch(cx, cz, w, height):
        return union(box(cx, cz - height / 2, w, height / 2), circle(cx, cz, w))
    walls = union(crenellated(0.0, 1.2, 0.18, -1.1, 4), crenellated(-0.78, 0.5, 0.62, -1.1, 3),
                  crenellated(0.78, 0.5, 0.62, -1.1, 3))
    return [
        Piece("castle", walls, 0, soft=0.03),
        Piece("door", arch(0.0, -0.62, 0.26, 0.42), 1, inside="castle", soft=0.02),
        Piece("windowL", arch(-0.78, 0.12, 0.1, 0.2), 1, inside="castle", soft=0.02),
        Piece("windowR", arch(0.78, 0.12, 0.1, 0.2), 1, inside="castle", soft=0.02),
        Piece("flagL", polygon([(-0.86, 0.82), (-0.86, 1.26), (-0.44, 1.04)]), 2),
        Piece("flagR", polygon([(0.7, 0.82), (0.7, 1.26), (1.12, 1.04)]), 2),
    ]


# The new pictures, by the name of their record in Resources/PouringShapes.
PICTURES = {
    "MoonStar": moon_and_star,
    "Apple": apple,
    "Fish": fish,
    "Mushroom": mushroom,
    "CatFace": cat_face,
    "Tree": tree,
    "House": house,
    "Snowman": snowman,
    "Butterfly": butterfly,
    "Car": car,
    "Sailboat": sailboat,
    "Rocket": rocket,
    "Crown": crown,
    "Diamond": diamond,
    "Castle": castle,
}
