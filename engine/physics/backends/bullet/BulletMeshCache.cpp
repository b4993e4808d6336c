// Builds and shares the Bullet triangle trees of engine meshes.
#include "engine/physics/backends/bullet/BulletMeshCache.h"

namespace engine::bullet {

// Returns the shared tree of a mesh, building it when none is alive or the mesh's version has
// changed. The cache holds weak references, so a tree lives as long as somebody outside keeps the
// returned pointer.
std::shared_ptr<BulletMesh> BulletMeshCache::Get(const std::shared_ptr<const Mesh>& _Mesh) {
    if (auto it = m_Entries.find(_Mesh.get()); it != m_Entries.end()) {
        if (auto cached = it->second.lock(); cached && cached->version == _Mesh->GetVersion()) {
            return cached;
        }
    }
    // On a miss, drop the entries whose trees are gone, so that dead mesh addresses do not pile
    // up.
    std::erase_if(m_Entries, [](const auto& _Entry) { return _Entry.second.expired(); });

    auto built = std::make_shared<BulletMesh>();
    built->mesh = _Mesh;
    built->version = _Mesh->GetVersion();
    built->vertices.reserve(_Mesh->GetVertexCount() * 3);
    for (const Vector3& vertex : _Mesh->GetVertices()) {
        built->vertices.insert(built->vertices.end(), {vertex.x, vertex.y, vertex.z});
    }
    built->indices.assign(_Mesh->GetTriangles().begin(), _Mesh->GetTriangles().end());

    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(built->indices.size() / 3);
    // Bullet reads these arrays in place and does not copy them: the vectors must not be resized
    // while the shape lives.
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(built->indices.data());
    part.m_triangleIndexStride = 3 * sizeof(int);
    part.m_numVertices = static_cast<int>(_Mesh->GetVertexCount());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(built->vertices.data());
    part.m_vertexStride = 3 * sizeof(float);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    built->triangles = std::make_unique<btTriangleIndexVertexArray>();
    built->triangles->addIndexedMesh(part, PHY_INTEGER);
    built->shape = std::make_unique<btBvhTriangleMeshShape>(built->triangles.get(), true);

    // Replaces an entry of another version; holders of the old tree keep it until they let go.
    m_Entries[_Mesh.get()] = built;
    return built;
}

} // namespace engine::bullet
