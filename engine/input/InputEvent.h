// One raw input event as a platform feed queues it: the finger pressed, moved or lifted at a screen
// position, or a key pressed or released. Its text form is one JSON object on one line, so that
// recordings of input stay readable, can be kept beside the code and compared line by line:
//   {"type":"pointer_down","frame":12,"x":540.0,"y":300.5}
//   {"type":"key_down","frame":40,"key":"W"}
// Positions are written as the doubles of the floats, so they read back bit for bit.
#pragma once

#include "engine/input/Input.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class InputEventKind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp };

struct InputEvent {
    InputEventKind kind = InputEventKind::PointerMove;
    glm::vec2 position{0.0f};    // pointer events
    KeyCode key = KeyCode::None; // key events

    [[nodiscard]] bool IsKeyEvent() const {
        return kind == InputEventKind::KeyDown || kind == InputEventKind::KeyUp;
    }
    bool operator==(const InputEvent&) const = default;
};

// An event and the frame (Time::GetFrameCount) whose input step applies it.
struct FrameInputEvent {
    std::int64_t frame = 0;
    InputEvent event;
    bool operator==(const FrameInputEvent&) const = default;
};

// "pointer_down", "pointer_move", "pointer_up", "key_down", "key_up".
[[nodiscard]] std::string_view InputEventKindName(InputEventKind _Kind);
[[nodiscard]] std::optional<InputEventKind> FindInputEventKind(std::string_view _Name);
// True for the "type" of an input event line.
[[nodiscard]] bool IsInputEventType(std::string_view _Type);

// The key's name as written: "A".."Z", "Alpha0".."Alpha9", "F1".."F12", "Space", "Return"...
[[nodiscard]] std::string_view KeyCodeName(KeyCode _Key);
// The key of a name KeyCodeName gives; empty for anything else (None included).
[[nodiscard]] std::optional<KeyCode> FindKeyCode(std::string_view _Name);

// The one-line text form of _Event applied in frame _Frame (no line break).
[[nodiscard]] std::string FormatInputEventLine(const FrameInputEvent& _Event);
// Reads a line FormatInputEventLine wrote; false with the problem, naming the field, in _Error.
[[nodiscard]] bool ParseInputEventLine(std::string_view _Line, FrameInputEvent& _Event, std::string& _Error);

} // namespace engine
