// The sound player: authored sounds by key, as one-shots, re-triggered loops, seamless loops and
// rolls of rising pitch. Every play honours the saved sound setting.
#pragma once

#include "engine/assets/ReflectionFwd.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "game/flow/GamePhase.h"
#include "game/flow/SingletonMB.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace crepe {

class SaveManager;

class SoundManager : public SingletonMB<SoundManager> {
public:
    struct Sound {
        std::string m_SoundKey;
        float m_Volume = 1.0f;
        std::shared_ptr<engine::AudioClip> m_SoundSource;
        static void Reflect(engine::FieldTable<Sound>& _Table);
    };

    static void Reflect(engine::FieldTable<SoundManager>& _Table);

    void PlayOneShot(const std::string& _Key);
    // The scene's sound player plays _Key once; nothing happens in a scene without one.
    static void PlayOneShotIfPresent(const std::string& _Key);
    // Restarts the clip every _Delay seconds until StopLoop.
    void PlayLoop(const std::string& _Key, float _Delay);
    // Loops the clip seamlessly.
    void PlayLoop(const std::string& _Key);
    // Silences the loop source and ends every re-trigger and roll.
    void StopLoop();
    // Restarts the clip every _Delay seconds, raising the pitch by _PitchStep each time.
    void PlayRoll(const std::string& _Key, float _Delay, float _StartPitch, float _PitchStep);
    // Ends every re-trigger and roll; the clip already started plays out.
    void StopRoll();

    // The table's entry for _Key whatever the sound setting; null for a key the table lacks.
    [[nodiscard]] const Sound* GetSound(const std::string& _Key) const;
    [[nodiscard]] const std::vector<Sound>& GetSounds() const { return m_Sounds; }

    [[nodiscard]] engine::AudioSource* GetLoopSource() const { return m_LoopSource.Get(); }
    [[nodiscard]] engine::AudioSource* GetOneShotSource() const { return m_OneShotSource.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    [[nodiscard]] const Sound* Find(const std::string& _Key) const;
    void PrepareLoopSource(const Sound& _Sound, bool _Loop);
    engine::Routine RetriggerLoop(float _Delay);
    engine::Routine Roll(float _Delay, float _StartPitch, float _PitchStep);

    std::vector<Sound> m_Sounds;
    engine::Ref<engine::AudioSource> m_LoopSource;
    engine::Ref<engine::AudioSource> m_OneShotSource;
    engine::Ref<SaveManager> m_SaveManager;
    std::map<std::string, const Sound*> m_SoundDic;
    engine::Subscription m_PhaseSubscription;
};

} // namespace crepe
