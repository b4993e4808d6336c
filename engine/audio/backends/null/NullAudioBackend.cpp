// Voice bookkeeping against game time, with no sound.
#include "engine/audio/backends/null/NullAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

VoiceId NullAudioBackend::Play(std::shared_ptr<const AudioClip> _Clip, const VoiceSettings& _Settings) {
    if (!_Clip) {
        return 0;
    }
    Voice voice;
    voice.id = NextVoiceId();
    voice.settings = _Settings;
    // The position starts at 0 and counts from this moment, so game time before the start adds
    // nothing.
    voice.updatedAt = Time::GetTimeAsDouble();
    // The history entry needs the clip's name, so it is written before _Clip is moved into the
    // voice and left empty.
    m_History.push_back({voice.id, _Clip->GetName(), _Settings, voice.updatedAt});
    voice.clip = std::move(_Clip);
    m_Voices.push_back(std::move(voice));
    return m_Voices.back().id;
}

void NullAudioBackend::SetVoice(VoiceId _Voice, const VoiceSettings& _Settings) {
    for (Voice& voice : m_Voices) {
        if (voice.id == _Voice) {
            // For example, 2 seconds at pitch 1 and then 1 second at pitch 2 give position 4;
            // without this step all 3 seconds would count double and give 6.
            Advance(voice); // the time so far counts at the old pitch
            voice.settings = _Settings;
        }
    }
}

void NullAudioBackend::Stop(VoiceId _Voice) {
    std::erase_if(m_Voices, [&](const Voice& _Entry) { return _Entry.id == _Voice; });
}

bool NullAudioBackend::IsPlaying(VoiceId _Voice) const {
    // A voice counts as playing until Pump or Stop removes it, even if game time has already
    // passed its end.
    return FindVoice(_Voice) != nullptr;
}

void NullAudioBackend::Pump() {
    for (Voice& voice : m_Voices) {
        Advance(voice);
    }
    std::erase_if(m_Voices, [](const Voice& _Voice) {
        // The tolerance absorbs rounding in the summed frame times, which could otherwise hold a
        // voice for one frame more. A looping voice stays until Stop, or until its loop flag is
        // cleared and it reaches the end.
        return !_Voice.settings.loop && _Voice.position + Time::c_Tolerance >= _Voice.clip->GetLength();
    });
}

// The pointers lead into m_Voices, so they hold only until the next Play, Stop or Pump changes
// that vector.
std::vector<const NullAudioBackend::Voice*> NullAudioBackend::GetVoicesOf(int _Owner) const {
    std::vector<const Voice*> voices;
    for (const Voice& voice : m_Voices) {
        if (voice.settings.owner == _Owner) {
            voices.push_back(&voice);
        }
    }
    return voices;
}

std::vector<const NullAudioBackend::Voice*> NullAudioBackend::GetVoicesOf(std::string_view _ClipName) const {
    std::vector<const Voice*> voices;
    for (const Voice& voice : m_Voices) {
        if (voice.clip->GetName() == _ClipName) {
            voices.push_back(&voice);
        }
    }
    return voices;
}

const NullAudioBackend::Voice* NullAudioBackend::FindVoice(VoiceId _Voice) const {
    auto it = std::find_if(m_Voices.begin(), m_Voices.end(),
                           [&](const Voice& _Entry) { return _Entry.id == _Voice; });
    return it == m_Voices.end() ? nullptr : &*it;
}

void NullAudioBackend::Advance(Voice& _Voice) {
    const double now = Time::GetTimeAsDouble();
    // If the clock stands earlier than updatedAt, the voice keeps its position instead of running
    // backwards.
    const double elapsed = std::max(0.0, now - _Voice.updatedAt);
    _Voice.updatedAt = now;
    _Voice.position += elapsed * _Voice.settings.pitch;
    const double length = _Voice.clip->GetLength();
    // The remainder handles a step across several loops: position 7.5 in a 2-second clip becomes
    // 1.5. A zero length is kept out because fmod by 0 gives NaN.
    if (_Voice.settings.loop && length > 0.0 && _Voice.position >= length) {
        _Voice.position = std::fmod(_Voice.position, length);
    }
}

} // namespace engine
