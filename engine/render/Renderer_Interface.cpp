// The interface canvases as screen-space triangles over the scene.
#include "engine/assets/LoadError.h"
#include "engine/core/Log.h"
#include "engine/render/InterfaceGeometry.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

namespace engine {

namespace {

// Adds the interface to a frame: collects the canvases' draw items, finds the shader for them and
// passes the items, in list order, to InterfaceGeometry.
constexpr std::string_view c_InterfaceShaderName = "Interface";

} // namespace

void Renderer::AppendInterface(RenderFrame& _Frame) {
    const std::vector<CanvasDrawItem> items = Canvas::CollectAllDrawItems();
    if (items.empty()) {
        return;
    }
    // Stays set between frames, so a broken shader is logged once; such frames go out without
    // interface geometry.
    static bool s_Reported = false;
    try {
        _Frame.interfaceShader = Shader::Find(c_InterfaceShaderName);
    } catch (const LoadError& e) {
        if (!s_Reported) {
            s_Reported = true;
            Log::Error("Renderer: the interface cannot be drawn: ", e.what());
        }
        return;
    }
    InterfaceGeometry geometry(_Frame);
    for (const CanvasDrawItem& item : items) {
        geometry.Add(item);
    }
}

} // namespace engine
