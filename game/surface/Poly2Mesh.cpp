// Polygon-to-mesh wrapper around the engine's triangulation.
#include "game/surface/Poly2Mesh.h"

#include "engine/math/Rotation.h"

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <string>

namespace crepe {

namespace {

// Also serves as the mark for a rotation not computed yet: Triangulate calls CalcRotation while it
// finds this value.
const engine::Quaternion c_Identity{1.0f, 0.0f, 0.0f, 0.0f};

// Kept between calls: the crepe meshes rebuild every frame and should not allocate for the rings.
struct Scratch {
    // The rings lie end to end, outline first, and m_RingSizes tells them apart: an outline of 4
    // points and a hole of 3 give 7 points and the sizes {4, 3}. m_Triangles holds indices into
    // this list.
    std::vector<glm::dvec2> m_Points;
    std::vector<std::uint32_t> m_RingSizes;
    std::vector<std::uint32_t> m_Triangles;
    std::vector<std::int32_t> m_VertexOfPoint; // -1 until a triangle uses the point
};

// One per thread, so calls on different threads do not overwrite each other's points.
thread_local Scratch s_Scratch;

// Appends without clearing, so the caller empties the lists first and adds the outline before the
// holes. The rotated z is dropped here; Triangulate puts one shared depth back.
void AddRing(const std::vector<engine::Vector3>& _Ring, const glm::dquat& _Rotation, Scratch& _Scratch) {
    for (const engine::Vector3& point : _Ring) {
        const glm::dvec3 rotated = _Rotation * glm::dvec3(point);
        _Scratch.m_Points.emplace_back(rotated.x, rotated.y);
    }
    _Scratch.m_RingSizes.push_back(static_cast<std::uint32_t>(_Ring.size()));
}

} // namespace

void Poly2Mesh::Polygon::CalcRotation() {
    rotation = planeNormal == engine::c_Forward
                   ? c_Identity
                   : engine::Rotation::FromToRotation(planeNormal, engine::c_Forward);
}

engine::Triangulation::Status Poly2Mesh::Triangulate(Polygon& _Polygon,
                                                     std::vector<engine::Vector3>& _Vertices,
                                                     std::vector<engine::Vector2>& _Uvs,
                                                     std::vector<std::uint32_t>& _Triangles) {
    using engine::Triangulation::Status;
    // Emptied before the first possible return, which is what leaves the lists empty on failure.
    _Vertices.clear();
    _Uvs.clear();
    _Triangles.clear();
    // A rotation that is already set is kept, so a caller that reuses a polygon with a new
    // planeNormal has to call CalcRotation itself.
    if (_Polygon.rotation == c_Identity) {
        _Polygon.CalcRotation();
    }
    if (_Polygon.outside.empty()) {
        return Status::TooFewPoints;
    }

    // Double precision, renormalised: the round trip into the plane and back then returns the input
    // coordinates to within a float's rounding.
    const glm::dquat rotation = glm::normalize(glm::dquat(_Polygon.rotation));
    // The conjugate is the inverse only for a unit quaternion, hence the normalisation above.
    const glm::dquat inverse = glm::conjugate(rotation);
    // The first outline point sets the depth for all vertices, so a point slightly off the plane
    // comes back lying on it.
    const double planeZ = (rotation * glm::dvec3(_Polygon.outside.front())).z;

    Scratch& scratch = s_Scratch;
    scratch.m_Points.clear();
    scratch.m_RingSizes.clear();
    AddRing(_Polygon.outside, rotation, scratch);
    for (const std::vector<engine::Vector3>& hole : _Polygon.holes) {
        AddRing(hole, rotation, scratch);
    }
    const Status status =
        engine::Triangulation::Triangulate(scratch.m_Points, scratch.m_RingSizes, scratch.m_Triangles,
                                           engine::Triangulation::Nesting::OutlineAndHoles);
    if (status != Status::Ok) {
        return status;
    }

    // Renumbers points in the order the triangles first use them: the indices 5, 2, 7, 7, 2, 3
    // become 0, 1, 2, 2, 1, 3, and the vertices are points 5, 2, 7 and 3. A point that no triangle
    // uses gets no vertex.
    scratch.m_VertexOfPoint.assign(scratch.m_Points.size(), -1);
    _Triangles.reserve(scratch.m_Triangles.size());
    for (std::uint32_t point : scratch.m_Triangles) {
        std::int32_t& vertex = scratch.m_VertexOfPoint[point];
        if (vertex < 0) {
            vertex = static_cast<std::int32_t>(_Vertices.size());
            const glm::dvec2& flat = scratch.m_Points[point];
            const engine::Vector3 position(inverse * glm::dvec3(flat.x, flat.y, planeZ));
            _Vertices.push_back(position);
            // Taken from the position after it is turned back, not from the flat point, so the UVs
            // follow x and z whatever the plane.
            _Uvs.emplace_back(position.x, position.z);
        }
        _Triangles.push_back(static_cast<std::uint32_t>(vertex));
    }
    return Status::Ok;
}

// Lays the (x, z) points at height 0 with an upward normal, runs the full triangulation and keeps
// only its status.
engine::Triangulation::Status Poly2Mesh::CheckOutline(std::span<const engine::Vector2> _Outline,
                                                      std::span<const std::vector<engine::Vector2>> _Holes) {
    // The very path the crepe meshes take, so that the verdict is theirs to the last rounding.
    Polygon polygon;
    for (const engine::Vector2& point : _Outline) {
        polygon.outside.emplace_back(point.x, 0.0f, point.y);
    }
    for (const std::vector<engine::Vector2>& hole : _Holes) {
        std::vector<engine::Vector3>& ring = polygon.holes.emplace_back();
        for (const engine::Vector2& point : hole) {
            ring.emplace_back(point.x, 0.0f, point.y);
        }
    }
    polygon.planeNormal = engine::c_Up;
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector2> uvs;
    std::vector<std::uint32_t> triangles;
    return Triangulate(polygon, vertices, uvs, triangles);
}

// Tests the whole shape first, so a valid one costs a single triangulation. Only after a failure
// are the outline alone and then each hole with the outline triangulated again to find the
// culprit.
void Poly2Mesh::ValidateOutline(std::span<const engine::Vector2> _Outline,
                                std::span<const std::vector<engine::Vector2>> _Holes,
                                engine::ReadContext& _Context, const char* _OutlineField,
                                const char* _HolesField) {
    using engine::Triangulation::Status;
    const Status status = CheckOutline(_Outline, _Holes);
    if (status == Status::Ok) {
        return;
    }
    // The rings one by one against the outline, so that the message points at the one to mend.
    if (const Status alone = CheckOutline(_Outline, {}); alone != Status::Ok) {
        engine::ReadScope scope(_Context, _OutlineField);
        _Context.Fail(std::string(engine::Triangulation::Describe(alone)));
    }
    engine::ReadScope holes(_Context, _HolesField);
    for (std::size_t i = 0; i < _Holes.size(); ++i) {
        // subspan(i, 1) passes hole i alone, so a clash with another hole cannot be blamed on it.
        if (const Status alone = CheckOutline(_Outline, _Holes.subspan(i, 1)); alone != Status::Ok) {
            engine::ReadScope scope(_Context, "[" + std::to_string(i) + "]");
            _Context.Fail(std::string(engine::Triangulation::Describe(alone)));
        }
    }
    // With the outline and each single hole passing, the holes must clash with each other. The
    // holes scope is still open, so the message carries that field.
    _Context.Fail(std::string(engine::Triangulation::Describe(status)));
}

std::shared_ptr<engine::Mesh> Poly2Mesh::CreateMesh(Polygon& _Polygon,
                                                    engine::Triangulation::Status* _Status) {
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector2> uvs;
    std::vector<std::uint32_t> triangles;
    const engine::Triangulation::Status status = Triangulate(_Polygon, vertices, uvs, triangles);
    // Written before the early return, so the caller learns the reason along with the null mesh.
    if (_Status != nullptr) {
        *_Status = status;
    }
    if (status != engine::Triangulation::Status::Ok) {
        return nullptr;
    }
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices(std::move(vertices));
    mesh->SetUVs(std::move(uvs));
    mesh->SetTriangles(std::move(triangles));
    // Normals and bounds are computed from the vertices and triangles, so they come after both are
    // set.
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

} // namespace crepe
