// Cost of one headless frame of the toppings step in the game scene, set up as the executable does with
// --headless: a round crepe lies on the plate, 200 berries (rigid bodies) have been dropped over it,
// and the finger is held while the dispenser travels along three topping lines one after the other
// (sugar, sprinkles, chocolate chips), releasing pieces that fall by ray steps and leave their decals.
// The timed frames cover ten seconds of that. Goal: 1 ms a frame on average, 3 ms at worst.
#include "engine/assets/Assets.h"
#include "engine/assets/Content.h"
#include "engine/assets/LoadResult.h"
#include "engine/assets/TemplateRef.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Services.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "game/flow/FSMManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/RuntimeLevel.h"
#include "game/garnish/PathLine.h"
#include "game/garnish/ServiceContainer.h"
#include "game/garnish/Topping.h"
#include "game/garnish/Topping_Decal.h"
#include "game/garnish/Topping_Physic.h"
#include "game/surface/CookingContainer.h"
#include "game/surface/RoundMesh.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// This thread's processor time, in microseconds: unlike the wall clock it does not count the time
// the machine gave to other programs, which decides the worst frame on a busy machine.
double ThreadMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) * 1e-3;
}
constexpr int c_Berries = 200;
constexpr int c_TimedFrames = 600; // ten seconds at 60 frames a second

std::string SetUp(const std::filesystem::path& _Data) {
    engine::Log::SetConsoleEnabled(false);
    engine::Assets::SetRoot(engine::Assets::FindDefaultRoot(std::filesystem::read_symlink("/proc/self/exe")));
    engine::Random::InitState(0);
    engine::Services::InstallDefaults(_Data);
    engine::Services::Store().SetInt("Tutorial", 1);
    engine::Audio::InstallNull();
    engine::Renderer::InstallNull();
    engine::Renderer::AttachToFrameLoop();
    if (engine::LoadResult<> settings = engine::Content::LoadSettings(); !settings) {
        return settings.GetMessage();
    }
    if (engine::LoadResult<> checked = engine::Content::Validate(); !checked) {
        return checked.GetMessage();
    }
    if (engine::LoadResult<> loaded =
            engine::SceneManager::LoadSceneNow(engine::SceneManager::GetBuildList().front());
        !loaded) {
        return loaded.GetMessage();
    }
    for (int i = 0; i < 30; ++i) {
        engine::Engine::Frame(engine::Time::c_DefaultFixedStep);
    }
    crepe::GameManager* game = crepe::GameManager::Instance();
    if (game == nullptr || game->GetLevels().empty()) {
        return "no game scene";
    }
    // A level whose garnish is three topping lines.
    auto level = game->CreateRuntimeLevel(game->GetLevels().front(), 0, false);
    level->m_HasFolding = false;
    level->m_HasCream = false;
    level->m_Creams.clear();
    level->m_HasTopping = true;
    level->m_Toppings.clear();
    for (const auto& [topping, path] :
         {std::pair{"Sugar", "ToppingPathSpiral"}, std::pair{"Sprinkles", "ToppingPathZigZag"},
          std::pair{"ChocolateChips", "ToppingPathWideRing"}}) {
        crepe::LevelData::ToppingBlock block;
        block.m_ToppingData =
            engine::Assets::Load<crepe::ToppingData>(std::string("Resources/Toppings/") + topping);
        block.m_ToppingLine =
            engine::TemplateRef<crepe::PathLine>::Load(std::string("Templates/Toppings/") + path);
        level->m_Toppings.push_back(block);
    }
    game->SetLevel(level);

    // The crepe in the pan, then on the plate.
    engine::GameObject* crepe = engine::GameObject::Create("RoundCrepe");
    (void)crepe->AddComponent<engine::MeshFilter>();
    crepe->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(
        engine::Assets::Load<engine::Material>("Materials/Batter"));
    crepe::RoundMesh* round = crepe->AddComponent<crepe::RoundMesh>();
    round->Play(engine::Color(0.96f, 0.82f, 0.52f));
    round->SetAngle(360.0f);
    round->SetDone();
    crepe::CookingContainer::Instance()->RegisterCrepeMesh(round);
    crepe::FSMManager::Instance()->ChangePhase(crepe::GamePhase::PREPARATION);

    // Berries dropped all over the crepe while it is on its way.
    const auto berry = engine::TemplateRef<crepe::Topping>::Load("Templates/Toppings/BlueberriesPiece");
    crepe::ServiceContainer* plate = crepe::ServiceContainer::Instance();
    for (int frame = 0;
         frame < 600 && crepe::FSMManager::Instance()->CurrentPhase != crepe::GamePhase::TOPPINGS; ++frame) {
        engine::Engine::Frame(engine::Time::c_DefaultFixedStep);
    }
    for (int i = 0; i < c_Berries; ++i) {
        const float angle = static_cast<float>(i) * 2.399963f;
        const float radius = 1.3f * std::sqrt((static_cast<float>(i) + 0.5f) / c_Berries);
        const engine::Vector3 at =
            plate->GetPlate()->GetPosition() + engine::Vector3(radius * std::cos(angle),
                                                               1.4f + 0.002f * static_cast<float>(i),
                                                               radius * std::sin(angle));
        crepe::Topping* piece = engine::Instantiate(berry, at, engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
        piece->GetTransform()->SetParent(plate->GetContainer(), true);
        piece->Play();
        if (i % 4 == 3) {
            engine::Engine::Frame(engine::Time::c_DefaultFixedStep);
        }
    }
    if (crepe::FSMManager::Instance()->CurrentPhase != crepe::GamePhase::TOPPINGS) {
        return "the toppings step did not start";
    }
    // The finger down over the plate, where the interface does not cover the scene.
    const engine::Vector3 screen =
        engine::Camera::GetMain()->WorldToScreenPoint(plate->GetPlate()->GetPosition());
    engine::Input::QueuePointerDown({screen.x, screen.y});
    for (int i = 0; i < 60; ++i) {
        engine::Engine::Frame(engine::Time::c_DefaultFixedStep);
    }
    return "";
}

void ToppingsFrame(benchmark::State& _State) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("crepe-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(data);
    if (const std::string error = SetUp(data); !error.empty()) {
        _State.SkipWithError(error.c_str());
        return;
    }
    std::vector<double> frames;
    frames.reserve(c_TimedFrames);
    double worstProcessor = 0.0;
    for (auto _ : _State) {
        const Clock::time_point start = Clock::now();
        const double processor = ThreadMicroseconds();
        engine::Engine::Frame(engine::Time::c_DefaultFixedStep);
        frames.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        worstProcessor = std::max(worstProcessor, ThreadMicroseconds() - processor);
    }
    _State.counters["worst_cpu_us"] = worstProcessor;
    const auto worst = std::max_element(frames.begin(), frames.end());
    _State.counters["worst_us"] = *worst;
    _State.counters["worst_frame"] = static_cast<double>(worst - frames.begin());
    std::vector<double> sorted = frames;
    std::sort(sorted.begin(), sorted.end());
    _State.counters["p99_us"] = sorted[sorted.size() * 99 / 100];
    _State.counters["berries"] =
        static_cast<double>(engine::FindObjectsOfType<crepe::Topping_Physic>().size());
    _State.counters["decals"] = static_cast<double>(engine::FindObjectsOfType<crepe::Topping_Decal>().size());
    _State.counters["falling"] =
        static_cast<double>(engine::FindObjectsOfType<crepe::Topping>().size()) - _State.counters["berries"];
    _State.SetLabel(std::string(crepe::GamePhaseName(crepe::FSMManager::Instance()->CurrentPhase)));

    engine::Engine::ResetAll(); // closes the store before its folder goes
    std::filesystem::remove_all(data);
}
// One run of ten seconds of the step, set up once.
BENCHMARK(ToppingsFrame)->Unit(benchmark::kMicrosecond)->Iterations(c_TimedFrames);

} // namespace

BENCHMARK_MAIN();
