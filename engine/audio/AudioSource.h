// A component that plays clips through the installed audio backend.
#pragma once

#include "engine/assets/ReflectionFwd.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

#include <memory>
#include <vector>

namespace engine {

// Play starts its clip from the beginning (cutting off the previous one); PlayOneShot starts a further
// voice that overlaps everything and is not cut off by Play. Volume and pitch changes reach the voices
// already playing; Stop and disabling the source silence all of them. With play-on-awake set, the clip
// starts each time the source becomes enabled and active.
class AudioSource final : public Behaviour {
public:
    // Pitch is kept above this: a stopped clock would never let a voice end.
    static constexpr float c_MinPitch = 0.01f;

    static void Reflect(FieldTable<AudioSource>& _Table);

    void OnEnable() override;
    void OnDisable() override;

    // Starts the clip from its beginning; ignored (with a warning) without a clip or when disabled.
    void Play();
    void Stop();
    // Plays _Clip once at volume × _VolumeScale over whatever else is playing.
    void PlayOneShot(const std::shared_ptr<AudioClip>& _Clip, float _VolumeScale = 1.0f);
    // True while the clip started by Play or any one-shot still sounds.
    [[nodiscard]] bool IsPlaying() const;

    [[nodiscard]] const std::shared_ptr<AudioClip>& GetClip() const { return m_Clip; }
    // Takes effect at the next Play; the clip playing now carries on.
    void SetClip(std::shared_ptr<AudioClip> _Clip) { m_Clip = std::move(_Clip); }
    [[nodiscard]] float GetVolume() const { return m_Volume; }
    void SetVolume(float _Volume);
    [[nodiscard]] float GetPitch() const { return m_Pitch; }
    void SetPitch(float _Pitch);
    [[nodiscard]] bool IsLooping() const { return m_Loop; }
    void SetLoop(bool _Loop);
    [[nodiscard]] bool GetPlayOnAwake() const { return m_PlayOnAwake; }
    void SetPlayOnAwake(bool _PlayOnAwake) { m_PlayOnAwake = _PlayOnAwake; }

private:
    [[nodiscard]] VoiceSettings MainSettings() const;
    [[nodiscard]] VoiceSettings OneShotSettings(float _VolumeScale) const;
    // Pushes volume, pitch and loop to the voices already playing.
    void RefreshVoices();
    void ForgetFinishedOneShots();

    struct OneShot {
        VoiceId voice = 0;
        float volumeScale = 1.0f;
    };

    std::shared_ptr<AudioClip> m_Clip;
    float m_Volume = 1.0f;
    float m_Pitch = 1.0f;
    bool m_Loop = false;
    bool m_PlayOnAwake = true;
    VoiceId m_Voice = 0;
    std::vector<OneShot> m_OneShots;
};

} // namespace engine
