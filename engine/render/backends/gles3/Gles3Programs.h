// Linked GL programs of the shaders, with what the backend needs to feed them: the layout of the
// material block, the texture samplers and the per-draw uniforms (private to gles3/).
#pragma once

#include "engine/render/Shader.h"
#include "engine/render/backends/gles3/Gles3.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine::gles3 {

struct Program {
    struct Member {
        std::string name;
        GLint offset = 0;
        GLenum type = 0;
    };
    struct Sampler {
        std::string name;
        GLint unit = 0;
    };

    GLuint id = 0;
    GLint modelLocation = -1;
    GLint normalMatrixLocation = -1;
    GLint materialBlockSize = 0; // 0: the shader has no material block
    std::vector<Member> materialMembers;
    std::vector<Sampler> samplers;
};

class Programs {
public:
    Programs() = default;
    ~Programs();
    Programs(const Programs&) = delete;
    Programs& operator=(const Programs&) = delete;

    // The program of _Shader, compiled on first use; null when it does not compile or link (the
    // compiler's message is logged once).
    [[nodiscard]] const Program* Get(const std::shared_ptr<const Shader>& _Shader);
    // Compiles _Shader now unless done before; empty, or why it does not compile or link.
    [[nodiscard]] std::string Prepare(const std::shared_ptr<const Shader>& _Shader);
    // Deletes the programs of shaders nobody else holds any more; returns how many went.
    int Sweep();

private:
    struct Entry {
        std::shared_ptr<const Shader> shader; // keeps the key's address from being reused
        std::unique_ptr<Program> program;     // null when building failed
        std::string error;                    // why building failed
    };

    std::unordered_map<const Shader*, Entry> m_Entries;
};

} // namespace engine::gles3
