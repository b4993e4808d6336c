// The fast pouring step: waits until the ladle is full and the pitcher has gone, then presses over the
// pan and circles the finger clockwise around the press point until the ladle rises. With a skill below
// 1 a stroke may go counter-clockwise by mistake; the player sees the crepe not grow, lifts the finger
// and starts again clockwise from a new press.
#pragma once

#include "app/autoplay/PhasePlayer.h"

#include <glm/vec2.hpp>

namespace crepe::autoplay {

class FastPouringPlayer final : public PhasePlayer {
public:
    // Radius of the finger's circle, as a share of the screen width.
    static constexpr float c_RadiusOfWidth = 0.2f;
    // Seconds per turn: quick headless, a relaxed pace in a window.
    static constexpr double c_QuickTurn = 1.2;
    static constexpr double c_PacedTurn = 1.8;
    // Seconds to move out from the press point to the circle.
    static constexpr double c_ReachTime = 0.15;
    // A wrong-way stroke is given up after this share of a turn.
    static constexpr double c_WrongWayTurns = 0.75;

    void Begin(PlayContext& _Context) override;
    void Tick(PlayContext& _Context) override;
    void End(PlayContext& _Context) override;

private:
    enum class Stage { Waiting, Reaching, Circling, Lifted, Done };

    // The ladle is full and alone over the pan: the circles can begin.
    [[nodiscard]] static bool IsReady();
    void StartStroke(PlayContext& _Context);
    [[nodiscard]] glm::vec2 OnCircle(double _Turns) const;

    Stage m_Stage = Stage::Waiting;
    double m_ReadySince = -1.0;
    glm::vec2 m_Center{0.0f};
    float m_Radius = 0.0f;
    bool m_Clockwise = true;
    double m_StrokeStart = 0.0;
    double m_Turn = c_QuickTurn;
    double m_LiftTime = 0.0;
    float m_LastCrepeAngle = 0.0f;
    int m_Strokes = 0;
};

} // namespace crepe::autoplay
