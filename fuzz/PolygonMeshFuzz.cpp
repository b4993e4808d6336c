// Fuzz target: the polygon → mesh path with random outlines and holes. The check and the mesh agree, a
// mesh only uses its own vertices and only finite ones, and nothing hangs or crashes.
#include "engine/core/Log.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/PolygonInput.h"
#include "game/surface/MathsExtension.h"
#include "game/surface/Poly2Mesh.h"

#include <cmath>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* _Data, std::size_t _Size) {
    const crepe::fuzz::PolygonInput input = crepe::fuzz::DecodePolygon(_Data, _Size);
    // Taken from the flat points before the mesh is built, to be compared with the status
    // CreateMesh reports for the same shape.
    const engine::Triangulation::Status checked = crepe::Poly2Mesh::CheckOutline(input.outline, input.holes);

    crepe::Poly2Mesh::Polygon polygon;
    for (const engine::Vector2& point : input.outline) {
        // The flat y becomes z in the plane y = 0, matching the upward normal set below; the
        // finiteness test therefore reads x and z.
        polygon.outside.emplace_back(point.x, 0.0f, point.y);
    }
    for (const auto& hole : input.holes) {
        polygon.holes.emplace_back();
        for (const engine::Vector2& point : hole) {
            polygon.holes.back().emplace_back(point.x, 0.0f, point.y);
        }
    }
    polygon.planeNormal = engine::c_Up;
    // Starts as Failed, so a status that CreateMesh left unwritten could not pass for Ok.
    engine::Triangulation::Status status = engine::Triangulation::Status::Failed;
    const auto mesh = crepe::Poly2Mesh::CreateMesh(polygon, &status);
    if (status != checked) {
        crepe::fuzz::Fail("the outline check and the mesh disagree");
    }
    // Tests both directions: a mesh with another status fails, and so does Ok without a mesh.
    if ((mesh != nullptr) != (status == engine::Triangulation::Status::Ok)) {
        crepe::fuzz::Fail("a mesh comes exactly with status Ok");
    }
    if (mesh) {
        const auto& vertices = mesh->GetVertices();
        const auto& triangles = mesh->GetTriangles();
        if (triangles.empty() || triangles.size() % 3 != 0) {
            crepe::fuzz::Fail("a mesh has whole triangles");
        }
        for (std::uint32_t index : triangles) {
            // The range test must stay first: it short-circuits before the index is used to read a
            // vertex.
            if (index >= vertices.size() || !std::isfinite(vertices[index].x) ||
                !std::isfinite(vertices[index].z)) {
                crepe::fuzz::Fail("triangles use finite vertices of their own mesh");
            }
        }
    }
    // The answer is ignored; the call only has to return. Each query point lies halfway between
    // the origin and a corner.
    for (const engine::Vector2& point : input.outline) {
        (void)crepe::MathsExtension::IsPointInsidePolygon(input.outline, point * 0.5f);
    }
    return 0;
}
