// Cost of one headless frame of the game resting on its main menu, set up as the executable does
// with --headless: the desktop services (a store in a temporary folder, the system clock and network),
// silent audio and the null renderer, which still gathers every draw and lays out every text. Timing
// starts after the first seconds of the menu, once the network guard tests the network every frame.
// The frame should stay within 30 µs on average.
#include "engine/assets/Assets.h"
#include "engine/assets/Content.h"
#include "engine/assets/LoadResult.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Services.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
// The menu's own start-up (fade in, the network guard's grace time) is over by then.
constexpr int c_WarmUpFrames = 360;

void MainMenuFrame(benchmark::State& _State) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("crepe-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(data);
    engine::Log::SetConsoleEnabled(false);
    engine::Assets::SetRoot(engine::Assets::FindDefaultRoot(std::filesystem::read_symlink("/proc/self/exe")));
    engine::Random::InitState(0);
    engine::Services::InstallDefaults(data);
    engine::Audio::InstallNull();
    engine::Renderer::InstallNull();
    engine::Renderer::AttachToFrameLoop();
    std::string error;
    if (engine::LoadResult<> settings = engine::Content::LoadSettings(); !settings) {
        error = settings.GetMessage();
    } else if (engine::LoadResult<> checked = engine::Content::Validate(); !checked) {
        error = checked.GetMessage();
    } else if (engine::LoadResult<> loaded =
                   engine::SceneManager::LoadSceneNow(engine::SceneManager::GetBuildList().front());
               !loaded) {
        error = "cannot load the first scene: " + loaded.GetMessage();
    }
    if (!error.empty()) {
        _State.SkipWithError(error.c_str());
        return;
    }
    for (int i = 0; i < c_WarmUpFrames; ++i) {
        engine::Engine::Frame(engine::Time::c_DefaultFixedStep);
    }

    double worst = 0.0;
    for (auto _ : _State) {
        const Clock::time_point start = Clock::now();
        engine::Engine::Frame(engine::Time::c_DefaultFixedStep);
        worst = std::max(worst, std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    _State.counters["worst_us"] = worst;
    _State.SetLabel(engine::SceneManager::GetActiveScene().name);

    engine::Engine::ResetAll(); // closes the store before its folder goes
    std::filesystem::remove_all(data);
}
// One run of a fixed length: the scene is set up once, as the game does.
BENCHMARK(MainMenuFrame)->Unit(benchmark::kMicrosecond)->Iterations(20000);

} // namespace

BENCHMARK_MAIN();
