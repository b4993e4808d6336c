/*
 * Runs one cooking step, from entering COOKING to asking for FLIP. A phase change starts one of
 * two needle sequences beside a haptic loop, and each frame the sequence pushes the same percent
 * to the pan and to the view. The press comes back from the view as a score, which becomes the
 * rating, picks the customer's reaction and starts the message whose end changes the phase.
 * m_IsRunning ties these together: set on entry, cleared by the press or by leaving the phase
 * early.
 */
#include "game/pouring/CookingManager.h"

#include "engine/assets/Reflection.h"
#include "engine/core/Time.h"
#include "engine/platform/HapticService.h"
#include "game/flow/FSMManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/SaveManager.h"
#include "game/garnish/Character.h"
#include "game/garnish/SoundManager.h"
#include "game/pouring/CookingView.h"
#include "game/surface/CookingContainer.h"

namespace crepe {

ENGINE_COMPONENT(CookingManager);

void CookingManager::Reflect(engine::FieldTable<CookingManager>& _Table) {
    _Table.Field("m_CookingDuration", &CookingManager::m_CookingDuration);
}

// Looks the singletons up once; every later use tests the reference again, so a scene without one
// of them skips that part of the step.
void CookingManager::Awake() {
    m_FSMManager.Reset(FSMManager::Instance());
    m_GameManager.Reset(GameManager::Instance());
    m_SaveManager.Reset(SaveManager::Instance());
    m_SoundManager.Reset(SoundManager::Instance());
    m_CookingView.Reset(CookingView::Instance());
    m_CookingContainer.Reset(CookingContainer::Instance());
    m_PhaseSubscription = FSMManager::onGamePhaseChanged.Subscribe(
        [this](GamePhase _Old, GamePhase _New) { OnGamePhaseChanged(_Old, _New); });
}

// The subscribed lambda holds this, so it must be released before the object goes away.
void CookingManager::OnDestroy() {
    m_PhaseSubscription.Reset();
}

// The normal move to FLIP also arrives here with COOKING as the old phase, but OnFlipButton has
// already cleared m_IsRunning, so the early-exit branch is skipped.
void CookingManager::OnGamePhaseChanged(GamePhase _OldPhase, GamePhase _NewPhase) {
    if (_NewPhase == GamePhase::COOKING) {
        StartStep();
    } else if (_OldPhase == GamePhase::COOKING && m_IsRunning) {
        // Left without the flip button (the development key): the pulse and the loop end with it.
        m_IsRunning = false;
        StopAllRoutines();
        if (SoundManager* sound = m_SoundManager.Get()) {
            sound->StopLoop();
        }
    }
}

void CookingManager::StartStep() {
    m_IsRunning = true;
    // Read once and kept, so OnFlipButton closes the panel that this start opened even if the save
    // state changes meanwhile.
    m_IsTuto = m_SaveManager && m_SaveManager->IsTuto();
    CookingView* view = m_CookingView.Get();
    if (m_IsTuto) {
        if (view != nullptr) {
            view->EnableTutoContainer(true);
            view->ScaleUpGauge();
            view->SetTutoIconChecked(false);
        }
        StartRoutine(TutoCookingSequence());
    } else {
        if (view != nullptr) {
            view->EnableFlipButton(true);
            view->EnableCookingText(true);
        }
        StartRoutine(CookingSequence());
    }
    if (SoundManager* sound = m_SoundManager.Get()) {
        sound->PlayLoop("Cooking");
    }
    // The handle is kept so that TutoCookingSequence can end the pulse alone while it runs on
    // itself.
    m_HapticCoroutine = StartRoutine(HapticPulse());
}

engine::Routine CookingManager::HapticPulse() {
    while (true) {
        if (GameManager* game = m_GameManager.Get()) {
            game->DoHaptic(engine::HapticKind::LightImpact);
        }
        co_await engine::WaitSeconds{c_HapticPeriod};
    }
}

engine::Routine CookingManager::CookingSequence() {
    if (CookingContainer* pan = m_CookingContainer.Get()) {
        pan->StartCooking();
    }
    float p = 0.0f;
    while (p < 1.0f) {
        // p counts from 0 to 1 in shares of the duration: with 6 seconds, a frame of 0.03 adds
        // 0.005. A duration of 0 or less jumps straight to 1, which avoids the division.
        p = m_CookingDuration > 0.0f ? p + engine::Time::GetDeltaTime() / m_CookingDuration : 1.0f;
        if (CookingContainer* pan = m_CookingContainer.Get()) {
            pan->SetCookingPercent(p);
        }
        if (CookingView* view = m_CookingView.Get()) {
            view->SetCookingPercent(p);
        }
        co_await engine::NextFrame{};
    }
    // The needle rests at the end; the crepe burns on until the player presses flip.
}

engine::Routine CookingManager::TutoCookingSequence() {
    if (CookingContainer* pan = m_CookingContainer.Get()) {
        pan->StartCooking();
    }
    // Half the percent in half the time: 6 seconds become 3, and after 1.5 of them q is 0.5 and
    // the percent 0.25, the pace of the normal sequence.
    const float duration = m_CookingDuration * c_TutoStopPercent;
    float q = 0.0f;
    while (q < 1.0f) {
        q = duration > 0.0f ? q + engine::Time::GetDeltaTime() / duration : 1.0f;
        if (CookingContainer* pan = m_CookingContainer.Get()) {
            pan->SetCookingPercent(q * c_TutoStopPercent);
        }
        if (CookingView* view = m_CookingView.Get()) {
            view->SetCookingPercent(q * c_TutoStopPercent);
        }
        co_await engine::NextFrame{};
    }
    // Upright (exactly, not a frame's worth past it): the pulse stops and the player may press.
    if (CookingContainer* pan = m_CookingContainer.Get()) {
        pan->SetCookingPercent(c_TutoStopPercent);
    }
    StopRoutine(m_HapticCoroutine);
    if (CookingView* view = m_CookingView.Get()) {
        view->SetCookingPercent(c_TutoStopPercent);
        view->EnableCookingText(true);
        view->EnableFlipButton(true);
        view->SetTutoIconChecked(true);
    }
}

void CookingManager::OnFlipButton(float _Score) {
    if (!m_IsRunning) {
        return; // one press per level
    }
    m_IsRunning = false;
    CookingView* view = m_CookingView.Get();
    if (m_IsTuto && view != nullptr) {
        view->EnableTutoContainer(false);
    }
    const RuntimeLevel* level = m_GameManager ? m_GameManager->GetLevel() : nullptr;
    if (Character* customer = level != nullptr ? level->m_Character.Get() : nullptr) {
        // Both limits are exclusive: 0.9 itself only pleases, and 0.5 itself angers.
        if (_Score > c_CelebrationScore) {
            customer->PlayCelebration(true);
        } else if (_Score > c_HappyScore) {
            customer->PlayHappy(true);
        } else {
            customer->PlayAngry(true);
        }
    }
    if (CookingContainer* pan = m_CookingContainer.Get()) {
        if (engine::ParticleSystem* smoke = pan->GetSmokeEffect()) {
            smoke->Stop();
        }
    }
    // Ends the needle sequence and the pulse. The message is a routine of the view, started below,
    // so this call does not touch it.
    StopAllRoutines();
    if (GameManager* game = m_GameManager.Get()) {
        game->SetCookingRating(_Score);
    }
    if (view != nullptr) {
        view->EnableFlipButton(false);
        view->DisplayMessage([this] { OnMessageDisplayed(); });
    }
    if (SoundManager* sound = m_SoundManager.Get()) {
        sound->PlayOneShot("CookingEnd");
        sound->StopLoop();
    }
    if (view == nullptr) {
        OnMessageDisplayed(); // nothing to show: straight on
    }
}

void CookingManager::OnMessageDisplayed() {
    if (FSMManager* fsm = m_FSMManager.Get()) {
        fsm->ChangePhase(GamePhase::FLIP);
    }
}

} // namespace crepe
