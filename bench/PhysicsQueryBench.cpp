// Cost of physics queries, including the check that every query makes for moved colliders, in a
// stencil-like scene: a 64-point outline wall and a pillar on "PouringObstacle" under a spread container,
// plus N other colliders on "Ground" under a few parents (Args: N).
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/OutlineWallCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

namespace {

constexpr double c_Pi = 3.14159265358979323846;
constexpr int c_Repetitions = 5;
constexpr int c_RayDirections = 64;

// Shared build machines are noisy: the fastest repetition is the best estimate of the code's own cost.
double Fastest(const std::vector<double>& _Times) {
    return *std::min_element(_Times.begin(), _Times.end());
}

struct Scene {
    engine::GameObject* container = nullptr;
    std::uint32_t stencilMask = 0;
    std::vector<engine::Vector3> directions;
};

std::vector<engine::Vector2> Ring(int _Count, float _Radius, engine::Vector2 _Center) {
    std::vector<engine::Vector2> points;
    for (int i = 0; i < _Count; ++i) {
        const double angle = 2.0 * c_Pi * i / _Count;
        points.emplace_back(_Center.x + _Radius * std::cos(angle), _Center.y + _Radius * std::sin(angle));
    }
    return points;
}

Scene Build(int _Others) {
    engine::Engine::ResetAll();
    engine::Layers::Define(8, "Ground");
    engine::Layers::Define(10, "PouringObstacle");
    Scene scene;
    scene.stencilMask = engine::Layers::GetMask({"PouringObstacle"});
    scene.container = engine::GameObject::Create("SpreadContainer");
    for (const auto& [points, name] :
         {std::pair{Ring(64, 1.5f, {0, 0}), "Shape"}, std::pair{Ring(16, 0.2f, {0.6f, 0}), "Pillar"}}) {
        engine::GameObject* wall = engine::GameObject::Create(name, scene.container->GetTransform());
        wall->SetLayer(10);
        wall->AddComponent<engine::OutlineWallCollider>()->SetPoints(points);
    }
    // Three levels of parents, as props under a kitchen under a scene root.
    engine::GameObject* root = engine::GameObject::Create("Kitchen");
    std::vector<engine::GameObject*> parents;
    for (int p = 0; p < 8; ++p) {
        parents.push_back(engine::GameObject::Create("Shelf", root->GetTransform()));
        parents.back()->GetTransform()->SetLocalPosition({static_cast<float>(p) - 4.0f, 0, 5});
    }
    for (int i = 0; i < _Others; ++i) {
        engine::GameObject* prop =
            engine::GameObject::Create("Prop", parents[i % parents.size()]->GetTransform());
        prop->SetLayer(8);
        prop->GetTransform()->SetLocalPosition(
            {0.1f * static_cast<float>(i % 7), 0, 0.3f * static_cast<float>(i / 8)});
        prop->AddComponent<engine::BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
    }
    for (int i = 0; i < c_RayDirections; ++i) {
        const double angle = 2.0 * c_Pi * (i + 0.5) / c_RayDirections;
        scene.directions.emplace_back(std::cos(angle), 0.0, std::sin(angle));
    }
    // Everything built once, so that the loops measure the steady state.
    benchmark::DoNotOptimize(engine::Physics::Raycast({0, 0, 0}, {1, 0, 0}));
    return scene;
}

// A batter point casting toward the wall, nothing having moved since the last query.
void RaycastStencil(benchmark::State& _State) {
    const Scene scene = Build(static_cast<int>(_State.range(0)));
    std::size_t i = 0;
    for (auto _ : _State) {
        const engine::Vector3& direction = scene.directions[i++ % scene.directions.size()];
        benchmark::DoNotOptimize(engine::Physics::Raycast({-0.3f, 0, 0}, direction, 3.0f, scene.stencilMask));
    }
    engine::Engine::ResetAll();
}
BENCHMARK(RaycastStencil)
    ->Arg(0)
    ->Arg(300)
    ->Arg(1000)
    ->Repetitions(c_Repetitions)
    ->ComputeStatistics("min", Fastest);

// The same with the container moved before every query: the walls' bodies are moved each time.
void RaycastStencilAfterMove(benchmark::State& _State) {
    const Scene scene = Build(static_cast<int>(_State.range(0)));
    std::size_t i = 0;
    for (auto _ : _State) {
        scene.container->GetTransform()->SetLocalPosition({(i % 2) * 1e-3f, 0, 0});
        const engine::Vector3& direction = scene.directions[i++ % scene.directions.size()];
        benchmark::DoNotOptimize(engine::Physics::Raycast({-0.3f, 0, 0}, direction, 3.0f, scene.stencilMask));
    }
    engine::Engine::ResetAll();
}
BENCHMARK(RaycastStencilAfterMove)
    ->Arg(0)
    ->Arg(300)
    ->Arg(1000)
    ->Repetitions(c_Repetitions)
    ->ComputeStatistics("min", Fastest);

// A query of every layer: every body's transforms are checked, none has moved.
void RaycastAllLayers(benchmark::State& _State) {
    const Scene scene = Build(static_cast<int>(_State.range(0)));
    std::size_t i = 0;
    for (auto _ : _State) {
        const engine::Vector3& direction = scene.directions[i++ % scene.directions.size()];
        benchmark::DoNotOptimize(engine::Physics::Raycast({-0.3f, 0, 0}, direction, 3.0f));
    }
    engine::Engine::ResetAll();
}
BENCHMARK(RaycastAllLayers)
    ->Arg(0)
    ->Arg(300)
    ->Arg(1000)
    ->Repetitions(c_Repetitions)
    ->ComputeStatistics("min", Fastest);

// One frame of a spreading outline: 400 points each casting a short ray outward along its step, most
// of them missing. Time per frame.
void OutlineFrameOfRays(benchmark::State& _State) {
    const Scene scene = Build(static_cast<int>(_State.range(0)));
    constexpr int c_Points = 400;
    std::vector<engine::Vector3> origins;
    for (int i = 0; i < c_Points; ++i) {
        const double angle = 2.0 * c_Pi * i / c_Points;
        origins.emplace_back(1.2 * std::cos(angle), 0.0, 1.2 * std::sin(angle));
    }
    for (auto _ : _State) {
        int hits = 0;
        for (const engine::Vector3& origin : origins) {
            hits += engine::Physics::Raycast(origin, origin, 0.05f, scene.stencilMask) ? 1 : 0;
        }
        benchmark::DoNotOptimize(hits);
    }
    engine::Engine::ResetAll();
}
BENCHMARK(OutlineFrameOfRays)
    ->Arg(0)
    ->Arg(300)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(c_Repetitions)
    ->ComputeStatistics("min", Fastest);

// The check alone, over every body: what a query of all layers adds to the backend's own cost.
void SyncEverything(benchmark::State& _State) {
    const Scene scene = Build(static_cast<int>(_State.range(0)));
    for (auto _ : _State) {
        engine::PhysicsWorld::Get().Sync(engine::Physics::c_AllLayers);
    }
    engine::Engine::ResetAll();
}
BENCHMARK(SyncEverything)
    ->Arg(0)
    ->Arg(300)
    ->Arg(1000)
    ->Repetitions(c_Repetitions)
    ->ComputeStatistics("min", Fastest);

// The backend's ray alone, without the check: the floor under RaycastStencil.
void BackendRaycastStencil(benchmark::State& _State) {
    const Scene scene = Build(static_cast<int>(_State.range(0)));
    std::vector<engine::BodyHit> hits;
    std::size_t i = 0;
    for (auto _ : _State) {
        hits.clear();
        const engine::Vector3& direction = scene.directions[i++ % scene.directions.size()];
        engine::PhysicsWorld::Get().GetBackend().Raycast({-0.3f, 0, 0}, direction, 3.0f, scene.stencilMask,
                                                         false, hits);
        benchmark::DoNotOptimize(hits.data());
    }
    engine::Engine::ResetAll();
}
BENCHMARK(BackendRaycastStencil)
    ->Arg(0)
    ->Arg(300)
    ->Arg(1000)
    ->Repetitions(c_Repetitions)
    ->ComputeStatistics("min", Fastest);

} // namespace

BENCHMARK_MAIN();
