/*
 * Keeps events sorted by frame with a cursor at the next one, and each pump queues those that are
 * due.
 */
#include "engine/input/InputPlayback.h"

#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

InputPlayback::InputPlayback() {
    Input::AddFeed(this);
    Input::SetExclusiveFeed(this);
}

InputPlayback::~InputPlayback() {
    Input::RemoveFeed(this);
}

void InputPlayback::Add(const FrameInputEvent& _Event) {
    // Searching from m_Next leaves fed events in place; with frames 3, 5, 5 waiting, another 5
    // goes last.
    auto it =
        std::upper_bound(m_Events.begin() + static_cast<std::ptrdiff_t>(m_Next), m_Events.end(), _Event.frame,
                         [](std::int64_t _Frame, const FrameInputEvent& _E) { return _Frame < _E.frame; });
    m_Events.insert(it, _Event);
}

void InputPlayback::Pump() {
    const std::int64_t frame = Time::GetFrameCount();
    while (m_Next < m_Events.size() && m_Events[m_Next].frame <= frame) {
        Input::QueueEvent(m_Events[m_Next++].event);
    }
}

} // namespace engine
