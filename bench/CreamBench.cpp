// Cost of a cream line frame by frame: a shipped cream record piped along the shipped spiral guide at
// a steady speed until its tube has 200 rings and has swollen to full size (points laid, the guide
// shortened, the whole tube rebuilt while any point swells), with the rebuild timed apart; and the
// cost of one query of a guide path (point and direction at a distance).
#include "engine/assets/Assets.h"
#include "engine/assets/Blueprint.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/BezierPath.h"
#include "engine/platform/Services.h"
#include "engine/render/Mesh.h"
#include "game/flow/CreamData.h"
#include "game/garnish/Cream.h"
#include "game/garnish/PathLine.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr double c_Step = 1.0 / 60.0;
constexpr int c_Rings = 200;
constexpr float c_Speed = 1.5f; // units per second along the guide, about what a cream line is held at
const char* const c_Records[] = {"Creams/Whipped", "Creams/Chocolate", "Creams/Caramel"};

double Milliseconds(Clock::duration _Duration) {
    return std::chrono::duration<double, std::milli>(_Duration).count();
}

void Reset() {
    engine::Engine::ResetAll();
    engine::Services::InstallTestDoubles();
    engine::Audio::InstallNull();
}

// Arg: index of the cream record.
void CreamTube(benchmark::State& _State) {
    engine::Log::SetConsoleEnabled(false);
    const std::string record = c_Records[_State.range(0)];
    std::vector<double> frameTimes;
    std::vector<double> meshTimes;
    int ringVertices = 0;
    for (auto _ : _State) {
        _State.PauseTiming();
        Reset();
        const auto data = engine::Resources::Load<crepe::CreamData>(record);
        crepe::PathLine* line =
            engine::Instantiate(engine::TemplateRef<crepe::PathLine>::Load("Templates/CreamPathSpiral"));
        crepe::Cream* cream = engine::Instantiate(engine::TemplateRef<crepe::Cream>::Load("Templates/Cream"));
        line->CreateLine(engine::Color::White);
        // The spiral is shorter than 200 points: laying wraps round it, as a longer guide would go on.
        const float length = static_cast<float>(c_Rings + 1) * data->m_PointOffset;
        cream->Init(data, line->GetPosition(0.0f), length, false, engine::Color::White, engine::Color::Black);
        ringVertices = cream->GetRingVertexCount();
        _State.ResumeTiming();

        float elapsed = 0.0f;
        float laid = 0.0f;
        int frames = 0;
        while ((cream->GetPoints().size() <= static_cast<std::size_t>(c_Rings) || cream->IsDirty()) &&
               frames < 5000) {
            const auto start = Clock::now();
            elapsed += c_Speed * static_cast<float>(c_Step);
            while (cream->GetPoints().size() <= static_cast<std::size_t>(c_Rings) &&
                   data->m_PointOffset < elapsed - laid) {
                laid += data->m_PointOffset;
                cream->AddPosition(line->GetPosition(laid), laid / length);
            }
            line->UpdateElapsedDistance(elapsed);
            engine::Engine::Frame(c_Step);
            frameTimes.push_back(Milliseconds(Clock::now() - start));
            if (cream->IsDirty()) {
                // The same rebuild once more, timed alone: the mesh share of the frame.
                const auto meshStart = Clock::now();
                cream->RebuildMesh();
                meshTimes.push_back(Milliseconds(Clock::now() - meshStart));
            }
            ++frames;
        }
        _State.counters["frames"] = frames;
        _State.counters["vertices"] = static_cast<double>(cream->GetMesh()->GetVertexCount());
    }
    double sum = 0.0;
    for (const double time : frameTimes) {
        sum += time;
    }
    double meshSum = 0.0;
    for (const double time : meshTimes) {
        meshSum += time;
    }
    _State.SetLabel(record);
    _State.counters["ring_vertices"] = ringVertices;
    _State.counters["mean_ms"] = frameTimes.empty() ? 0.0 : sum / static_cast<double>(frameTimes.size());
    _State.counters["worst_ms"] =
        frameTimes.empty() ? 0.0 : *std::max_element(frameTimes.begin(), frameTimes.end());
    _State.counters["mesh_mean_ms"] =
        meshTimes.empty() ? 0.0 : meshSum / static_cast<double>(meshTimes.size());
    _State.counters["mesh_worst_ms"] =
        meshTimes.empty() ? 0.0 : *std::max_element(meshTimes.begin(), meshTimes.end());
    Reset();
}
BENCHMARK(CreamTube)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(5);

// Point and direction at scattered distances along the shipped spiral (the longest guide), wrapping
// past its end as callers near the end do.
void PathQuery(benchmark::State& _State) {
    engine::Log::SetConsoleEnabled(false);
    Reset();
    crepe::PathLine* line =
        engine::Instantiate(engine::TemplateRef<crepe::PathLine>::Load("Templates/CreamPathSpiral"));
    const engine::BezierPath& path = line->GetPath();
    const float length = path.GetLength();
    std::uint32_t seed = 12345u;
    engine::Vector3 sink(0.0f);
    for (auto _ : _State) {
        seed = seed * 1664525u + 1013904223u;
        const float d = static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) * length * 1.1f;
        sink += path.GetPointAtDistance(d);
        sink += path.GetDirectionAtDistance(d);
        benchmark::DoNotOptimize(sink);
    }
    _State.counters["segments"] = path.GetSegmentCount();
    _State.counters["length"] = length;
    _State.SetItemsProcessed(_State.iterations() * 2); // a point and a direction per iteration
    Reset();
}
BENCHMARK(PathQuery)->Unit(benchmark::kNanosecond);

} // namespace

BENCHMARK_MAIN();
