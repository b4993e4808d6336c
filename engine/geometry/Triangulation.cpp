// The only translation unit that sees the triangulation library (CGAL, exact predicates): points are
// sorted spatially and inserted with their input index, ring edges become constraints, and a flood fill
// by nesting depth keeps the faces inside the outline and outside the holes.
#include "engine/geometry/Triangulation.h"

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Constrained_triangulation_face_base_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Spatial_sort_traits_adapter_2.h>
#include <CGAL/Triangulation_data_structure_2.h>
#include <CGAL/Triangulation_face_base_with_info_2.h>
#include <CGAL/Triangulation_vertex_base_with_info_2.h>
#include <CGAL/property_map.h>
#include <CGAL/spatial_sort.h>
#include <cmath>
#include <exception>
#include <limits>

namespace engine::Triangulation {

namespace {

// Nesting depth of a face: 0 outside the outline, 1 inside it, 2 inside a hole... -1 until reached.
struct FaceDepth {
    int m_Value = -1;
};

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using VertexBase = CGAL::Triangulation_vertex_base_with_info_2<std::uint32_t, Kernel>;
using FaceBase =
    CGAL::Constrained_triangulation_face_base_2<Kernel,
                                                CGAL::Triangulation_face_base_with_info_2<FaceDepth, Kernel>>;
using DataStructure = CGAL::Triangulation_data_structure_2<VertexBase, FaceBase>;
// This tag refuses constraints that cross (it would have to add a point) and throws instead.
using Cdt =
    CGAL::Constrained_Delaunay_triangulation_2<Kernel, DataStructure,
                                               CGAL::No_constraint_intersection_requiring_constructions_tag>;
using Point = Cdt::Point;
using SortTraits = CGAL::Spatial_sort_traits_adapter_2<Kernel, CGAL::Pointer_property_map<Point>::type>;

struct Scratch {
    std::vector<Point> m_Points;
    std::vector<std::size_t> m_Order;
    std::vector<Cdt::Vertex_handle> m_Handles;
    std::vector<Cdt::Face_handle> m_Stack;
    std::vector<Cdt::Edge> m_Borders;
};

thread_local Scratch s_Scratch;

// Gives every face reachable from _Start without crossing a constraint the depth _Depth; constrained
// edges to unreached faces are queued for the next depth.
void FloodRegion(Cdt::Face_handle _Start, int _Depth, Scratch& _Scratch, const Cdt& _Cdt) {
    _Scratch.m_Stack.clear();
    _Scratch.m_Stack.push_back(_Start);
    while (!_Scratch.m_Stack.empty()) {
        const Cdt::Face_handle face = _Scratch.m_Stack.back();
        _Scratch.m_Stack.pop_back();
        if (face->info().m_Value != -1) {
            continue;
        }
        face->info().m_Value = _Depth;
        for (int i = 0; i < 3; ++i) {
            const Cdt::Face_handle neighbour = face->neighbor(i);
            if (neighbour->info().m_Value != -1) {
                continue;
            }
            if (_Cdt.is_constrained(Cdt::Edge(face, i))) {
                _Scratch.m_Borders.emplace_back(face, i);
            } else {
                _Scratch.m_Stack.push_back(neighbour);
            }
        }
    }
}

// Breadth first over the borders, so a face always gets the smallest depth by which it can be reached.
void MarkDepths(Cdt& _Cdt, Scratch& _Scratch) {
    _Scratch.m_Borders.clear();
    FloodRegion(_Cdt.infinite_face(), 0, _Scratch, _Cdt);
    for (std::size_t next = 0; next < _Scratch.m_Borders.size(); ++next) {
        const Cdt::Edge border = _Scratch.m_Borders[next];
        const Cdt::Face_handle beyond = border.first->neighbor(border.second);
        if (beyond->info().m_Value == -1) {
            FloodRegion(beyond, border.first->info().m_Value + 1, _Scratch, _Cdt);
        }
    }
}

Status CheckInput(std::span<const glm::dvec2> _Points, std::span<const std::uint32_t> _RingSizes) {
    std::size_t total = 0;
    for (std::uint32_t size : _RingSizes) {
        if (size < 3) {
            return Status::TooFewPoints;
        }
        total += size;
    }
    if (_RingSizes.empty() || total != _Points.size()) {
        return Status::TooFewPoints;
    }
    for (const glm::dvec2& point : _Points) {
        if (!std::isfinite(point.x) || !std::isfinite(point.y)) {
            return Status::NotFinite;
        }
    }
    return Status::Ok;
}

// Twice the signed area of the fan of _A, _B, _C; _Magnitude gathers the size of the products, which
// bounds the rounding of the sum.
double TwiceArea(const glm::dvec2& _A, const glm::dvec2& _B, const glm::dvec2& _C, double& _Magnitude) {
    const glm::dvec2 b = _B - _A;
    const glm::dvec2 c = _C - _A;
    _Magnitude += std::abs(b.x * c.y) + std::abs(b.y * c.x);
    return b.x * c.y - b.y * c.x;
}

// Twice the signed area of a ring, taken about its first point so that rings far from the origin keep
// their precision.
double TwiceRingArea(std::span<const glm::dvec2> _Ring, double& _Magnitude) {
    double sum = 0.0;
    for (std::size_t k = 1; k + 1 < _Ring.size(); ++k) {
        sum += TwiceArea(_Ring.front(), _Ring[k], _Ring[k + 1], _Magnitude);
    }
    return sum;
}

// For an outline with holes: a hole outside the outline or inside another hole, or an edge shared with
// the outline (the flood fill then crosses one constraint where two rings meet), puts faces on the
// wrong side. Those faces always add area, so the kept area equals outline minus holes exactly when the
// rings are nested as they should be.
bool AreaMatchesRings(std::span<const glm::dvec2> _Points, std::span<const std::uint32_t> _RingSizes,
                      const std::vector<std::uint32_t>& _Triangles) {
    double expected = 0.0;
    double magnitude = 0.0;
    std::size_t first = 0;
    for (std::size_t ring = 0; ring < _RingSizes.size(); ++ring) {
        const double area = std::abs(TwiceRingArea(_Points.subspan(first, _RingSizes[ring]), magnitude));
        expected += ring == 0 ? area : -area;
        first += _RingSizes[ring];
    }
    double kept = 0.0;
    for (std::size_t i = 0; i + 2 < _Triangles.size(); i += 3) {
        kept += std::abs(TwiceArea(_Points[_Triangles[i]], _Points[_Triangles[i + 1]],
                                   _Points[_Triangles[i + 2]], magnitude));
    }
    // Well above the rounding of both sums (thin slivers far from the origin round most), far below any
    // area that shows.
    constexpr double c_RoundingFactor = 64.0 * std::numeric_limits<double>::epsilon();
    return std::abs(kept - expected) <= c_RoundingFactor * magnitude;
}

Status Build(std::span<const glm::dvec2> _Points, std::span<const std::uint32_t> _RingSizes,
             std::vector<std::uint32_t>& _Triangles, Nesting _Nesting, Scratch& _Scratch) {
    const std::size_t count = _Points.size();
    _Scratch.m_Points.clear();
    _Scratch.m_Order.clear();
    for (std::size_t i = 0; i < count; ++i) {
        _Scratch.m_Points.emplace_back(_Points[i].x, _Points[i].y);
        _Scratch.m_Order.push_back(i);
    }

    // Inserting along a space-filling curve with the previous vertex as hint is several times faster
    // than inserting in outline order.
    Cdt cdt;
    CGAL::spatial_sort(_Scratch.m_Order.begin(), _Scratch.m_Order.end(),
                       SortTraits(CGAL::make_property_map(_Scratch.m_Points)));
    Cdt::Face_handle hint;
    for (std::size_t index : _Scratch.m_Order) {
        const Cdt::Vertex_handle vertex = cdt.insert(_Scratch.m_Points[index], hint);
        vertex->info() = static_cast<std::uint32_t>(index);
        hint = vertex->face();
    }
    if (cdt.number_of_vertices() != count) {
        return Status::CoincidentPoints;
    }
    if (cdt.dimension() < 2) {
        return Status::NoArea;
    }

    _Scratch.m_Handles.assign(count, Cdt::Vertex_handle());
    for (const Cdt::Vertex_handle vertex : cdt.finite_vertex_handles()) {
        _Scratch.m_Handles[vertex->info()] = vertex;
    }
    std::size_t first = 0;
    for (std::uint32_t size : _RingSizes) {
        for (std::size_t k = 0; k < size; ++k) {
            const std::size_t next = k + 1 < size ? k + 1 : 0;
            cdt.insert_constraint(_Scratch.m_Handles[first + k], _Scratch.m_Handles[first + next]);
        }
        first += size;
    }

    MarkDepths(cdt, _Scratch);
    for (const Cdt::Face_handle face : cdt.finite_face_handles()) {
        if (face->info().m_Value % 2 == 1) {
            // The library keeps every face counter-clockwise.
            _Triangles.push_back(face->vertex(0)->info());
            _Triangles.push_back(face->vertex(1)->info());
            _Triangles.push_back(face->vertex(2)->info());
        }
    }
    if (_Triangles.empty()) {
        return Status::NoArea;
    }
    if (_Nesting == Nesting::OutlineAndHoles && !AreaMatchesRings(_Points, _RingSizes, _Triangles)) {
        return Status::HoleNotInside;
    }
    return Status::Ok;
}

} // namespace

std::string_view Describe(Status _Status) {
    switch (_Status) {
    case Status::Ok:
        return "triangulated";
    case Status::TooFewPoints:
        return "a ring has fewer than three points";
    case Status::NotFinite:
        return "a point is not finite";
    case Status::CoincidentPoints:
        return "two points coincide";
    case Status::CrossingEdges:
        return "edges cross each other";
    case Status::NoArea:
        return "the outline encloses no area";
    case Status::HoleNotInside:
        return "a hole is not strictly inside the outline";
    case Status::Failed:
        return "the triangulation failed";
    }
    return "the triangulation failed";
}

Status Triangulate(std::span<const glm::dvec2> _Points, std::span<const std::uint32_t> _RingSizes,
                   std::vector<std::uint32_t>& _Triangles, Nesting _Nesting) {
    _Triangles.clear();
    if (const Status input = CheckInput(_Points, _RingSizes); input != Status::Ok) {
        return input;
    }
    Status status = Status::Failed;
    try {
        status = Build(_Points, _RingSizes, _Triangles, _Nesting, s_Scratch);
    } catch (const Cdt::Intersection_of_constraints_exception&) {
        status = Status::CrossingEdges;
    } catch (const std::exception&) {
        status = Status::Failed;
    }
    if (status != Status::Ok) {
        _Triangles.clear();
    }
    return status;
}

} // namespace engine::Triangulation
