/*
 * Awake settles which player lives on, Start looks up the tune and prepares the source, and Follow
 * starts or stops it, called from Start and then on each change of the sound setting. Follow does
 * nothing until Start has stored m_Clip, so a change that arrives earlier is covered by Start
 * reading the setting itself.
 */
#include "game/garnish/MusicPlayer.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/flow/SaveManager.h"
#include "game/garnish/SoundManager.h"

namespace crepe {

void MusicPlayer::Reflect(engine::FieldTable<MusicPlayer>& _Table) {
    _Table.Field("m_MusicKey", &MusicPlayer::m_MusicKey).Field("m_MusicSource", &MusicPlayer::m_MusicSource);
}

ENGINE_COMPONENT(MusicPlayer);

void MusicPlayer::Awake() {
    if (MusicPlayer* current = s_Instance.Get(); current != nullptr && current != this) {
        engine::Object::Destroy(GetGameObject());
        return;
    }
    s_Instance.Reset(this);
    if (GetTransform()->GetParent() != nullptr) {
        GetTransform()->SetParent(nullptr); // only a root object can survive a scene load
    }
    GetGameObject()->SetDontDestroyOnLoad();
    m_SettingSubscription = SaveManager::onSoundSettingChanged.Subscribe([this](bool _On) { Follow(_On); });
}

void MusicPlayer::Start() {
    // Keeps a copy that Awake turned away from starting a second tune, should its Start still run.
    if (s_Instance.Get() != this) {
        return;
    }
    const SoundManager* sounds = SoundManager::Instance();
    const SoundManager::Sound* music = sounds ? sounds->GetSound(m_MusicKey) : nullptr;
    engine::AudioSource* source = m_MusicSource.Get();
    if (music == nullptr || !music->m_SoundSource || source == nullptr) {
        engine::Log::Warning("MusicPlayer: no '", m_MusicKey, "' in the sound table or no audio source; ",
                             "the stand stays without music");
        return;
    }
    m_Clip = music->m_SoundSource;
    source->SetClip(m_Clip);
    source->SetLoop(true);
    source->SetVolume(music->m_Volume);
    const SaveManager* save = SaveManager::Instance();
    // Without a save manager the sound counts as off, and the tune waits for a setting change that
    // switches it on.
    Follow(save != nullptr && save->IsSoundEnabled());
}

void MusicPlayer::OnDestroy() {
    m_SettingSubscription.Reset();
    // A copy being destroyed must leave the surviving player's entry alone.
    if (s_Instance.Get() == this) {
        s_Instance.Reset();
    }
}

bool MusicPlayer::IsPlaying() const {
    const engine::AudioSource* source = m_MusicSource.Get();
    return source != nullptr && source->IsPlaying();
}

void MusicPlayer::Follow(bool _SoundOn) {
    engine::AudioSource* source = m_MusicSource.Get();
    if (source == nullptr || !m_Clip) {
        return;
    }
    // Switching on while the tune already plays leaves it running rather than starting it over.
    if (!_SoundOn) {
        source->Stop();
    } else if (!source->IsPlaying()) {
        source->Play();
    }
}

} // namespace crepe
