// Frame time of 300 mesh renderers with their own material instances, drawn offscreen at 540x960 and
// waited for: materials unchanged (no uploads) and all changing every frame; plus the draw list alone.
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/backends/gles3/OffscreenRenderer.h"
#include "engine/ui/Screen.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

// Each benchmark below reports the time of one frame over this many discs, so changing the count
// makes earlier results incomparable.
constexpr int c_Renderers = 300;
constexpr int c_Columns = 20;
constexpr int c_Repetitions = 5;

// Reduces the times of the repetitions to the smallest one, since interference from other programs
// only adds time. The list must not be empty, because the result of min_element is dereferenced
// unchecked.
double Fastest(const std::vector<double>& _Times) {
    return *std::min_element(_Times.begin(), _Times.end());
}

struct Scene {
    std::unique_ptr<engine::OffscreenRenderer> renderer;
    std::vector<std::shared_ptr<engine::Material>> materials;
};

// 300 batter discs in a grid under a camera looking down, each with its own material instance.
Scene& GetScene(benchmark::State& _State) {
    // Built by whichever benchmark runs first and kept for the later ones and their repetitions,
    // so setup happens once. A null renderer means not built yet, so a failed creation is tried
    // again on the next call.
    static Scene s_Scene;
    if (s_Scene.renderer) {
        return s_Scene;
    }
    std::string error;
    s_Scene.renderer = engine::OffscreenRenderer::Create(error);
    if (!s_Scene.renderer) {
        // Returns before any object exists, so callers must test the renderer before using the
        // scene.
        _State.SkipWithError(("no offscreen context: " + error).c_str());
        return s_Scene;
    }
    engine::Screen::SetSize(540, 960);
    engine::GameObject* camera = engine::GameObject::Create("Camera");
    camera->GetTransform()->SetPosition(engine::Vector3(0.0f, 40.0f, 0.0f));
    camera->GetTransform()->SetRotation(engine::Rotation::Euler(90.0f, 0.0f, 0.0f));
    camera->AddComponent<engine::Camera>();
    engine::GameObject::Create("Sun")->AddComponent<engine::Light>()->GetTransform()->SetRotation(
        engine::Rotation::Euler(60.0f, 30.0f, 0.0f));
    const std::shared_ptr<engine::Mesh> disc =
        engine::PrimitiveMesh::CreateCylinder(engine::Vector3(1.6f, 0.05f, 1.6f), 48);
    const auto batter = engine::Assets::Load<engine::Material>("Materials/Batter");
    for (int i = 0; i < c_Renderers; ++i) {
        engine::GameObject* object = engine::GameObject::Create("Crepe");
        // Integer division and remainder lay out 20 columns by 15 rows: i = 0 lands at x = -18, z
        // = -12.6 and i = 299 at x = 16.2, z = 12.6.
        object->GetTransform()->SetPosition(
            engine::Vector3((i % c_Columns - c_Columns / 2) * 1.8f, 0.0f, (i / c_Columns - 7) * 1.8f));
        object->AddComponent<engine::MeshFilter>()->SetMesh(disc);
        auto* renderer = object->AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterial(batter);
        const std::shared_ptr<engine::Material>& own = renderer->GetMaterial();
        // Green runs from 0.6 to about 0.9, so no two instances hold the same values.
        own->SetColor(engine::Color(0.9f, 0.6f + 0.001f * i, 0.3f));
        s_Scene.materials.push_back(own);
    }
    return s_Scene;
}

// GL may queue commands and return early, so without Finish the timing could miss work still
// pending.
void DrawFrame(engine::OffscreenRenderer& _Renderer) {
    engine::Gles3RenderBackend& backend = _Renderer.GetBackend();
    backend.Render(engine::Renderer::BuildFrame());
    backend.Finish();
}

void StaticMaterials(benchmark::State& _State) {
    Scene& scene = GetScene(_State);
    if (!scene.renderer) {
        return;
    }
    // Drawn before the loop so that the first uploads stay out of the measured time.
    DrawFrame(*scene.renderer); // uploads everything once
    for (auto _ : _State) {
        DrawFrame(*scene.renderer);
    }
    _State.counters["draws"] = scene.renderer->GetBackend().GetStatistics().drawCalls;
    _State.counters["material uploads"] = scene.renderer->GetBackend().GetStatistics().materialUploads;
}
BENCHMARK(StaticMaterials)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(c_Repetitions)
    ->ComputeStatistics("min", Fastest);

void ChangingMaterials(benchmark::State& _State) {
    Scene& scene = GetScene(_State);
    if (!scene.renderer) {
        return;
    }
    float cooking = 0.0f;
    for (auto _ : _State) {
        // Climbs by 0.01 a frame to about 1, then restarts at 0, so the value set below falls from
        // 1.99 to about 1 and jumps back to 2. Consecutive frames therefore never set the same
        // value, and the 300 SetFloat calls count in the frame time.
        cooking = cooking >= 1.0f ? 0.0f : cooking + 0.01f;
        for (const std::shared_ptr<engine::Material>& material : scene.materials) {
            material->SetFloat("_HeatMaxRadius", 2.0f - cooking);
        }
        DrawFrame(*scene.renderer);
    }
    _State.counters["draws"] = scene.renderer->GetBackend().GetStatistics().drawCalls;
    _State.counters["material uploads"] = scene.renderer->GetBackend().GetStatistics().materialUploads;
}
BENCHMARK(ChangingMaterials)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(c_Repetitions)
    ->ComputeStatistics("min", Fastest);

// The renderer's own share of a frame: walking the scene into the draw list, without GL.
void BuildFrameOnly(benchmark::State& _State) {
    Scene& scene = GetScene(_State);
    // Needed even though nothing is drawn here: without a renderer the scene holds no discs to
    // list.
    if (!scene.renderer) {
        return;
    }
    for (auto _ : _State) {
        engine::RenderFrame frame = engine::Renderer::BuildFrame();
        // Keeps the compiler from discarding the unused draw list. Freeing the frame at the end of
        // each pass is timed too.
        benchmark::DoNotOptimize(frame.draws.data());
    }
}
BENCHMARK(BuildFrameOnly)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(c_Repetitions)
    ->ComputeStatistics("min", Fastest);

} // namespace

BENCHMARK_MAIN();
