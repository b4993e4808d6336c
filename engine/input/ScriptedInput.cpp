/*
 * Keeps a time-sorted list of pointer and key events and plays it into Input's queues. The builder
 * methods all go through Add, which files entries by time, and Pump walks a cursor, m_Next, over
 * the list, queuing whatever has come due. Entries before the cursor have fired and stay in place.
 */
#include "engine/input/ScriptedInput.h"

#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

ScriptedInput::ScriptedInput() {
    Input::AddFeed(this);
}
ScriptedInput::~ScriptedInput() {
    Input::RemoveFeed(this);
}

ScriptedInput& ScriptedInput::Add(Entry _Entry) {
    // Stable insertion keeps events of equal time in the order they were written.
    auto it = std::upper_bound(m_Events.begin() + static_cast<std::ptrdiff_t>(m_Next), m_Events.end(),
                               _Entry.time, [](double t, const Entry& e) { return t < e.time; });
    // The search starts at m_Next, so an entry whose time has already passed lands among the
    // pending ones and fires on the next Pump.
    m_Events.insert(it, _Entry);
    return *this;
}

ScriptedInput& ScriptedInput::PressAt(double _Time, glm::vec2 _Position) {
    return Add({_Time, Kind::Down, _Position});
}
ScriptedInput& ScriptedInput::MoveAt(double _Time, glm::vec2 _Position) {
    return Add({_Time, Kind::Move, _Position});
}
ScriptedInput& ScriptedInput::ReleaseAt(double _Time, glm::vec2 _Position) {
    return Add({_Time, Kind::Up, _Position});
}

ScriptedInput& ScriptedInput::TapAt(double _Time, glm::vec2 _Position, double _Hold) {
    PressAt(_Time, _Position);
    return ReleaseAt(_Time + std::max(0.0, _Hold), _Position);
}

ScriptedInput& ScriptedInput::DragAt(double _Time, glm::vec2 _From, glm::vec2 _To, double _Duration,
                                     int _Steps) {
    PressAt(_Time, _From);
    const int steps = std::max(1, _Steps);
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        // With 4 steps over 1 second the moves fall at 0.25, 0.5, 0.75 and 1. The last shares its
        // time with the release and is queued first because it was added first.
        MoveAt(_Time + _Duration * t, _From + (_To - _From) * t);
    }
    return ReleaseAt(_Time + _Duration, _To);
}

ScriptedInput& ScriptedInput::KeyAt(double _Time, KeyCode _Key, double _Hold) {
    Add({_Time, Kind::KeyDown, {}, _Key});
    return Add({_Time + std::max(0.0, _Hold), Kind::KeyUp, {}, _Key});
}

void ScriptedInput::Pump() {
    const double now = Time::GetTimeAsDouble() + Time::c_Tolerance;
    // A long frame can make several entries due, so one call drains them all in order.
    while (m_Next < m_Events.size() && m_Events[m_Next].time <= now) {
        const Entry& e = m_Events[m_Next++];
        switch (e.kind) {
        case Kind::Down:
            Input::QueuePointerDown(e.position);
            break;
        case Kind::Move:
            Input::QueuePointerMove(e.position);
            break;
        case Kind::Up:
            Input::QueuePointerUp(e.position);
            break;
        case Kind::KeyDown:
            Input::QueueKeyDown(e.key);
            break;
        case Kind::KeyUp:
            Input::QueueKeyUp(e.key);
            break;
        }
    }
}

} // namespace engine
