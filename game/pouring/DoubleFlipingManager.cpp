/*
 * Runs a two-toss timing game as a chain of routines. Entering the DOUBLE_FLIP phase starts
 * WaitAndStart, which after a pause launches two routines side by side: one writes m_Percent, the
 * other m_Extent. Update hands a press to Tap, which judges those two values against m_Goal, stops
 * both routines and starts FlipCoroutine. The pan then calls back OnFlipEnded, which either goes
 * through ReplaceContainer into the second toss or passes the rating on. m_IsRunning spans the
 * whole step, m_IsPlaying just the time when a tap counts, and m_IsFirst tells the tosses apart.
 */
#include "game/pouring/DoubleFlipingManager.h"

#include "engine/assets/Reflection.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "game/flow/FSMManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/SaveManager.h"
#include "game/garnish/SoundManager.h"
#include "game/pouring/DoubleFlipingView.h"
#include "game/pouring/MainCamera.h"
#include "game/surface/CookingContainer.h"

#include <cmath>

namespace crepe {

ENGINE_COMPONENT(DoubleFlipingManager);

// Lists the tuning values alone. Running state such as m_Goal, m_Extent and m_Rating stays out,
// because StartStep and WaitAndStart set it afresh on each entry to the phase.
void DoubleFlipingManager::Reflect(engine::FieldTable<DoubleFlipingManager>& _Table) {
    _Table.Field("m_NeedleDuration", &DoubleFlipingManager::m_NeedleDuration)
        .Field("m_ReduceGoalDuration", &DoubleFlipingManager::m_ReduceGoalDuration)
        .Field("m_GoalExtents", &DoubleFlipingManager::m_GoalExtents)
        .Field("m_FirstGoalRange", &DoubleFlipingManager::m_FirstGoalRange)
        .Field("m_SecondGoalRange", &DoubleFlipingManager::m_SecondGoalRange)
        .Field("m_UpDistance", &DoubleFlipingManager::m_UpDistance)
        .Field("m_UpDuration", &DoubleFlipingManager::m_UpDuration)
        .Field("m_UpCurve", &DoubleFlipingManager::m_UpCurve)
        .Field("m_ThrowDuration", &DoubleFlipingManager::m_ThrowDuration)
        .Field("m_ThrowCurve", &DoubleFlipingManager::m_ThrowCurve)
        .Field("m_MaxAngle", &DoubleFlipingManager::m_MaxAngle);
}

void DoubleFlipingManager::Awake() {
    m_GameManager.Reset(GameManager::Instance());
    m_SoundManager.Reset(SoundManager::Instance());
    m_MainCamera.Reset(MainCamera::Instance());
    m_SaveManager.Reset(SaveManager::Instance());
    m_CookingContainer.Reset(CookingContainer::Instance());
    m_DoubleFlipingView.Reset(DoubleFlipingView::Instance());
    // The handler captures this, so the subscription must not outlive the object; OnDestroy drops
    // it.
    m_PhaseSubscription = FSMManager::onGamePhaseChanged.Subscribe(
        [this](GamePhase _Old, GamePhase _New) { OnGamePhaseChanged(_Old, _New); });
}

void DoubleFlipingManager::OnDestroy() {
    m_PhaseSubscription.Reset();
}

// A step that ended normally has already cleared m_IsRunning in OnFlipEnded, so leaving the phase
// then skips the clean-up branch.
void DoubleFlipingManager::OnGamePhaseChanged(GamePhase _OldPhase, GamePhase _NewPhase) {
    if (_NewPhase == GamePhase::DOUBLE_FLIP) {
        StartStep();
    } else if (_OldPhase == GamePhase::DOUBLE_FLIP && m_IsRunning) {
        // Left half-way (the development key): no more taps, needle or sound.
        m_IsRunning = false;
        m_IsPlaying = false;
        StopAllRoutines();
        if (SoundManager* sound = m_SoundManager.Get()) {
            sound->StopLoop();
        }
        if (DoubleFlipingView* view = m_DoubleFlipingView.Get()) {
            view->Hide();
        }
    }
}

void DoubleFlipingManager::StartStep() {
    m_IsRunning = true;
    m_Rating = 0.0f;
    m_IsFirst = true;
    m_IsPlaying = false;
    // Without a save manager the step runs as a normal one, with no tutorial.
    m_IsTuto = m_SaveManager && m_SaveManager->IsTuto();
    if (CookingContainer* pan = m_CookingContainer.Get()) {
        pan->StartCooking();
    }
    if (DoubleFlipingView* view = m_DoubleFlipingView.Get()) {
        if (m_IsTuto) {
            // Taps stay blocked until PercentCoroutine sees the needle enter the zone. The icon
            // stays hidden until that routine shows the cross.
            m_CanInputTuto = false;
            view->EnableTutoContainer(true);
            view->EnableTutoIcon(false);
            view->EnableCookingText(false);
        } else {
            view->EnableTutoContainer(false);
            view->EnableCookingText(true);
        }
    }
    StartRoutine(WaitAndStart());
}

void DoubleFlipingManager::RefreshNeedle() {
    if (DoubleFlipingView* view = m_DoubleFlipingView.Get()) {
        view->RefreshNeedle(m_Percent);
    }
}

engine::Routine DoubleFlipingManager::WaitAndStart() {
    // With the default ranges the zone at its widest stays on the gauge: a first centre of 0.35 to
    // 0.75 and an extent of 0.16 give ends between 0.19 and 0.91.
    m_Goal = m_IsTuto ? c_TutoGoal : engine::Random::Range(m_FirstGoalRange.x, m_FirstGoalRange.y);
    m_Percent = 0.0f;
    m_Extent = m_GoalExtents.y;
    if (DoubleFlipingView* view = m_DoubleFlipingView.Get()) {
        view->RefreshNeedle(m_Percent);
        view->RefreshGoal(m_Goal, m_GoalExtents.y);
        view->Show();
    }
    // The gauge is already on screen during this pause, but m_IsPlaying is still false, so Update
    // ignores presses.
    co_await engine::WaitSeconds{c_StartDelay};
    StartRoutine(PercentCoroutine());
    StartRoutine(ReduceGoalCoroutine());
}

// Opens the tap window, then narrows the zone from m_GoalExtents.y to m_GoalExtents.x. With the
// defaults the extent goes from 0.16 to 0.06 in 3 seconds and is 0.11 half-way. Afterwards it
// keeps the last width until a tap.
engine::Routine DoubleFlipingManager::ReduceGoalCoroutine() {
    m_IsPlaying = true;
    for (float p = 0.0f; p < 1.0f;) {
        // A duration of zero or less sets p to 1 at once, which avoids the division and applies
        // the final width in a single pass.
        p = m_ReduceGoalDuration > 0.0f ? p + engine::Time::GetDeltaTime() / m_ReduceGoalDuration : 1.0f;
        m_Extent = engine::Mathf::Lerp(m_GoalExtents.y, m_GoalExtents.x, p);
        if (DoubleFlipingView* view = m_DoubleFlipingView.Get()) {
            view->RefreshGoal(m_Goal, m_Extent);
        }
        co_await engine::NextFrame{};
    }
}

engine::Routine DoubleFlipingManager::PercentCoroutine() {
    if (SoundManager* sound = m_SoundManager.Get()) {
        sound->PlayLoop("Cooking");
    }
    // The speed is in gauge lengths per second: the default 1.2 seconds gives about 0.83. A
    // duration of zero or less gets a very high speed instead of a division by zero.
    const float speed = m_NeedleDuration > 0.0f ? 1.0f / m_NeedleDuration : 1e6f;
    if (m_IsTuto) {
        if (DoubleFlipingView* view = m_DoubleFlipingView.Get()) {
            view->SetTutoIconChecked(false);
        }
        for (float p = 0.0f; p < 1.0f;) {
            p += engine::Time::GetDeltaTime() * speed;
            m_Percent = engine::Mathf::Lerp(0.0f, m_Goal, p);
            RefreshNeedle();
            // With the default values the needle meets the zone's lower edge after about 1 second:
            // it is then at 0.62, while the extent has shrunk to about 0.13 around 0.75. The flag
            // is set once, so the check mark is not set again every frame.
            if (!m_CanInputTuto && m_Percent >= m_Goal - m_Extent) {
                m_CanInputTuto = true;
                if (DoubleFlipingView* view = m_DoubleFlipingView.Get()) {
                    view->SetTutoIconChecked(true);
                }
            }
            co_await engine::NextFrame{};
        }
        co_return; // the needle rests on the zone's centre
    }
    // Back and forth without end: up from 0 on the first toss, down from 1 on the second.
    float direction = m_IsFirst ? 1.0f : -1.0f;
    m_Percent = m_IsFirst ? 0.0f : 1.0f;
    while (true) {
        // Whatever a long frame carries past an end is cut off by the clamp below, so m_Percent
        // stays within 0 to 1 before it is drawn or judged.
        m_Percent += direction * speed * engine::Time::GetDeltaTime();
        if (m_Percent >= 1.0f) {
            m_Percent = 1.0f;
            direction = -1.0f;
        } else if (m_Percent <= 0.0f) {
            m_Percent = 0.0f;
            direction = 1.0f;
        }
        RefreshNeedle();
        co_await engine::NextFrame{};
    }
}

bool DoubleFlipingManager::IsInZone(float _Percent, float _Goal, float _Extent) {
    return std::abs(_Percent - _Goal) <= _Extent;
}

// Goes through the gates from the widest to the narrowest: input lock, tap window, a new press,
// then the tutorial's own wait. A missing game manager counts as unlocked.
void DoubleFlipingManager::Update() {
    if ((m_GameManager && m_GameManager->InputLocked()) || !m_IsPlaying) {
        return;
    }
    if (!engine::Input::GetMouseButtonDown(0)) {
        return;
    }
    if (m_IsTuto && !m_CanInputTuto) {
        return; // the tutorial waits for the needle to reach the zone
    }
    Tap();
}

void DoubleFlipingManager::Tap() {
    // Kept before m_IsTuto is cleared, since the choice of ValidateTuto below still needs it.
    // Clearing the flag makes the second toss run as a normal one.
    const bool fromTuto = m_IsTuto;
    m_IsTuto = false;
    // Closes the tap window at once, so further presses during the toss do nothing until
    // ReduceGoalCoroutine opens it again.
    m_IsPlaying = false;
    m_IsSuccess = IsInZone(m_Percent, m_Goal, m_Extent);
    if (m_IsSuccess) {
        // Two hits make 1.0, one makes 0.5. A miss adds nothing and shakes the camera, but the
        // toss goes on all the same.
        m_Rating += c_SuccessRating;
    } else if (MainCamera* camera = m_MainCamera.Get()) {
        camera->Shake();
    }
    if (DoubleFlipingView* view = m_DoubleFlipingView.Get()) {
        view->DisplayMessage(m_IsSuccess, nullptr);
    }
    if (SoundManager* sound = m_SoundManager.Get()) {
        sound->PlayOneShot("CookingEnd");
        sound->StopLoop();
    }
    // This has to come before the StartRoutine calls below, or it would stop the toss it is meant
    // to make way for.
    StopAllRoutines(); // needle and zone stay where they are
    if (fromTuto && m_IsFirst) {
        StartRoutine(ValidateTuto());
    }
    StartRoutine(FlipCoroutine());
}

engine::Routine DoubleFlipingManager::ValidateTuto() {
    co_await engine::WaitSeconds{c_ValidateTutoDelay};
    if (DoubleFlipingView* view = m_DoubleFlipingView.Get()) {
        view->EnableTutoContainer(false);
        view->EnableTutoIcon(false);
    }
}

// Changes only the world height and keeps the pan's x and z. The height is absolute, so 0 is where
// ReplaceContainer puts the pan back.
void DoubleFlipingManager::SetPanHeight(float _Height) {
    if (CookingContainer* pan = m_CookingContainer.Get()) {
        engine::Vector3 position = pan->GetTransform()->GetPosition();
        position.y = _Height;
        pan->GetTransform()->SetPosition(position);
    }
}

void DoubleFlipingManager::SetPanTilt(float _Degrees) {
    if (CookingContainer* pan = m_CookingContainer.Get()) {
        pan->GetTransform()->SetRotation(
            engine::Rotation::AngleAxis(_Degrees, engine::Vector3(1.0f, 0.0f, 0.0f)));
    }
}

// Raises and tilts the pan together, then swings the tilt back with the height unchanged. With the
// default linear curve, half-way up means a height of 0.4 and a tilt of 12.5 degrees. The crepe
// itself turns only after both movements, through the pan's Flip.
engine::Routine DoubleFlipingManager::FlipCoroutine() {
    for (float t = 0.0f; t < 1.0f;) {
        t = m_UpDuration > 0.0f ? t + engine::Time::GetDeltaTime() / m_UpDuration : 1.0f;
        SetPanHeight(m_UpDistance * m_UpCurve.Evaluate(t));
        SetPanTilt(engine::Mathf::Lerp(0.0f, m_MaxAngle, t));
        co_await engine::NextFrame{};
    }
    for (float t = 0.0f; t < 1.0f;) {
        t = m_ThrowDuration > 0.0f ? t + engine::Time::GetDeltaTime() / m_ThrowDuration : 1.0f;
        SetPanTilt(engine::Mathf::Lerp(m_MaxAngle, 0.0f, m_ThrowCurve.Evaluate(t)));
        co_await engine::NextFrame{};
    }
    if (DoubleFlipingView* view = m_DoubleFlipingView.Get()) {
        view->Hide();
    }
    if (CookingContainer* pan = m_CookingContainer.Get()) {
        // m_IsFirst still holds the toss being played, as ReplaceContainer clears it only after
        // the flip. The second toss therefore starts from the 180 degrees where the first one
        // ended.
        const float from = m_IsFirst ? 0.0f : 180.0f;
        pan->Flip(from, from + 180.0f, m_IsSuccess, [this] { OnFlipEnded(); });
    }
}

void DoubleFlipingManager::OnFlipEnded() {
    if (m_IsFirst) {
        StartRoutine(ReplaceContainer());
        return;
    }
    // Cleared before the game manager is told, so that the phase change which follows is not taken
    // for a step left half-way. The rating is handed over first, to be in place when the game
    // moves on.
    m_IsRunning = false;
    if (GameManager* game = m_GameManager.Get()) {
        game->SetCookingRating(m_Rating);
        game->OnFlipEnded();
    }
}

// Lowers the pan from m_UpDistance to 0 and then sets up the second toss.
engine::Routine DoubleFlipingManager::ReplaceContainer() {
    for (float t = 0.0f; t < 1.0f;) {
        t = m_UpDuration > 0.0f ? t + engine::Time::GetDeltaTime() / m_UpDuration : 1.0f;
        SetPanHeight(engine::Mathf::Lerp(m_UpDistance, 0.0f, m_UpCurve.Evaluate(t)));
        co_await engine::NextFrame{};
    }
    // Must precede PercentCoroutine, which reads it to send the needle down from 1 instead of up
    // from 0.
    m_IsFirst = false;
    if (DoubleFlipingView* view = m_DoubleFlipingView.Get()) {
        view->Show();
        view->EnableCookingText(true);
    }
    // The needle may start before the new centre is drawn, because outside the tutorial
    // PercentCoroutine does not read m_Goal. ReduceGoalCoroutine draws the zone with it and so
    // comes after.
    StartRoutine(PercentCoroutine());
    m_Goal = engine::Random::Range(m_SecondGoalRange.x, m_SecondGoalRange.y);
    StartRoutine(ReduceGoalCoroutine());
}

} // namespace crepe
