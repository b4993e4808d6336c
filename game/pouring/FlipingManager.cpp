/*
 * Runs the flip step from phase changes, a lift routine and per-frame input. Entering FLIP starts
 * Lift, which raises and tilts the pan over several frames and then sets m_IsPlaying, the flag
 * that lets Update read the pointer. Update takes upward movement off m_Angle and, once that falls
 * below zero, clears the flag and hands the pan over to Flip, whose callback informs the game
 * manager.
 */
#include "game/pouring/FlipingManager.h"

#include "engine/assets/Reflection.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "game/flow/FSMManager.h"
#include "game/flow/GameManager.h"
#include "game/surface/CookingContainer.h"

#include <algorithm>

namespace crepe {

ENGINE_COMPONENT(FlipingManager);

void FlipingManager::Reflect(engine::FieldTable<FlipingManager>& _Table) {
    _Table.Field("m_Sensivity", &FlipingManager::m_Sensivity)
        .Field("m_MaxAngle", &FlipingManager::m_MaxAngle)
        .Field("m_UpDistance", &FlipingManager::m_UpDistance)
        .Field("m_UpDuration", &FlipingManager::m_UpDuration)
        .Field("m_UpCurve", &FlipingManager::m_UpCurve);
}

void FlipingManager::Awake() {
    m_FSMManager.Reset(FSMManager::Instance());
    m_GameManager.Reset(GameManager::Instance());
    m_CookingContainer.Reset(CookingContainer::Instance());
    m_PhaseSubscription = FSMManager::onGamePhaseChanged.Subscribe(
        [this](GamePhase _Old, GamePhase _New) { OnGamePhaseChanged(_Old, _New); });
}

void FlipingManager::OnDestroy() {
    // The handler captures this, so the subscription must not outlive the object.
    m_PhaseSubscription.Reset();
}

void FlipingManager::OnGamePhaseChanged(GamePhase _OldPhase, GamePhase _NewPhase) {
    if (_NewPhase == GamePhase::FLIP) {
        // This is the tilt Lift ends at, so the first drag continues from the pose the pan already
        // has.
        m_Angle = m_MaxAngle;
        m_IsInputing = false;
        StartRoutine(Lift());
    } else if (_OldPhase == GamePhase::FLIP) {
        // Left before the toss (the development key): no later drag may toss the crepe.
        StopAllRoutines();
        // Stopping the routines matters here as well, because a Lift still under way would set
        // this flag again when it ends.
        m_IsPlaying = false;
    }
}

void FlipingManager::SetPanTilt(float _Degrees) {
    if (CookingContainer* pan = m_CookingContainer.Get()) {
        pan->GetTransform()->SetRotation(
            engine::Rotation::AngleAxis(_Degrees, engine::Vector3(1.0f, 0.0f, 0.0f)));
    }
}

engine::Routine FlipingManager::Lift() {
    for (float t = 0.0f; t < 1.0f;) {
        // A duration of zero or less skips the division and finishes in one pass. With the default
        // 0.4 s, a frame of 0.1 s adds about 0.25.
        t = m_UpDuration > 0.0f ? t + engine::Time::GetDeltaTime() / m_UpDuration : 1.0f;
        if (CookingContainer* pan = m_CookingContainer.Get()) {
            engine::Vector3 position = pan->GetTransform()->GetPosition();
            position.y = m_UpDistance * m_UpCurve.Evaluate(t);
            pan->GetTransform()->SetPosition(position);
        }
        SetPanTilt(engine::Mathf::Lerp(0.0f, m_MaxAngle, t));
        co_await engine::NextFrame{};
    }
    m_IsPlaying = true;
}

void FlipingManager::Update() {
    if ((m_GameManager && m_GameManager->InputLocked()) || !m_IsPlaying) {
        return;
    }
    const float pointerY = engine::Input::GetMousePosition().y;
    if (engine::Input::GetMouseButtonDown(0)) {
        m_IsInputing = true;
        m_LastInputY = pointerY;
    } else if (engine::Input::GetMouseButtonUp(0)) {
        m_IsInputing = false;
        return;
    }
    // A drag counts only after its press was seen here, since that press sets the height the
    // movement is measured from.
    if (!m_IsInputing) {
        return;
    }
    // Only upward movement tips the pan forward; pulling down leaves the tilt where it is.
    const float delta =
        std::max(0.0f, (pointerY - m_LastInputY) * m_Sensivity * engine::Time::GetDeltaTime());
    // With sensitivity 4, a rise of 100 during a 0.02 s frame gives 100 * 4 * 0.02 = 8, so a tilt
    // of 25 drops to 17.
    m_Angle -= delta;
    if (m_Angle < 0.0f) {
        // Cleared before the toss starts, so further dragging cannot start a second one.
        m_IsPlaying = false;
        if (CookingContainer* pan = m_CookingContainer.Get()) {
            pan->GetTransform()->SetRotation(engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
            pan->Flip(0.0f, 180.0f, false, [this] { OnFlipEnded(); });
        }
        return;
    }
    SetPanTilt(m_Angle);
    // Stored after downward movement too: going from 100 to 80 and then to 90 counts a rise of 10,
    // measured from the lowest point.
    m_LastInputY = pointerY;
}

void FlipingManager::OnFlipEnded() {
    if (GameManager* game = m_GameManager.Get()) {
        game->OnFlipEnded();
    }
}

} // namespace crepe
