// The WAV (RIFF) reader: a "fmt " chunk describing integer PCM and a "data" chunk of samples; other
// chunks (LIST, fact, cue...) are skipped. 8-bit samples are unsigned, 16-bit ones signed little-endian.
#include "engine/assets/LoadError.h"
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <optional>

namespace engine {

namespace {

constexpr std::uint16_t c_FormatPcm = 1;
constexpr std::uint16_t c_FormatExtensible = 0xFFFE;
constexpr std::size_t c_RiffHeaderBytes = 12;
constexpr std::size_t c_ChunkHeaderBytes = 8;
constexpr std::size_t c_FmtMinBytes = 16;
constexpr std::size_t c_FmtExtensibleBytes = 40;
constexpr std::size_t c_SubFormatOffset = 24; // first two bytes of the sub-format GUID: the real format tag
// Above any rate a sound card plays; also keeps the rate a positive int.
constexpr std::uint32_t c_MaxSampleRate = 384000;

std::uint32_t Read16(std::string_view _Bytes, std::size_t _Offset) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(_Bytes[_Offset])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(_Bytes[_Offset + 1])) << 8;
}

std::uint32_t Read32(std::string_view _Bytes, std::size_t _Offset) {
    return Read16(_Bytes, _Offset) | Read16(_Bytes, _Offset + 2) << 16;
}

struct WavFormat {
    std::uint32_t tag = 0;
    std::uint32_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint32_t blockAlign = 0;
    std::uint32_t bits = 0;
};

WavFormat ReadFormat(std::string_view _Chunk, const std::string& _DisplayName) {
    if (_Chunk.size() < c_FmtMinBytes) {
        throw LoadError(_DisplayName + ": the 'fmt ' chunk is too short");
    }
    WavFormat format;
    format.tag = Read16(_Chunk, 0);
    format.channels = Read16(_Chunk, 2);
    format.sampleRate = Read32(_Chunk, 4);
    format.blockAlign = Read16(_Chunk, 12);
    format.bits = Read16(_Chunk, 14);
    if (format.tag == c_FormatExtensible && _Chunk.size() >= c_FmtExtensibleBytes) {
        format.tag = Read16(_Chunk, c_SubFormatOffset);
    }
    if (format.tag != c_FormatPcm) {
        throw LoadError(_DisplayName + ": only integer PCM is supported, found format " +
                        std::to_string(format.tag));
    }
    if (format.channels < 1 || format.channels > static_cast<std::uint32_t>(AudioClip::c_MaxChannels)) {
        throw LoadError(_DisplayName + ": only mono or stereo is supported, found " +
                        std::to_string(format.channels) + " channels");
    }
    if (format.bits != 8 && format.bits != 16) {
        throw LoadError(_DisplayName + ": only 8- or 16-bit samples are supported, found " +
                        std::to_string(format.bits) + "-bit");
    }
    if (format.sampleRate == 0) {
        throw LoadError(_DisplayName + ": the sample rate is 0");
    }
    if (format.sampleRate > c_MaxSampleRate) {
        throw LoadError(_DisplayName + ": the sample rate " + std::to_string(format.sampleRate) +
                        " Hz is above " + std::to_string(c_MaxSampleRate) + " Hz");
    }
    if (format.blockAlign != format.channels * format.bits / 8) {
        throw LoadError(_DisplayName + ": the block size " + std::to_string(format.blockAlign) +
                        " does not match " + std::to_string(format.channels) + " channels of " +
                        std::to_string(format.bits) + " bits");
    }
    return format;
}

} // namespace

std::shared_ptr<AudioClip> AudioClip::FromWav(std::string_view _Bytes, std::string _Name,
                                              const std::string& _DisplayName) {
    if (_Bytes.size() < c_RiffHeaderBytes || _Bytes.substr(0, 4) != "RIFF" || _Bytes.substr(8, 4) != "WAVE") {
        throw LoadError(_DisplayName + ": not a WAV file");
    }
    std::optional<WavFormat> format;
    std::optional<std::string_view> data;
    std::size_t offset = c_RiffHeaderBytes;
    while (offset + c_ChunkHeaderBytes <= _Bytes.size()) {
        const std::string_view id = _Bytes.substr(offset, 4);
        const std::uint32_t size = Read32(_Bytes, offset + 4);
        const std::size_t body = offset + c_ChunkHeaderBytes;
        if (size > _Bytes.size() - body) {
            throw LoadError(_DisplayName + ": the '" + std::string(id) + "' chunk is cut short");
        }
        if (id == "fmt ") {
            format = ReadFormat(_Bytes.substr(body, size), _DisplayName);
        } else if (id == "data") {
            data = _Bytes.substr(body, size);
        }
        offset = body + size + (size & 1u); // chunks are padded to an even size
    }
    if (!format) {
        throw LoadError(_DisplayName + ": no 'fmt ' chunk");
    }
    if (!data) {
        throw LoadError(_DisplayName + ": no 'data' chunk");
    }

    // A trailing partial frame carries no full sample for every channel and is dropped.
    const std::size_t frames = data->size() / format->blockAlign;
    const std::size_t count = frames * format->channels;
    std::vector<std::int16_t> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (format->bits == 8) {
            const int value = static_cast<unsigned char>((*data)[i]) - 128;
            samples[i] = static_cast<std::int16_t>(value * 256);
        } else {
            samples[i] = static_cast<std::int16_t>(Read16(*data, i * 2));
        }
    }
    return std::make_shared<AudioClip>(std::move(_Name), static_cast<int>(format->channels),
                                       static_cast<int>(format->sampleRate), std::move(samples));
}

} // namespace engine
