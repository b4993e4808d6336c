// OpenAL Soft backend: one OpenAL source per voice, one buffer per clip (kept while the clip lives).
// A loopback device (ALC_SOFT_loopback) mixes into memory on request, so tests can check that a clip
// really sounds without a sound card. One OpenAL backend at a time: it makes its context current.
#pragma once

#include "engine/audio/AudioBackend.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class OpenAlAudioBackend final : public AudioBackend {
public:
    // Opens a playback device (_DeviceName empty: the system's default one); null with _Error set when
    // no device can be opened.
    [[nodiscard]] static std::unique_ptr<OpenAlAudioBackend> Open(const std::string& _DeviceName,
                                                                  std::string& _Error);
    // A device that plays into memory: RenderSamples mixes the next frames of stereo 16-bit sound.
    [[nodiscard]] static std::unique_ptr<OpenAlAudioBackend> OpenLoopback(int _SampleRate,
                                                                          std::string& _Error);
    ~OpenAlAudioBackend() override;

    [[nodiscard]] std::string_view GetName() const override { return "OpenAL"; }
    VoiceId Play(std::shared_ptr<const AudioClip> _Clip, const VoiceSettings& _Settings) override;
    void SetVoice(VoiceId _Voice, const VoiceSettings& _Settings) override;
    void Stop(VoiceId _Voice) override;
    [[nodiscard]] bool IsPlaying(VoiceId _Voice) const override;
    void SetMasterVolume(float _Volume) override;
    void Pump() override;

    // Loopback devices only (empty otherwise): _Frames frames of interleaved left/right samples.
    [[nodiscard]] std::vector<std::int16_t> RenderSamples(int _Frames);
    // Clips with a buffer on the device (released at the pump after the clip's last user lets go).
    [[nodiscard]] std::size_t GetBufferCount() const;

private:
    struct Impl;
    explicit OpenAlAudioBackend(std::unique_ptr<Impl> _Impl);
    std::unique_ptr<Impl> m_Impl;
};

} // namespace engine
