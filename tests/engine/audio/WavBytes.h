// Builds WAV file bytes for tests: a RIFF header, a "fmt " chunk and a "data" chunk, with knobs to
// break each part.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace engine::test {

struct WavLayout {
    int formatTag = 1;
    int channels = 1;
    int sampleRate = 8000;
    int bits = 16;
    int blockAlign = -1;       // -1: channels * bits / 8
    bool extensible = false;   // 40-byte fmt chunk with the format tag in the sub-format
    std::string extraChunk{};  // inserted before "data" (id and body), e.g. an odd-sized LIST
    std::string data{};        // sample bytes
    int declaredDataSize = -1; // -1: data.size()
};

inline void PutLE(std::string& _Out, std::uint32_t _Value, int _Bytes) {
    for (int i = 0; i < _Bytes; ++i) {
        _Out.push_back(static_cast<char>((_Value >> (8 * i)) & 0xFF));
    }
}

inline std::string Chunk(const std::string& _Id, const std::string& _Body) {
    std::string chunk = _Id;
    PutLE(chunk, static_cast<std::uint32_t>(_Body.size()), 4);
    chunk += _Body;
    if (_Body.size() % 2 == 1) {
        chunk.push_back('\0');
    }
    return chunk;
}

inline std::string MakeWav(const WavLayout& _Layout) {
    const int blockAlign = _Layout.blockAlign >= 0 ? _Layout.blockAlign : _Layout.channels * _Layout.bits / 8;
    std::string fmt;
    PutLE(fmt, _Layout.extensible ? 0xFFFE : static_cast<std::uint32_t>(_Layout.formatTag), 2);
    PutLE(fmt, static_cast<std::uint32_t>(_Layout.channels), 2);
    PutLE(fmt, static_cast<std::uint32_t>(_Layout.sampleRate), 4);
    PutLE(fmt, static_cast<std::uint32_t>(_Layout.sampleRate * blockAlign), 4);
    PutLE(fmt, static_cast<std::uint32_t>(blockAlign), 2);
    PutLE(fmt, static_cast<std::uint32_t>(_Layout.bits), 2);
    if (_Layout.extensible) {
        PutLE(fmt, 22, 2);                                            // extension size
        PutLE(fmt, static_cast<std::uint32_t>(_Layout.bits), 2);      // valid bits
        PutLE(fmt, _Layout.channels == 2 ? 3u : 4u, 4);               // speaker mask
        PutLE(fmt, static_cast<std::uint32_t>(_Layout.formatTag), 2); // sub-format tag...
        fmt += std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14); // ...GUID rest
    }
    std::string body = "WAVE" + Chunk("fmt ", fmt) + _Layout.extraChunk;
    std::string data = "data";
    PutLE(data,
          static_cast<std::uint32_t>(_Layout.declaredDataSize >= 0 ? _Layout.declaredDataSize
                                                                   : _Layout.data.size()),
          4);
    data += _Layout.data;
    body += data;
    std::string file = "RIFF";
    PutLE(file, static_cast<std::uint32_t>(body.size()), 4);
    return file + body;
}

inline std::string Samples16(const std::vector<std::int16_t>& _Samples) {
    std::string bytes;
    for (std::int16_t sample : _Samples) {
        PutLE(bytes, static_cast<std::uint16_t>(sample), 2);
    }
    return bytes;
}

// The header of one channel in an IMA ADPCM block: its first sample and step index.
inline std::string AdpcmHeader(std::int16_t _Sample, int _StepIndex) {
    std::string bytes;
    PutLE(bytes, static_cast<std::uint16_t>(_Sample), 2);
    bytes.push_back(static_cast<char>(_StepIndex));
    bytes.push_back('\0');
    return bytes;
}

// A 16-bit mono sine WAV of _Seconds at _Rate.
inline std::string SineWav(double _Seconds, int _Rate = 8000, double _Hertz = 440.0) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(_Seconds * _Rate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] =
            static_cast<std::int16_t>(12000.0 * std::sin(2.0 * 3.14159265358979 * _Hertz * i / _Rate));
    }
    WavLayout layout;
    layout.sampleRate = _Rate;
    layout.data = Samples16(samples);
    return MakeWav(layout);
}

} // namespace engine::test
