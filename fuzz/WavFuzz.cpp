// Fuzz target: the WAV reader. Any bytes give a clip or a LoadError; a clip's figures are consistent.
#include "engine/assets/LoadError.h"
#include "engine/audio/AudioClip.h"
#include "fuzz/FuzzCheck.h"

#include <cmath>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* _Data, std::size_t _Size) {
    const std::string_view bytes(reinterpret_cast<const char*>(_Data), _Size);
    // Only LoadError counts as a proper refusal; another exception type leaves this function and
    // ends the run as a finding.
    try {
        const auto clip = engine::AudioClip::FromWav(bytes, "Fuzz", "Sounds/Fuzz.wav");
        // Samples are interleaved per frame, so 100 stereo frames must hold 200 samples. Both
        // factors are widened before multiplying, which keeps the product out of int range limits.
        const bool consistent =
            (clip->GetChannels() == 1 || clip->GetChannels() == 2) && clip->GetSampleRate() > 0 &&
            std::isfinite(clip->GetLength()) &&
            clip->GetSamples().size() == static_cast<std::size_t>(clip->GetFrameCount()) *
                                             static_cast<std::size_t>(clip->GetChannels());
        if (!consistent) {
            crepe::fuzz::Fail(
                "a clip has 1 or 2 channels, a positive rate, a finite length and whole frames");
        }
    } catch (const engine::LoadError&) {
    }
    return 0;
}
