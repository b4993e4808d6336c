// Audio source: maps the component's state onto backend voices.
#include "engine/audio/AudioSource.h"

#include "engine/assets/Reflection.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"

#include <algorithm>

namespace engine {

// Covers the five settings only; m_Voice and m_OneShots stay out, since voice ids mean something
// only to the running backend.
void AudioSource::Reflect(FieldTable<AudioSource>& _Table) {
    _Table.Field("m_Clip", &AudioSource::m_Clip)
        .Field("m_Volume", &AudioSource::m_Volume)
        .Field("m_Pitch", &AudioSource::m_Pitch)
        .Field("m_Loop", &AudioSource::m_Loop)
        .Field("m_PlayOnAwake", &AudioSource::m_PlayOnAwake);
}

ENGINE_COMPONENT(AudioSource);

void AudioSource::OnEnable() {
    Audio::AttachToFrameLoop();
    // The clip test here lets a source without a clip come up quietly instead of logging Play's
    // warning.
    if (m_PlayOnAwake && m_Clip) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Play() {
    if (!m_Clip) {
        Log::Warning("AudioSource on '", GetGameObject()->GetName(), "': Play without a clip");
        return;
    }
    // Awake order inside a blueprint is not fixed, so "enabled and active" is enough; awake is not needed.
    if (!IsEnabled() || !GetGameObject()->IsActiveInHierarchy()) {
        Log::Warning("AudioSource on '", GetGameObject()->GetName(), "': cannot play while disabled");
        return;
    }
    AudioBackend& backend = Audio::GetBackend();
    // The old id is given up on the next line, so its voice has to end first; otherwise it would
    // play on with no id left here to stop it. An id whose sound has already ended is ignored by
    // the backends.
    backend.Stop(m_Voice);
    m_Voice = backend.Play(m_Clip, MainSettings());
}

void AudioSource::Stop() {
    // m_Voice keeps its id after the clip runs out, so a non-zero id means that something was
    // started, not that it still sounds.
    if (m_Voice == 0 && m_OneShots.empty()) {
        return; // nothing to silence; also spares the backend during shutdown
    }
    AudioBackend& backend = Audio::GetBackend();
    backend.Stop(m_Voice);
    m_Voice = 0;
    for (const OneShot& shot : m_OneShots) {
        backend.Stop(shot.voice);
    }
    m_OneShots.clear();
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& _Clip, float _VolumeScale) {
    if (!_Clip) {
        Log::Warning("AudioSource on '", GetGameObject()->GetName(), "': PlayOneShot without a clip");
        return;
    }
    if (!IsEnabled() || !GetGameObject()->IsActiveInHierarchy()) {
        Log::Warning("AudioSource on '", GetGameObject()->GetName(), "': cannot play while disabled");
        return;
    }
    // Ended one-shots are dropped only here; Stop clears the whole list. Pruning before each new
    // shot keeps the list from growing with every sound played.
    ForgetFinishedOneShots();
    const VoiceId voice = Audio::GetBackend().Play(_Clip, OneShotSettings(_VolumeScale));
    // A zero id means the backend started nothing, so there is no voice to track.
    if (voice != 0) {
        m_OneShots.push_back({voice, _VolumeScale});
    }
}

bool AudioSource::IsPlaying() const {
    if (m_Voice == 0 && m_OneShots.empty()) {
        return false;
    }
    const AudioBackend& backend = Audio::GetBackend();
    if (m_Voice != 0 && backend.IsPlaying(m_Voice)) {
        return true;
    }
    return std::any_of(m_OneShots.begin(), m_OneShots.end(),
                       [&](const OneShot& _Shot) { return backend.IsPlaying(_Shot.voice); });
}

void AudioSource::SetVolume(float _Volume) {
    // The raw value is kept and clamped only on its way to the backend: after SetVolume(1.5f),
    // GetVolume returns 1.5 while the voices get 1.
    m_Volume = _Volume;
    RefreshVoices();
}

void AudioSource::SetPitch(float _Pitch) {
    m_Pitch = _Pitch;
    RefreshVoices();
}

void AudioSource::SetLoop(bool _Loop) {
    m_Loop = _Loop;
    RefreshVoices();
}

VoiceSettings AudioSource::MainSettings() const {
    VoiceSettings settings;
    settings.volume = Mathf::Clamp01(m_Volume);
    // A pitch of 0 or -1 reaches the backend as 0.01.
    settings.pitch = std::max(m_Pitch, c_MinPitch);
    settings.loop = m_Loop;
    settings.owner = GetInstanceID();
    return settings;
}

VoiceSettings AudioSource::OneShotSettings(float _VolumeScale) const {
    VoiceSettings settings = MainSettings();
    // The source's volume is clamped before scaling and the product again after it. Volume 2 with
    // scale 0.5 gives 1 × 0.5 = 0.5; volume 0.5 with scale 3 gives 1.5, cut to 1. A negative scale
    // counts as 0.
    settings.volume = Mathf::Clamp01(settings.volume * std::max(_VolumeScale, 0.0f));
    // A one-shot ends by itself even when the source is set to loop.
    settings.loop = false;
    return settings;
}

void AudioSource::RefreshVoices() {
    AudioBackend& backend = Audio::GetBackend();
    if (m_Voice != 0) {
        backend.SetVoice(m_Voice, MainSettings());
    }
    for (const OneShot& shot : m_OneShots) {
        // The stored scale keeps each shot's relative loudness: with scale 0.5, lowering the
        // source from 1 to 0.2 takes the shot from 0.5 to 0.1.
        backend.SetVoice(shot.voice, OneShotSettings(shot.volumeScale));
    }
}

void AudioSource::ForgetFinishedOneShots() {
    const AudioBackend& backend = Audio::GetBackend();
    std::erase_if(m_OneShots, [&](const OneShot& _Shot) { return !backend.IsPlaying(_Shot.voice); });
}

} // namespace engine
