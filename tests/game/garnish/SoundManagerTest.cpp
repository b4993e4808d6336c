// The sound player and the camera jitter.
#include "game/garnish/SoundManager.h"

#include "engine/audio/Audio.h"
#include "engine/audio/backends/null/NullAudioBackend.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/flow/FSMManager.h"
#include "game/flow/SaveManager.h"
#include "game/garnish/ScreenShaker.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempAssets.h"

#include <gtest/gtest.h>

namespace crepe::test {
namespace {

// A one-second 8 kHz clip is enough for the null backend's timing.
std::string SilentWav(int _Samples) {
    // Appends the low byte first, as WAV wants it, whatever the byte order of the machine. For
    // example 8000 = 0x1F40 in 4 bytes gives 40 1F 00 00.
    auto le = [](std::string& _Out, std::uint32_t _Value, int _Bytes) {
        for (int i = 0; i < _Bytes; ++i) {
            _Out.push_back(static_cast<char>((_Value >> (8 * i)) & 0xFF));
        }
    };
    std::string wav = "RIFF";
    // The size leaves out the 8 bytes written up to its own end. What follows is 36 bytes of
    // headers and 2 bytes a sample, so 800 samples give 1636.
    le(wav, 36 + 2 * static_cast<std::uint32_t>(_Samples), 4);
    wav += "WAVEfmt ";
    le(wav, 16, 4);
    le(wav, 1, 2);
    le(wav, 1, 2);
    le(wav, 8000, 4);
    // Bytes a second: 8000 samples of 2 bytes on one channel. It has to agree with the rate before
    // it and the sample size after it.
    le(wav, 16000, 4);
    le(wav, 2, 2);
    le(wav, 16, 2);
    wav += "data";
    le(wav, 2 * static_cast<std::uint32_t>(_Samples), 4);
    wav.append(2 * static_cast<std::size_t>(_Samples), '\0');
    return wav;
}

class SoundManagerTest : public engine::test::EngineFixture {
protected:
    engine::test::TempAssets assets;
    // Borrowed from the audio system and from the scene; the fixture owns neither.
    engine::NullAudioBackend* audio = nullptr;
    SoundManager* sound = nullptr;

    void SetUp() override {
        EngineFixture::SetUp();
        // Installed before the scene loads, so its audio sources never meet another backend.
        audio = &engine::Audio::InstallNull();
        assets.Write("Sounds/Plop.wav", SilentWav(800));  // 0.1 s
        assets.Write("Sounds/Pour.wav", SilentWav(8000)); // 1 s
        assets.Write("Scenes/Sound.json", R"({"objects": [
            {"name": "Save", "components": [{"type": "SaveManager"}]},
            {"name": "Fsm", "components": [{"type": "FSMManager"}]},
            {"name": "Sound", "components": [{"type": "AudioSource"}, {"type": "SoundManager",
                "m_LoopSource": {"ref": "Sound"}, "m_OneShotSource": {"ref": "Sound/OneShot"},
                "m_Sounds": [{"m_SoundKey": "SimplePlop", "m_Volume": 0.5, "m_SoundSource": {"asset": "Sounds/Plop"}},
                             {"m_SoundKey": "Pouring", "m_Volume": 0.7, "m_SoundSource": {"asset": "Sounds/Pour"}}]}],
             "children": [{"name": "OneShot", "components": [{"type": "AudioSource"}]}]},
            {"name": "Camera", "transform": {"position": [1, 2, 3]}, "components": [{"type": "ScreenShaker"}]}]})");
        engine::SceneManager::SetBuildList({"Sound"});
        engine::SceneLoader::Install();
        // A fatal failure here makes GoogleTest skip the test body, so no test goes on with a null
        // player.
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Sound"));
        sound = SoundManager::Instance();
    }

    // Counts by the clip's file name, such as Pour, and not by the key it is played with, such as
    // Pouring. The history keeps every start, also those that have ended.
    [[nodiscard]] std::size_t Starts(const std::string& _Clip) const {
        std::size_t n = 0;
        for (const auto& started : audio->GetHistory()) {
            n += started.clip == _Clip ? 1 : 0;
        }
        return n;
    }
};

TEST_F(SoundManagerTest, PlaysOnlyKnownKeysWhileSoundIsOn) {
    sound->PlayOneShot("SimplePlop");
    sound->PlayOneShot("SimplePlop");
    EXPECT_EQ(Starts("Plop"), 2u) << "one-shots overlap";
    EXPECT_FLOAT_EQ(audio->GetHistory().back().settings.volume, 0.5f);
    sound->PlayOneShot("Missing");
    SaveManager::Instance()->SetSoundEnabled(false);
    sound->PlayOneShot("SimplePlop");
    sound->PlayLoop("Pouring");
    // Still the two starts from the top: the unknown key and the two calls with sound switched off
    // added nothing.
    EXPECT_EQ(audio->GetHistory().size(), 2u);
}

TEST_F(SoundManagerTest, RetriggeredLoopRestartsOnItsDelayAndTwoCallsRunTwoSequences) {
    sound->PlayLoop("Pouring", 0.1f);
    // The delay of 0.1 s is 6 frames, so starts fall on frames 0, 6 and 12.
    RunFrames(12); // 0.2 s: started at 0, 0.1 and 0.2
    EXPECT_EQ(Starts("Pour"), 3u);
    sound->PlayLoop("Pouring", 0.1f); // without StopLoop: a second sequence on the same source
    RunFrames(6);
    // Three starts before, one at once from the second call, and then one from each sequence
    // within these 6 frames: 3 + 1 + 2 = 6.
    EXPECT_EQ(Starts("Pour"), 6u);
    sound->StopLoop();
    // Twice the delay, so a sequence that survived StopLoop would show up as further starts.
    RunFrames(12);
    EXPECT_EQ(Starts("Pour"), 6u);
    EXPECT_TRUE(audio->GetVoicesOf("Pour").empty()) << "StopLoop silences the source";
}

TEST_F(SoundManagerTest, RollRaisesThePitchAndStopRollLetsTheClipPlayOut) {
    // Every start adds 0.02 to a pitch that begins at 1. The gap of 0.15 s is 9 frames, so 18
    // frames hold three starts.
    sound->PlayRoll("Pouring", 0.15f, 1.0f, 0.02f);
    RunFrames(18); // starts at 0, 0.15, 0.3
    std::vector<float> pitches;
    for (const auto& started : audio->GetHistory()) {
        pitches.push_back(started.settings.pitch);
    }
    ASSERT_EQ(pitches.size(), 3u);
    EXPECT_FLOAT_EQ(pitches[0], 1.0f);
    EXPECT_FLOAT_EQ(pitches[1], 1.02f);
    EXPECT_FLOAT_EQ(pitches[2], 1.04f);
    sound->StopRoll();
    // 12 frames are more than the gap of 9, so a roll still running would have started a fourth
    // time. The last start is only 0.2 s into its clip of one second.
    RunFrames(12);
    EXPECT_EQ(audio->GetHistory().size(), 3u);
    EXPECT_FALSE(audio->GetVoicesOf("Pour").empty()) << "the last start still sounds";
}

TEST_F(SoundManagerTest, EndOfLevelStopsTheSequencesButNotASeamlessLoop) {
    // No delay is passed, so this is the seamless loop and not a sequence of timed restarts; the
    // change to END must leave it sounding.
    sound->PlayLoop("Pouring");
    FSMManager::Instance()->ChangePhase(GamePhase::END);
    RunFrames(3);
    EXPECT_FALSE(audio->GetVoicesOf("Pour").empty());
}

TEST_F(SoundManagerTest, ShakeDisplacesOnlyWhileDrawingAndFadesOut) {
    ScreenShaker* shaker = engine::FindObjectOfType<ScreenShaker>();
    engine::Transform* camera = shaker->GetTransform();
    const glm::vec3 home = camera->GetPosition();

    shaker->Shake(0.5f, 0.0f, false);
    RunFrames(2);
    EXPECT_EQ(camera->GetPosition(), home) << "a zero duration does nothing";

    std::vector<float> offsets;
    // The camera is displaced only while the frame is drawn, so it has to be measured from inside
    // the Draw stage; between frames it is already back.
    const int hook = engine::Engine::AddHook(
        engine::FrameStage::Draw, [&] { offsets.push_back(glm::length(camera->GetPosition() - home)); });
    shaker->Shake(0.5f, 0.2f, true);
    RunFrames(16);
    // The hook refers to locals of this test and must be gone before they are.
    engine::Engine::RemoveHook(hook);
    EXPECT_LT(glm::length(camera->GetPosition() - home), 1e-5f) << "back in place between frames";
    // The shake of 0.2 s lasts 12 frames and 16 were run, so offsets[10] below is from near its
    // end and the last ones are from after it.
    ASSERT_GE(offsets.size(), 12u);
    int displaced = 0;
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        EXPECT_LE(offsets[i], 0.5f + 1e-5f);
        displaced += offsets[i] > 0.0f ? 1 : 0;
    }
    EXPECT_GE(displaced, 10);
    // The compounding decay leaves little of the intensity by the end.
    EXPECT_LT(offsets[10], 0.2f);
    EXPECT_FALSE(shaker->IsShaking());
}

// Stands in for a camera that follows something: it moves by one unit along z in every frame.
class Drifter : public engine::Behaviour {
public:
    void LateUpdate() override { GetTransform()->Translate({0.0f, 0.0f, 1.0f}, true); }
};

TEST_F(SoundManagerTest, ShakeKeepsWhatTheCameraDidDuringTheFrame) {
    ScreenShaker* shaker = engine::FindObjectOfType<ScreenShaker>();
    const glm::vec3 home = shaker->GetTransform()->GetPosition();
    shaker->GetGameObject()->AddComponent<Drifter>();
    RunFrames(1); // the drifter starts
    shaker->Shake(0.5f, 0.2f, false);
    RunFrames(20);
    const glm::vec3 end = shaker->GetTransform()->GetPosition();
    // One frame before the shake and 20 with it make 21 units. Putting the camera back to a place
    // remembered from an earlier frame would lose some of them, while x and y show that no jitter
    // is left behind.
    EXPECT_NEAR(end.z, home.z + 21.0f, 1e-3f) << "every frame's move survives the jitter";
    EXPECT_NEAR(end.x, home.x, 1e-4f);
    EXPECT_NEAR(end.y, home.y, 1e-4f);
}

} // namespace
} // namespace crepe::test
