// The one place that knows every process-wide state of the engine and how a fresh start finds it.
// A new global state of the engine gets its reset here, one of the game registers with AddReset, so
// that a test that resets nothing by hand still starts clean.
#include "engine/assets/Assets.h"
#include "engine/assets/Blueprint.h"
#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Services.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Screen.h"

#include <vector>

namespace engine {

namespace {
std::vector<void (*)()>& GameResets() {
    static std::vector<void (*)()> s_Resets;
    return s_Resets;
}
} // namespace

void Engine::AddReset(void (*_Reset)()) {
    GameResets().push_back(_Reset);
}

void Engine::ResetAll() {
    // The objects go first, while everything their OnApplicationQuit, OnDisable and OnDestroy may
    // reach (services, audio, physics) is still there. World: objects, behaviours, pending destroys,
    // the lists of components by type (emptied with their objects; the types asked for stay known),
    // and every routine with them.
    Shutdown();

    // Physics: the bodies went with their colliders; gravity, step time and contacts.
    PhysicsWorld::Get().Reset();
    // Platform services: store, clock, network, haptics, analytics, advertising, notifications (test
    // doubles on next use).
    Services::Reset();
    // Audio backend and master volume; renderer backend (null backends on next use).
    Audio::Reset();
    Renderer::Reset();
    // Content: asset folder and cache, template cache, named layers, scenes (build list, active
    // scene, pending load, scene builder).
    Assets::Reset();
    Templates::ClearCache();
    Layers::Reset();
    SceneManager::Reset();
    // Frame: hooks (backends and event systems attach again when used), time, input (states,
    // queues, feeds, multi-touch), application settings and quit request, screen size, random stream.
    RemoveAllHooks();
    Time::Reset();
    Input::Reset();
    Application::Reset();
    Screen::Reset();
    Random::InitState(RandomGenerator::c_DefaultSeed);
    // The game's own states, registered with AddReset.
    for (void (*reset)() : GameResets()) {
        reset();
    }

    // Not reset, on purpose: component, asset-loader and record-folder registrations (made once by
    // static initialisers), log sinks (each removes itself) and the console switch (the program's
    // choice), and the renderer's memory of errors already logged once.
}

} // namespace engine
