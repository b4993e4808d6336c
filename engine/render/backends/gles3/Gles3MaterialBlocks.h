// One uniform buffer per material holding its parameters in the layout its program declares. A
// buffer is rewritten only when the material's version (or its program) changed, so an unchanged
// material costs one bind per draw.
#pragma once

#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/backends/gles3/Gles3Programs.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace engine::gles3 {

class MaterialBlocks {
public:
    MaterialBlocks() = default;
    ~MaterialBlocks();
    MaterialBlocks(const MaterialBlocks&) = delete;
    MaterialBlocks& operator=(const MaterialBlocks&) = delete;

    // Binds _Material's buffer for _Program (at the material binding point), writing it first when
    // it is new or stale. Parameters the material lacks take the shader's defaults.
    void Bind(const Program& _Program, const Shader& _Shader,
              const std::shared_ptr<const Material>& _Material);
    [[nodiscard]] int GetUploadCount() const { return m_Uploads; }
    // Deletes the buffers of materials that no longer exist.
    void Sweep();
    // Marks every buffer stale, for when programs were deleted (a new one may reuse an address).
    void ForgetPrograms();

private:
    struct Entry {
        std::weak_ptr<const Material> owner;
        GLuint buffer = 0;
        const Program* program = nullptr;
        std::uint64_t version = 0;
    };

    void Write(Entry& _Entry, const Program& _Program, const Shader& _Shader, const Material& _Material);

    std::unordered_map<const Material*, Entry> m_Entries;
    std::vector<std::uint8_t> m_Scratch;
    int m_Uploads = 0;
};

} // namespace engine::gles3
