// Cost of a frame of liquid bridges: ten linked pairs of spheres, every tube rebuilt each frame, at the
// default ring density (0.2 degrees, 1 800 vertices per ring; a ring every 0.5) and coarser ones, for a
// short bridge (spheres 1.2 apart) and a long one (3 apart). Spheres sway so every frame differs.
#include "engine/assets/Reflection.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Services.h"
#include "game/surface/Metaball.h"
#include "game/surface/MetaballLink.h"
#include "game/surface/MetaballsManager.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

namespace {

constexpr int c_Pairs = 10;
constexpr int c_Repetitions = 5;
constexpr double c_Step = 1.0 / 60.0;

double Fastest(const std::vector<double>& _Times) {
    return *std::min_element(_Times.begin(), _Times.end());
}

crepe::Metaball* Ball(const engine::Vector3& _Position) {
    engine::GameObject* object = engine::GameObject::Create("Ball");
    object->GetTransform()->SetPosition(_Position);
    auto* ball = object->AddComponent<crepe::Metaball>();
    ball->SetRadius(0.5f);
    return ball;
}

// Args: angle precision in hundredths of a degree; centre distance of each pair in tenths.
void MetaballTubes(benchmark::State& _State) {
    const float anglePrecision = static_cast<float>(_State.range(0)) / 100.0f;
    const float distance = static_cast<float>(_State.range(1)) / 10.0f;
    engine::Log::SetConsoleEnabled(false);
    engine::Engine::ResetAll();
    engine::Services::InstallTestDoubles();
    engine::Audio::InstallNull();

    engine::GameObject* managerObject = engine::GameObject::Create("Metaballs");
    auto* manager = managerObject->AddComponent<crepe::MetaballsManager>();
    engine::ReadContext context("bench");
    engine::ReadFields(engine::Json{{"m_LinkMethod", "MANUAL"},
                                    {"m_Aspect", "LIQUID"},
                                    {"m_Material", {{"asset", "Materials/Batter"}}}},
                       *manager, context);
    // The shipped default link: 0.2 degrees between ring vertices, a ring every 0.5.
    const auto link = engine::TemplateRef<crepe::MetaballLink>::Load("Templates/MetaballLink");
    std::vector<crepe::Metaball*> moving;
    for (int i = 0; i < c_Pairs; ++i) {
        crepe::Metaball* a = Ball({static_cast<float>(i) * 4.0f, 0.0f, 0.0f});
        crepe::Metaball* b = Ball({static_cast<float>(i) * 4.0f, 0.0f, distance});
        a->AddTarget(b, link);
        moving.push_back(b);
    }
    engine::Engine::Frame(c_Step); // starts the spheres, which create their links
    for (const auto& record : manager->GetLinks()) {
        engine::ReadContext settings("bench");
        engine::ReadFields(engine::Json{{"m_AnglePrecision", anglePrecision}}, *record->m_Link.Get(),
                           settings);
    }
    if (static_cast<int>(manager->GetLinks().size()) != c_Pairs) {
        _State.SkipWithError("the pairs were not linked");
        return;
    }

    int frame = 0;
    for (auto _ : _State) {
        const float sway = 0.05f * std::sin(static_cast<float>(frame++) * 0.1f);
        for (int i = 0; i < c_Pairs; ++i) {
            moving[i]->GetTransform()->SetPosition({static_cast<float>(i) * 4.0f + sway, 0.0f, distance});
        }
        engine::Engine::Frame(c_Step);
    }
    std::size_t vertices = 0;
    for (const auto& record : manager->GetLinks()) {
        vertices += record->m_Mesh->GetVertexCount();
    }
    _State.counters["vertices"] = static_cast<double>(vertices);
    engine::Engine::ResetAll();
}
BENCHMARK(MetaballTubes)
    ->ArgsProduct({{20, 100, 500}, {12, 30}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(c_Repetitions)
    ->ComputeStatistics("min", Fastest);

} // namespace

BENCHMARK_MAIN();
