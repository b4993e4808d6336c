// Pointer and keyboard state for the current frame. Platform feeds (the desktop window, a scripted
// timeline in tests) queue raw events; at the start of each frame the queue is applied in order, so a
// press and a release queued for the same frame both show: pressed and released this frame, not held.
// The pointer is one finger (or the mouse); positions are pixels with the origin at the bottom-left.
#pragma once

#include <glm/vec2.hpp>

namespace engine {

enum class KeyCode {
    None,
    Space,
    Return,
    Escape,
    Backspace,
    Tab,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};

struct InputEvent;
class InputRecorder;

// A source of raw input events, pumped once at the start of every frame.
class InputFeed {
public:
    virtual ~InputFeed() = default;
    virtual void Pump() = 0;
};

class Input {
public:
    // Only button 0 (the finger / left mouse button) exists.
    [[nodiscard]] static bool GetMouseButtonDown(int _Button);
    [[nodiscard]] static bool GetMouseButton(int _Button);
    [[nodiscard]] static bool GetMouseButtonUp(int _Button);
    [[nodiscard]] static glm::vec2 GetMousePosition();
    // 1 while the finger is down (or was pressed this frame), else 0.
    [[nodiscard]] static int GetTouchCount();

    [[nodiscard]] static bool GetKeyDown(KeyCode _Key);
    [[nodiscard]] static bool GetKey(KeyCode _Key);
    [[nodiscard]] static bool GetKeyUp(KeyCode _Key);

    static void SetMultiTouchEnabled(bool _Enabled) { s_MultiTouchEnabled = _Enabled; }
    [[nodiscard]] static bool IsMultiTouchEnabled() { return s_MultiTouchEnabled; }

    // Raw events, applied at the start of the next frame.
    static void QueuePointerDown(glm::vec2 _Position);
    static void QueuePointerMove(glm::vec2 _Position);
    static void QueuePointerUp(glm::vec2 _Position);
    static void QueueKeyDown(KeyCode _Key);
    static void QueueKeyUp(KeyCode _Key);
    static void QueueEvent(const InputEvent& _Event);

    // Feeds are not owned; remove one before destroying it.
    static void AddFeed(InputFeed* _Feed);
    static void RemoveFeed(InputFeed* _Feed);
    // While set, only what _Feed queues during its Pump is applied: every other feed is still pumped
    // (a window still sees its close button) but what it queues, and anything queued outside a feed,
    // is dropped. A replay of recorded input sets itself here. Null: every event counts.
    static void SetExclusiveFeed(InputFeed* _Feed);
    // Hears every frame's events in the order they are applied, whichever feed queued them; not owned,
    // null to stop.
    static void SetRecorder(InputRecorder* _Recorder);

    // Frame step 1: forget last frame's edges, pump the feeds, apply the queue.
    static void BeginFrame();
    // Clears every state, queue and feed.
    static void Reset();

private:
    static inline bool s_MultiTouchEnabled = true;
};

} // namespace engine
