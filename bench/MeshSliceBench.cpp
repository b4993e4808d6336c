// Speed of slicing a crepe as the folding does it: a finished round crepe of about 2 000 triangles cut
// by one vertical plane, then the piece that stays cut by a second, per pair of cuts; as bare meshes
// and as scene objects (the halves created, the source retired).
#include "engine/assets/Reflection.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/geometry/MeshSlicer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/surface/RoundMesh.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <vector>

namespace {

constexpr int c_Repetitions = 5;

double Fastest(const std::vector<double>& _Times) {
    return *std::min_element(_Times.begin(), _Times.end());
}

// Args of the round crepe: 3 degrees between rim points and eight rim rings give 1 916 triangles.
std::shared_ptr<engine::Mesh> RoundCrepe() {
    engine::GameObject* object = engine::GameObject::Create("RoundCrepe");
    object->AddComponent<engine::MeshFilter>();
    object->AddComponent<engine::MeshRenderer>();
    auto* round = object->AddComponent<crepe::RoundMesh>();
    engine::ReadContext context("bench");
    engine::ReadFields(engine::Json{{"m_LimitRadius", 1.6},
                                    {"m_AngleOffset", 3.0},
                                    {"m_BorderPrecision", 8},
                                    {"m_BorderHeight", 0.05}},
                       *round, context);
    round->Play(engine::Color::White);
    round->SetAngle(360.0f);
    round->SetDone();
    std::shared_ptr<engine::Mesh> mesh = object->GetComponent<engine::MeshFilter>()->GetMesh();
    engine::Object::Destroy(object);
    return mesh;
}

// A quarter fold: the first cut across x, the second across z on the piece that stays.
const engine::Plane c_FirstCut = engine::Plane::FromNormalAndPoint(engine::c_Right, {0.1f, 0.0f, 0.0f});
const engine::Plane c_SecondCut = engine::Plane::FromNormalAndPoint(engine::c_Forward, {0.0f, 0.0f, -0.2f});

void SliceTwoPlanes(benchmark::State& _State) {
    const std::shared_ptr<engine::Mesh> crepe = RoundCrepe();
    _State.counters["triangles"] = static_cast<double>(crepe->GetTriangleCount());
    for (auto _ : _State) {
        const engine::MeshSlicer::Result first = engine::MeshSlicer::Slice(*crepe, c_FirstCut);
        const engine::MeshSlicer::Result second = engine::MeshSlicer::Slice(*first.positive, c_SecondCut);
        if (!first.IsCut() || !second.IsCut() || second.capStatus != engine::MeshSlicer::CapStatus::Closed) {
            _State.SkipWithError("the crepe was not cut cleanly");
            break;
        }
        benchmark::DoNotOptimize(second.negative.get());
    }
}
BENCHMARK(SliceTwoPlanes)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(c_Repetitions)
    ->ComputeStatistics("min", Fastest);

void SliceObjectTwoPlanes(benchmark::State& _State) {
    engine::Engine::ResetAll();
    const std::shared_ptr<engine::Mesh> crepe = RoundCrepe();
    engine::GameObject* plate = engine::GameObject::Create("Plate");
    for (auto _ : _State) {
        engine::GameObject* piece = engine::GameObject::Create("Crepe", plate->GetTransform());
        piece->AddComponent<engine::MeshFilter>()->SetMesh(crepe);
        piece->AddComponent<engine::MeshRenderer>();
        const engine::MeshSlicer::ObjectResult first = engine::MeshSlicer::SliceObject(*piece, c_FirstCut);
        const engine::MeshSlicer::ObjectResult second =
            engine::MeshSlicer::SliceObject(*first.positive, c_SecondCut);
        if (!first.cut || !second.cut) {
            _State.SkipWithError("the crepe was not cut");
            break;
        }
        _State.PauseTiming();
        for (engine::GameObject* object : {first.negative, second.negative, second.positive}) {
            engine::Object::Destroy(object);
        }
        engine::Engine::Frame(1.0 / 60.0); // the deferred destroys
        _State.ResumeTiming();
    }
}
BENCHMARK(SliceObjectTwoPlanes)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(c_Repetitions)
    ->ComputeStatistics("min", Fastest);

} // namespace

BENCHMARK_MAIN();
