// Mesh slicing: vertices are classified against the plane, crossing triangles split (each cut edge
// gives one interpolated vertex shared by both halves), and every half-triangle edge lying in the plane
// is kept as a directed section edge. Edges met from both sides cancel; what remains of each half
// chains into the loops that bound its cap, which the triangulation fills (odd nesting depth inside).
#include "engine/geometry/MeshSlicer.h"

#include "engine/core/Log.h"
#include "engine/geometry/Triangulation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>
#include <numeric>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

// Fractions of the mesh's size: closer than the first to the plane counts as on it; cut points closer
// than the second to each other are one point of the section.
constexpr double c_OnPlaneTolerance = 1e-6;
// Ten times the plane tolerance, and like it multiplied by the largest extent: a mesh 2 units wide
// treats vertices within 2e-6 as in the plane and welds section points within 2e-5.
constexpr double c_WeldTolerance = 1e-5;
// The largest 32-bit value marks an index not assigned yet, as real indices count up from 0.
constexpr std::uint32_t c_Unset = 0xFFFFFFFFu;

// Array positions for halves, net edges and cut corners. They are not the side signs -1, 0 and 1
// held in Scratch::sides; SideIndex converts.
constexpr int c_Negative = 0;
constexpr int c_Positive = 1;

// Gives a zero vector instead of dividing by zero, which can happen when opposite normals are
// mixed: (0, 1, 0) and (0, -1, 0) at 0.5 cancel out.
Vector3 SafeNormalize(const Vector3& _Vector) {
    const float lengthSquared = glm::dot(_Vector, _Vector);
    return lengthSquared > 1e-30f ? _Vector * (1.0f / std::sqrt(lengthSquared)) : Vector3(0.0f);
}

// A point of the section: a source vertex lying in the plane or the crossing of a cut edge.
struct CapPoint {
    Vector3 position{0.0f};
    Vector4 color{1.0f};
    // Position along axisU and axisV in double precision. Welding, gap search, areas and
    // triangulation work on this and not on the 3D position.
    glm::dvec2 flat{0.0};
    bool isSourceVertex = false;
    // Lets WeldCapPoints move the vertices when the point is merged; an entry stays unset when
    // that half does not use the point.
    std::array<std::uint32_t, 2> halfVertex = {0xFFFFFFFFu, 0xFFFFFFFFu}; // its vertex in each half
};

// A corner of an emitted triangle: its vertex in the half, and its section point when in the plane.
struct Corner {
    std::uint32_t vertex = 0;
    // Unset for a corner off the plane. Emit recognises section edges by two set values.
    std::uint32_t cap = c_Unset;
};

// One output mesh under construction. The uv, normal and color arrays are either empty or as long
// as vertices, depending on what the source mesh has.
struct Half {
    std::vector<Vector3> vertices;
    std::vector<Vector2> uvs;
    std::vector<Vector3> normals;
    std::vector<Vector4> colors;
    std::vector<std::uint32_t> triangles;
    std::vector<std::uint32_t> sourceToVertex; // c_Unset until the half uses the vertex
    std::vector<std::uint64_t> sectionEdges;   // directed (from << 32 | to), section point ids
    std::vector<std::uint32_t> capToVertex;    // welded section point → cap vertex of this half
};

// Working memory kept between calls so the vectors retain their capacity. Old contents remain in
// it, so a stage has to clear or assign a buffer before reading it.
struct Scratch {
    std::vector<double> distances;
    std::vector<signed char> sides;
    std::vector<std::uint32_t> vertexCap; // source vertex in the plane → its section point
    // The first two entries follow c_Negative and c_Positive, the third is the index into
    // capPoints.
    std::unordered_map<std::uint64_t, std::array<std::uint32_t, 3>> cutEdges; // vertex per half, point
    std::vector<CapPoint> capPoints;
    std::vector<std::uint32_t> weldParent;
    std::vector<std::uint32_t> order;
    std::vector<std::uint32_t> welded;      // section point → welded id
    std::vector<std::uint32_t> weldedFirst; // welded id → a section point carrying its attributes
    std::array<Half, 2> halves;
    // Section loops, chaining and triangulation.
    std::vector<std::int64_t> signedEdges;
    std::vector<std::uint64_t> netEdges[2];
    std::vector<std::uint64_t> mirrored;
    std::vector<std::uint32_t> outStart;
    std::vector<std::uint32_t> outTarget;
    std::vector<char> edgeUsed;
    std::vector<std::int32_t> pathIndex;
    std::vector<std::uint32_t> path;
    std::vector<std::uint32_t> inCount;
    std::vector<std::uint32_t> loopPoints; // welded ids, loop after loop
    std::vector<std::uint32_t> loopSizes;
    std::vector<std::uint32_t> openPoints; // chains that stop short, chain after chain
    std::vector<std::uint32_t> openSizes;
    std::vector<std::uint32_t> openFirst;
    std::vector<char> chainUsed;
    std::vector<glm::dvec2> ringPoints;
    std::vector<std::uint32_t> ringSizes;
    std::vector<std::uint32_t> ringIds;
    std::vector<std::uint32_t> occurrences;
    std::vector<std::uint32_t> capTriangles; // welded ids, counter-clockwise about the plane normal
};

// One set per thread lets threads slice at the same time without locks. Within a thread, two
// slices must not overlap, because they would share these buffers.
thread_local Scratch s_Scratch;

// What stays fixed during one Slice call. It holds references to the caller's mesh and options, so
// it must not outlive that call.
struct Context {
    const Mesh& mesh;
    const MeshSlicer::Options& options;
    glm::dvec3 normal;
    glm::dvec3 axisU;
    glm::dvec3 axisV;
    // An attribute counts as present when its array has one entry per vertex; otherwise it is left
    // out of both halves.
    bool hasUvs;
    bool hasNormals;
    bool hasColors;
    Scratch& scratch;
};

std::uint32_t FindRoot(std::vector<std::uint32_t>& _Parent, std::uint32_t _Index) {
    while (_Parent[_Index] != _Index) {
        // Shortens the path while walking it: with 5 → 3 → 1, looking up 5 links it straight to 1,
        // so later lookups take fewer steps.
        _Parent[_Index] = _Parent[_Parent[_Index]];
        _Index = _Parent[_Index];
    }
    return _Index;
}

void ResetHalf(Half& _Half, std::size_t _SourceVertices) {
    _Half.vertices.clear();
    _Half.uvs.clear();
    _Half.normals.clear();
    _Half.colors.clear();
    _Half.triangles.clear();
    // Filled to the source vertex count because it is indexed by source vertex. The other arrays
    // grow as needed, and AddCap sizes capToVertex once the number of welded points is known.
    _Half.sourceToVertex.assign(_SourceVertices, c_Unset);
    _Half.sectionEdges.clear();
    _Half.capToVertex.clear();
}

std::uint32_t AddVertex(Half& _Half, const Context& _Context, const Vector3& _Position, const Vector2& _Uv,
                        const Vector3& _Normal, const Vector4& _Color) {
    const auto index = static_cast<std::uint32_t>(_Half.vertices.size());
    _Half.vertices.push_back(_Position);
    // Attributes the source lacks are not stored, which keeps the stored arrays parallel to
    // vertices.
    if (_Context.hasUvs) {
        _Half.uvs.push_back(_Uv);
    }
    if (_Context.hasNormals) {
        _Half.normals.push_back(_Normal);
    }
    if (_Context.hasColors) {
        _Half.colors.push_back(_Color);
    }
    return index;
}

// Copies a source vertex on first use and returns the same copy afterwards, so triangles that
// shared a vertex still share it within a half. A vertex in the plane can get a copy in both
// halves, with different indices.
std::uint32_t SourceVertex(Half& _Half, const Context& _Context, std::uint32_t _Source) {
    // Held across AddVertex safely, because that call does not touch sourceToVertex.
    std::uint32_t& mapped = _Half.sourceToVertex[_Source];
    if (mapped == c_Unset) {
        const Mesh& mesh = _Context.mesh;
        mapped = AddVertex(_Half, _Context, mesh.GetVertices()[_Source],
                           _Context.hasUvs ? mesh.GetUVs()[_Source] : Vector2(0.0f),
                           _Context.hasNormals ? mesh.GetNormals()[_Source] : Vector3(0.0f),
                           _Context.hasColors ? mesh.GetColors()[_Source] : Vector4(1.0f));
    }
    return mapped;
}

// Appends without looking for duplicates: WeldCapPoints merges coinciding points later. The caller
// fills in halfVertex.
std::uint32_t AddCapPoint(const Context& _Context, const Vector3& _Position, const Vector4& _Color,
                          bool _IsSourceVertex) {
    Scratch& scratch = _Context.scratch;
    const glm::dvec3 position(_Position);
    scratch.capPoints.push_back(
        CapPoint{_Position,
                 _Color,
                 {glm::dot(position, _Context.axisU), glm::dot(position, _Context.axisV)},
                 _IsSourceVertex});
    return static_cast<std::uint32_t>(scratch.capPoints.size() - 1);
}

Corner SourceCorner(int _Side, const Context& _Context, std::uint32_t _Source) {
    Scratch& scratch = _Context.scratch;
    Corner corner{SourceVertex(scratch.halves[_Side], _Context, _Source), c_Unset};
    // A vertex in the plane gets one section point, made by the half that asks first and reused by
    // the other, so edges of both halves refer to the same id.
    if (scratch.sides[_Source] == 0) {
        std::uint32_t& cap = scratch.vertexCap[_Source];
        if (cap == c_Unset) {
            cap = AddCapPoint(_Context, _Context.mesh.GetVertices()[_Source],
                              _Context.hasColors ? _Context.mesh.GetColors()[_Source] : Vector4(1.0f), true);
        }
        corner.cap = cap;
        // Recorded per half, since the vertex has a different index in the two halves.
        scratch.capPoints[cap].halfVertex[_Side] = corner.vertex;
    }
    return corner;
}

// The crossing of edge (_A, _B), whose ends lie strictly on opposite sides. It is always computed from
// the positive end, so two triangles sharing the edge through different vertex copies get the same bits.
std::array<Corner, 2> CutCorners(const Context& _Context, std::uint32_t _A, std::uint32_t _B) {
    Scratch& scratch = _Context.scratch;
    // Does not depend on the direction: edge (7, 3) and edge (3, 7) both give 3 in the high and 7
    // in the low half, so neighbouring triangles find the same cut.
    const std::uint64_t key = (std::uint64_t(std::min(_A, _B)) << 32) | std::max(_A, _B);
    auto [it, inserted] = scratch.cutEdges.try_emplace(key);
    if (inserted) {
        const std::uint32_t from = scratch.sides[_A] > 0 ? _A : _B;
        const std::uint32_t to = from == _A ? _B : _A;
        const double dFrom = scratch.distances[from];
        const double dTo = scratch.distances[to];
        // Distances are signed, so the difference is their sum in size: 3 above and 1 below gives
        // 3 / (3 + 1) = 0.75 of the way from the positive end.
        const auto t = static_cast<float>(dFrom / (dFrom - dTo)); // both ends are off the plane: no 0/0
        const Mesh& mesh = _Context.mesh;
        const Vector3 position = glm::mix(mesh.GetVertices()[from], mesh.GetVertices()[to], t);
        const Vector2 uv =
            _Context.hasUvs ? glm::mix(mesh.GetUVs()[from], mesh.GetUVs()[to], t) : Vector2(0.0f);
        const Vector3 normal =
            _Context.hasNormals ? SafeNormalize(glm::mix(mesh.GetNormals()[from], mesh.GetNormals()[to], t))
                                : Vector3(0.0f);
        const Vector4 color =
            _Context.hasColors ? glm::mix(mesh.GetColors()[from], mesh.GetColors()[to], t) : Vector4(1.0f);
        // The crossing lies on the border of both halves, so each receives its own vertex with
        // identical attributes.
        it->second[c_Negative] = AddVertex(scratch.halves[c_Negative], _Context, position, uv, normal, color);
        it->second[c_Positive] = AddVertex(scratch.halves[c_Positive], _Context, position, uv, normal, color);
        it->second[2] = AddCapPoint(_Context, position, color, false);
        scratch.capPoints[it->second[2]].halfVertex = {it->second[c_Negative], it->second[c_Positive]};
    }
    // The result is indexed by side, so a caller picks the corner for its half with cut[side].
    return {Corner{it->second[c_Negative], it->second[2]}, Corner{it->second[c_Positive], it->second[2]}};
}

void Emit(Half& _Half, const Corner& _A, const Corner& _B, const Corner& _C) {
    _Half.triangles.insert(_Half.triangles.end(), {_A.vertex, _B.vertex, _C.vertex});
    const std::array<const Corner*, 3> corners = {&_A, &_B, &_C};
    for (int i = 0; i < 3; ++i) {
        const Corner& from = *corners[i];
        const Corner& to = *corners[(i + 1) % 3];
        // Two corners in the plane mean the edge between them lies in it. It is stored in the
        // triangle's winding order, and that direction is what lets NetEdges cancel edges met from
        // both sides.
        if (from.cap != c_Unset && to.cap != c_Unset) {
            _Half.sectionEdges.push_back((std::uint64_t(from.cap) << 32) | to.cap);
        }
    }
}

// Passes the triangle on uncut with its winding. Corners touching the plane still get section
// points, because such an edge may bound the cap.
void EmitWhole(int _Side, const Context& _Context, const std::array<std::uint32_t, 3>& _Tri) {
    const Corner a = SourceCorner(_Side, _Context, _Tri[0]);
    const Corner b = SourceCorner(_Side, _Context, _Tri[1]);
    const Corner c = SourceCorner(_Side, _Context, _Tri[2]);
    Emit(_Context.scratch.halves[_Side], a, b, c);
}

// Zero would map to the negative side, so SplitTriangle uses this just for corners that are off
// the plane.
int SideIndex(signed char _Side) {
    return _Side > 0 ? c_Positive : c_Negative;
}

// Sorts a triangle into one of four cases: entirely on one side (touching allowed), lying in the
// plane, cut through one corner, or cut through two edges. The pieces keep the source winding.
void SplitTriangle(const Context& _Context, const std::array<std::uint32_t, 3>& _Tri) {
    Scratch& scratch = _Context.scratch;
    const std::array<signed char, 3> side = {scratch.sides[_Tri[0]], scratch.sides[_Tri[1]],
                                             scratch.sides[_Tri[2]]};
    int positives = 0;
    int negatives = 0;
    for (signed char s : side) {
        positives += s > 0 ? 1 : 0;
        negatives += s < 0 ? 1 : 0;
    }
    // Corners in the plane do not count against a side: signs (0, 1, 1) go whole to the positive
    // half without a cut.
    if (negatives == 0 && positives > 0) {
        EmitWhole(c_Positive, _Context, _Tri);
        return;
    }
    if (positives == 0 && negatives > 0) {
        EmitWhole(c_Negative, _Context, _Tri);
        return;
    }
    if (positives == 0 && negatives == 0) {
        // Lying in the plane: it bounds the half it faces away from.
        const Mesh& mesh = _Context.mesh;
        const glm::dvec3 a(mesh.GetVertices()[_Tri[0]]);
        const glm::dvec3 face = glm::cross(glm::dvec3(mesh.GetVertices()[_Tri[1]]) - a,
                                           glm::dvec3(mesh.GetVertices()[_Tri[2]]) - a);
        // A face pointing along the normal closes the negative half from above, so it belongs
        // there. Exactly zero means no usable facing, such as a triangle without area, and it is
        // dropped.
        const double facing = glm::dot(face, _Context.normal);
        if (facing != 0.0) {
            EmitWhole(facing > 0.0 ? c_Negative : c_Positive, _Context, _Tri);
        }
        return;
    }

    // Crossing: rotate (keeping the winding) so that the odd corner comes first.
    int first = 0;
    // Both signs occur at this point, so a sum of 2 means one corner of each sign and one in the
    // plane, while 3 means no corner in the plane.
    const bool oneInPlane = positives + negatives == 2;
    for (int i = 0; i < 3; ++i) {
        const bool lone =
            oneInPlane ? side[i] == 0 : side[i] != side[(i + 1) % 3] && side[i] != side[(i + 2) % 3];
        if (lone) {
            first = i;
            break;
        }
    }
    const std::uint32_t a = _Tri[first];
    const std::uint32_t b = _Tri[(first + 1) % 3];
    const std::uint32_t c = _Tri[(first + 2) % 3];
    const int sideB = SideIndex(scratch.sides[b]);
    const int sideC = SideIndex(scratch.sides[c]);
    if (oneInPlane) {
        // a in the plane, b and c on opposite sides: one triangle each.
        const std::array<Corner, 2> cut = CutCorners(_Context, b, c);
        Emit(scratch.halves[sideB], SourceCorner(sideB, _Context, a), SourceCorner(sideB, _Context, b),
             cut[sideB]);
        Emit(scratch.halves[sideC], SourceCorner(sideC, _Context, a), cut[sideC],
             SourceCorner(sideC, _Context, c));
        return;
    }
    // a alone on its side: a triangle there, a quad of b, c and the two cut points on the other side.
    const int sideA = SideIndex(scratch.sides[a]);
    const std::array<Corner, 2> ab = CutCorners(_Context, a, b);
    const std::array<Corner, 2> ca = CutCorners(_Context, c, a);
    // Leaves the directed section edge ab → ca in this half; the quad below produces ca → ab, so
    // the two halves see the same border in opposite directions.
    Emit(scratch.halves[sideA], SourceCorner(sideA, _Context, a), ab[sideA], ca[sideA]);
    // c is on the same side as b here, so sideB serves both.
    const Corner cb = SourceCorner(sideB, _Context, b);
    const Corner cc = SourceCorner(sideB, _Context, c);
    Half& other = scratch.halves[sideB];
    // The shorter diagonal keeps the two triangles as far from slivers as the quad allows.
    const float diagonalBC = glm::length(other.vertices[ab[sideB].vertex] - other.vertices[cc.vertex]);
    const float diagonalCA = glm::length(other.vertices[cb.vertex] - other.vertices[ca[sideB].vertex]);
    if (diagonalBC <= diagonalCA) {
        // In winding order the quad is ab, b, c, ca. Either split below keeps that order and
        // contains the section edge ca → ab once.
        Emit(other, ab[sideB], cb, cc);
        Emit(other, ab[sideB], cc, ca[sideB]);
    } else {
        Emit(other, ab[sideB], cb, ca[sideB]);
        Emit(other, cb, cc, ca[sideB]);
    }
}

// Merges section points closer than _Tolerance (in the plane's coordinates) and numbers the groups.
std::uint32_t WeldCapPoints(Scratch& _Scratch, double _Tolerance) {
    const auto count = static_cast<std::uint32_t>(_Scratch.capPoints.size());
    _Scratch.weldParent.resize(count);
    std::iota(_Scratch.weldParent.begin(), _Scratch.weldParent.end(), 0u);
    _Scratch.order.resize(count);
    std::iota(_Scratch.order.begin(), _Scratch.order.end(), 0u);
    // Sorted by x so that the search for neighbours can stop early.
    std::sort(_Scratch.order.begin(), _Scratch.order.end(), [&](std::uint32_t _L, std::uint32_t _R) {
        return _Scratch.capPoints[_L].flat.x < _Scratch.capPoints[_R].flat.x;
    });
    for (std::uint32_t i = 0; i < count; ++i) {
        const glm::dvec2& p = _Scratch.capPoints[_Scratch.order[i]].flat;
        for (std::uint32_t j = i + 1; j < count; ++j) {
            const glm::dvec2& q = _Scratch.capPoints[_Scratch.order[j]].flat;
            // Later points have an x at least as large, so none of them can be in range either.
            if (q.x - p.x > _Tolerance) {
                break;
            }
            // Tests x and y separately instead of the true distance. Groups also grow through
            // neighbours: with tolerance 1, points at 0, 0.8 and 1.6 end up together although the
            // outer two are farther apart.
            if (std::abs(q.y - p.y) <= _Tolerance) {
                const std::uint32_t rootP = FindRoot(_Scratch.weldParent, _Scratch.order[i]);
                const std::uint32_t rootQ = FindRoot(_Scratch.weldParent, _Scratch.order[j]);
                // Linking to the smaller index makes a group's root its lowest member, so the
                // numbering loop below meets the root before the rest of the group.
                _Scratch.weldParent[std::max(rootP, rootQ)] = std::min(rootP, rootQ);
            }
        }
    }
    _Scratch.welded.assign(count, c_Unset);
    _Scratch.weldedFirst.clear();
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t root = FindRoot(_Scratch.weldParent, i);
        // Ids run from 0 in the order of the lowest members: groups {0, 3} and {1, 2} give points
        // 0 to 3 the ids 0, 1, 1, 0.
        if (_Scratch.welded[root] == c_Unset) {
            _Scratch.welded[root] = static_cast<std::uint32_t>(_Scratch.weldedFirst.size());
            _Scratch.weldedFirst.push_back(root);
        }
        const std::uint32_t id = _Scratch.welded[root];
        _Scratch.welded[i] = id;
        // A vertex of the mesh itself stands for its group rather than a computed crossing.
        std::uint32_t& first = _Scratch.weldedFirst[id];
        // Replaces a computed crossing but not an earlier source vertex, so the lowest source
        // vertex of the group wins.
        if (_Scratch.capPoints[i].isSourceVertex && !_Scratch.capPoints[first].isSourceVertex) {
            first = i;
        }
    }
    // Every copy in the halves moves onto its group's point, so the sides meet the cap exactly.
    for (std::uint32_t i = 0; i < count; ++i) {
        const CapPoint& point = _Scratch.capPoints[i];
        const Vector3& target = _Scratch.capPoints[_Scratch.weldedFirst[_Scratch.welded[i]]].position;
        for (int side : {c_Negative, c_Positive}) {
            // Moves the position alone; uv, normal and color stay, so copies along a seam keep
            // their own attributes.
            if (point.halfVertex[side] != c_Unset) {
                _Scratch.halves[side].vertices[point.halfVertex[side]] = target;
            }
        }
    }
    return static_cast<std::uint32_t>(_Scratch.weldedFirst.size());
}

// The section edges of a half that no triangle of the same half runs back along: its open border.
void NetEdges(const Half& _Half, Scratch& _Scratch, std::vector<std::uint64_t>& _Out) {
    _Scratch.signedEdges.clear();
    for (std::uint64_t edge : _Half.sectionEdges) {
        // Translating to welded ids makes edges match that come from different vertex copies of
        // the same place, as at uv seams.
        const std::uint32_t from = _Scratch.welded[edge >> 32];
        const std::uint32_t to = _Scratch.welded[edge & 0xFFFFFFFFu];
        if (from == to) {
            continue; // a sliver edge shorter than the weld tolerance
        }
        // Undirected key in the high bits, direction in the lowest bit.
        const std::uint64_t undirected = (std::uint64_t(std::min(from, to)) << 32) | std::max(from, to);
        // Edge 2 → 5 and edge 5 → 2 share the upper bits and differ in the lowest, 0 and 1. The
        // shift costs the top bit, so ids have to stay below 2^31.
        _Scratch.signedEdges.push_back(static_cast<std::int64_t>((undirected << 1) | (from < to ? 0u : 1u)));
    }
    // Puts the uses of one undirected edge side by side, whichever way they run, so one pass can
    // sum them.
    std::sort(_Scratch.signedEdges.begin(), _Scratch.signedEdges.end());
    _Out.clear();
    for (std::size_t i = 0; i < _Scratch.signedEdges.size();) {
        const std::uint64_t undirected = static_cast<std::uint64_t>(_Scratch.signedEdges[i]) >> 1;
        int net = 0;
        std::size_t j = i;
        for (; j < _Scratch.signedEdges.size() &&
               (static_cast<std::uint64_t>(_Scratch.signedEdges[j]) >> 1) == undirected;
             ++j) {
            // Two uses of 2 → 5 and one of 5 → 2 sum to 1, which leaves a single 2 → 5. An
            // interior edge, run once each way, sums to 0 and vanishes.
            net += (_Scratch.signedEdges[j] & 1) == 0 ? 1 : -1;
        }
        const auto low = static_cast<std::uint32_t>(undirected >> 32);
        const auto high = static_cast<std::uint32_t>(undirected & 0xFFFFFFFFu);
        // A surplus above one is kept as repeated edges, so the chaining can still use each of
        // them.
        for (int k = 0; k < std::abs(net); ++k) {
            _Out.push_back(net > 0 ? (std::uint64_t(low) << 32) | high : (std::uint64_t(high) << 32) | low);
        }
        i = j;
    }
}

// Chains directed edges into closed loops (a loop passing a point twice is split there); chains that
// stop short are kept in openPoints / openSizes.
void ChainLoops(const std::vector<std::uint64_t>& _Edges, std::uint32_t _PointCount, Scratch& _Scratch) {
    _Scratch.loopPoints.clear();
    _Scratch.loopSizes.clear();
    _Scratch.openPoints.clear();
    _Scratch.openSizes.clear();
    const std::size_t edgeCount = _Edges.size();
    // Outgoing edges per point, as offsets into the edge list sorted by start point.
    _Scratch.outStart.assign(_PointCount + 1, 0);
    _Scratch.inCount.assign(_PointCount, 0);
    for (std::uint64_t edge : _Edges) {
        // Counted one place further on, so the running sum turns counts into offsets: 2, 0 and 1
        // outgoing edges become 0, 2, 2, 3, and point p owns the range from outStart[p] to
        // outStart[p + 1].
        ++_Scratch.outStart[(edge >> 32) + 1];
        ++_Scratch.inCount[edge & 0xFFFFFFFFu];
    }
    for (std::uint32_t p = 0; p < _PointCount; ++p) {
        _Scratch.outStart[p + 1] += _Scratch.outStart[p];
    }
    _Scratch.outTarget.resize(edgeCount);
    {
        // Borrows the sort buffer of WeldCapPoints, which is finished with it, as write positions
        // per point. outStart itself must remain unchanged for nextEdge.
        std::vector<std::uint32_t>& fill = _Scratch.order;
        fill.assign(_Scratch.outStart.begin(), _Scratch.outStart.end() - 1);
        for (std::uint64_t edge : _Edges) {
            _Scratch.outTarget[fill[edge >> 32]++] = static_cast<std::uint32_t>(edge & 0xFFFFFFFFu);
        }
    }
    _Scratch.edgeUsed.assign(edgeCount, 0);
    _Scratch.pathIndex.assign(_PointCount, -1);
    // Returns the first outgoing edge not walked yet, or -1 when the point has none left.
    auto nextEdge = [&](std::uint32_t _Point) -> std::int64_t {
        for (std::uint32_t e = _Scratch.outStart[_Point]; e < _Scratch.outStart[_Point + 1]; ++e) {
            if (_Scratch.edgeUsed[e] == 0) {
                return e;
            }
        }
        return -1;
    };
    // Resets just the entries the path touched, which is cheaper than clearing the table for all
    // points before each walk.
    auto clearPath = [&]() {
        for (std::uint32_t point : _Scratch.path) {
            _Scratch.pathIndex[point] = -1;
        }
        _Scratch.path.clear();
    };
    // Follows unused edges until a point has none left. Throughout, pathIndex holds a point's
    // position in path, or -1 when it is not on it, so a repeated point is noticed at once.
    auto walkFrom = [&](std::uint32_t _Start) {
        clearPath();
        _Scratch.path.push_back(_Start);
        _Scratch.pathIndex[_Start] = 0;
        std::uint32_t point = _Start;
        for (std::int64_t edge = nextEdge(point); edge >= 0; edge = nextEdge(point)) {
            _Scratch.edgeUsed[edge] = 1;
            point = _Scratch.outTarget[edge];
            const std::int32_t seen = _Scratch.pathIndex[point];
            if (seen < 0) {
                _Scratch.pathIndex[point] = static_cast<std::int32_t>(_Scratch.path.size());
                _Scratch.path.push_back(point);
                continue;
            }
            // Back at a point of the path: the part since then is a loop.
            const auto size = static_cast<std::uint32_t>(_Scratch.path.size() - seen);
            // Fewer than three points enclose no area; such a part is cut from the path without
            // being stored.
            if (size >= 3) {
                _Scratch.loopPoints.insert(_Scratch.loopPoints.end(), _Scratch.path.begin() + seen,
                                           _Scratch.path.end());
                _Scratch.loopSizes.push_back(size);
            }
            // Starts after seen, because that point remains on the path as its new end.
            for (std::size_t k = seen + 1; k < _Scratch.path.size(); ++k) {
                _Scratch.pathIndex[_Scratch.path[k]] = -1;
            }
            _Scratch.path.resize(seen + 1);
        }
        // Closed loops have been cut out by now, so more than one remaining point means a chain
        // that did not return.
        if (_Scratch.path.size() > 1) {
            _Scratch.openPoints.insert(_Scratch.openPoints.end(), _Scratch.path.begin(), _Scratch.path.end());
            _Scratch.openSizes.push_back(static_cast<std::uint32_t>(_Scratch.path.size()));
        }
    };
    // Chains first from their real starts, so each open chain comes out in one piece.
    for (std::uint32_t p = 0; p < _PointCount; ++p) {
        const std::uint32_t out = _Scratch.outStart[p + 1] - _Scratch.outStart[p];
        // More edges leaving than arriving means a chain must begin here. Starting in its middle
        // would break it into two pieces.
        if (out > _Scratch.inCount[p]) {
            while (nextEdge(p) >= 0) {
                walkFrom(p);
            }
        }
    }
    // Picks up what remains, such as closed loops, where arriving and leaving edges balance and
    // the starting point does not matter.
    for (std::uint32_t p = 0; p < _PointCount; ++p) {
        while (nextEdge(p) >= 0) {
            walkFrom(p);
        }
    }
    clearPath();
}

// Joins open chains end to start across gaps up to _Gap (nearest start first), for meshes whose
// surface has hairline seams; the joined loops go to the closed ones. Returns the chains left open.
int BridgeGaps(Scratch& _Scratch, double _Gap, int& _Bridged) {
    const std::size_t chains = _Scratch.openSizes.size();
    // A section without open chains needs no search.
    if (chains == 0) {
        return 0;
    }
    _Scratch.openFirst.resize(chains);
    std::size_t offset = 0;
    for (std::size_t c = 0; c < chains; ++c) {
        _Scratch.openFirst[c] = static_cast<std::uint32_t>(offset);
        offset += _Scratch.openSizes[c];
    }
    auto flat = [&](std::uint32_t _Id) { return _Scratch.capPoints[_Scratch.weldedFirst[_Id]].flat; };
    auto startOf = [&](std::size_t _Chain) { return _Scratch.openPoints[_Scratch.openFirst[_Chain]]; };
    auto endOf = [&](std::size_t _Chain) {
        return _Scratch.openPoints[_Scratch.openFirst[_Chain] + _Scratch.openSizes[_Chain] - 1];
    };
    _Scratch.chainUsed.assign(chains, 0);
    // Counts joined runs and not their pieces: two chains that connect to each other but do not
    // close add one.
    int open = 0;
    for (std::size_t first = 0; first < chains; ++first) {
        if (_Scratch.chainUsed[first] != 0) {
            continue;
        }
        _Scratch.chainUsed[first] = 1;
        _Scratch.path.clear();
        std::size_t current = first;
        int gaps = 0;
        bool closed = false;
        while (true) {
            const std::uint32_t* points = _Scratch.openPoints.data() + _Scratch.openFirst[current];
            // A chain starting where the previous one ended does not repeat that point.
            const std::size_t skip = !_Scratch.path.empty() && _Scratch.path.back() == points[0] ? 1 : 0;
            _Scratch.path.insert(_Scratch.path.end(), points + skip, points + _Scratch.openSizes[current]);
            const glm::dvec2 end = flat(endOf(current));
            std::size_t best = chains;
            double bestDistance = _Gap;
            for (std::size_t c = 0; c < chains; ++c) {
                // Used chains are passed over except the first, whose start has to remain a
                // candidate because reaching it closes the loop.
                if (c != first && _Scratch.chainUsed[c] != 0) {
                    continue;
                }
                const double distance = glm::length(flat(startOf(c)) - end);
                // A distance equal to _Gap still counts. With a gap of 0.01 and starts at 0.004
                // and 0.02, the first is taken and the second is out of reach; with none in reach
                // the run stays open.
                if (distance <= bestDistance) {
                    best = c;
                    bestDistance = distance;
                }
            }
            if (best == chains) {
                break;
            }
            // Chains that meet in the same point are joined without counting as a bridged gap.
            gaps += endOf(current) == startOf(best) ? 0 : 1;
            if (best == first) {
                closed = true;
                break;
            }
            _Scratch.chainUsed[best] = 1;
            current = best;
        }
        // When the run ends on its own starting point, the last entry goes, since loops are stored
        // without repeating the first point.
        if (closed && _Scratch.path.front() == _Scratch.path.back()) {
            _Scratch.path.pop_back();
        }
        // A run that closes with fewer than three points is dropped: it yields no loop and does
        // not count as open.
        if (closed && _Scratch.path.size() >= 3) {
            _Scratch.loopPoints.insert(_Scratch.loopPoints.end(), _Scratch.path.begin(), _Scratch.path.end());
            _Scratch.loopSizes.push_back(static_cast<std::uint32_t>(_Scratch.path.size()));
            // Gaps are reported just for runs that became a loop.
            _Bridged += gaps;
        } else if (!closed) {
            ++open;
        }
    }
    _Scratch.path.clear();
    return open;
}

// Signed area by the shoelace formula, positive for counter-clockwise in (u, v). The unit square
// (0, 0), (1, 0), (1, 1), (0, 1) sums to 2 and gives 1.
double LoopArea(const Scratch& _Scratch, std::size_t _First, std::uint32_t _Size) {
    double twice = 0.0;
    for (std::uint32_t k = 0; k < _Size; ++k) {
        const glm::dvec2& a = _Scratch.capPoints[_Scratch.weldedFirst[_Scratch.loopPoints[_First + k]]].flat;
        const glm::dvec2& b =
            _Scratch.capPoints[_Scratch.weldedFirst[_Scratch.loopPoints[_First + (k + 1) % _Size]]].flat;
        twice += a.x * b.y - b.x * a.y;
    }
    return 0.5 * twice;
}

// Triangulates the loops into capTriangles (welded ids, counter-clockwise about the plane normal).
Triangulation::Status TriangulateLoops(Scratch& _Scratch, std::uint32_t _PointCount, double _MinArea) {
    _Scratch.ringPoints.clear();
    std::vector<std::uint32_t>& ringSizes = _Scratch.ringSizes;
    ringSizes.clear();
    std::vector<std::uint32_t>& ringIds = _Scratch.ringIds;
    ringIds.clear();
    _Scratch.occurrences.assign(_PointCount, 0);
    std::size_t first = 0;
    for (std::uint32_t size : _Scratch.loopSizes) {
        // Compares the absolute value because a loop may run either way round; slivers at or below
        // the limit are left out of the triangulation.
        if (std::abs(LoopArea(_Scratch, first, size)) > _MinArea) {
            for (std::uint32_t k = 0; k < size; ++k) {
                const std::uint32_t id = _Scratch.loopPoints[first + k];
                glm::dvec2 point = _Scratch.capPoints[_Scratch.weldedFirst[id]].flat;
                // Counts uses of a point over the accepted loops. The first use keeps its exact
                // position, and later ones are shifted.
                if (_Scratch.occurrences[id]++ > 0) {
                    // Loops touching at a point: this copy moves a hair into its own corner so the
                    // triangulation sees distinct points; the cap vertex stays where it is.
                    const glm::dvec2 prev =
                        _Scratch
                            .capPoints[_Scratch
                                           .weldedFirst[_Scratch.loopPoints[first + (k + size - 1) % size]]]
                            .flat;
                    const glm::dvec2 next =
                        _Scratch.capPoints[_Scratch.weldedFirst[_Scratch.loopPoints[first + (k + 1) % size]]]
                            .flat;
                    // Goes a thousandth of the way to the middle of the neighbours: a point at (0,
                    // 0) between (1, 0) and (0, 1) moves to (0.0005, 0.0005).
                    point += ((prev + next) * 0.5 - point) * 1e-3;
                }
                _Scratch.ringPoints.push_back(point);
                ringIds.push_back(id);
            }
            ringSizes.push_back(size);
        }
        // Advances for skipped loops too, as their points still occupy loopPoints.
        first += size;
    }
    _Scratch.capTriangles.clear();
    if (ringSizes.empty()) {
        return Triangulation::Status::NoArea;
    }
    const Triangulation::Status status =
        Triangulation::Triangulate(_Scratch.ringPoints, ringSizes, _Scratch.capTriangles);
    // The triangulation's indices refer to ringPoints. Mapping them through ringIds brings shifted
    // copies back to one welded id, and so to one cap vertex.
    for (std::uint32_t& index : _Scratch.capTriangles) {
        index = ringIds[index];
    }
    return status;
}

// Adds the cap triangles to a half: the negative half's face along the plane normal, the other's against it.
void AddCap(int _Side, const Context& _Context, std::uint32_t _PointCount) {
    Scratch& scratch = _Context.scratch;
    Half& half = scratch.halves[_Side];
    // Cap vertices are separate from those of the cut sides, because they need the flat cap normal
    // and their own uvs. The positions are the same, so no crack appears.
    half.capToVertex.assign(_PointCount, c_Unset);
    // Points out of the half: the negative half lies below the plane and its cap faces along the
    // normal.
    const Vector3 normal = Vector3(_Side == c_Negative ? _Context.normal : -_Context.normal);
    auto capVertex = [&](std::uint32_t _Id) {
        std::uint32_t& vertex = half.capToVertex[_Id];
        // Made on first use, so points that no cap triangle uses add no vertices to the half.
        if (vertex == c_Unset) {
            const CapPoint& point = scratch.capPoints[scratch.weldedFirst[_Id]];
            // Either the object-space x and z of the point, or its coordinates in the plane,
            // unscaled in both cases.
            const Vector2 uv = _Context.options.capUv == MeshSlicer::CapUv::VertexXZ
                                   ? Vector2(point.position.x, point.position.z)
                                   : Vector2(point.flat);
            vertex = AddVertex(half, _Context, point.position, uv, normal, point.color);
        }
        return vertex;
    };
    const std::vector<std::uint32_t>& tris = scratch.capTriangles;
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        const std::uint32_t a = capVertex(tris[i]);
        const std::uint32_t b = capVertex(tris[i + 1]);
        const std::uint32_t c = capVertex(tris[i + 2]);
        // capTriangles run counter-clockwise about the plane normal, which suits the negative
        // half. Swapping two corners turns the face round for the positive one.
        if (_Side == c_Negative) {
            half.triangles.insert(half.triangles.end(), {a, b, c});
        } else {
            half.triangles.insert(half.triangles.end(), {a, c, b});
        }
    }
}

std::shared_ptr<Mesh> BuildMesh(Half& _Half, const Context& _Context) {
    // A half without triangles becomes a null mesh, so callers have to test both results of a
    // slice.
    if (_Half.triangles.empty()) {
        return nullptr;
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(_Half.vertices);
    if (_Context.hasUvs) {
        mesh->SetUVs(_Half.uvs);
    }
    if (_Context.hasColors) {
        mesh->SetColors(_Half.colors);
    }
    mesh->SetTriangles(_Half.triangles);
    if (_Context.hasNormals) {
        mesh->SetNormals(_Half.normals);
    } else {
        // Stands in for normals the source lacks; the same is done in CopyMesh, so cut and uncut
        // results both carry normals.
        mesh->RecalculateNormals();
    }
    // Tangents are not interpolated at the cuts. They are rebuilt for the half when the source
    // mesh has some.
    if (!_Context.mesh.GetTangents().empty()) {
        mesh->RecalculateTangents();
    }
    mesh->RecalculateBounds();
    return mesh;
}

// Used when the plane misses the mesh. The caller gets a mesh of its own rather than the source,
// and existing tangents are taken over instead of rebuilt.
std::shared_ptr<Mesh> CopyMesh(const Mesh& _Mesh) {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(_Mesh.GetVertices());
    mesh->SetUVs(_Mesh.GetUVs());
    mesh->SetColors(_Mesh.GetColors());
    mesh->SetTriangles(_Mesh.GetTriangles());
    if (_Mesh.GetNormals().empty()) {
        mesh->RecalculateNormals();
    } else {
        mesh->SetNormals(_Mesh.GetNormals());
    }
    mesh->SetTangents(_Mesh.GetTangents());
    mesh->RecalculateBounds();
    return mesh;
}

} // namespace

// Classifies the vertices, splits the triangles into two halves, finds the section's loops, caps
// them and builds the meshes. A plane that misses the mesh returns early with one copy and the
// other side null.
MeshSlicer::Result MeshSlicer::Slice(const Mesh& _Mesh, const Plane& _Plane, const Options& _Options) {
    Result result;
    const double normalLength = glm::length(glm::dvec3(_Plane.normal));
    // Written as a negated comparison so that a NaN length is rejected together with zero.
    if (!_Plane.IsFinite() || !(normalLength > 0.0)) {
        Log::Error("MeshSlicer: the plane (normal ", _Plane.normal.x, ", ", _Plane.normal.y, ", ",
                   _Plane.normal.z, ", distance ", _Plane.distance, ") is not a plane; nothing sliced");
        return result;
    }
    const std::vector<Vector3>& vertices = _Mesh.GetVertices();
    const std::vector<std::uint32_t>& triangles = _Mesh.GetTriangles();
    // A mesh without triangles gives an empty result without a message, as there is nothing to
    // cut.
    if (triangles.empty()) {
        return result;
    }

    Scratch& scratch = s_Scratch;
    const glm::dvec3 normal = glm::dvec3(_Plane.normal) / normalLength;
    // Divided by the same length as the normal, which leaves the plane where it is: normal (0, 2,
    // 0) with distance 6 becomes (0, 1, 0) with distance 3.
    const double distance = static_cast<double>(_Plane.distance) / normalLength;
    const std::size_t count = vertices.size();
    scratch.distances.resize(count);
    scratch.sides.resize(count);
    glm::dvec3 low(0.0);
    glm::dvec3 high(0.0);
    bool anyPositive = false;
    bool anyNegative = false;
    for (std::size_t i = 0; i < count; ++i) {
        const glm::dvec3 p(vertices[i]);
        // The first vertex sets the bounds; starting from the origin would stretch them for a mesh
        // placed far away.
        low = i == 0 ? p : glm::min(low, p);
        high = i == 0 ? p : glm::max(high, p);
        scratch.distances[i] = glm::dot(normal, p) - distance;
    }
    const glm::dvec3 extent = high - low;
    // The lower limit keeps the size, and the tolerances derived from it, above zero when all
    // vertices coincide.
    const double size = std::max({extent.x, extent.y, extent.z, 1e-30});
    const double onPlane = size * c_OnPlaneTolerance;
    for (std::size_t i = 0; i < count; ++i) {
        const double d = scratch.distances[i];
        // For a mesh 10 units wide the limit is 1e-5: a distance of 2e-6 counts as in the plane,
        // one of 2e-5 as positive.
        const signed char side = d > onPlane ? 1 : (d < -onPlane ? -1 : 0);
        scratch.sides[i] = side;
        anyPositive = anyPositive || side > 0;
        anyNegative = anyNegative || side < 0;
    }
    // Vertices in the plane do not prevent the shortcut. With no vertex off the plane neither
    // shortcut applies, and the faces are sorted by their facing in SplitTriangle.
    if (!anyNegative && anyPositive) {
        result.positive = CopyMesh(_Mesh);
        return result;
    }
    if (!anyPositive && anyNegative) {
        result.negative = CopyMesh(_Mesh);
        return result;
    }

    // Two axes of the plane with cross(u, v) = normal, so counter-clockwise in (u, v) faces along it.
    const glm::dvec3 helper = std::abs(normal.x) < 0.9 ? glm::dvec3(1, 0, 0) : glm::dvec3(0, 1, 0);
    const glm::dvec3 axisU = glm::normalize(glm::cross(normal, helper));
    const glm::dvec3 axisV = glm::cross(normal, axisU);
    const Context context{_Mesh,
                          _Options,
                          normal,
                          axisU,
                          axisV,
                          _Mesh.GetUVs().size() == count,
                          _Mesh.GetNormals().size() == count,
                          _Mesh.GetColors().size() == count,
                          scratch};

    ResetHalf(scratch.halves[c_Negative], count);
    ResetHalf(scratch.halves[c_Positive], count);
    // Vertex entries and cut edges refer to capPoints by index, so the three are reset together.
    scratch.vertexCap.assign(count, c_Unset);
    scratch.cutEdges.clear();
    scratch.cutEdges.reserve(256);
    scratch.capPoints.clear();
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const std::array<std::uint32_t, 3> tri = {triangles[i], triangles[i + 1], triangles[i + 2]};
        if (tri[0] == tri[1] || tri[1] == tri[2] || tri[2] == tri[0]) {
            continue; // collapsed by its indices: bounds nothing
        }
        SplitTriangle(context, tri);
    }

    // The caps.
    const std::uint32_t points = WeldCapPoints(scratch, size * c_WeldTolerance);
    // Must follow the welding, because the edges are compared by welded ids.
    NetEdges(scratch.halves[c_Negative], scratch, scratch.netEdges[c_Negative]);
    NetEdges(scratch.halves[c_Positive], scratch, scratch.netEdges[c_Positive]);
    // The area of a square with the weld tolerance as its side: 1e-10 for a mesh of size 1.
    const double minArea = (size * c_WeldTolerance) * (size * c_WeldTolerance);
    bool open = false;
    bool failed = false;
    // A closed mesh gives the same loops to both halves, run the other way: triangulated once.
    scratch.mirrored.clear();
    for (std::uint64_t edge : scratch.netEdges[c_Negative]) {
        // Swaps start and end, so 2 → 5 becomes 5 → 2, the form the edge has in the other half.
        scratch.mirrored.push_back((edge << 32) | (edge >> 32));
    }
    // Both lists are sorted so that the comparison finds equal sets of edges regardless of their
    // order.
    std::sort(scratch.mirrored.begin(), scratch.mirrored.end());
    std::sort(scratch.netEdges[c_Positive].begin(), scratch.netEdges[c_Positive].end());
    const bool shared = scratch.mirrored == scratch.netEdges[c_Positive];
    scratch.capTriangles.clear();
    // The positive side goes first because the negative one reuses its capTriangles when the
    // borders match.
    for (int side : {c_Positive, c_Negative}) {
        if (scratch.netEdges[side].empty() || scratch.halves[side].triangles.empty()) {
            continue;
        }
        // With matching borders the second round goes straight to AddCap, which sets the winding
        // for its side.
        if (side == c_Positive || !shared) {
            scratch.capTriangles.clear();
            ChainLoops(scratch.netEdges[side], points, scratch);
            int bridged = 0;
            // The call stands before the || so that it runs even when open is already true; it
            // also adds the bridged loops.
            open = BridgeGaps(scratch, size * _Options.gapTolerance, bridged) > 0 || open;
            // The maximum rather than the sum, since both halves describe the same cut and would
            // count its gaps twice.
            result.bridgedGaps = std::max(result.bridgedGaps, bridged);
            result.capLoops = std::max(result.capLoops, static_cast<int>(scratch.loopSizes.size()));
            if (scratch.loopSizes.empty()) {
                continue;
            }
            const Triangulation::Status status = TriangulateLoops(scratch, points, minArea);
            // NoArea is not a failure: the loops were too thin to need a cap.
            if (status != Triangulation::Status::Ok && status != Triangulation::Status::NoArea) {
                failed = true;
                Log::Warning("MeshSlicer: the cut could not be capped (", Triangulation::Describe(status),
                             "); the halves are left open there");
                // Drops a partial result, so AddCap adds nothing here, nor on the negative side if
                // it shares this cap.
                scratch.capTriangles.clear();
            }
        }
        AddCap(side, context, points);
    }
    // The worst outcome wins: one failed side outranks open chains, and these outrank closed
    // loops. With no loops and no open chains, capStatus keeps its default.
    if (failed) {
        result.capStatus = CapStatus::Failed;
    } else if (open) {
        result.capStatus = CapStatus::Open;
    } else if (result.capLoops > 0) {
        result.capStatus = CapStatus::Closed;
    }

    result.negative = BuildMesh(scratch.halves[c_Negative], context);
    result.positive = BuildMesh(scratch.halves[c_Positive], context);
    return result;
}

} // namespace engine
