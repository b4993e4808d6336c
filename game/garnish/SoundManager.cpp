/*
 * Plays authored sounds looked up by key. Awake indexes the table, and the play calls go through
 * that index, so they find nothing before Awake has run. Seamless loops, re-triggered loops and
 * rolls share one source, so starting one replaces the clip, loop flag and volume of the last;
 * one-shots use a second source. Timed repeats are endless routines that run until StopLoop,
 * StopRoll or the END phase stops them.
 */
#include "game/garnish/SoundManager.h"

#include "engine/assets/Reflection.h"
#include "game/flow/FSMManager.h"
#include "game/flow/SaveManager.h"

namespace crepe {

void SoundManager::Sound::Reflect(engine::FieldTable<Sound>& _Table) {
    _Table.Field("m_SoundKey", &Sound::m_SoundKey)
        .Field("m_Volume", &Sound::m_Volume)
        .Field("m_SoundSource", &Sound::m_SoundSource);
}

void SoundManager::Reflect(engine::FieldTable<SoundManager>& _Table) {
    _Table.Field("m_Sounds", &SoundManager::m_Sounds)
        .Field("m_LoopSource", &SoundManager::m_LoopSource)
        .Field("m_OneShotSource", &SoundManager::m_OneShotSource);
}

ENGINE_COMPONENT(SoundManager);

void SoundManager::Awake() {
    m_SaveManager = SaveManager::Instance();
    // The index stores pointers into m_Sounds, so the vector must not grow, shrink or be
    // reassigned after this loop.
    for (const Sound& sound : m_Sounds) {
        // A duplicate key is an authoring mistake: keep the first entry and say so, rather than lose
        // the rest of the table.
        if (!m_SoundDic.emplace(sound.m_SoundKey, &sound).second) {
            engine::Log::Error("SoundManager: the sound key '", sound.m_SoundKey,
                               "' is used twice; the first is kept");
        }
    }
    m_PhaseSubscription = FSMManager::onGamePhaseChanged.Subscribe([this](GamePhase, GamePhase _New) {
        if (_New == GamePhase::END) {
            StopAllRoutines();
        }
    });
}

void SoundManager::OnDestroy() {
    // The handler captures this, so it has to be dropped before the object goes; otherwise the
    // next phase change would call into a destroyed player.
    m_PhaseSubscription.Reset();
}

const SoundManager::Sound* SoundManager::GetSound(const std::string& _Key) const {
    auto it = m_SoundDic.find(_Key);
    return it == m_SoundDic.end() ? nullptr : it->second;
}

// The setting is read at each lookup, so turning sound off blocks the next play call but does not
// end a routine that is already running.
const SoundManager::Sound* SoundManager::Find(const std::string& _Key) const {
    if (!m_SaveManager || !m_SaveManager->IsSoundEnabled()) {
        return nullptr;
    }
    return GetSound(_Key);
}

void SoundManager::PlayOneShot(const std::string& _Key) {
    const Sound* sound = Find(_Key);
    if (sound != nullptr && m_OneShotSource) {
        m_OneShotSource->PlayOneShot(sound->m_SoundSource, sound->m_Volume);
    }
}

void SoundManager::PlayOneShotIfPresent(const std::string& _Key) {
    if (SoundManager* sound = Instance()) {
        sound->PlayOneShot(_Key);
    }
}

void SoundManager::PrepareLoopSource(const Sound& _Sound, bool _Loop) {
    m_LoopSource->SetClip(_Sound.m_SoundSource);
    m_LoopSource->SetLoop(_Loop);
    m_LoopSource->SetVolume(_Sound.m_Volume);
}

void SoundManager::PlayLoop(const std::string& _Key, float _Delay) {
    const Sound* sound = Find(_Key);
    if (sound == nullptr || !m_LoopSource) {
        return;
    }
    // The source's own looping stays off because the routine does the repeating.
    PrepareLoopSource(*sound, false);
    StartRoutine(RetriggerLoop(_Delay));
}

void SoundManager::PlayLoop(const std::string& _Key) {
    const Sound* sound = Find(_Key);
    if (sound == nullptr || !m_LoopSource) {
        return;
    }
    PrepareLoopSource(*sound, true);
    m_LoopSource->Play();
}

void SoundManager::StopLoop() {
    if (m_LoopSource) {
        m_LoopSource->Stop();
    }
    StopAllRoutines();
}

void SoundManager::PlayRoll(const std::string& _Key, float _Delay, float _StartPitch, float _PitchStep) {
    const Sound* sound = Find(_Key);
    if (sound == nullptr || !m_LoopSource) {
        return;
    }
    PrepareLoopSource(*sound, false);
    StartRoutine(Roll(_Delay, _StartPitch, _PitchStep));
}

void SoundManager::StopRoll() {
    StopAllRoutines();
}

// Plays at once, then waits; the source is tested on each pass because it may have gone during the
// wait.
engine::Routine SoundManager::RetriggerLoop(float _Delay) {
    while (true) {
        if (m_LoopSource) {
            m_LoopSource->Play();
        }
        co_await engine::WaitSeconds{_Delay};
    }
}

// The first play uses _StartPitch unchanged and the step is added afterwards: with start 1.0, step
// 0.1 and delay 0.2, the clip starts at pitch 1.0, 1.1 and 1.2 at about 0, 0.2 and 0.4 seconds.
engine::Routine SoundManager::Roll(float _Delay, float _StartPitch, float _PitchStep) {
    float pitch = _StartPitch;
    while (true) {
        if (m_LoopSource) {
            m_LoopSource->SetPitch(pitch);
            m_LoopSource->Play();
        }
        pitch += _PitchStep;
        co_await engine::WaitSeconds{_Delay};
    }
}

} // namespace crepe
