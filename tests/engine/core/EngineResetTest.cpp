// One reset for every process-wide state: after Engine::ResetAll nothing a test changed is left over.
#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/platform/MemoryKeyValueStore.h"
#include "engine/platform/Services.h"
#include "engine/render/Renderer.h"
#include "engine/render/backends/null/NullRenderBackend.h"
#include "engine/ui/Screen.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Leaves a routine running at the time of the reset: its wait of 100 s is far longer than the
// single short frame the test gives it.
class Waiter : public Behaviour {
public:
    void Start() override { StartRoutine(Wait()); }

private:
    Routine Wait() { co_await WaitSeconds{100.0f}; }
};

// Changes every state the reset knows about, the way tests and the game do.
void DirtyEverything(const std::filesystem::path& _Folder, int& _HookCalls) {
    GameObject::Create("Left over")->AddComponent<Waiter>();
    (void)Engine::AddHook(FrameStage::Draw, [&_HookCalls] { ++_HookCalls; });
    Physics::SetGravity({0.0f, -1.0f, 0.0f});
    Services::Store().SetInt("coins", 5);
    Audio::SetVolume(0.25f);
    Renderer::InstallNull();
    Renderer::AttachToFrameLoop();
    Assets::SetRoot(_Folder);
    Layers::Define(8, "Ground");
    SceneManager::SetBuildList({"Game"});
    Application::SetTargetFrameRate(30);
    Application::Quit();
    Input::SetMultiTouchEnabled(false);
    // Only queued here; the frame at the end of this function delivers it, after which GetKey
    // reports the key as held.
    Input::QueueKeyDown(KeyCode::W);
    Screen::SetSize(300, 200);
    Random::InitState(99);
    // Must come last: this one frame runs the draw hook, takes in the queued key and moves the
    // time counters off zero. The quit request above does not keep it from running.
    Engine::Frame(Time::c_DefaultFixedStep);
}

TEST(EngineResetTest, ResetAllLeavesNothingATestChangedBehind) {
    RandomGenerator fresh;
    // The first value of a default-constructed generator, kept to compare with the first draw
    // after the reset.
    const float firstDraw = fresh.Value();
    const test::TempDirectory folder;
    // The hook captures this by reference, so it must outlive every frame that could still call
    // the hook.
    int hookCalls = 0;
    DirtyEverything(folder.Path(), hookCalls);
    // These three checks prove that the changes took effect. Otherwise the checks after the reset
    // could pass on state that was never touched.
    ASSERT_EQ(hookCalls, 1);
    ASSERT_EQ(RoutineScheduler::Instance().RunningCount(), 1u);
    ASSERT_TRUE(Input::GetKey(KeyCode::W));

    Engine::ResetAll();

    EXPECT_EQ(World::Get().ObjectCount(), 0u);
    EXPECT_EQ(RoutineScheduler::Instance().RunningCount(), 0u);
    EXPECT_EQ(Physics::GetGravity(), Vector3(0.0f, -9.81f, 0.0f));
    EXPECT_NE(dynamic_cast<MemoryKeyValueStore*>(&Services::Store()), nullptr);
    EXPECT_FALSE(Services::Store().HasKey("coins"));
    EXPECT_EQ(Audio::GetVolume(), 1.0f);
    EXPECT_EQ(Assets::GetRoot(), Assets::FindDefaultRoot(folder.Path() / "no executable here"));
    EXPECT_EQ(Layers::NameToLayer("Ground"), -1);
    EXPECT_EQ(SceneManager::GetSceneCountInBuildSettings(), 0);
    EXPECT_EQ(Application::GetTargetFrameRate(), Application::c_DefaultTargetFrameRate);
    EXPECT_FALSE(Application::IsQuitRequested());
    EXPECT_TRUE(Input::IsMultiTouchEnabled());
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    EXPECT_EQ(Screen::GetWidth(), Screen::c_DefaultWidth);
    EXPECT_EQ(Screen::GetHeight(), Screen::c_DefaultHeight);
    // Exact equality works because the same seed repeats the same sequence. It must be the first
    // draw since the reset, and it would differ if the seed 99 were still in use.
    EXPECT_EQ(Random::Value(), firstDraw);
    // Read before the next frame, which would advance both counters.
    EXPECT_EQ(Time::GetFrameCount(), 0);
    EXPECT_EQ(Time::GetTimeAsDouble(), 0.0);

    // Nothing hooked before the reset runs again; the renderer starts over with a fresh backend.
    Engine::Frame(Time::c_DefaultFixedStep);
    EXPECT_EQ(hookCalls, 1);
    auto* backend = dynamic_cast<NullRenderBackend*>(&Renderer::GetBackend());
    ASSERT_NE(backend, nullptr);
    // Still zero although a frame has just run: the renderer is no longer attached to the frame
    // loop, as DirtyEverything had left it.
    EXPECT_EQ(backend->GetFrameCount(), 0);
}

} // namespace
} // namespace engine
