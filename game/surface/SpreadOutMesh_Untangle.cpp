// Spreading batter: contours made drawable again when the simulation has let them cross. Each move is
// checked against its neighbours' paths only, and a hole's closing edge against none, so on long frames
// points near a sharp wall can run past edges further along the contour; once they stop on the walls
// the crossing lasts until the spread ends. The mesh is then built from the untangled contours instead
// of keeping a stale one.
#include "game/surface/Geometry.h"
#include "game/surface/SpreadOutMesh.h"

#include <algorithm>
#include <cmath>

namespace crepe {

namespace {

using Contour = SpreadOutMesh::Contour;

engine::Vector2 XZ(const SpreadOutMesh::ShapePoint* _Point) {
    return {_Point->m_Position.x, _Point->m_Position.z};
}

bool Cross(const SpreadOutMesh::ShapePoint* _A, const SpreadOutMesh::ShapePoint* _B,
           const SpreadOutMesh::ShapePoint* _C, const SpreadOutMesh::ShapePoint* _D) {
    return Geometry::SegmentIntersects(XZ(_A), XZ(_B), XZ(_C), XZ(_D), false);
}

// The first pair of non-neighbouring edges (i, i + 1) and (j, j + 1), i < j, that cross.
bool FindSelfCrossing(const Contour& _Ring, std::size_t& _I, std::size_t& _J) {
    const std::size_t n = _Ring.size();
    for (std::size_t i = 0; i + 2 < n; ++i) {
        for (std::size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) {
                continue; // the closing edge is the first edge's neighbour
            }
            if (Cross(_Ring[i], _Ring[i + 1], _Ring[j], _Ring[(j + 1) % n])) {
                _I = i;
                _J = j;
                return true;
            }
        }
    }
    return false;
}

// Area enclosed by the points _First … _Last (wrapping), as a closed ring.
float LoopArea(const Contour& _Ring, std::size_t _First, std::size_t _Count) {
    float twice = 0.0f;
    for (std::size_t k = 0; k < _Count; ++k) {
        const engine::Vector2 a = XZ(_Ring[(_First + k) % _Ring.size()]);
        const engine::Vector2 b = XZ(_Ring[(_First + (k + 1) % _Count) % _Ring.size()]);
        twice += a.x * b.y - b.x * a.y;
    }
    return 0.5f * std::abs(twice);
}

// Cuts off the smaller loop at each crossing; true when anything was cut.
bool UntangleRing(Contour& _Ring) {
    bool changed = false;
    // Every cut removes at least one point, so this ends.
    for (std::size_t i = 0, j = 0; _Ring.size() >= 3 && FindSelfCrossing(_Ring, i, j);) {
        const std::size_t loop = j - i; // points i + 1 … j; the rest closes the other loop
        if (LoopArea(_Ring, i + 1, loop) <= LoopArea(_Ring, j + 1, _Ring.size() - loop)) {
            _Ring.erase(_Ring.begin() + static_cast<std::ptrdiff_t>(i + 1),
                        _Ring.begin() + static_cast<std::ptrdiff_t>(j + 1));
        } else {
            _Ring = Contour(_Ring.begin() + static_cast<std::ptrdiff_t>(i + 1),
                            _Ring.begin() + static_cast<std::ptrdiff_t>(j + 1));
        }
        changed = true;
    }
    return changed;
}

bool RingsCross(const Contour& _A, const Contour& _B) {
    for (std::size_t i = 0; i < _A.size(); ++i) {
        for (std::size_t j = 0; j < _B.size(); ++j) {
            if (Cross(_A[i], _A[(i + 1) % _A.size()], _B[j], _B[(j + 1) % _B.size()])) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

bool SpreadOutMesh::UntangleContours(const Contour& _Outer, const std::vector<Contour>& _Holes,
                                     Contour& _UntangledOuter, std::vector<Contour>& _UntangledHoles) {
    _UntangledOuter = _Outer;
    bool changed = UntangleRing(_UntangledOuter);
    if (_UntangledOuter.size() < 3) {
        return false;
    }
    _UntangledHoles.clear();
    for (const Contour& hole : _Holes) {
        Contour untangled = hole;
        changed = UntangleRing(untangled) || changed;
        const bool crosses =
            untangled.size() < 3 || RingsCross(untangled, _UntangledOuter) ||
            std::any_of(_UntangledHoles.begin(), _UntangledHoles.end(),
                        [&](const Contour& _Other) { return RingsCross(untangled, _Other); });
        if (crosses) {
            changed = true;
            continue;
        }
        _UntangledHoles.push_back(std::move(untangled));
    }
    return changed;
}

} // namespace crepe
