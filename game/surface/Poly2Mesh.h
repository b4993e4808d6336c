// Turns a planar polygon with holes into a triangle mesh: the polygon is rotated into the x–y plane,
// triangulated (constrained Delaunay, no points added) and rotated back.
#pragma once

#include "engine/assets/LoadError.h"
#include "engine/geometry/Triangulation.h"
#include "engine/math/Types.h"
#include "engine/render/Mesh.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace crepe {

class Poly2Mesh {
public:
    // The polygon to triangulate. Field names follow the record the crepe meshes fill in.
    struct Polygon {
        std::vector<engine::Vector3> outside;                // outer boundary, closed implicitly
        std::vector<std::vector<engine::Vector3>> holes;     // one boundary per hole
        engine::Vector3 planeNormal = engine::c_Forward;     // normal of the polygon's plane
        engine::Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f}; // maps the plane onto the x–y plane

        // Sets rotation to the shortest turn of planeNormal onto forward (identity for forward itself).
        void CalcRotation();
    };

    // A new mesh whose vertices are the polygon's points, each once, in the order the triangles first
    // use them; triangles face along planeNormal whatever the rings' orientation; UVs are the vertices'
    // (x, z); normals and bounds are computed. Computes rotation first when it is still the identity.
    // Returns null (and leaves the caller's previous mesh alone) when the polygon cannot be
    // triangulated: fewer than three points, coincident points, crossing edges, a hole not strictly
    // inside the outline; _Status says which.
    [[nodiscard]] static std::shared_ptr<engine::Mesh>
    CreateMesh(Polygon& _Polygon, engine::Triangulation::Status* _Status = nullptr);

    // The same vertices, UVs and triangles written into the caller's lists (replacing their contents),
    // for a caller that extends them before making its mesh and wants to reuse their memory. The lists
    // are emptied on failure.
    [[nodiscard]] static engine::Triangulation::Status Triangulate(Polygon& _Polygon,
                                                                   std::vector<engine::Vector3>& _Vertices,
                                                                   std::vector<engine::Vector2>& _Uvs,
                                                                   std::vector<std::uint32_t>& _Triangles);

    // Whether a flat authored outline with holes, as (x, z) points, makes a mesh: Ok, or why not. The
    // check for content validation to run on every pouring shape and stencil before it is played.
    [[nodiscard]] static engine::Triangulation::Status
    CheckOutline(std::span<const engine::Vector2> _Outline,
                 std::span<const std::vector<engine::Vector2>> _Holes);
    // CheckOutline for content validation: fails through _Context unless Ok, naming the ring at fault
    // under the current field path: _OutlineField when the outline alone fails, _HolesField "[i]" for
    // a hole that fails against the outline alone, else _HolesField (holes crossing or inside each
    // other).
    static void ValidateOutline(std::span<const engine::Vector2> _Outline,
                                std::span<const std::vector<engine::Vector2>> _Holes,
                                engine::ReadContext& _Context, const char* _OutlineField,
                                const char* _HolesField);
};

} // namespace crepe
