// Audio sources on the null backend: voice settings, timing in game time, one-shots, play-on-awake,
// disabling, the master volume and the silent fallback when no device opens.
#include "engine/audio/AudioSource.h"

#include "engine/assets/Blueprint.h"
#include "engine/audio/Audio.h"
#include "engine/audio/backends/null/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "tests/engine/audio/WavBytes.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempAssets.h"

#include <gtest/gtest.h>

namespace engine::test {

// Gives each test a fresh null backend, whose list of live voices and history of started ones show
// what the sources asked for. Time moves only through RunFrames, at 60 frames per second, so the
// end of a voice can be pinned to an exact frame.
class AudioSourceTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        backend = &Audio::InstallNull();
    }
    // Silent clip of _Seconds at 1000 frames per second, so lengths are exact.
    static std::shared_ptr<AudioClip> MakeClip(const std::string& _Name, double _Seconds) {
        // One channel at 1000 Hz with zeroed samples: 0.5 s gives 500 frames. The cast drops any
        // fraction of a frame.
        return std::make_shared<AudioClip>(
            _Name, 1, 1000, std::vector<std::int16_t>(static_cast<std::size_t>(_Seconds * 1000)));
    }
    // Switches play-on-awake off so that only the test's own calls start voices. Without a clip
    // the source can still be used for one-shots.
    static AudioSource* MakeSource(std::shared_ptr<AudioClip> _Clip = nullptr) {
        auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        source->SetPlayOnAwake(false);
        source->SetClip(std::move(_Clip));
        return source;
    }

    // Not owned. Installing another backend replaces this one, so a test that does so must not use
    // the pointer afterwards.
    NullAudioBackend* backend = nullptr;
};

TEST_F(AudioSourceTest, NonLoopingVoiceEndsAfterLengthOverPitchOfGameTime) {
    struct Case {
        float pitch;
        int frames; // of 1/60 s for a 0.5 s clip
    };
    // Frames are length / pitch * 60: 0.5 / 2 * 60 = 15 and 0.5 / 0.5 * 60 = 60.
    for (const Case& c : {Case{1.0f, 30}, Case{2.0f, 15}, Case{0.5f, 60}}) {
        SCOPED_TRACE(c.pitch);
        AudioSource* source = MakeSource(MakeClip("Plop", 0.5));
        source->SetVolume(0.7f);
        source->SetPitch(c.pitch);
        source->Play();
        // Each pass creates another source, so voices are looked up by instance ID.
        const auto voices = backend->GetVoicesOf(source->GetInstanceID());
        ASSERT_EQ(voices.size(), 1u);
        EXPECT_EQ(voices[0]->clip->GetName(), "Plop");
        EXPECT_FLOAT_EQ(voices[0]->settings.volume, 0.7f);
        EXPECT_FLOAT_EQ(voices[0]->settings.pitch, c.pitch);
        EXPECT_FALSE(voices[0]->settings.loop);

        // Stops one frame short of the end, so the next single frame must be the one that finishes
        // the voice.
        RunFrames(c.frames - 1);
        EXPECT_TRUE(source->IsPlaying());
        RunFrames(1);
        EXPECT_FALSE(source->IsPlaying());
        EXPECT_TRUE(backend->GetVoices().empty());
    }
}

TEST_F(AudioSourceTest, PitchChangedWhilePlayingAppliesToTheRestOfTheClip) {
    AudioSource* source = MakeSource(MakeClip("Pour", 1.0));
    source->Play();
    RunFrames(30); // half the clip at pitch 1
    source->SetPitch(2.0f);
    EXPECT_FLOAT_EQ(backend->GetVoices().at(0).settings.pitch, 2.0f);
    // 14 frames at pitch 2 cover 28/60 = 0.467 s of the 0.5 s left; the 15th completes it.
    RunFrames(14);
    EXPECT_TRUE(source->IsPlaying());
    RunFrames(1); // the other half took 0.25 s
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, LoopPlaysOnUntilTurnedOffThenFinishesItsPass) {
    AudioSource* source = MakeSource(MakeClip("Cooking", 0.5));
    source->SetLoop(true);
    source->Play();
    RunFrames(100); // 1.667 s: a third of the way into the fourth pass
    ASSERT_TRUE(source->IsPlaying());
    // The position counts from the start of the current pass: 100/60 - 3 * 0.5 = 1/6 s.
    EXPECT_NEAR(backend->GetVoices().at(0).position, 1.0 / 6.0, 1e-6);
    source->SetLoop(false);
    // The pass has 0.5 - 1/6 = 1/3 s left, which is 20 frames, so the voice is still alive after
    // 19.
    RunFrames(19);
    EXPECT_TRUE(source->IsPlaying());
    RunFrames(1);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(backend->GetHistory().size(), 1u) << "a loop is one voice, not restarts";
}

TEST_F(AudioSourceTest, PlayRestartsOnlyItsClipOneShotsOverlapAndStopSilencesAll) {
    auto plop = MakeClip("Plop", 1.0);
    AudioSource* source = MakeSource(MakeClip("Cooking", 1.0));
    source->SetVolume(0.8f);
    source->Play();
    source->PlayOneShot(plop, 0.5f);
    source->PlayOneShot(plop, 0.5f);
    // Moves the voices on by 0.1 s, so that position 0 after the second Play proves a restart.
    RunFrames(6);
    source->Play();

    // Two Plays and two one-shots. The history keeps the voice that was cut off, while GetVoices
    // lists only live ones.
    ASSERT_EQ(backend->GetHistory().size(), 4u);
    EXPECT_NE(backend->GetHistory()[3].id, backend->GetHistory()[0].id);
    EXPECT_EQ(backend->GetHistory()[3].clip, "Cooking");
    ASSERT_EQ(backend->GetVoicesOf("Cooking").size(), 1u) << "the earlier Play was cut off";
    EXPECT_DOUBLE_EQ(backend->GetVoicesOf("Cooking")[0]->position, 0.0);
    ASSERT_EQ(backend->GetVoicesOf("Plop").size(), 2u) << "one-shots overlap and survive Play";
    // A one-shot's own scale is multiplied by the source volume: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(backend->GetVoicesOf("Plop")[0]->settings.volume, 0.4f);

    source->SetVolume(0.5f);
    source->SetPitch(1.5f);
    EXPECT_FLOAT_EQ(backend->GetVoicesOf("Cooking")[0]->settings.volume, 0.5f);
    // The scale of 0.5 outlives the start of the voice and is applied to the new source volume:
    // 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(backend->GetVoicesOf("Plop")[1]->settings.volume, 0.25f);
    EXPECT_FLOAT_EQ(backend->GetVoicesOf("Plop")[1]->settings.pitch, 1.5f);

    source->Stop();
    EXPECT_TRUE(backend->GetVoices().empty());
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, IsPlayingCoversOneShotsUntilTheyEnd) {
    AudioSource* source = MakeSource();
    source->PlayOneShot(MakeClip("Validation", 0.25));
    EXPECT_TRUE(source->IsPlaying());
    // 0.25 s is 15 frames.
    RunFrames(15);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, InactiveSourceRefusesToPlayAndDisablingOrDestroyingSilences) {
    // Created before the refused Play, so that its message is captured.
    LogCapture log;
    AudioSource* source = MakeSource(MakeClip("Loop", 1.0));
    source->SetLoop(true);
    source->GetGameObject()->SetActive(false);
    source->Play();
    EXPECT_TRUE(backend->GetVoices().empty());
    EXPECT_TRUE(log.Contains("AudioSource on 'Speaker': cannot play while disabled"));

    source->GetGameObject()->SetActive(true);
    source->Play();
    source->PlayOneShot(MakeClip("Plop", 1.0));
    // The loop would never end by itself and the one-shot has a full second left, so an empty
    // voice list can only come from the disabling.
    source->SetEnabled(false);
    EXPECT_TRUE(backend->GetVoices().empty());

    source->SetEnabled(true);
    source->Play();
    Object::Destroy(source->GetGameObject());
    // Far too short for a voice to run out, and this one loops, so destroying the object is what
    // silences it.
    RunFrames(1);
    EXPECT_TRUE(backend->GetVoices().empty());
}

TEST_F(AudioSourceTest, AuthoredSourcePlaysOnAwakeWithItsFieldsAndAgainWhenReenabled) {
    TempAssets assets;
    assets.Write("Sounds/Cooking.wav", SineWav(0.5));
    // Both objects share one clip, but Quiet opts out of play-on-awake, so exactly one voice may
    // start.
    assets.Write("Scenes/Kitchen.json", R"({"objects": [
        {"name": "Pan", "components": [{"type": "AudioSource", "m_Clip": {"asset": "Sounds/Cooking"},
            "m_Volume": 0.5, "m_Pitch": 1.25, "m_Loop": true}]},
        {"name": "Quiet", "components": [{"type": "AudioSource", "m_Clip": {"asset": "Sounds/Cooking"},
            "m_PlayOnAwake": false}]}]})");
    SceneManager::SetBuildList({"Kitchen"});
    SceneLoader::Install();
    ASSERT_TRUE(SceneManager::LoadSceneNow("Kitchen"));

    ASSERT_EQ(backend->GetVoices().size(), 1u);
    // Refers to an entry in the backend's own list, so it is read only before the source is
    // toggled below.
    const auto& voice = backend->GetVoices()[0];
    EXPECT_EQ(voice.clip->GetName(), "Cooking");
    EXPECT_FLOAT_EQ(voice.settings.volume, 0.5f);
    EXPECT_FLOAT_EQ(voice.settings.pitch, 1.25f);
    EXPECT_TRUE(voice.settings.loop);
    // The scene has two sources; the owner check holds only if the one found is Pan's.
    AudioSource* pan = FindObjectOfType<AudioSource>();
    EXPECT_EQ(voice.settings.owner, pan->GetInstanceID());

    pan->GetGameObject()->SetActive(false);
    pan->GetGameObject()->SetActive(true);
    // Deactivating ended the first voice and activating started a second: one is live, two are in
    // the history.
    EXPECT_EQ(backend->GetVoices().size(), 1u);
    EXPECT_EQ(backend->GetHistory().size(), 2u);
}

TEST_F(AudioSourceTest, MasterVolumeIsClampedAndCarriedToTheNextBackend) {
    Audio::SetVolume(0.25f);
    EXPECT_FLOAT_EQ(backend->GetMasterVolume(), 0.25f);
    // The new backend must receive 0.25 on installation, as nobody sets the volume again before
    // the check.
    NullAudioBackend& next = Audio::InstallNull();
    EXPECT_FLOAT_EQ(next.GetMasterVolume(), 0.25f);
    Audio::SetVolume(3.0f);
    EXPECT_FLOAT_EQ(Audio::GetVolume(), 1.0f);
}

TEST_F(AudioSourceTest, WithoutADeviceTheGameRunsSilentlyAfterOneWarning) {
    LogCapture log;
    // A device name that cannot be opened forces the fallback: the call returns false and a null
    // backend takes over.
    EXPECT_FALSE(Audio::InstallDefault("no such sound device"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("the game runs without sound")) << log.Entries().at(0).message;
    EXPECT_EQ(Audio::GetBackend().GetName(), "null");

    AudioSource* source = MakeSource(MakeClip("Plop", 0.1));
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    // 0.1 s is 6 frames: on the fallback, voices still run out in game time.
    RunFrames(6);
    EXPECT_FALSE(source->IsPlaying());
    // Still one, so playing on the fallback adds no further warnings.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

} // namespace engine::test
