// Voice identifiers shared by every backend, so that a voice of a replaced backend is never mistaken
// for one of its successor.
#include "engine/audio/AudioBackend.h"

namespace engine {

VoiceId AudioBackend::NextVoiceId() {
    static VoiceId s_Next = 0;
    return ++s_Next;
}

} // namespace engine
