// Feeds recorded input back (see InputRecorder): each event is queued in the input step of the frame
// it was recorded in, in its recorded order. While a playback exists it is the only feed whose events
// count (Input::SetExclusiveFeed): a window or a scripted player running beside it can watch the game
// but not touch it, so the frames see exactly the recorded events.
#pragma once

#include "engine/input/InputEvent.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class InputPlayback final : public InputFeed {
public:
    InputPlayback();
    ~InputPlayback() override;
    InputPlayback(const InputPlayback&) = delete;
    InputPlayback& operator=(const InputPlayback&) = delete;

    // Events of one frame keep the order they were added in.
    void Add(const FrameInputEvent& _Event);

    [[nodiscard]] bool IsFinished() const { return m_Next >= m_Events.size(); }
    [[nodiscard]] std::size_t GetEventCount() const { return m_Events.size(); }
    // The frame of the last event; 0 without events.
    [[nodiscard]] std::int64_t GetLastFrame() const { return m_Events.empty() ? 0 : m_Events.back().frame; }

    // Queues the events of the current frame (and any of earlier frames not fed yet).
    void Pump() override;

private:
    std::vector<FrameInputEvent> m_Events;
    std::size_t m_Next = 0;
};

} // namespace engine
