/*
 * Converts input events to and from single JSON lines. Two name tables serve both directions, so
 * whatever the formatter writes for a valid event the parser can look up again. Parsing checks the
 * type first, then the frame, then either the key or the coordinates, since the type decides which
 * fields are needed. It stops at the first problem and reports that one through the error string.
 */
#include "engine/input/InputEvent.h"

#include <array>
#include <cmath>
#include <iterator>
#include <nlohmann/json.hpp>
#include <utility>

namespace engine {

namespace {

// These spellings are the stored text format, so renaming one makes existing recordings
// unreadable.
constexpr std::array<std::pair<InputEventKind, std::string_view>, 5> c_KindNames{{
    {InputEventKind::PointerDown, "pointer_down"},
    {InputEventKind::PointerMove, "pointer_move"},
    {InputEventKind::PointerUp, "pointer_up"},
    {InputEventKind::KeyDown, "key_down"},
    {InputEventKind::KeyUp, "key_up"},
}};

// Indexed by KeyCode; the letters, digits and function keys are named by their position in the enum.
constexpr std::string_view c_KeyNames[] = {
    "None",      "Space",  "Return", "Escape", "Backspace", "Tab",    "LeftArrow", "RightArrow", "UpArrow",
    "DownArrow", "A",      "B",      "C",      "D",         "E",      "F",         "G",          "H",
    "I",         "J",      "K",      "L",      "M",         "N",      "O",         "P",          "Q",
    "R",         "S",      "T",      "U",      "V",         "W",      "X",         "Y",          "Z",
    "Alpha0",    "Alpha1", "Alpha2", "Alpha3", "Alpha4",    "Alpha5", "Alpha6",    "Alpha7",     "Alpha8",
    "Alpha9",    "F1",     "F2",     "F3",     "F4",        "F5",     "F6",        "F7",         "F8",
    "F9",        "F10",    "F11",    "F12"};
// Compares only the counts, not the order: a new key needs its name at the same position as in the
// enum.
static_assert(std::size(c_KeyNames) == static_cast<std::size_t>(KeyCode::Count), "a name for every key");

bool ReadCoordinate(const nlohmann::json& _Line, const char* _Field, float& _Out, std::string& _Error) {
    const auto it = _Line.find(_Field);
    if (it == _Line.end() || !it->is_number()) {
        _Error = std::string(_Field) + ": expected a number";
        return false;
    }
    const double value = it->get<double>();
    // The limit also keeps the value well inside float range, so the narrowing cast below cannot
    // overflow.
    if (!std::isfinite(value) || std::abs(value) > 1e9) {
        _Error = std::string(_Field) + ": expected a screen position in pixels";
        return false;
    }
    _Out = static_cast<float>(value);
    return true;
}

} // namespace

std::string_view InputEventKindName(InputEventKind _Kind) {
    for (const auto& [kind, name] : c_KindNames) {
        if (kind == _Kind) {
            return name;
        }
    }
    // Reached only by a value outside the enum; it matches the default kind of InputEvent.
    return "pointer_move";
}

std::optional<InputEventKind> FindInputEventKind(std::string_view _Name) {
    for (const auto& [kind, name] : c_KindNames) {
        if (name == _Name) {
            return kind;
        }
    }
    return std::nullopt;
}

bool IsInputEventType(std::string_view _Type) {
    return FindInputEventKind(_Type).has_value();
}

std::string_view KeyCodeName(KeyCode _Key) {
    const auto index = static_cast<std::size_t>(_Key);
    // An out-of-range code is written as "None", which FindKeyCode does not accept.
    return index < std::size(c_KeyNames) ? c_KeyNames[index] : c_KeyNames[0];
}

std::optional<KeyCode> FindKeyCode(std::string_view _Name) {
    // Starts at 1 to skip "None". The index is the enum value, so "A" is found at 10 and becomes
    // KeyCode::A.
    for (std::size_t i = 1; i < std::size(c_KeyNames); ++i) {
        if (c_KeyNames[i] == _Name) {
            return static_cast<KeyCode>(i);
        }
    }
    return std::nullopt;
}

std::string FormatInputEventLine(const FrameInputEvent& _Event) {
    // The ordered variant keeps insertion order, so lines always start with type and frame and
    // compare well as text.
    nlohmann::ordered_json line;
    line["type"] = InputEventKindName(_Event.event.kind);
    line["frame"] = _Event.frame;
    if (_Event.event.IsKeyEvent()) {
        line["key"] = KeyCodeName(_Event.event.key);
    } else {
        line["x"] = static_cast<double>(_Event.event.position.x);
        line["y"] = static_cast<double>(_Event.event.position.y);
    }
    return line.dump();
}

bool ParseInputEventLine(std::string_view _Line, FrameInputEvent& _Event, std::string& _Error) {
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and so fails the next check along with arrays and bare numbers.
    const nlohmann::json line = nlohmann::json::parse(_Line, nullptr, false);
    if (!line.is_object()) {
        _Error = "not a JSON object";
        return false;
    }
    const auto type = line.find("type");
    const std::optional<InputEventKind> kind =
        type != line.end() && type->is_string() ? FindInputEventKind(type->get<std::string>()) : std::nullopt;
    if (!kind) {
        _Error = "type: expected pointer_down, pointer_move, pointer_up, key_down or key_up";
        return false;
    }
    const auto frame = line.find("frame");
    // Negative and fractional numbers, even 12.0, are not unsigned. Zero fails the last test, as
    // does a number too big for int64_t, which wraps to a negative one.
    if (frame == line.end() || !frame->is_number_unsigned() || frame->get<std::int64_t>() < 1) {
        _Error = "frame: expected a frame number from 1";
        return false;
    }
    // Filled locally and copied out at the end, so a line that fails leaves the caller's event
    // unchanged.
    FrameInputEvent result;
    result.frame = frame->get<std::int64_t>();
    result.event.kind = *kind;
    if (result.event.IsKeyEvent()) {
        const auto key = line.find("key");
        const std::optional<KeyCode> code =
            key != line.end() && key->is_string() ? FindKeyCode(key->get<std::string>()) : std::nullopt;
        if (!code) {
            _Error = "key: expected a key name such as W, Space or Alpha1";
            return false;
        }
        result.event.key = *code;
    } else if (!ReadCoordinate(line, "x", result.event.position.x, _Error) ||
               !ReadCoordinate(line, "y", result.event.position.y, _Error)) {
        return false;
    }
    _Event = result;
    return true;
}

} // namespace engine
