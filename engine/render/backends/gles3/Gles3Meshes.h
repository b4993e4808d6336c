// GL vertex arrays of Mesh objects, uploaded on first use and again after the mesh changes.
#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/backends/gles3/Gles3.h"

#include <memory>
#include <unordered_map>

namespace engine::gles3 {

class Meshes {
public:
    struct GpuMesh {
        std::weak_ptr<const Mesh> owner;
        GLuint vertexArray = 0;
        GLuint vertexBuffer = 0;
        GLuint indexBuffer = 0;
        GLsizei indexCount = 0;
        std::uint64_t version = 0;
    };

    Meshes() = default;
    ~Meshes();
    Meshes(const Meshes&) = delete;
    Meshes& operator=(const Meshes&) = delete;

    // The uploaded copy of _Mesh; attributes the mesh lacks are filled with neutral values (normal up,
    // zero UV, tangent along +x, white).
    [[nodiscard]] const GpuMesh& Get(const std::shared_ptr<const Mesh>& _Mesh);
    [[nodiscard]] int GetUploadCount() const { return m_Uploads; }
    // Deletes the copies of meshes that no longer exist.
    void Sweep();

private:
    void Upload(GpuMesh& _Gpu, const Mesh& _Mesh);
    static void Delete(GpuMesh& _Gpu);

    std::unordered_map<const Mesh*, GpuMesh> m_Entries;
    int m_Uploads = 0;
};

} // namespace engine::gles3
