// Clip data and its registration as the loader of "Sounds/..." assets. The WAV reader is in
// AudioClip_Wav.cpp.
#include "engine/audio/AudioClip.h"

#include "engine/assets/Assets.h"

#include <cassert>
#include <filesystem>
#include <optional>

namespace engine {

namespace {
constexpr const char* c_WavExtension = ".wav";

// Initialising this constant registers the loader as a side effect, so no start-up code has to
// name this file; the value itself is not read.
const bool s_LoaderRegistered = [] {
    Assets::RegisterLoader<AudioClip>(&AudioClip::LoadWavAsset);
    return true;
}();
} // namespace

AudioClip::AudioClip(std::string _Name, int _Channels, int _SampleRate, std::vector<std::int16_t> _Samples)
    : m_Channels(_Channels), m_SampleRate(_SampleRate), m_Samples(std::move(_Samples)) {
    assert(_Channels >= 1 && _Channels <= c_MaxChannels && "AudioClip: one or two channels");
    assert(_SampleRate > 0 && "AudioClip: the sample rate must be positive");
    SetName(std::move(_Name));
}

int AudioClip::GetFrameCount() const {
    // Two channels with 88200 samples give 44100 frames.
    return static_cast<int>(m_Samples.size()) / m_Channels;
}

double AudioClip::GetLength() const {
    return static_cast<double>(GetFrameCount()) / m_SampleRate;
}

std::shared_ptr<AudioClip> AudioClip::LoadWavAsset(const std::string& _Path) {
    // The test is case-sensitive: "Sounds/Plop" becomes "Sounds/Plop.wav", but "Plop.WAV" becomes
    // "Plop.WAV.wav".
    const std::string file = _Path.ends_with(c_WavExtension) ? _Path : _Path + c_WavExtension;
    const std::string bytes = Assets::ReadFile(file, file);
    // The clip is named by the bare stem, "Plop", while errors show the path with its extension.
    return FromWav(bytes, std::filesystem::path(file).stem().string(), file);
}

} // namespace engine
