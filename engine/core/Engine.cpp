/*
 * Runs one frame as a fixed series of stages over the World, the routines and the registered
 * hooks. Hooks share one list and run in the order they were added within their stage.
 */
#include "engine/core/Engine.h"

#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
struct HookEntry {
    int id = 0;
    FrameStage stage = FrameStage::Input;
    Engine::Hook hook;
};
std::vector<HookEntry>& Hooks() {
    static std::vector<HookEntry> s_Hooks;
    return s_Hooks;
}
int s_NextHookId = 0;

void RunHooks(FrameStage _Stage) {
    // Because of the copy, a hook removed during this pass still runs in it, and one added waits
    // for the next.
    const auto hooks = Hooks(); // a hook may remove itself
    for (const auto& entry : hooks) {
        if (entry.stage == _Stage) {
            entry.hook();
        }
    }
}
} // namespace

int Engine::AddHook(FrameStage _Stage, Hook _Hook) {
    // Ids start at 1, so 0 matches no hook.
    Hooks().push_back({++s_NextHookId, _Stage, std::move(_Hook)});
    return s_NextHookId;
}

void Engine::RemoveHook(int _Id) {
    std::erase_if(Hooks(), [&](const HookEntry& e) { return e.id == _Id; });
}

void Engine::Frame(double _DeltaTime, double _RealDelta) {
    World& world = World::Get();
    RoutineScheduler& routines = RoutineScheduler::Instance();

    Time::BeginFrame(_DeltaTime, _RealDelta);
    Input::BeginFrame();
    RunHooks(FrameStage::Input);
    world.RunStarts();
    RunHooks(FrameStage::Physics);
    world.RunUpdates();
    routines.ResumeTimed();
    world.RunLateUpdates();
    RunHooks(FrameStage::Draw);
    routines.ResumeEndOfFrame();
    // Destruction waits until drawing and end-of-frame routines are done with the objects; a
    // pending scene load comes last, outside all stages.
    world.ProcessDestroys();
    SceneManager::ProcessPendingLoad();
}

void Engine::Shutdown() {
    World::Get().Shutdown();
}

void Engine::RemoveAllHooks() {
    Hooks().clear();
}

} // namespace engine
