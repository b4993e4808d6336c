// Cost of a frame of pan cleaning: the sponge's footprint (as shipped, 0.6 × 0.38 on a 3.3 wide
// plane) painted into the 256 × 256 hash matrix and texture, and the clean share read, frame after
// frame along a whole sweep of the pan (rows across it, then a lap round the edge) at the scripted
// player's wiping speed. Once the sweep is over the dirt is laid again, outside the timing. The
// frame's goal is at most 0.3 ms.
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Rotation.h"
#include "engine/platform/Services.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "game/surface/PaintSurface_Plane.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr float c_PlaneSize = 3.3f;
constexpr float c_Reach = 1.45f;            // how far from the middle the sponge's centre goes
constexpr float c_Width = 0.6f;             // across its heading
constexpr float c_Length = 0.38f;           // along it
constexpr float c_StepLength = 3.5f / 60.f; // wiping speed per frame
constexpr float c_RowSpacing = 0.45f;
constexpr int c_Repetitions = 5;
const engine::Color c_Clean{0.85f, 0.92f, 1.0f, 0.07f};

double Fastest(const std::vector<double>& _Times) {
    return *std::min_element(_Times.begin(), _Times.end());
}

// The sweep as positions and headings, one per frame.
struct Pose {
    engine::Vector3 position;
    engine::Vector3 heading;
};

std::vector<Pose> Sweep() {
    std::vector<engine::Vector3> corners;
    for (float z = -c_Reach; z <= c_Reach + 1e-3f; z += c_RowSpacing) {
        const float half = std::sqrt(std::max(0.0f, c_Reach * c_Reach - z * z));
        const float side = corners.size() % 4 == 0 ? -1.0f : 1.0f;
        corners.push_back({side * half, 0.0f, z});
        corners.push_back({-side * half, 0.0f, z});
    }
    for (int i = 0; i <= 24; ++i) {
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / 24.0f;
        corners.push_back(engine::Vector3(std::sin(a), 0.0f, std::cos(a)) * c_Reach);
    }
    std::vector<Pose> poses;
    for (std::size_t i = 1; i < corners.size(); ++i) {
        const engine::Vector3 leg = corners[i] - corners[i - 1];
        const float length = glm::length(leg);
        if (length <= 0.0f) {
            continue;
        }
        for (float s = 0.0f; s < length; s += c_StepLength) {
            poses.push_back({corners[i - 1] + leg * (s / length), leg / length});
        }
    }
    return poses;
}

void SpongeStroke(benchmark::State& _State) {
    engine::Log::SetConsoleEnabled(false);
    engine::Engine::ResetAll();
    engine::Services::InstallTestDoubles();
    engine::Audio::InstallNull();
    engine::GameObject* object = engine::GameObject::Create("Dirt");
    object->GetTransform()->SetRotation(engine::Rotation::Euler(90.0f, 180.0f, 0.0f));
    object->AddComponent<engine::MeshFilter>()->SetMesh(
        engine::PrimitiveMesh::CreateQuad(engine::Vector2(c_PlaneSize, c_PlaneSize)));
    object->AddComponent<engine::MeshRenderer>();
    auto* surface = object->AddComponent<crepe::PaintSurface_Plane>();
    surface->Play();
    const int hash = crepe::PaintSurface::GetColorHash(c_Clean);
    const std::vector<Pose> sweep = Sweep();

    std::size_t frame = 0;
    float clean = 0.0f;
    float sweptClean = 0.0f; // the clean share one whole sweep leaves
    for (auto _ : _State) {
        if (frame == sweep.size()) {
            _State.PauseTiming();
            sweptClean = clean;
            surface->Play(); // fresh dirt for the next sweep
            frame = 0;
            _State.ResumeTiming();
        }
        const Pose& pose = sweep[frame++];
        surface->DrawRectangle(pose.position, pose.heading, c_Width, c_Length, hash, c_Clean);
        clean = surface->GetColorPercent(hash);
        surface->GetTexture()->Apply();
        benchmark::DoNotOptimize(clean);
    }
    _State.counters["frames_per_sweep"] = static_cast<double>(sweep.size());
    _State.counters["clean_after_sweep"] = sweptClean;
    engine::Engine::ResetAll();
}
BENCHMARK(SpongeStroke)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(c_Repetitions)
    ->ComputeStatistics("min", Fastest);

} // namespace

BENCHMARK_MAIN();
