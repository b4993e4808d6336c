// The tune of the menu and the stand. It plays on an audio source of its own: the sound player's loop
// source carries cooking, pouring and the shaker one at a time, and the music must go on under them.
// The game scene is reloaded after every level and brings a new copy each time; the first player
// survives the reloads, so the tune runs on from level to level instead of starting over. It follows
// the sound setting at once: switched off, the tune stops; switched on, it starts again from the top.
#pragma once

#include "engine/assets/ReflectionFwd.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>

namespace crepe {

class MusicPlayer : public engine::Behaviour {
public:
    static void Reflect(engine::FieldTable<MusicPlayer>& _Table);

    // The player that woke first and survives reloads; null when there is none.
    [[nodiscard]] static MusicPlayer* Instance() { return s_Instance.Get(); }

    [[nodiscard]] bool IsPlaying() const;
    [[nodiscard]] engine::AudioSource* GetMusicSource() const { return m_MusicSource.Get(); }
    [[nodiscard]] const std::string& GetMusicKey() const { return m_MusicKey; }

protected:
    void Awake() override;
    // After every wake of the scene, so that the sound table is built.
    void Start() override;
    void OnDestroy() override;

private:
    void Follow(bool _SoundOn);

    std::string m_MusicKey = "Music"; // the tune's entry in the sound table
    engine::Ref<engine::AudioSource> m_MusicSource;

    std::shared_ptr<engine::AudioClip> m_Clip;
    engine::Subscription m_SettingSubscription;

    static inline engine::Ref<MusicPlayer> s_Instance;
};

} // namespace crepe
