// The scripted player's finger: taps, presses, moves, swipes and releases at screen points, fed into
// the engine's input queue at the start of the frames they are due in, exactly as the desktop window
// feeds a mouse.
#pragma once

#include <glm/vec2.hpp>
#include <vector>

namespace crepe::autoplay {

class Finger {
public:
    // Press at _Point now and release there _Hold seconds later.
    void Tap(glm::vec2 _Point, double _Now, double _Hold);
    // Press at _From now, slide in a straight line and release at _To _Duration seconds later.
    void Swipe(glm::vec2 _From, glm::vec2 _To, double _Now, double _Duration);
    // Press at _From now, slide to _To in _Steps moves one frame apart, release there.
    void Drag(glm::vec2 _From, glm::vec2 _To, double _Now, int _Steps);
    // Press at _Point now and keep the finger down until Release; MoveTo slides it meanwhile (one move
    // a frame), so a drag can be steered frame by frame.
    void Press(glm::vec2 _Point, double _Now);
    void MoveTo(glm::vec2 _Point, double _Now);
    // Lift the finger where it was last pressed or moved to.
    void Release(double _Now);
    // The finger is down, or will be once the events already planned have been fed.
    [[nodiscard]] bool IsHolding() const { return m_Holding; }
    // True while a tap, swipe or drag is still to be finished.
    [[nodiscard]] bool IsBusy() const { return !m_Pending.empty(); }
    // Where the finger is (or will be, once what is planned has been sent).
    [[nodiscard]] glm::vec2 GetPoint() const { return m_Planned; }
    [[nodiscard]] int GetTapCount() const { return m_TapCount; }
    [[nodiscard]] int GetSwipeCount() const { return m_SwipeCount; }
    // Queues the events due by _Now, one a frame.
    void Pump(double _Now);
    // Lifts the finger if it is down and forgets what was planned (a scene reload).
    void Reset();

private:
    // Points a swipe passes through between its press and its release.
    static constexpr int c_SwipeSteps = 6;

    enum class Kind { Down, Move, Up };
    struct Event {
        double time = 0.0;
        Kind kind = Kind::Down;
        glm::vec2 point{0.0f};
    };
    std::vector<Event> m_Pending;
    bool m_IsDown = false;
    bool m_Holding = false;
    glm::vec2 m_Last{0.0f};
    glm::vec2 m_Planned{0.0f};
    int m_TapCount = 0;
    int m_SwipeCount = 0;
};

} // namespace crepe::autoplay
