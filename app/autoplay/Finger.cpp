/*
 * Turns gestures into timed events in one queue, which Pump feeds to the engine's input at most
 * one per call. Events leave in the order they were added and only the front one's time is
 * checked, so a later event waits for those before it. m_IsDown and m_Last follow what has been
 * fed, while m_Holding follows what has been planned.
 */
#include "app/autoplay/Finger.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"

#include <algorithm>

namespace crepe::autoplay {

void Finger::Tap(glm::vec2 _Point, double _Now, double _Hold) {
    m_Pending.push_back({_Now, Kind::Down, _Point});
    m_Pending.push_back({_Now + std::max(0.0, _Hold), Kind::Up, _Point});
    m_Planned = _Point;
    ++m_TapCount;
}

// The loop stops one step short because the release carries the end point itself. Over 0.6 seconds
// the moves fall due at 0.1 to 0.5 and the release at 0.6.
void Finger::Swipe(glm::vec2 _From, glm::vec2 _To, double _Now, double _Duration) {
    const double duration = std::max(0.0, _Duration);
    m_Pending.push_back({_Now, Kind::Down, _From});
    for (int step = 1; step < c_SwipeSteps; ++step) {
        const float share = static_cast<float>(step) / static_cast<float>(c_SwipeSteps);
        m_Pending.push_back({_Now + duration * share, Kind::Move, _From + (_To - _From) * share});
    }
    m_Pending.push_back({_Now + duration, Kind::Up, _To});
    ++m_SwipeCount;
}

// Every event is due at once; Pump spreads them out, so 4 steps take 6 calls with the press and
// release.
void Finger::Drag(glm::vec2 _From, glm::vec2 _To, double _Now, int _Steps) {
    const int steps = std::max(1, _Steps);
    m_Pending.push_back({_Now, Kind::Down, _From});
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        m_Pending.push_back({_Now, Kind::Move, _From + (_To - _From) * t});
    }
    m_Pending.push_back({_Now, Kind::Up, _To});
    m_Planned = _To;
}

void Finger::Press(glm::vec2 _Point, double _Now) {
    m_Pending.push_back({_Now, Kind::Down, _Point});
    m_Holding = true;
    m_Planned = _Point;
}

void Finger::MoveTo(glm::vec2 _Point, double _Now) {
    m_Pending.push_back({_Now, Kind::Move, _Point});
    m_Planned = _Point;
}

// Only Press sets m_Holding, so a tap, swipe or drag is not cut short here.
void Finger::Release(double _Now) {
    if (!m_Holding) {
        return;
    }
    m_Pending.push_back({_Now, Kind::Up, m_Planned});
    m_Holding = false;
}

void Finger::Pump(double _Now) {
    // One event per frame: a press and its release in the same frame would be a click too quick to
    // see, buttons react to the release over them, and a drag moves the finger frame by frame.
    if (m_Pending.empty() || m_Pending.front().time > _Now + engine::Time::c_Tolerance) {
        return;
    }
    const Event event = m_Pending.front();
    m_Pending.erase(m_Pending.begin());
    // The move goes first so that the pointer is already at the point when the press or release
    // arrives.
    engine::Input::QueuePointerMove(event.point);
    switch (event.kind) {
    case Kind::Down:
        engine::Input::QueuePointerDown(event.point);
        m_IsDown = true;
        break;
    case Kind::Up:
        engine::Input::QueuePointerUp(event.point);
        m_IsDown = false;
        break;
    case Kind::Move:
        break;
    }
    m_Last = event.point;
}

// The release skips the queue and uses the last point fed, since planned moves are dropped.
void Finger::Reset() {
    if (m_IsDown) {
        engine::Input::QueuePointerUp(m_Last);
        m_IsDown = false;
    }
    m_Pending.clear();
    m_Holding = false;
}

} // namespace crepe::autoplay
