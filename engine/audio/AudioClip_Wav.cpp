// The WAV (RIFF) reader: a "fmt " chunk and a "data" chunk of samples; other chunks (LIST, cue...) are
// skipped. Integer PCM: 8-bit samples are unsigned, 16-bit ones signed little-endian. IMA ADPCM (4 bits
// a sample, a quarter of the size, for long sounds such as music): blocks that each start with the
// exact sample and step of every channel, then nibbles, low one first, in runs of eight samples per
// channel; the "fact" chunk gives the true length, the last block being padded.
#include "engine/assets/LoadError.h"
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

namespace {

constexpr std::uint16_t c_FormatPcm = 1;
constexpr std::uint16_t c_FormatImaAdpcm = 0x11;
constexpr std::uint16_t c_FormatExtensible = 0xFFFE;
constexpr std::size_t c_RiffHeaderBytes = 12;
constexpr std::size_t c_ChunkHeaderBytes = 8;
constexpr std::size_t c_FmtMinBytes = 16;
constexpr std::size_t c_FmtExtensibleBytes = 40;
constexpr std::size_t c_SubFormatOffset = 24; // first two bytes of the sub-format GUID: the real format tag
constexpr std::size_t c_AdpcmSamplesPerBlockOffset = 18; // after the 2-byte extension size
constexpr std::uint32_t c_AdpcmHeaderBytes = 4;          // per channel: first sample, step index, reserved
constexpr std::uint32_t c_AdpcmRunBytes = 4;             // per channel: eight samples
constexpr int c_AdpcmMaxStepIndex = 88;
// Above any rate a sound card plays; also keeps the rate a positive int.
constexpr std::uint32_t c_MaxSampleRate = 384000;

// Little-endian: bytes 0x34 0x12 give 0x1234. Each char goes through unsigned char first, or a
// byte from 0x80 up could sign-extend and spoil the upper bits. The offset is not checked, so
// callers must know that both bytes exist.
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
    // For PCM the bytes of one frame, for IMA ADPCM those of a whole compressed block.
    std::uint32_t blockAlign = 0;
    std::uint32_t bits = 0;
};

// Per channel: the header's sample, then two a byte.
std::uint32_t AdpcmSamplesPerBlock(const WavFormat& _Format) {
    // A mono block of 256 bytes gives (256 - 4) * 2 / 1 + 1 = 505 samples per channel. The block
    // must be larger than its headers, or the unsigned subtraction wraps; ReadFormat checks that
    // before it calls this.
    return (_Format.blockAlign - c_AdpcmHeaderBytes * _Format.channels) * 2 / _Format.channels + 1;
}

// Rejects every format the decoders cannot handle, so that they may divide by blockAlign and
// channels and size their buffers without checks of their own.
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
    // An extensible chunk too short for the sub-format keeps its tag and is refused just below as
    // format 65534.
    if (format.tag == c_FormatExtensible && _Chunk.size() >= c_FmtExtensibleBytes) {
        format.tag = Read16(_Chunk, c_SubFormatOffset);
    }
    if (format.tag != c_FormatPcm && format.tag != c_FormatImaAdpcm) {
        throw LoadError(_DisplayName + ": only integer PCM and IMA ADPCM are supported, found format " +
                        std::to_string(format.tag));
    }
    if (format.channels < 1 || format.channels > static_cast<std::uint32_t>(AudioClip::c_MaxChannels)) {
        throw LoadError(_DisplayName + ": only mono or stereo is supported, found " +
                        std::to_string(format.channels) + " channels");
    }
    if (format.sampleRate == 0) {
        throw LoadError(_DisplayName + ": the sample rate is 0");
    }
    if (format.sampleRate > c_MaxSampleRate) {
        throw LoadError(_DisplayName + ": the sample rate " + std::to_string(format.sampleRate) +
                        " Hz is above " + std::to_string(c_MaxSampleRate) + " Hz");
    }
    if (format.tag == c_FormatImaAdpcm) {
        if (format.bits != 4) {
            throw LoadError(_DisplayName + ": IMA ADPCM has 4-bit samples, found " +
                            std::to_string(format.bits) + "-bit");
        }
        const std::uint32_t headers = c_AdpcmHeaderBytes * format.channels;
        // The size test comes first so that the subtraction cannot wrap; it also refuses blocks
        // with headers but no runs. A run takes as many bytes per channel as a header, four, so
        // one divisor serves both: stereo blocks of 512 bytes leave 504, which is 63 runs of 8.
        if (format.blockAlign <= headers || (format.blockAlign - headers) % headers != 0) {
            throw LoadError(_DisplayName + ": the IMA ADPCM block size " + std::to_string(format.blockAlign) +
                            " does not hold whole runs of " + std::to_string(format.channels) + " channels");
        }
        const std::uint32_t perBlock = AdpcmSamplesPerBlock(format);
        // The tag is read again from the chunk because format.tag may have come from the
        // sub-format; only chunks tagged IMA ADPCM directly are compared. A chunk that ends before
        // this field is accepted, since the count follows from the block size anyway.
        if (Read16(_Chunk, 0) == c_FormatImaAdpcm && _Chunk.size() >= c_AdpcmSamplesPerBlockOffset + 2 &&
            Read16(_Chunk, c_AdpcmSamplesPerBlockOffset) != perBlock) {
            throw LoadError(_DisplayName + ": the IMA ADPCM blocks of " + std::to_string(format.blockAlign) +
                            " bytes hold " + std::to_string(perBlock) + " samples, the header says " +
                            std::to_string(Read16(_Chunk, c_AdpcmSamplesPerBlockOffset)));
        }
        return format;
    }
    if (format.bits != 8 && format.bits != 16) {
        throw LoadError(_DisplayName + ": only 8- or 16-bit samples are supported, found " +
                        std::to_string(format.bits) + "-bit");
    }
    // 16-bit stereo needs 2 * 16 / 8 = 4. Equality also rules out a zero block size, by which
    // DecodePcm would divide.
    if (format.blockAlign != format.channels * format.bits / 8) {
        throw LoadError(_DisplayName + ": the block size " + std::to_string(format.blockAlign) +
                        " does not match " + std::to_string(format.channels) + " channels of " +
                        std::to_string(format.bits) + " bits");
    }
    return format;
}

std::vector<std::int16_t> DecodePcm(const WavFormat& _Format, std::string_view _Data) {
    // A trailing partial frame carries no full sample for every channel and is dropped.
    const std::size_t frames = _Data.size() / _Format.blockAlign;
    // Ten bytes of 16-bit stereo make two frames and four samples; the last two bytes are not
    // read.
    const std::size_t count = frames * _Format.channels;
    std::vector<std::int16_t> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (_Format.bits == 8) {
            // Silence is 128 in unsigned 8-bit data. Bytes 0, 128 and 255 become -32768, 0 and
            // 32512, so the scaled value always fits 16 bits.
            const int value = static_cast<unsigned char>(_Data[i]) - 128;
            samples[i] = static_cast<std::int16_t>(value * 256);
        } else {
            samples[i] = static_cast<std::int16_t>(Read16(_Data, i * 2));
        }
    }
    return samples;
}

// The standard IMA ADPCM tables: the quantiser's step sizes and how each code moves through them.
constexpr std::array<int, c_AdpcmMaxStepIndex + 1> c_AdpcmSteps = {
    7,    8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,   28,
    31,   34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,  118,
    130,  143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,  494,
    544,  598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878, 2066,
    2272, 2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845, 8630,
    9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
// Indexed by the low three bits of a code, without its sign: small differences shrink the step
// slowly, large ones widen it quickly.
constexpr std::array<int, 8> c_AdpcmIndexMoves = {-1, -1, -1, -1, 2, 4, 6, 8};

// Running state of one channel. Each code is relative to the result of the one before, so codes
// must be decoded in stream order, and index must lie in 0..88 before the first call.
struct AdpcmChannel {
    int predictor = 0;
    int index = 0;

    std::int16_t Decode(unsigned _Code) {
        const int step = c_AdpcmSteps[static_cast<std::size_t>(index)];
        // The eighth of a step is added for every code, so the magnitude bits add to a rounding
        // term. With index 8 the step is 16, and code 5 gives 2 + 4 + 16 = 22; the index then
        // moves by 4 to 12, where the step is 23. Code 13 is the same with the sign bit set: -22.
        int difference = step >> 3;
        if ((_Code & 1u) != 0) {
            difference += step >> 2;
        }
        if ((_Code & 2u) != 0) {
            difference += step >> 1;
        }
        if ((_Code & 4u) != 0) {
            difference += step;
        }
        // Clamping makes loud passages saturate rather than wrap, and keeps the cast below exact.
        predictor = std::clamp(predictor + ((_Code & 8u) != 0 ? -difference : difference), -32768, 32767);
        // Keeps the next table lookup in range at both ends.
        index = std::clamp(index + c_AdpcmIndexMoves[_Code & 7u], 0, c_AdpcmMaxStepIndex);
        return static_cast<std::int16_t>(predictor);
    }
};

std::vector<std::int16_t> DecodeImaAdpcm(const WavFormat& _Format, std::string_view _Data,
                                         std::optional<std::uint32_t> _Frames,
                                         const std::string& _DisplayName) {
    const std::uint32_t channels = _Format.channels;
    const std::uint32_t headers = c_AdpcmHeaderBytes * channels;
    const std::uint32_t runs = c_AdpcmRunBytes * channels; // eight samples of every channel
    std::vector<std::int16_t> samples;
    // One block more than the division gives covers a cut-off last block, so the vector does not
    // grow while decoding.
    samples.reserve(static_cast<std::size_t>(_Data.size() / _Format.blockAlign + 1) *
                    AdpcmSamplesPerBlock(_Format) * channels);
    // A tail too short for its channel headers is ignored; substr shortens a last block that is
    // cut off later than that.
    for (std::size_t block = 0; block + headers <= _Data.size(); block += _Format.blockAlign) {
        const std::string_view bytes = _Data.substr(block, _Format.blockAlign);
        // State starts anew for each block because the block's header supplies it; nothing carries
        // over from the previous block.
        std::array<AdpcmChannel, AudioClip::c_MaxChannels> state{};
        for (std::uint32_t c = 0; c < channels; ++c) {
            // The cast to 16 bits restores the sign: 0xFFFF becomes -1, not 65535.
            state[c].predictor = static_cast<std::int16_t>(Read16(bytes, c * c_AdpcmHeaderBytes));
            state[c].index = static_cast<unsigned char>(bytes[c * c_AdpcmHeaderBytes + 2]);
            // The byte can hold up to 255, and Decode uses the index on its table before any
            // clamping.
            if (state[c].index > c_AdpcmMaxStepIndex) {
                throw LoadError(_DisplayName + ": an IMA ADPCM block at byte " + std::to_string(block) +
                                " starts at step " + std::to_string(state[c].index) + ", above " +
                                std::to_string(c_AdpcmMaxStepIndex));
            }
            // The header's sample is itself the first frame of the block, which is the + 1 in
            // AdpcmSamplesPerBlock.
            samples.push_back(static_cast<std::int16_t>(state[c].predictor));
        }
        // A cut-off last block keeps its whole runs only.
        const std::size_t whole = (bytes.size() - headers) / runs;
        // Sized for stereo; mono fills and copies only the first eight entries.
        std::array<std::int16_t, 8 * AudioClip::c_MaxChannels> run{};
        for (std::size_t r = 0; r < whole; ++r) {
            const std::size_t at = headers + r * runs;
            for (std::uint32_t c = 0; c < channels; ++c) {
                for (std::uint32_t b = 0; b < c_AdpcmRunBytes; ++b) {
                    // A stereo run holds four bytes of the first channel, then four of the second,
                    // so the channels have to be interleaved here.
                    const auto byte = static_cast<unsigned char>(bytes[at + c * c_AdpcmRunBytes + b]);
                    // Byte b yields frames 2b and 2b + 1. For the second stereo channel, byte 3
                    // fills entries 13 and 15. The low nibble must be decoded first because Decode
                    // changes the state.
                    run[(2 * b) * channels + c] = state[c].Decode(byte & 0x0Fu);
                    run[(2 * b + 1) * channels + c] = state[c].Decode(byte >> 4);
                }
            }
            samples.insert(samples.end(), run.begin(), run.begin() + 8 * channels);
        }
    }
    // The padding of the last block is not sound.
    if (_Frames && static_cast<std::size_t>(*_Frames) * channels < samples.size()) {
        // This only shortens: a stated length beyond the decoded samples is ignored. 1000 stereo
        // frames keep 2000 samples.
        samples.resize(static_cast<std::size_t>(*_Frames) * channels);
    }
    return samples;
}

} // namespace

// Walks the chunks and decodes only after the walk, so "fmt ", "fact" and "data" may come in any
// order; of repeated chunks the last one counts. The RIFF size field is not consulted, the real
// byte count sets the limit.
std::shared_ptr<AudioClip> AudioClip::FromWav(std::string_view _Bytes, std::string _Name,
                                              const std::string& _DisplayName) {
    if (_Bytes.size() < c_RiffHeaderBytes || _Bytes.substr(0, 4) != "RIFF" || _Bytes.substr(8, 4) != "WAVE") {
        throw LoadError(_DisplayName + ": not a WAV file");
    }
    std::optional<WavFormat> format;
    std::optional<std::string_view> data;
    std::optional<std::uint32_t> frames; // the "fact" chunk's length, in samples per channel
    std::size_t offset = c_RiffHeaderBytes;
    while (offset + c_ChunkHeaderBytes <= _Bytes.size()) {
        const std::string_view id = _Bytes.substr(offset, 4);
        const std::uint32_t size = Read32(_Bytes, offset + 4);
        const std::size_t body = offset + c_ChunkHeaderBytes;
        // Comparing with what remains, rather than adding size to body, avoids overflow; the loop
        // condition ensures that body is not past the end.
        if (size > _Bytes.size() - body) {
            throw LoadError(_DisplayName + ": the '" + std::string(id) + "' chunk is cut short");
        }
        if (id == "fmt ") {
            format = ReadFormat(_Bytes.substr(body, size), _DisplayName);
        } else if (id == "data") {
            // Only a view into _Bytes; the samples are copied when decoded.
            data = _Bytes.substr(body, size);
        } else if (id == "fact" && size >= 4) {
            frames = Read32(_Bytes, body);
        }
        // A body of 5 bytes is followed by one pad byte. If the file ends without it, offset
        // passes the end and the loop stops.
        offset = body + size + (size & 1u); // chunks are padded to an even size
    }
    if (!format) {
        throw LoadError(_DisplayName + ": no 'fmt ' chunk");
    }
    if (!data) {
        throw LoadError(_DisplayName + ": no 'data' chunk");
    }
    // The "fact" length matters only for IMA ADPCM; PCM takes its length from the data alone.
    std::vector<std::int16_t> samples = format->tag == c_FormatImaAdpcm
                                            ? DecodeImaAdpcm(*format, *data, frames, _DisplayName)
                                            : DecodePcm(*format, *data);
    // ReadFormat has limited both values, so the casts to int keep them and the constructor's
    // asserts hold. An empty "data" chunk gives a clip of zero frames, not an error.
    return std::make_shared<AudioClip>(std::move(_Name), static_cast<int>(format->channels),
                                       static_cast<int>(format->sampleRate), std::move(samples));
}

} // namespace engine
