// The scripted player's finger: taps and presses at screen points, fed into the engine's input queue at
// the start of the frames they are due in, exactly as the desktop window feeds a mouse.
#pragma once

#include <glm/vec2.hpp>
#include <vector>

namespace crepe::autoplay {

class Finger {
public:
    // Press at _Point now and release there _Hold seconds later.
    void Tap(glm::vec2 _Point, double _Now, double _Hold);
    // Press at _Point now and keep the finger down until Release.
    void Press(glm::vec2 _Point, double _Now);
    void Release(double _Now);
    // The finger is down, or about to be (its press is queued and no release after it).
    [[nodiscard]] bool IsHolding() const;
    // True while a tap is still to be finished.
    [[nodiscard]] bool IsBusy() const { return !m_Pending.empty(); }
    [[nodiscard]] int GetTapCount() const { return m_TapCount; }
    // Queues the events due by _Now.
    void Pump(double _Now);
    // Lifts the finger if it is down and forgets what was planned (a scene reload).
    void Reset();

private:
    struct Event {
        double time = 0.0;
        bool down = false;
        glm::vec2 point{0.0f};
    };
    std::vector<Event> m_Pending;
    bool m_IsDown = false;
    glm::vec2 m_Last{0.0f};
    int m_TapCount = 0;
};

} // namespace crepe::autoplay
