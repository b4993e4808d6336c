#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <vector>

namespace engine {

namespace {

enum class EventKind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp };

struct RawEvent {
    EventKind kind = EventKind::PointerMove;
    glm::vec2 position{0.0f};
    KeyCode key = KeyCode::None;
};

constexpr std::size_t c_KeyCount = static_cast<std::size_t>(KeyCode::Count);

struct InputState {
    std::vector<RawEvent> queue;
    std::vector<InputFeed*> feeds;
    glm::vec2 position{0.0f};
    bool held = false;
    bool pressed = false;
    bool released = false;
    std::array<bool, c_KeyCount> keyHeld{};
    std::array<bool, c_KeyCount> keyDown{};
    std::array<bool, c_KeyCount> keyUp{};
};

InputState& State() {
    static InputState s_State;
    return s_State;
}

std::size_t KeyIndex(KeyCode _Key) {
    const auto index = static_cast<std::size_t>(_Key);
    return index < c_KeyCount ? index : 0;
}

} // namespace

bool Input::GetMouseButtonDown(int _Button) {
    return _Button == 0 && State().pressed;
}
bool Input::GetMouseButton(int _Button) {
    return _Button == 0 && State().held;
}
bool Input::GetMouseButtonUp(int _Button) {
    return _Button == 0 && State().released;
}
glm::vec2 Input::GetMousePosition() {
    return State().position;
}
int Input::GetTouchCount() {
    return (State().held || State().pressed) ? 1 : 0;
}

bool Input::GetKeyDown(KeyCode _Key) {
    return _Key != KeyCode::None && State().keyDown[KeyIndex(_Key)];
}
bool Input::GetKey(KeyCode _Key) {
    return _Key != KeyCode::None && State().keyHeld[KeyIndex(_Key)];
}
bool Input::GetKeyUp(KeyCode _Key) {
    return _Key != KeyCode::None && State().keyUp[KeyIndex(_Key)];
}

void Input::QueuePointerDown(glm::vec2 _Position) {
    State().queue.push_back({EventKind::PointerDown, _Position});
}
void Input::QueuePointerMove(glm::vec2 _Position) {
    State().queue.push_back({EventKind::PointerMove, _Position});
}
void Input::QueuePointerUp(glm::vec2 _Position) {
    State().queue.push_back({EventKind::PointerUp, _Position});
}
void Input::QueueKeyDown(KeyCode _Key) {
    State().queue.push_back({EventKind::KeyDown, {}, _Key});
}
void Input::QueueKeyUp(KeyCode _Key) {
    State().queue.push_back({EventKind::KeyUp, {}, _Key});
}

void Input::AddFeed(InputFeed* _Feed) {
    State().feeds.push_back(_Feed);
}

void Input::RemoveFeed(InputFeed* _Feed) {
    auto& feeds = State().feeds;
    feeds.erase(std::remove(feeds.begin(), feeds.end(), _Feed), feeds.end());
}

void Input::BeginFrame() {
    InputState& state = State();
    state.pressed = false;
    state.released = false;
    state.keyDown.fill(false);
    state.keyUp.fill(false);
    for (InputFeed* feed : std::vector<InputFeed*>(state.feeds)) {
        feed->Pump();
    }
    for (const RawEvent& event : state.queue) {
        switch (event.kind) {
        case EventKind::PointerDown:
            state.position = event.position;
            if (!state.held) {
                state.pressed = true;
                state.held = true;
            }
            break;
        case EventKind::PointerMove:
            state.position = event.position;
            break;
        case EventKind::PointerUp:
            state.position = event.position;
            if (state.held) {
                state.released = true;
                state.held = false;
            }
            break;
        case EventKind::KeyDown:
            if (!state.keyHeld[KeyIndex(event.key)]) {
                state.keyDown[KeyIndex(event.key)] = true;
                state.keyHeld[KeyIndex(event.key)] = true;
            }
            break;
        case EventKind::KeyUp:
            if (state.keyHeld[KeyIndex(event.key)]) {
                state.keyUp[KeyIndex(event.key)] = true;
                state.keyHeld[KeyIndex(event.key)] = false;
            }
            break;
        }
    }
    state.queue.clear();
}

void Input::Reset() {
    State() = InputState{};
    s_MultiTouchEnabled = true;
}

} // namespace engine
