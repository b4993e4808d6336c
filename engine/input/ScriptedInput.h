// A timeline of pointer and key events for tests and the scripted player. Each event fires at the
// start of the first frame whose game time has reached its time.
#pragma once

#include "engine/input/Input.h"

#include <glm/vec2.hpp>
#include <vector>

namespace engine {

class ScriptedInput final : public InputFeed {
public:
    ScriptedInput();
    ~ScriptedInput() override;
    ScriptedInput(const ScriptedInput&) = delete;
    ScriptedInput& operator=(const ScriptedInput&) = delete;

    ScriptedInput& PressAt(double _Time, glm::vec2 _Position);
    ScriptedInput& MoveAt(double _Time, glm::vec2 _Position);
    ScriptedInput& ReleaseAt(double _Time, glm::vec2 _Position);
    // Press at _Time and release _Hold seconds later (0: in the same frame).
    ScriptedInput& TapAt(double _Time, glm::vec2 _Position, double _Hold = 0.0);
    // Press at _From, _Steps moves spread over _Duration, release at _To.
    ScriptedInput& DragAt(double _Time, glm::vec2 _From, glm::vec2 _To, double _Duration, int _Steps = 10);
    // Key down at _Time and up _Hold seconds later.
    ScriptedInput& KeyAt(double _Time, KeyCode _Key, double _Hold = 0.0);

    [[nodiscard]] bool IsFinished() const { return m_Next >= m_Events.size(); }

    void Pump() override;

private:
    enum class Kind { Down, Move, Up, KeyDown, KeyUp };
    struct Entry {
        double time = 0.0;
        Kind kind = Kind::Move;
        glm::vec2 position{0.0f};
        KeyCode key = KeyCode::None;
    };
    ScriptedInput& Add(Entry _Entry);

    std::vector<Entry> m_Events;
    std::size_t m_Next = 0;
};

} // namespace engine
