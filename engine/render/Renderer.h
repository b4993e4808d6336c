// Renderer: once per frame (draw stage) turns the scene into a RenderFrame (main camera, main light,
// one draw per visible mesh, skinned mesh and sprite renderer and per live particle effect, the
// canvases on top) for the backend.
#pragma once

#include "engine/render/RenderBackend.h"
#include "engine/render/RenderFrame.h"

#include <memory>

namespace engine {

class NullRenderBackend;

class Renderer {
public:
    Renderer() = delete;

    // The installed backend; installs the null backend when none was.
    [[nodiscard]] static RenderBackend& GetBackend();
    // Replaces (and destroys) the backend.
    static void Install(std::unique_ptr<RenderBackend> _Backend);
    // Installs a fresh null backend and returns it, so tests can read what was drawn.
    static NullRenderBackend& InstallNull();

    // The frame of the scene as it is now, at the screen size.
    [[nodiscard]] static RenderFrame BuildFrame();
    // Builds the frame and renders it with the installed backend.
    static void Render();

    // Compiles every shader of assets/Shaders on _Backend and loads every font of assets/Fonts: a run
    // that draws checks them at start-up, so content that cannot be drawn stops it before it starts
    // (otherwise a broken shader would only be logged, the frame it is first drawn). The first failure.
    [[nodiscard]] static LoadResult<> PrepareAssets(RenderBackend& _Backend);

    // Hooks Render into the frame loop's draw stage, replacing an earlier hook of ours.
    static void AttachToFrameLoop();
    // Destroys the backend and detaches from the frame loop.
    static void Reset();

private:
    static void AppendScene(RenderFrame& _Frame);
    // Renderer_Interface.cpp: the canvases' images and texts as screen-space triangles.
    static void AppendInterface(RenderFrame& _Frame);

    static inline int s_HookId = 0;
};

} // namespace engine
