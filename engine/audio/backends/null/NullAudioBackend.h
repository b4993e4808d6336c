// Silent backend for headless runs and tests. Voices advance with game time: a voice that does not
// loop ends at the first pump (frame) at or after length / pitch seconds of game time since it started.
// Tests read which voices are playing (clip, volume, pitch, loop, owning source) and every start so far.
#pragma once

#include "engine/audio/AudioBackend.h"

#include <string>
#include <vector>

namespace engine {

class NullAudioBackend final : public AudioBackend {
public:
    struct Voice {
        VoiceId id = 0;
        std::shared_ptr<const AudioClip> clip;
        VoiceSettings settings;
        double position = 0.0;  // seconds into the clip
        double updatedAt = 0.0; // game time up to which the position is counted
    };
    struct Started {
        VoiceId id = 0;
        std::string clip; // the clip's asset name
        VoiceSettings settings;
        double time = 0.0; // game time of the start
    };

    [[nodiscard]] std::string_view GetName() const override { return "null"; }
    VoiceId Play(std::shared_ptr<const AudioClip> _Clip, const VoiceSettings& _Settings) override;
    void SetVoice(VoiceId _Voice, const VoiceSettings& _Settings) override;
    void Stop(VoiceId _Voice) override;
    [[nodiscard]] bool IsPlaying(VoiceId _Voice) const override;
    void SetMasterVolume(float _Volume) override { m_MasterVolume = _Volume; }
    void Pump() override;

    // Playing voices in the order they started.
    [[nodiscard]] const std::vector<Voice>& GetVoices() const { return m_Voices; }
    // Playing voices of one audio source (by its instance ID).
    [[nodiscard]] std::vector<const Voice*> GetVoicesOf(int _Owner) const;
    // Playing voices of the clip with that asset name.
    [[nodiscard]] std::vector<const Voice*> GetVoicesOf(std::string_view _ClipName) const;
    [[nodiscard]] const Voice* FindVoice(VoiceId _Voice) const;
    // Every voice started since creation (or the last ClearHistory), in order.
    [[nodiscard]] const std::vector<Started>& GetHistory() const { return m_History; }
    void ClearHistory() { m_History.clear(); }
    [[nodiscard]] float GetMasterVolume() const { return m_MasterVolume; }

private:
    // Moves the voice's position up to the current game time at its current pitch.
    static void Advance(Voice& _Voice);

    std::vector<Voice> m_Voices;
    std::vector<Started> m_History;
    float m_MasterVolume = 1.0f;
};

} // namespace engine
