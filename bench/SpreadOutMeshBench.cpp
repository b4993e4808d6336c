// Cost of one frame of a spreading batter pour, held from the stencil's centre until it ends: the whole
// step (speed, ray casts, overlap tests, moves, insertions, spikes, triangulation and slab mesh), with
// the mesh rebuild timed apart, and the outline's point count over the pour. At about 800 points a frame
// should stay within 0.6 ms on average and 1.5 ms at worst.
#include "engine/assets/Reflection.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/OutlineWallCollider.h"
#include "engine/platform/Services.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/surface/SpreadOutMesh.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr double c_Step = 1.0 / 60.0;
constexpr int c_MaxFrames = 3000;

double Milliseconds(Clock::duration _Duration) {
    return std::chrono::duration<double, std::milli>(_Duration).count();
}

// The authored batter values of the game's template; references (materials, effect) are left out.
engine::Json TemplateValues() {
    const std::filesystem::path file =
        std::filesystem::path(__FILE__).parent_path().parent_path() / "assets/Templates/SpreadOutMesh.json";
    const engine::Json root = engine::Json::parse(std::ifstream(file));
    for (const engine::Json& component : root.at("components")) {
        if (component.value("type", "") == "SpreadOutMesh") {
            engine::Json values;
            for (const auto& [key, value] : component.items()) {
                if (key != "type" && !value.is_object()) {
                    values[key] = value;
                } else if (key == "m_SpeedCurve" || key == "m_BorderCurve") {
                    values[key] = value;
                }
            }
            return values;
        }
    }
    return engine::Json::object();
}

// The test stencil: a square ring of walls of _Half around the origin and a pillar of radius 0.15.
void PlaceStencil(float _Half) {
    const int obstacle = engine::Layers::NameToLayer("PouringObstacle");
    engine::GameObject* stencil = engine::GameObject::Create("Stencil");
    stencil->SetLayer(obstacle);
    stencil->AddComponent<engine::OutlineWallCollider>()->SetPoints(
        {{-_Half, -_Half}, {_Half, -_Half}, {_Half, _Half}, {-_Half, _Half}});
    engine::GameObject* pillar = engine::GameObject::Create("Pillar");
    pillar->SetLayer(obstacle);
    pillar->GetTransform()->SetLocalPosition({0.45f, 0.0f, 0.35f});
    std::vector<engine::Vector2> ring;
    for (int k = 0; k < 8; ++k) {
        const float angle = 6.2831855f * static_cast<float>(k) / 8.0f;
        ring.emplace_back(0.15f * std::cos(angle), 0.15f * std::sin(angle));
    }
    pillar->AddComponent<engine::OutlineWallCollider>()->SetPoints(std::move(ring));
}

// Args: stencil half size in hundredths; point spacing in percent of the template's.
void SpreadOutPour(benchmark::State& _State) {
    const float half = static_cast<float>(_State.range(0)) / 100.0f;
    const float spacing = static_cast<float>(_State.range(1)) / 100.0f;
    engine::Json values = TemplateValues();
    values["m_PointOffset"] = values.value("m_PointOffset", 0.04f) * spacing;
    values["m_InsertOffset"] = values.value("m_InsertOffset", 0.06f) * spacing;
    engine::Log::SetConsoleEnabled(false);

    std::vector<double> frameTimes;
    std::vector<double> meshTimes;
    std::size_t maxPoints = 0;
    std::vector<std::size_t> pointsOverTime;
    for (auto _ : _State) {
        _State.PauseTiming();
        engine::Engine::ResetAll();
        engine::Services::InstallTestDoubles();
        engine::Audio::InstallNull();
        engine::Layers::Define(9, "PouringLock");
        engine::Layers::Define(10, "PouringObstacle");
        PlaceStencil(half);
        engine::GameObject* object = engine::GameObject::Create("Batter");
        object->AddComponent<engine::MeshFilter>();
        object->AddComponent<engine::MeshRenderer>();
        auto* batter = object->AddComponent<crepe::SpreadOutMesh>();
        engine::ReadContext context("bench");
        engine::ReadFields(values, *batter, context);
        batter->SetSpreadOrigin(engine::Vector3(0.0f));
        batter->Play(0, engine::Color::White, false, engine::Color::White, {});
        batter->SetHold(true);
        pointsOverTime.clear();
        _State.ResumeTiming();

        int frames = 0;
        while (batter->IsPlaying() && frames < c_MaxFrames) {
            const auto start = Clock::now();
            engine::Engine::Frame(c_Step);
            frameTimes.push_back(Milliseconds(Clock::now() - start));
            // The same rebuild once more, timed alone: the mesh share of the frame.
            if (batter->IsPlaying()) {
                const auto meshStart = Clock::now();
                batter->RefreshMesh();
                meshTimes.push_back(Milliseconds(Clock::now() - meshStart));
            }
            std::size_t points = batter->GetPoints().size();
            for (const auto& hole : batter->GetHoles()) {
                points += hole.size();
            }
            maxPoints = std::max(maxPoints, points);
            pointsOverTime.push_back(points);
            ++frames;
        }
        if (batter->IsPlaying()) {
            _State.SkipWithError("the pour did not end");
            break;
        }
        _State.counters["frames"] = frames;
        _State.counters["holes"] = static_cast<double>(batter->GetHoles().size());
    }
    if (frameTimes.empty()) {
        return;
    }
    double sum = 0.0;
    for (const double time : frameTimes) {
        sum += time;
    }
    double meshSum = 0.0;
    for (const double time : meshTimes) {
        meshSum += time;
    }
    _State.counters["mean_ms"] = sum / static_cast<double>(frameTimes.size());
    _State.counters["worst_ms"] = *std::max_element(frameTimes.begin(), frameTimes.end());
    _State.counters["mesh_mean_ms"] =
        meshTimes.empty() ? 0.0 : meshSum / static_cast<double>(meshTimes.size());
    _State.counters["max_points"] = static_cast<double>(maxPoints);
    std::fprintf(stderr, "stencil %.2f spacing %.2f: points every 10 frames:", half, spacing);
    for (std::size_t i = 0; i < pointsOverTime.size(); i += 10) {
        std::fprintf(stderr, " %zu", pointsOverTime[i]);
    }
    std::fprintf(stderr, "\n");
    engine::Engine::ResetAll();
}
BENCHMARK(SpreadOutPour)
    ->Args({100, 100}) // the test stencil with the template's spacing
    ->Args({145, 100}) // a stencil reaching the limit circle
    ->Args({145, 60})  // finer spacing: outlines of about 400 points
    ->Args({145, 30})  // finer still: about 800
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace

BENCHMARK_MAIN();
