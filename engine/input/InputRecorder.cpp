/*
 * Registers itself with Input for its lifetime and passes each applied event on to the sink,
 * stamped with the frame number.
 */
#include "engine/input/InputRecorder.h"

#include "engine/core/Time.h"

#include <utility>

namespace engine {

InputRecorder::InputRecorder(Sink _Sink) : m_Sink(std::move(_Sink)) {
    Input::SetRecorder(this);
}

InputRecorder::~InputRecorder() {
    Input::SetRecorder(nullptr);
}

void InputRecorder::Record(std::span<const InputEvent> _Events) {
    const std::int64_t frame = Time::GetFrameCount();
    for (const InputEvent& event : _Events) {
        // Counts the event even when no sink is set.
        ++m_EventCount;
        if (m_Sink) {
            m_Sink({frame, event});
        }
    }
}

} // namespace engine
