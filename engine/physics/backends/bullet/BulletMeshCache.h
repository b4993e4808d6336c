// Triangle meshes turned into Bullet's bounding-volume trees, shared by every body built from the same
// engine mesh at the same version, so that a rescaled or rebuilt body does not rebuild its tree.
#pragma once

#include "engine/render/Mesh.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine::bullet {

struct BulletMesh {
    std::shared_ptr<const Mesh> mesh; // kept alive so that its address names it while this lives
    std::uint64_t version = 0;
    std::vector<float> vertices; // x, y, z per vertex
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> triangles;
    std::unique_ptr<btBvhTriangleMeshShape> shape;
};

class BulletMeshCache {
public:
    // The tree of _Mesh as it is now; _Mesh must have triangles.
    [[nodiscard]] std::shared_ptr<BulletMesh> Get(const std::shared_ptr<const Mesh>& _Mesh);

private:
    std::unordered_map<const Mesh*, std::weak_ptr<BulletMesh>> m_Entries;
};

} // namespace engine::bullet
