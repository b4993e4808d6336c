// Mesh uploads: one buffer holding each attribute as a block, one index buffer, one vertex array.
#include "engine/render/backends/gles3/Gles3Meshes.h"

#include <cstring>
#include <vector>

namespace engine::gles3 {

namespace {

// Appends _Values, or _Count copies of _Fallback when the mesh has no such attribute; returns the
// block's offset in bytes.
template <class T>
std::size_t AppendBlock(std::vector<std::uint8_t>& _Bytes, const std::vector<T>& _Values, std::size_t _Count,
                        const T& _Fallback) {
    // The current end of the byte array is where this block starts, so the order of the calls
    // fixes the layout.
    const std::size_t offset = _Bytes.size();
    _Bytes.resize(offset + _Count * sizeof(T));
    // An array is used only if it has exactly one value per vertex; a shorter or longer one is
    // replaced entirely by the fallback.
    if (_Values.size() == _Count) {
        std::memcpy(_Bytes.data() + offset, _Values.data(), _Count * sizeof(T));
    } else {
        for (std::size_t i = 0; i < _Count; ++i) {
            std::memcpy(_Bytes.data() + offset + i * sizeof(T), &_Fallback, sizeof(T));
        }
    }
    return offset;
}

// Stride 0 tells GL that the values are tightly packed, which fits one block per attribute. The
// call records the buffer bound to GL_ARRAY_BUFFER at that moment, so the vertex buffer and vertex
// array must be bound first.
void Attribute(GLuint _Slot, GLint _Components, std::size_t _Offset) {
    glEnableVertexAttribArray(_Slot);
    glVertexAttribPointer(_Slot, _Components, GL_FLOAT, GL_FALSE, 0,
                          reinterpret_cast<const void*>(static_cast<std::uintptr_t>(_Offset)));
}

} // namespace

Meshes::~Meshes() {
    for (auto& [key, gpu] : m_Entries) {
        Delete(gpu);
    }
}

// GL ignores the name 0, so a fresh entry can be passed too. Resetting the struct also clears the
// owner, and the zero names make the next Upload generate new objects.
void Meshes::Delete(GpuMesh& _Gpu) {
    glDeleteVertexArrays(1, &_Gpu.vertexArray);
    glDeleteBuffers(1, &_Gpu.vertexBuffer);
    glDeleteBuffers(1, &_Gpu.indexBuffer);
    _Gpu = GpuMesh{};
}

// The returned reference points into the map and stays valid until Sweep removes the entry. The
// address is only the key; the weak owner proves that the entry really belongs to this mesh.
const Meshes::GpuMesh& Meshes::Get(const std::shared_ptr<const Mesh>& _Mesh) {
    GpuMesh& gpu = m_Entries[_Mesh.get()];
    if (gpu.owner.lock() != _Mesh) {
        // A new mesh, or a new one at the address of a destroyed one.
        Delete(gpu);
        gpu.owner = _Mesh;
        Upload(gpu, *_Mesh);
    } else if (gpu.version != _Mesh->GetVersion()) {
        // The same mesh with new contents keeps its GL names and only has its buffers refilled.
        Upload(gpu, *_Mesh);
    }
    return gpu;
}

// Lays the attributes out one block after another. With three vertices, positions start at byte 0,
// normals at 36, UVs at 72, tangents at 96 and colours at 144, for 192 bytes in total.
void Meshes::Upload(GpuMesh& _Gpu, const Mesh& _Mesh) {
    const std::size_t count = _Mesh.GetVertexCount();
    std::vector<std::uint8_t> bytes;
    bytes.reserve(count * (sizeof(Vector3) * 2 + sizeof(Vector2) + sizeof(Vector4) * 2));
    const std::size_t positions = AppendBlock(bytes, _Mesh.GetVertices(), count, Vector3(0.0f));
    const std::size_t normals = AppendBlock(bytes, _Mesh.GetNormals(), count, c_Up);
    const std::size_t uvs = AppendBlock(bytes, _Mesh.GetUVs(), count, Vector2(0.0f));
    const std::size_t tangents =
        AppendBlock(bytes, _Mesh.GetTangents(), count, Vector4(1.0f, 0.0f, 0.0f, 1.0f));
    const std::size_t colors = AppendBlock(bytes, _Mesh.GetColors(), count, Vector4(1.0f));

    if (_Gpu.vertexArray == 0) {
        glGenVertexArrays(1, &_Gpu.vertexArray);
        glGenBuffers(1, &_Gpu.vertexBuffer);
        glGenBuffers(1, &_Gpu.indexBuffer);
    }
    glBindVertexArray(_Gpu.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _Gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes.size()), bytes.data(), GL_STATIC_DRAW);
    Attribute(c_PositionSlot, 3, positions);
    Attribute(c_NormalSlot, 3, normals);
    Attribute(c_UvSlot, 2, uvs);
    Attribute(c_TangentSlot, 4, tangents);
    Attribute(c_ColorSlot, 4, colors);
    const std::vector<std::uint32_t>& triangles = _Mesh.GetTriangles();
    // The index buffer binding is stored in the vertex array, so it has to be made while that
    // array is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _Gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles.size() * sizeof(std::uint32_t)),
                 triangles.data(), GL_STATIC_DRAW);
    // Unbinding keeps later index buffer bindings from changing this mesh's vertex array.
    glBindVertexArray(0);
    _Gpu.indexCount = static_cast<GLsizei>(triangles.size());
    _Gpu.version = _Mesh.GetVersion();
    ++m_Uploads;
}

void Meshes::Sweep() {
    for (auto it = m_Entries.begin(); it != m_Entries.end();) {
        if (it->second.owner.expired()) {
            // The GL objects go first, since erasing the entry would only drop their names.
            Delete(it->second);
            it = m_Entries.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine::gles3
