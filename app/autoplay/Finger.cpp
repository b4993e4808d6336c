#include "app/autoplay/Finger.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"

#include <algorithm>

namespace crepe::autoplay {

void Finger::Tap(glm::vec2 _Point, double _Now, double _Hold) {
    m_Pending.push_back({_Now, true, _Point});
    m_Pending.push_back({_Now + std::max(0.0, _Hold), false, _Point});
    ++m_TapCount;
}

void Finger::Press(glm::vec2 _Point, double _Now) {
    m_Pending.push_back({_Now, true, _Point});
}

void Finger::Release(double _Now) {
    const glm::vec2 point = m_Pending.empty() ? m_Last : m_Pending.back().point;
    m_Pending.push_back({_Now, false, point});
}

bool Finger::IsHolding() const {
    return m_Pending.empty() ? m_IsDown : m_Pending.back().down;
}

void Finger::Pump(double _Now) {
    // One edge per frame: a press and its release in the same frame would be a click too quick to
    // see, and buttons react to the release over them.
    if (m_Pending.empty() || m_Pending.front().time > _Now + engine::Time::c_Tolerance) {
        return;
    }
    const Event event = m_Pending.front();
    m_Pending.erase(m_Pending.begin());
    engine::Input::QueuePointerMove(event.point);
    if (event.down) {
        engine::Input::QueuePointerDown(event.point);
    } else {
        engine::Input::QueuePointerUp(event.point);
    }
    m_IsDown = event.down;
    m_Last = event.point;
}

void Finger::Reset() {
    if (m_IsDown) {
        engine::Input::QueuePointerUp(m_Last);
        m_IsDown = false;
    }
    m_Pending.clear();
}

} // namespace crepe::autoplay
