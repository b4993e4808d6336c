// The installed audio backend and the listener's master volume. The desktop calls InstallDefault at
// start-up; headless runs and tests get the null backend (installed on first use if nobody chose one).
// The backend is pumped once per frame from the frame loop's draw stage.
#pragma once

#include "engine/audio/AudioBackend.h"

#include <memory>
#include <string>

namespace engine {

class NullAudioBackend;

class Audio {
public:
    Audio() = delete;

    // The installed backend; installs the null backend when none was.
    [[nodiscard]] static AudioBackend& GetBackend();
    // Replaces (and destroys) the backend; voices of the old one are gone.
    static void Install(std::unique_ptr<AudioBackend> _Backend);
    // Installs a fresh null backend and returns it, so tests can read what played.
    static NullAudioBackend& InstallNull();
    // OpenAL on the named device (empty: the default one). When no device can be opened, logs one
    // warning and installs the null backend: the game runs in silence. Returns true when OpenAL is used.
    static bool InstallDefault(const std::string& _DeviceName = "");

    // Master volume of the listener, 0..1; kept across backend changes.
    static void SetVolume(float _Volume);
    [[nodiscard]] static float GetVolume() { return s_Volume; }

    // The per-frame step (draw stage): retires finished voices.
    static void Pump();
    // Hooks Pump into the frame loop, replacing an earlier hook of ours; audio sources call it when
    // they are enabled, so the pump comes back after a test reset cleared the frame loop's hooks.
    static void AttachToFrameLoop();
    // Destroys the backend and detaches from the frame loop; the volume goes back to 1.
    static void Reset();

private:
    static inline float s_Volume = 1.0f;
    static inline int s_HookId = 0;
};

} // namespace engine
