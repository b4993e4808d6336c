// Levels played headless by the scripted player on the real content, the way `crepe --headless
// --autoplay N` plays them from a fresh save (the tutorial, then N-1 levels, with the desktop
// advertising stand-in): wall time and game time per level, and the cost of one frame in each game
// phase (mean, 99th percentile, worst), frames that load the game scene counted apart. Goals: every
// phase's mean frame at most 1 ms and its worst at most 4 ms, and a level at least 40 times faster
// than real time.
#include "app/autoplay/ScriptedPlayer.h"
#include "engine/assets/Content.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Services.h"
#include "engine/platform/desktop/DesktopAdService.h"
#include "engine/render/Renderer.h"
#include "game/flow/FSMManager.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <numeric>
#include <string>
#include <vector>

namespace {

constexpr int c_Levels = 6;
constexpr std::int64_t c_MaxFrames = 60 * 60 * 10;
constexpr const char* c_LoadFrames = "scene load";

struct Run {
    std::map<std::string, std::vector<double>> frameMs; // by phase
    double wallSeconds = 0.0;
    double gameSeconds = 0.0;
    int levels = 0;
    bool finished = false;
};

Run PlayLevels(int _Levels, std::uint32_t _Seed) {
    using namespace engine;
    Engine::ResetAll();
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("crepe-level-bench-" + std::to_string(_Seed));
    std::filesystem::remove_all(data);
    Services::InstallDefaults(data);
    Services::Install(std::make_unique<DesktopAdService>(DesktopAdFill::Fill));
    Audio::InstallNull();
    Renderer::InstallNull();
    Renderer::AttachToFrameLoop();
    Random::InitState(_Seed);

    Run run;
    if (!Content::LoadSettings() || !Content::Validate() ||
        !SceneManager::LoadSceneNow(SceneManager::GetBuildList().front())) {
        return run;
    }
    crepe::autoplay::ScriptedPlayerSettings settings;
    settings.levels = _Levels;
    settings.seed = _Seed;
    settings.writeLine = [&run](const std::string&) { ++run.levels; };
    crepe::autoplay::ScriptedPlayer player(std::move(settings));

    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const double gameStart = Time::GetTimeAsDouble();
    for (std::int64_t frame = 0;
         frame < c_MaxFrames && player.GetStatus() == crepe::autoplay::ScriptedPlayer::Status::Playing;
         ++frame) {
        const crepe::FSMManager* before = crepe::FSMManager::Instance();
        const std::string phase(before ? crepe::GamePhaseName(before->CurrentPhase) : c_LoadFrames);
        const Clock::time_point frameStart = Clock::now();
        Engine::Frame(Time::c_DefaultFixedStep);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - frameStart).count();
        // A frame at whose end the game scene was loaded again belongs to no phase.
        const bool loaded = crepe::FSMManager::Instance() != before;
        run.frameMs[loaded ? c_LoadFrames : phase].push_back(ms);
    }
    run.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    run.gameSeconds = Time::GetTimeAsDouble() - gameStart;
    run.finished = player.GetStatus() == crepe::autoplay::ScriptedPlayer::Status::Finished;
    Engine::ResetAll();
    std::filesystem::remove_all(data);
    return run;
}

double Percentile(std::vector<double> _Values, double _Share) {
    std::sort(_Values.begin(), _Values.end());
    const auto index = static_cast<std::size_t>(_Share * static_cast<double>(_Values.size() - 1) + 0.5);
    return _Values[std::min(index, _Values.size() - 1)];
}

void LevelsPlayedHeadless(benchmark::State& _State) {
    Run run;
    for (auto _ : _State) {
        run = PlayLevels(c_Levels, 1);
    }
    if (!run.finished || run.levels != c_Levels) {
        _State.SkipWithError("the scripted player did not finish its levels");
        return;
    }
    _State.counters["wall_s_per_level"] = run.wallSeconds / run.levels;
    _State.counters["game_s_per_level"] = run.gameSeconds / run.levels;
    _State.counters["times_real_time"] = run.gameSeconds / run.wallSeconds;
    std::printf("\n%d levels: %.3f s wall, %.1f s game time per level, %.0fx real time\n", run.levels,
                run.wallSeconds / run.levels, run.gameSeconds / run.levels,
                run.gameSeconds / run.wallSeconds);
    std::printf("%-14s %8s %10s %10s %10s\n", "phase", "frames", "mean ms", "p99 ms", "worst ms");
    for (const auto& [phase, frames] : run.frameMs) {
        const double mean =
            std::accumulate(frames.begin(), frames.end(), 0.0) / static_cast<double>(frames.size());
        const double worst = *std::max_element(frames.begin(), frames.end());
        const double p99 = Percentile(frames, 0.99);
        std::printf("%-14s %8zu %10.3f %10.3f %10.3f\n", phase.c_str(), frames.size(), mean, p99, worst);
        std::string key = phase;
        std::replace(key.begin(), key.end(), ' ', '_');
        _State.counters[key + "_mean_ms"] = mean;
        _State.counters[key + "_p99_ms"] = p99;
        _State.counters[key + "_worst_ms"] = worst;
    }
}

} // namespace

BENCHMARK(LevelsPlayedHeadless)->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
