#include "app/autoplay/FastPouringPlayer.h"

#include "app/autoplay/Sight.h"
#include "engine/core/World.h"
#include "engine/ui/Screen.h"
#include "game/pouring/FastPouringEmitter.h"
#include "game/pouring/PouringDrop.h"
#include "game/surface/RoundMesh.h"

#include <cmath>
#include <numbers>

namespace crepe::autoplay {

namespace {

// The crepe in the pan, as the player sees it grow.
float CrepeAngle() {
    for (const RoundMesh* crepe : engine::FindObjectsOfType<RoundMesh>()) {
        return crepe->IsDone() ? 360.0f : crepe->GetAngle();
    }
    return 0.0f;
}

FastPouringEmitter* Ladle() {
    for (FastPouringEmitter* ladle : engine::FindObjectsOfType<FastPouringEmitter>()) {
        return ladle;
    }
    return nullptr;
}

} // namespace

void FastPouringPlayer::Begin(PlayContext& _Context) {
    m_Turn = _Context.IsPaced() ? c_PacedTurn : c_QuickTurn;
    _Context.WaitFor("the pitcher to fill the ladle and leave");
}

void FastPouringPlayer::End(PlayContext& _Context) {
    if (_Context.GetFinger().IsHolding()) {
        _Context.GetFinger().Release(_Context.Now());
    }
    _Context.Report().fastPour = true;
}

bool FastPouringPlayer::IsReady() {
    const FastPouringEmitter* ladle = Ladle();
    return ladle != nullptr && ladle->IsContentEnabled() && engine::FindObjectsOfType<PouringDrop>().empty();
}

glm::vec2 FastPouringPlayer::OnCircle(double _Turns) const {
    // Turns from the top of the circle; clockwise on the screen (y up) is sin, cos.
    const double angle = 2.0 * std::numbers::pi * _Turns * (m_Clockwise ? 1.0 : -1.0);
    return m_Center +
           m_Radius * glm::vec2(static_cast<float>(std::sin(angle)), static_cast<float>(std::cos(angle)));
}

void FastPouringPlayer::StartStroke(PlayContext& _Context) {
    // Over the pan, a little to one side each time, as a hand would land.
    const glm::vec2 size = engine::Screen::GetSize();
    glm::vec2 pan = size * 0.5f;
    if (const FastPouringEmitter* ladle = Ladle()) {
        if (const auto seen = Sight::ScreenPointOf(ladle->GetTransform()->GetPosition())) {
            pan = *seen;
        }
    }
    auto& random = _Context.GetRandom();
    m_Radius = size.x * c_RadiusOfWidth;
    m_Center = pan + glm::vec2(random.Range(-0.05f, 0.05f), random.Range(-0.05f, 0.05f)) * size.x;
    // Only the first stroke can go the wrong way: once nothing grew, the player knows better.
    m_Clockwise = m_Strokes > 0 || _Context.DecideRightly();
    if (!m_Clockwise) {
        ++_Context.Report().mistakes;
    }
    ++m_Strokes;
    _Context.GetFinger().Press(m_Center, _Context.Now());
    m_StrokeStart = _Context.Now();
    m_LastCrepeAngle = CrepeAngle();
    m_Stage = Stage::Reaching;
    _Context.WaitFor(m_Clockwise ? "the crepe to spread under the clockwise circles"
                                 : "a counter-clockwise stroke to be given up");
}

void FastPouringPlayer::Tick(PlayContext& _Context) {
    const double now = _Context.Now();
    Finger& finger = _Context.GetFinger();
    switch (m_Stage) {
    case Stage::Waiting:
        if (!IsReady()) {
            m_ReadySince = -1.0;
            return;
        }
        if (m_ReadySince < 0.0) {
            m_ReadySince = now;
            _Context.Progress();
        }
        if (now >= m_ReadySince + _Context.ThinkTime()) {
            StartStroke(_Context);
        }
        return;
    case Stage::Reaching: {
        // Out from the press point to the top of the circle: the angle round the press point does not
        // change on the way.
        const double t = std::min(1.0, (now - m_StrokeStart) / c_ReachTime);
        finger.MoveTo(m_Center + (OnCircle(0.0) - m_Center) * static_cast<float>(t), now);
        if (t >= 1.0) {
            m_StrokeStart = now;
            m_Stage = Stage::Circling;
        }
        return;
    }
    case Stage::Circling: {
        const double turns = (now - m_StrokeStart) / m_Turn;
        finger.MoveTo(OnCircle(turns), now);
        const float crepe = CrepeAngle();
        if (crepe > m_LastCrepeAngle + 1.0f) {
            m_LastCrepeAngle = crepe;
            _Context.Progress();
        }
        const FastPouringEmitter* ladle = Ladle();
        if (ladle == nullptr || !ladle->IsContentEnabled()) {
            finger.Release(now); // the ladle is empty and rises: the crepe is round
            m_Stage = Stage::Done;
            _Context.WaitFor("the ladle to rise and cooking to begin");
        } else if (!m_Clockwise && turns >= c_WrongWayTurns) {
            // Nothing grew: lift the finger and try the other way.
            finger.Release(now);
            m_LiftTime = now;
            m_Stage = Stage::Lifted;
        }
        return;
    }
    case Stage::Lifted:
        if (now >= m_LiftTime + _Context.ThinkTime()) {
            StartStroke(_Context);
        }
        return;
    case Stage::Done:
        return;
    }
}

} // namespace crepe::autoplay
