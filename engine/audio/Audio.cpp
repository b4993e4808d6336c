// Backend slot, default installation with its silent fallback, and the frame-loop hook.
#include "engine/audio/Audio.h"

#include "engine/audio/backends/null/NullAudioBackend.h"
#include "engine/audio/backends/openal/OpenAlAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {
std::unique_ptr<AudioBackend>& Slot() {
    static std::unique_ptr<AudioBackend> s_Backend;
    return s_Backend;
}
} // namespace

AudioBackend& Audio::GetBackend() {
    if (!Slot()) {
        // Info, not warning: headless runs and unit tests take this path on purpose.
        Log::Info("Audio: no backend installed; using the silent one");
        Install(std::make_unique<NullAudioBackend>());
    }
    return *Slot();
}

void Audio::Install(std::unique_ptr<AudioBackend> _Backend) {
    Slot() = std::move(_Backend);
    if (Slot()) {
        Slot()->SetMasterVolume(s_Volume);
        AttachToFrameLoop();
    }
}

NullAudioBackend& Audio::InstallNull() {
    auto backend = std::make_unique<NullAudioBackend>();
    NullAudioBackend& ref = *backend;
    Install(std::move(backend));
    return ref;
}

bool Audio::InstallDefault(const std::string& _DeviceName) {
    // The old backend goes first: OpenAL keeps one current context per process.
    Slot().reset();
    std::string error;
    if (auto backend = OpenAlAudioBackend::Open(_DeviceName, error)) {
        Install(std::move(backend));
        return true;
    }
    Log::Warning("Audio: ", error, "; the game runs without sound");
    Install(std::make_unique<NullAudioBackend>());
    return false;
}

void Audio::SetVolume(float _Volume) {
    s_Volume = Mathf::Clamp01(_Volume);
    if (Slot()) {
        Slot()->SetMasterVolume(s_Volume);
    }
}

void Audio::Pump() {
    if (Slot()) {
        Slot()->Pump();
    }
}

void Audio::AttachToFrameLoop() {
    // Removing an id the loop no longer knows is harmless, and hook ids are never reused.
    Engine::RemoveHook(s_HookId);
    s_HookId = Engine::AddHook(FrameStage::Draw, &Audio::Pump);
}

void Audio::Reset() {
    Engine::RemoveHook(s_HookId);
    s_HookId = 0;
    Slot().reset();
    s_Volume = 1.0f;
}

} // namespace engine
