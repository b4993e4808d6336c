// The seam between audio sources and a sound system. A backend plays voices: one clip started from its
// beginning with a volume, a pitch and a loop flag. Implementations: OpenAL (backends/openal) and the
// null backend for headless runs and tests (backends/null). Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace engine {

class AudioClip;

// Names one playing voice; never reused within a process, 0 means "no voice".
using VoiceId = std::uint32_t;

struct VoiceSettings {
    float volume = 1.0f; // 0..1, before the master volume
    float pitch = 1.0f;  // playback speed: 2 plays an octave higher in half the time
    bool loop = false;
    int owner = 0; // instance ID of the audio source that asked, for tests and diagnostics
};

class AudioBackend {
public:
    AudioBackend() = default;
    virtual ~AudioBackend() = default;
    AudioBackend(const AudioBackend&) = delete;
    AudioBackend& operator=(const AudioBackend&) = delete;

    [[nodiscard]] virtual std::string_view GetName() const = 0;
    // Starts _Clip from its beginning; 0 when no voice could be started.
    virtual VoiceId Play(std::shared_ptr<const AudioClip> _Clip, const VoiceSettings& _Settings) = 0;
    // Changes volume, pitch or loop of a voice while it plays; unknown or finished voices are ignored.
    virtual void SetVoice(VoiceId _Voice, const VoiceSettings& _Settings) = 0;
    virtual void Stop(VoiceId _Voice) = 0;
    // False once the voice has finished or was stopped, and for unknown voices.
    [[nodiscard]] virtual bool IsPlaying(VoiceId _Voice) const = 0;
    // Scales every voice (0..1).
    virtual void SetMasterVolume(float _Volume) = 0;
    // Once per frame: retires finished voices and releases what they held.
    virtual void Pump() = 0;

protected:
    [[nodiscard]] static VoiceId NextVoiceId();
};

} // namespace engine
