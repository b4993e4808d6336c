#include "app/autoplay/Finger.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"

#include <algorithm>

namespace crepe::autoplay {

void Finger::Tap(glm::vec2 _Point, double _Now, double _Hold) {
    m_Pending.push_back({_Now, Kind::Down, _Point});
    m_Pending.push_back({_Now + std::max(0.0, _Hold), Kind::Up, _Point});
    m_Planned = _Point;
    m_WillBeDown = false;
    ++m_TapCount;
}

void Finger::Press(glm::vec2 _Point, double _Now) {
    m_Pending.push_back({_Now, Kind::Down, _Point});
    m_Planned = _Point;
    m_WillBeDown = true;
}

void Finger::MoveTo(glm::vec2 _Point, double _Now) {
    m_Pending.push_back({_Now, Kind::Move, _Point});
    m_Planned = _Point;
}

void Finger::Release(double _Now) {
    m_Pending.push_back({_Now, Kind::Up, m_Planned});
    m_WillBeDown = false;
}

void Finger::Pump(double _Now) {
    // One edge per frame: a press and its release in the same frame would be a click too quick to
    // see, and buttons react to the release over them. Moves before an edge go with it; moves after
    // it wait for the next frame, so the press is seen where it was made.
    while (!m_Pending.empty() && m_Pending.front().time <= _Now + engine::Time::c_Tolerance) {
        const Event event = m_Pending.front();
        m_Pending.erase(m_Pending.begin());
        engine::Input::QueuePointerMove(event.point);
        m_Last = event.point;
        if (event.kind == Kind::Move) {
            continue;
        }
        if (event.kind == Kind::Down) {
            engine::Input::QueuePointerDown(event.point);
        } else {
            engine::Input::QueuePointerUp(event.point);
        }
        m_IsDown = event.kind == Kind::Down;
        break;
    }
}

void Finger::Reset() {
    if (m_IsDown) {
        engine::Input::QueuePointerUp(m_Last);
        m_IsDown = false;
    }
    m_WillBeDown = false;
    m_Pending.clear();
}

} // namespace crepe::autoplay
