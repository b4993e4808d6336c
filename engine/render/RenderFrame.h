// What one frame draws, as plain data handed from the renderer to a backend: the view, the light, the
// scene's draw commands in drawing order and the interface geometry drawn over them in screen pixels.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Types.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Material;
class Mesh;
class Shader;
class Texture;

struct RenderView {
    Matrix4 view{1.0f};       // world to camera space (OpenGL convention)
    Matrix4 projection{1.0f}; // camera to clip space
    Vector3 position{0.0f};
    Color background = Color::Black;
};

struct RenderLight {
    Vector3 direction = c_Down; // where the light travels, unit length
    Color color = Color::Black; // colour times intensity
    Color ambient = Color::Black;
};

struct DrawCommand {
    std::shared_ptr<const Mesh> mesh;
    std::shared_ptr<const Material> material;
    std::shared_ptr<const Shader> shader;
    Matrix4 model{1.0f};
    int queue = 0;
    float distance = 0.0f; // from the camera to the bounds' centre
    int objectId = 0;      // instance id of the drawing renderer, for tests and diagnostics
};

struct InterfaceVertex {
    Vector2 position{0.0f}; // pixels from the bottom-left
    Vector2 uv{0.0f};
    Color color = Color::White;
};

// A run of interface triangles drawn with one texture (none: plain colour).
struct InterfaceBatch {
    std::shared_ptr<const Texture> texture;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

struct RenderFrame {
    int width = 0; // pixels
    int height = 0;
    float time = 0.0f;      // game time, for animated shaders
    bool hasCamera = false; // without a camera only the background and the interface are drawn
    RenderView view;
    RenderLight light;
    std::vector<DrawCommand> draws;
    std::shared_ptr<const Shader> interfaceShader; // draws the interface batches
    std::vector<InterfaceVertex> interfaceVertices;
    std::vector<std::uint32_t> interfaceIndices;
    std::vector<InterfaceBatch> interfaceBatches;
};

} // namespace engine
