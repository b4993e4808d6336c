// WAV reading (formats, conversion to 16-bit, broken files) and clips as authored assets.
#include "engine/audio/AudioClip.h"

#include "engine/assets/Assets.h"
#include "engine/assets/Blueprint.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "tests/engine/audio/WavBytes.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempAssets.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace engine::test {

namespace {

// Takes two hex digits per byte, so "87" becomes the byte 0x87. The bound i + 1 < size drops an
// unpaired last digit, and an empty string gives no bytes. A pair that does not start with a hex
// digit makes std::stoi throw.
std::string FromHex(const std::string& _Hex) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < _Hex.size(); i += 2) {
        bytes.push_back(static_cast<char>(std::stoi(_Hex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

// Turns a refused load into its message so that a table of cases can compare text. The type is
// written engine::LoadError because this function's own name hides it here. An exception of
// another type is not caught and fails the test.
std::string LoadError(const std::string& _Bytes) {
    try {
        (void)AudioClip::FromWav(_Bytes, "Bad", "Sounds/Bad.wav");
    } catch (const engine::LoadError& e) {
        return e.what();
    }
    // Empty means the bytes were accepted. The refusal test fails on that, since an empty string
    // contains none of the expected messages.
    return "";
}

} // namespace

TEST(AudioClipTest, ReadsAFileWrittenBySox) {
    // `sox -n -r 8000 -b 8 -c 2 tiny.wav synth 0.001 sine 1000`: 8 stereo frames of unsigned 8-bit.
    const std::string bytes =
        FromHex("524946463400000057415645666d74201000000001000200401f0000803e00000200080064617461"
                "100000008787bebfdbdabfbf807f424126274241");
    const auto clip = AudioClip::FromWav(bytes, "Tiny", "Sounds/Tiny.wav");
    EXPECT_EQ(clip->GetName(), "Tiny");
    EXPECT_EQ(clip->GetChannels(), 2);
    EXPECT_EQ(clip->GetSampleRate(), 8000);
    EXPECT_EQ(clip->GetFrameCount(), 8);
    // 8 frames / 8000 Hz = 0.001 s.
    EXPECT_DOUBLE_EQ(clip->GetLength(), 0.001);
    // 8 frames of 2 channels make 16 interleaved samples. This is an ASSERT because the lines
    // below index the vector.
    ASSERT_EQ(clip->GetSamples().size(), 16u);
    // Unsigned 8-bit samples are centred on 128 and scaled by 256 to fill 16 bits: 0x87 is 135, so
    // (135 - 128) * 256 = 1792.
    EXPECT_EQ(clip->GetSamples()[0], (0x87 - 128) * 256);
    EXPECT_EQ(clip->GetSamples()[8], 0) << "0x80 is the 8-bit midpoint";
    // One 8-bit step below the midpoint: (127 - 128) * 256 = -256. Index 9 is the second channel
    // of the frame that starts at index 8.
    EXPECT_EQ(clip->GetSamples()[9], -256);
}

TEST(AudioClipTest, ReadsEveryPcmLayout) {
    struct Case {
        const char* name;
        WavLayout layout;
        int channels;
        int frames;
        // Holds every sample expected, not just a leading part: the whole vectors are compared, so
        // a surplus sample fails too.
        std::vector<std::int16_t> firstSamples;
    };
    // The length 3 is needed because the literal starts with a zero byte, which would otherwise
    // end the string at once. The bytes 0, 128 and 255 become -32768, 0 and 127 * 256 = 32512.
    WavLayout mono8{.bits = 8, .data = std::string("\x00\x80\xFF", 3)};
    WavLayout stereo16{.channels = 2, .sampleRate = 44100, .data = Samples16({1000, -1000, 32767, -32768})};
    // The format field then holds 0xFFFE and the real tag 1 sits in the sub-format, so the reader
    // has to look there to recognise PCM.
    WavLayout extensible{.channels = 2, .sampleRate = 22050, .extensible = true, .data = Samples16({7, -7})};
    // "odd" has 3 bytes, so Chunk adds a zero byte that the declared size does not count. A reader
    // that skipped only 3 bytes would look for the next chunk id one byte too early.
    WavLayout withList{.sampleRate = 11025, .extraChunk = Chunk("LIST", "odd"), .data = Samples16({5, 6, 7})};
    // Three samples are 6 bytes, but a stereo 16-bit frame takes 4, so one frame is whole and 2
    // bytes are left over.
    WavLayout partialFrame{.channels = 2, .data = Samples16({1, 2, 3})};
    const std::vector<Case> cases = {
        {"8-bit mono is unsigned", mono8, 1, 3, {-32768, 0, 32512}},
        {"16-bit stereo", stereo16, 2, 2, {1000, -1000, 32767, -32768}},
        {"extensible header", extensible, 2, 1, {7, -7}},
        {"odd-sized chunk before data is padded", withList, 1, 3, {5, 6, 7}},
        {"a trailing partial frame is dropped", partialFrame, 2, 1, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto clip = AudioClip::FromWav(MakeWav(c.layout), "Clip", "Sounds/Clip.wav");
        EXPECT_EQ(clip->GetChannels(), c.channels);
        EXPECT_EQ(clip->GetSampleRate(), c.layout.sampleRate);
        EXPECT_EQ(clip->GetFrameCount(), c.frames);
        EXPECT_EQ(clip->GetSamples(), c.firstSamples);
    }
}

TEST(AudioClipTest, RefusesWhatItCannotPlayWithAClearMessage) {
    struct Case {
        std::string bytes;
        const char* message;
    };
    const std::string good = MakeWav({.data = Samples16({1, 2})});
    // 12 bytes of RIFF header, 8 of chunk header and 16 of fmt body make 36.
    const std::string noData = good.substr(0, 36); // RIFF header and fmt chunk only
    // The MakeWav entries override only the fields that matter and keep valid defaults for the
    // rest. With 24 bits, for example, the block size is derived as 3 and agrees with the header,
    // so only the bit depth is wrong. Many entries have no sample bytes, so their header fault
    // must be what gets reported.
    const std::vector<Case> cases = {
        {"RIFX????WAVE", "Sounds/Bad.wav: not a WAV file"},
        {"RIFF", "Sounds/Bad.wav: not a WAV file"},
        {std::string("RIFF\x04\x00\x00\x00WAVE", 12) + Chunk("data", "ab"),
         "Sounds/Bad.wav: no 'fmt ' chunk"},
        {noData, "Sounds/Bad.wav: no 'data' chunk"},
        {MakeWav({.formatTag = 3, .bits = 16}),
         "only integer PCM and IMA ADPCM are supported, found format 3"},
        {MakeWav({.formatTag = 3, .extensible = true}),
         "only integer PCM and IMA ADPCM are supported, found format 3"},
        {MakeWav({.formatTag = 0x11, .bits = 16}), "IMA ADPCM has 4-bit samples, found 16-bit"},
        {MakeWav({.formatTag = 0x11, .bits = 4, .blockAlign = 6}),
         "the IMA ADPCM block size 6 does not hold whole runs of 1 channels"},
        {MakeWav({.formatTag = 0x11, .channels = 2, .bits = 4, .blockAlign = 8}),
         "the IMA ADPCM block size 8 does not hold whole runs of 2 channels"},
        {MakeWav({.formatTag = 0x11, .bits = 4, .blockAlign = 8, .data = AdpcmHeader(0, 89) + "abcd"}),
         "an IMA ADPCM block at byte 0 starts at step 89, above 88"},
        {MakeWav({.bits = 24}), "only 8- or 16-bit samples are supported, found 24-bit"},
        {MakeWav({.channels = 6}), "only mono or stereo is supported, found 6 channels"},
        {MakeWav({.sampleRate = 0}), "the sample rate is 0"},
        // Rates beyond any sound card; beyond 2^31 they would even read as negative.
        {MakeWav({.sampleRate = 1000000}), "the sample rate 1000000 Hz is above 384000 Hz"},
        {MakeWav({.blockAlign = 4}), "the block size 4 does not match 1 channels of 16 bits"},
        {MakeWav({.data = "abcd", .declaredDataSize = 100}), "the 'data' chunk is cut short"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const std::string message = LoadError(c.bytes);
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
        // Checked apart from the text, because many cases list only what follows the path.
        EXPECT_TRUE(message.starts_with("Sounds/Bad.wav: ")) << message;
    }
}

// Opened in binary so that no byte is translated on the way. If the file cannot be opened, nothing
// is copied and FromWav receives an empty string, not an error about the path.
std::shared_ptr<AudioClip> ReadTestFile(const std::string& _Name) {
    std::ifstream in(std::string(CREPE_TEST_DATA_DIR) + "/audio/" + _Name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return AudioClip::FromWav(bytes.str(), _Name, "Sounds/" + _Name);
}

TEST(AudioClipTest, DecodesImaAdpcmAsSoxDoesAndTrimsTheLastBlocksPadding) {
    // tests/data/audio: chirps sox wrote as IMA ADPCM (256-byte blocks per channel) and its own
    // decoding of them to 16-bit PCM, which runs on through the padding of the last block.
    struct Case {
        const char* adpcm;
        const char* pcm;
        int channels;
        int frames; // the length sox asked for, from the "fact" chunk
    };
    for (const Case& c : {Case{"ImaMono.wav", "ImaMonoPcm.wav", 1, 1600},
                          Case{"ImaStereo.wav", "ImaStereoPcm.wav", 2, 800}}) {
        SCOPED_TRACE(c.adpcm);
        const auto clip = ReadTestFile(c.adpcm);
        const auto reference = ReadTestFile(c.pcm);
        EXPECT_EQ(clip->GetChannels(), c.channels);
        EXPECT_EQ(clip->GetSampleRate(), 8000);
        ASSERT_EQ(clip->GetFrameCount(), c.frames);
        // Also keeps the copy below within the reference, and proves that there was padding to
        // trim.
        ASSERT_GT(reference->GetFrameCount(), c.frames) << "the reference has the padding";
        // Samples are interleaved, so the count is frames times channels: 800 * 2 = 1600 for the
        // stereo file.
        const std::vector<std::int16_t> expected(reference->GetSamples().begin(),
                                                 reference->GetSamples().begin() + c.frames * c.channels);
        EXPECT_EQ(clip->GetSamples(), expected);
    }
}

TEST(AudioClipTest, ImaAdpcmKeepsTheWholeRunsOfACutOffLastBlock) {
    // Blocks of 8 bytes: a header (sample 1000, step 0) and one run of zero codes, which keep the
    // sample; then a last block cut off after its header and two bytes: its sample only. No "fact".
    const std::string block = AdpcmHeader(1000, 0) + std::string(4, '\0');
    // 4 header bytes and 2 code bytes: the block is 2 short of its 8, and a mono run takes 4
    // bytes, so no run is complete.
    const std::string cut = AdpcmHeader(-5, 3) + std::string(2, '\0');
    // The block size must be given here, as the derived one would be 1 * 4 / 8 = 0 in integer
    // division.
    const auto clip =
        AudioClip::FromWav(MakeWav({.formatTag = 0x11, .bits = 4, .blockAlign = 8, .data = block + cut}),
                           "Cut", "Sounds/Cut.wav");
    // One sample from the header plus eight from the run, whose 4 bytes hold two 4-bit codes each.
    // The cut block then adds its header sample, for 10 in all.
    std::vector<std::int16_t> expected(9, 1000);
    expected.push_back(-5);
    EXPECT_EQ(clip->GetSamples(), expected);
}

// Loads clips the way a game does, from scene and sound files written to a temporary asset folder.
// Each test gets its own fixture object and therefore its own files.
class AudioClipAssetTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SceneManager::SetBuildList({"Room"});
        SceneLoader::Install();
    }
    // Builds the scene directly through SceneLoader, so the test can read the error text of the
    // result.
    static std::string SceneError() { return SceneLoader::Build("Room", nullptr).GetMessage(); }
    TempAssets assets;
};

TEST_F(AudioClipAssetTest, AuthoredClipLoadsFromSoundsWithItsExtensionAddedOnce) {
    assets.Write("Sounds/Plop.wav", SineWav(0.25));
    // A names the clip without its extension and B with it. Adding ".wav" to both would send B
    // looking for "Plop.wav.wav".
    assets.Write("Scenes/Room.json", R"({"objects": [
        {"name": "A", "components": [{"type": "AudioSource", "m_Clip": {"asset": "Sounds/Plop"}, "m_PlayOnAwake": false}]},
        {"name": "B", "components": [{"type": "AudioSource", "m_Clip": {"asset": "Sounds/Plop.wav"}, "m_PlayOnAwake": false}]}]})");
    ASSERT_TRUE(SceneManager::LoadSceneNow("Room"));
    const auto sources = FindObjectsOfType<AudioSource>();
    ASSERT_EQ(sources.size(), 2u);
    ASSERT_TRUE(sources[0]->GetClip());
    EXPECT_EQ(sources[0]->GetClip()->GetName(), "Plop");
    EXPECT_DOUBLE_EQ(sources[0]->GetClip()->GetLength(), 0.25);
    // Compares addresses, not contents: loading by hand must return the very object the scene's
    // source holds.
    EXPECT_EQ(Assets::Load<AudioClip>("Sounds/Plop").get(), sources[0]->GetClip().get()) << "one cached clip";
    EXPECT_EQ(sources[1]->GetClip()->GetName(), "Plop");
}

TEST_F(AudioClipAssetTest, MissingOrBrokenClipStopsTheSceneNamingTheField) {
    assets.Write("Sounds/Broken.wav", "not a sound");
    assets.Write("Scenes/Room.json", R"({"objects": [
        {"name": "Speaker", "components": [{"type": "AudioSource", "m_Clip": {"asset": "Sounds/Missing"}}]}]})");
    EXPECT_EQ(SceneError(),
              "Scenes/Room.json: Speaker: AudioSource.m_Clip: asset 'Sounds/Missing' not found");

    // Overwrites the scene under the same path, so the next build has to read the file again to
    // reach the broken clip.
    assets.Write("Scenes/Room.json", R"({"objects": [
        {"name": "Speaker", "components": [{"type": "AudioSource", "m_Clip": {"asset": "Sounds/Broken"}}]}]})");
    // The file is found this time, so the message starts with the sound's own path and not with
    // the scene, object and field.
    EXPECT_EQ(SceneError(), "Sounds/Broken.wav: not a WAV file");
}

} // namespace engine::test
