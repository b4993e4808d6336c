// A sound held in memory as interleaved signed 16-bit samples. Authored as {"asset": "Sounds/Name"},
// which reads assets/Sounds/Name.wav (PCM of 8 or 16 bits or IMA ADPCM; mono or stereo; any sample
// rate).
#pragma once

#include "engine/assets/Asset.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip : public Asset {
public:
    static constexpr int c_MaxChannels = 2;

    // _Samples interleaved by channel; _Channels 1 or 2, _SampleRate > 0 (asserted).
    AudioClip(std::string _Name, int _Channels, int _SampleRate, std::vector<std::int16_t> _Samples);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    [[nodiscard]] int GetChannels() const { return m_Channels; }
    [[nodiscard]] int GetSampleRate() const { return m_SampleRate; }
    // Samples per channel.
    [[nodiscard]] int GetFrameCount() const;
    // Seconds at pitch 1.
    [[nodiscard]] double GetLength() const;
    [[nodiscard]] const std::vector<std::int16_t>& GetSamples() const { return m_Samples; }

    // Parses the bytes of a WAV file; throws LoadError naming _DisplayName ("Sounds/Plop.wav") on
    // anything but 8/16-bit PCM or IMA ADPCM with one or two channels.
    [[nodiscard]] static std::shared_ptr<AudioClip> FromWav(std::string_view _Bytes, std::string _Name,
                                                            const std::string& _DisplayName);
    // The asset loader: _Path relative to the asset root, ".wav" added when missing.
    [[nodiscard]] static std::shared_ptr<AudioClip> LoadWavAsset(const std::string& _Path);

private:
    int m_Channels = 1;
    int m_SampleRate = 0;
    std::vector<std::int16_t> m_Samples;
};

} // namespace engine
