// Speed of the crepe top-face triangulation (Poly2Mesh::CreateMesh) and of a full round-crepe rebuild
// (RoundMesh::RefreshMesh), per call, on outlines of 64, 256 and 1024 points.
#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/surface/Poly2Mesh.h"
#include "game/surface/RoundMesh.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

namespace {

constexpr double c_Pi = 3.14159265358979323846;
constexpr int c_Repetitions = 5;

// Shared build machines are noisy: the fastest repetition is the best estimate of the code's own cost.
double Fastest(const std::vector<double>& _Times) {
    return *std::min_element(_Times.begin(), _Times.end());
}

// A batter-like outline in the plane y = 0: a wobbly circle with a little deterministic jitter, so
// that no four points are cocircular by construction.
std::vector<engine::Vector3> Outline(int _Count) {
    std::vector<engine::Vector3> points;
    for (int i = 0; i < _Count; ++i) {
        const double angle = 2.0 * c_Pi * i / _Count;
        const double radius = 1.0 + 0.12 * std::sin(5.0 * angle) + 0.01 * std::sin(i * 12.9898);
        points.emplace_back(radius * std::cos(angle), 0.0, radius * std::sin(angle));
    }
    return points;
}

std::vector<engine::Vector3> Hole(int _Count, double _CenterX) {
    std::vector<engine::Vector3> points;
    for (int i = 0; i < _Count; ++i) {
        const double angle = -2.0 * c_Pi * i / _Count; // clockwise, as the batter's holes are
        points.emplace_back(_CenterX + 0.2 * std::cos(angle), 0.0, 0.2 * std::sin(angle));
    }
    return points;
}

// Args: outline points, hole count (each hole has an eighth of the outline's points).
void CreateMesh(benchmark::State& _State) {
    const int count = static_cast<int>(_State.range(0));
    crepe::Poly2Mesh::Polygon polygon;
    polygon.outside = Outline(count);
    for (int h = 0; h < _State.range(1); ++h) {
        polygon.holes.push_back(Hole(count / 8, h == 0 ? -0.45 : 0.45));
    }
    polygon.planeNormal = engine::c_Up;
    for (auto _ : _State) {
        std::shared_ptr<engine::Mesh> mesh = crepe::Poly2Mesh::CreateMesh(polygon);
        if (!mesh) {
            _State.SkipWithError("the outline did not triangulate");
            break;
        }
        benchmark::DoNotOptimize(mesh.get());
    }
}
BENCHMARK(CreateMesh)
    ->ArgsProduct({{64, 256, 1024}, {0, 2}})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(c_Repetitions)
    ->ComputeStatistics("min", Fastest);

// Args: rim points of the closed disc. Six rim rings, as a rounded edge needs.
void RoundMeshRefresh(benchmark::State& _State) {
    const int count = static_cast<int>(_State.range(0));
    engine::GameObject* object = engine::GameObject::Create("RoundCrepe");
    object->AddComponent<engine::MeshFilter>();
    object->AddComponent<engine::MeshRenderer>();
    auto* round = object->AddComponent<crepe::RoundMesh>();
    engine::ReadContext context("bench");
    engine::ReadFields(engine::Json{{"m_LimitRadius", 1.0},
                                    {"m_AngleOffset", 360.0 / count},
                                    {"m_BorderPrecision", 6},
                                    {"m_BorderHeight", 0.05}},
                       *round, context);
    round->Play(engine::Color::White);
    round->SetAngle(360.0f);
    round->SetDone();
    if (static_cast<int>(round->GetPoints().size()) != count) {
        _State.SkipWithError("unexpected rim point count");
    }
    for (auto _ : _State) {
        round->RefreshMesh();
        benchmark::DoNotOptimize(object->GetComponent<engine::MeshFilter>()->GetMesh().get());
    }
    engine::Object::Destroy(object);
}
BENCHMARK(RoundMeshRefresh)
    ->Arg(64)
    ->Arg(256)
    ->Arg(1024)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(c_Repetitions)
    ->ComputeStatistics("min", Fastest);

} // namespace

BENCHMARK_MAIN();
