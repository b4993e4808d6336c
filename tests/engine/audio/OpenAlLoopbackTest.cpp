// The OpenAL backend rendered through a loopback device: clips really sound, at the volume and pitch
// asked for, and finished voices and unused buffers are released.
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/backends/openal/OpenAlAudioBackend.h"
#include "engine/core/GameObject.h"
#include "tests/engine/audio/WavBytes.h"
#include "tests/support/EngineFixture.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace engine::test {

class OpenAlLoopbackTest : public EngineFixture {
protected:
    static constexpr int c_Rate = 44100;

    void SetUp() override {
        EngineFixture::SetUp();
        std::string error;
        auto loopback = OpenAlAudioBackend::OpenLoopback(c_Rate, error);
        ASSERT_TRUE(loopback) << error;
        backend = loopback.get();
        Audio::Install(std::move(loopback));
        source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    }
    static std::shared_ptr<AudioClip> Sine(double _Seconds) {
        return AudioClip::FromWav(SineWav(_Seconds, 22050), "Sine", "Sounds/Sine.wav");
    }
    // OpenAL Soft dithers its 16-bit output, so silence measures a fraction of one step.
    static constexpr double c_SilenceRms = 4.0;

    // Root mean square of the next _Seconds of output.
    double RenderRms(double _Seconds) {
        const std::vector<std::int16_t> samples = backend->RenderSamples(static_cast<int>(_Seconds * c_Rate));
        double sum = 0.0;
        for (std::int16_t sample : samples) {
            sum += static_cast<double>(sample) * sample;
        }
        return samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size()));
    }

    OpenAlAudioBackend* backend = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(OpenAlLoopbackTest, SilentUntilPlayedThenSoundingThenSilentAfterStop) {
    source->SetClip(Sine(1.0));
    EXPECT_LT(RenderRms(0.05), c_SilenceRms);
    source->Play();
    EXPECT_GT(RenderRms(0.1), 1000.0) << "the sine (amplitude 12000) must come out";
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    (void)RenderRms(0.01); // a stop may fade out over a few samples
    EXPECT_LT(RenderRms(0.05), c_SilenceRms);
}

TEST_F(OpenAlLoopbackTest, SourceAndMasterVolumeScaleTheOutput) {
    source->SetClip(Sine(2.0));
    source->SetLoop(true);
    source->Play();
    (void)RenderRms(0.05); // let the gain ramp settle
    const double full = RenderRms(0.1);
    ASSERT_GT(full, 1000.0);
    struct Case {
        float sourceVolume;
        float masterVolume;
        double ratio;
    };
    for (const Case& c : {Case{0.5f, 1.0f, 0.5}, Case{1.0f, 0.25f, 0.25}, Case{0.0f, 1.0f, 0.0}}) {
        SCOPED_TRACE(testing::Message() << c.sourceVolume << " x " << c.masterVolume);
        source->SetVolume(c.sourceVolume);
        Audio::SetVolume(c.masterVolume);
        (void)RenderRms(0.05);
        EXPECT_NEAR(RenderRms(0.1) / full, c.ratio, 0.05);
    }
}

TEST_F(OpenAlLoopbackTest, PitchShortensTheClipAndFinishedVoicesAndBuffersAreReleased) {
    for (float pitch : {1.0f, 2.0f}) {
        SCOPED_TRACE(pitch);
        source->SetClip(Sine(0.1));
        source->SetPitch(pitch);
        source->Play();
        (void)RenderRms(0.07); // past the end at pitch 2 (0.05 s), not at pitch 1
        EXPECT_EQ(source->IsPlaying(), pitch == 1.0f);
        source->Stop();
    }

    source->SetClip(nullptr);
    RunFrames(1);
    EXPECT_EQ(backend->GetBufferCount(), 0u) << "the pump frees the buffers of clips nobody holds";

    source->PlayOneShot(Sine(0.02));
    EXPECT_EQ(backend->GetBufferCount(), 1u) << "the playing voice holds its clip";
    RunFrames(1);
    EXPECT_EQ(backend->GetBufferCount(), 1u);
    (void)RenderRms(0.05);
    EXPECT_FALSE(source->IsPlaying());
    RunFrames(1); // retires the finished voice, then the buffer of its clip
    EXPECT_EQ(backend->GetBufferCount(), 0u);
}

} // namespace engine::test
