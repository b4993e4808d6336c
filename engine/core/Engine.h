// The frame loop. One frame, in this order:
//  1. platform events -> input state          (Input::BeginFrame, then Input hooks)
//  2. Start for behaviours enabled since the last frame
//  3. physics step and collision callbacks    (Physics hooks)
//  4. Update
//  5. routines waiting for the next frame or for seconds resume
//  6. LateUpdate
//  7. draw                                    (Draw hooks)
//  8. routines waiting for the end of the frame resume
//  9. deferred destroys, then a requested scene load
#pragma once

#include <functional>

namespace engine {

enum class FrameStage { Input, Physics, Draw };

class Engine {
public:
    using Hook = std::function<void()>;

    // Backends (physics, renderer, platform input) plug their work into the loop here.
    static int AddHook(FrameStage _Stage, Hook _Hook);
    static void RemoveHook(int _Id);

    // Runs one frame of _DeltaTime seconds of game time (_RealDelta seconds of wall time).
    static void Frame(double _DeltaTime, double _RealDelta);
    static void Frame(double _DeltaTime) { Frame(_DeltaTime, _DeltaTime); }

    // OnApplicationQuit for everyone, then everything is destroyed and all routines end.
    static void Shutdown();
    // Shutdown, then every process-wide state back to how a fresh start finds it (Engine_Reset.cpp
    // lists them all). Tests start and end with it, so none sees another's objects or settings.
    static void ResetAll();
    // A process-wide state of the game joins ResetAll: _Reset runs after the engine's own states are
    // reset. Register once, from a static initialiser beside the state.
    static void AddReset(void (*_Reset)());

private:
    static void RemoveAllHooks();
};

} // namespace engine
