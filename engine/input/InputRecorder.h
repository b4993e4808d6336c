// Hears every raw input event the frames apply, whichever feed queued it (the desktop window, the
// scripted player, a timeline in a test), in the order they are applied, and hands each one with its
// frame number to a sink. Recording at this level is what lets a person's play in a window and a
// scripted run be replayed alike (InputPlayback).
#pragma once

#include "engine/input/InputEvent.h"

#include <cstdint>
#include <functional>
#include <span>

namespace engine {

class InputRecorder {
public:
    using Sink = std::function<void(const FrameInputEvent&)>;

    // Starts hearing at once (Input::SetRecorder); one recorder at a time.
    explicit InputRecorder(Sink _Sink);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // Called by the input step with the events it is about to apply.
    void Record(std::span<const InputEvent> _Events);

    [[nodiscard]] std::int64_t GetEventCount() const { return m_EventCount; }

private:
    Sink m_Sink;
    std::int64_t m_EventCount = 0;
};

} // namespace engine
