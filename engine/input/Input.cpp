/*
 * Turns queued raw events into the pointer and key state that the getters report for one frame.
 * Everything sits in a single shared state object. The queue functions only append to it, and
 * BeginFrame pumps the feeds, hands the surviving events to the recorder, applies them in order
 * and empties the queue. The down and up flags last until the next BeginFrame, so it should run
 * once per frame, before anything reads input.
 */
#include "engine/input/Input.h"

#include "engine/input/InputEvent.h"
#include "engine/input/InputRecorder.h"

#include <algorithm>
#include <array>
#include <vector>

namespace engine {

namespace {

constexpr std::size_t c_KeyCount = static_cast<std::size_t>(KeyCode::Count);

struct InputState {
    std::vector<InputEvent> queue;
    std::vector<InputFeed*> feeds;
    InputFeed* exclusive = nullptr;
    InputRecorder* recorder = nullptr;
    glm::vec2 position{0.0f};
    bool held = false;
    bool pressed = false;
    bool released = false;
    std::array<bool, c_KeyCount> keyHeld{};
    std::array<bool, c_KeyCount> keyDown{};
    std::array<bool, c_KeyCount> keyUp{};
};

// Built on first use, so a feed can register even during static initialisation elsewhere.
InputState& State() {
    static InputState s_State;
    return s_State;
}

// An out-of-range code, negative ones included, falls back to slot 0, so the key arrays are never
// indexed past their end.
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
    State().queue.push_back({InputEventKind::PointerDown, _Position});
}
void Input::QueuePointerMove(glm::vec2 _Position) {
    State().queue.push_back({InputEventKind::PointerMove, _Position});
}
void Input::QueuePointerUp(glm::vec2 _Position) {
    State().queue.push_back({InputEventKind::PointerUp, _Position});
}
void Input::QueueKeyDown(KeyCode _Key) {
    State().queue.push_back({InputEventKind::KeyDown, {}, _Key});
}
void Input::QueueKeyUp(KeyCode _Key) {
    State().queue.push_back({InputEventKind::KeyUp, {}, _Key});
}
void Input::QueueEvent(const InputEvent& _Event) {
    State().queue.push_back(_Event);
}

void Input::AddFeed(InputFeed* _Feed) {
    State().feeds.push_back(_Feed);
}

void Input::RemoveFeed(InputFeed* _Feed) {
    auto& feeds = State().feeds;
    // Removes every entry of this feed, so one that was added twice is gone after a single call.
    feeds.erase(std::remove(feeds.begin(), feeds.end(), _Feed), feeds.end());
    if (State().exclusive == _Feed) {
        State().exclusive = nullptr;
    }
}

void Input::SetExclusiveFeed(InputFeed* _Feed) {
    State().exclusive = _Feed;
}

void Input::SetRecorder(InputRecorder* _Recorder) {
    State().recorder = _Recorder;
}

void Input::BeginFrame() {
    InputState& state = State();
    state.pressed = false;
    state.released = false;
    state.keyDown.fill(false);
    state.keyUp.fill(false);
    // Has to come before the pump loop, otherwise the exclusive feed's own events would be thrown
    // away too.
    if (state.exclusive != nullptr) {
        state.queue.clear();
    }
    // Iterates over a copy because a Pump may add or remove feeds, which would invalidate
    // iterators into the real list.
    for (InputFeed* feed : std::vector<InputFeed*>(state.feeds)) {
        const std::size_t before = state.queue.size();
        feed->Pump();
        // Cuts the queue back to its length before this pump: with 2 events kept and 3 just added,
        // it shrinks from 5 to 2.
        if (state.exclusive != nullptr && feed != state.exclusive) {
            state.queue.resize(before);
        }
    }
    // Recording after the filtering means the recorder sees exactly the events applied below.
    if (state.recorder != nullptr) {
        state.recorder->Record(state.queue);
    }
    for (const InputEvent& event : state.queue) {
        switch (event.kind) {
        case InputEventKind::PointerDown:
            state.position = event.position;
            // A second down while held only moves the pointer, without a new press.
            if (!state.held) {
                state.pressed = true;
                state.held = true;
            }
            break;
        case InputEventKind::PointerMove:
            state.position = event.position;
            break;
        case InputEventKind::PointerUp:
            state.position = event.position;
            if (state.held) {
                state.released = true;
                state.held = false;
            }
            break;
        case InputEventKind::KeyDown:
            // Repeated downs of a held key give no further edge.
            if (!state.keyHeld[KeyIndex(event.key)]) {
                state.keyDown[KeyIndex(event.key)] = true;
                state.keyHeld[KeyIndex(event.key)] = true;
            }
            break;
        case InputEventKind::KeyUp:
            if (state.keyHeld[KeyIndex(event.key)]) {
                state.keyUp[KeyIndex(event.key)] = true;
                state.keyHeld[KeyIndex(event.key)] = false;
            }
            break;
        }
    }
    state.queue.clear();
}

// Also forgets the recorder and the exclusive feed, so feeds must be added again afterwards.
void Input::Reset() {
    State() = InputState{};
    s_MultiTouchEnabled = true;
}

} // namespace engine
