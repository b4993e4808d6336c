// TutoManager: the tutorial's steps 1, 3, 4 and 5 and their hand-over to the pouring step.
#include "game/pouring/TutoManager.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/flow/FSMManager.h"
#include "game/flow/SaveManager.h"
#include "game/flow/TabletDisplay.h"
#include "game/flow/UIManager.h"
#include "game/pouring/PouringEmitter.h"
#include "game/pouring/PouringManager.h"
#include "game/pouring/PouringView.h"
#include "game/pouring/TutoHightlight.h"
#include "game/pouring/TutoView.h"
#include "game/surface/CookingContainer.h"

namespace crepe {

// Leads the player through the tutorial as a small state machine on m_StepIndex, which goes 1, 3,
// 4, 5. The POURING phase starts step 1, the continue button leads to step 3, Update watches the
// chosen colour and moves on to step 4, and the first finished spread gives step 5. Each change
// sets m_StepIndex first and then calls LoadStep, which sets up the screen for it. FinishTuto
// clears m_IsTutorial, after which phase changes, the button and Update do nothing.
ENGINE_COMPONENT(TutoManager);

namespace {
constexpr int c_ReadGoalStep = 1;
constexpr int c_PickColorStep = 3;
constexpr int c_TapPouringStep = 4;
constexpr int c_FreePlayStep = 5;
// The highlighted colour button holds index 0; the one that starts selected, index 1.
constexpr int c_RightColorIndex = 0;
constexpr int c_StartColorIndex = 1;
} // namespace

void TutoManager::Reflect(engine::FieldTable<TutoManager>& _Table) {
    _Table.Field("m_S1_Desc", &TutoManager::m_S1_Desc)
        .Field("m_S3_Desc", &TutoManager::m_S3_Desc)
        .Field("m_S4_TapPouring_Desc", &TutoManager::m_S4_TapPouring_Desc)
        .Field("m_S5_Desc", &TutoManager::m_S5_Desc)
        .Field("m_TutoHighlight", &TutoManager::m_TutoHighlight);
}

// The managers are looked up once here, and later uses cope with one that is missing. Whether this
// is a tutorial is also read only once, so a change in the save data afterwards has no effect on
// this object.
void TutoManager::Awake() {
    m_FSMManager.Reset(FSMManager::Instance());
    m_UIManager.Reset(UIManager::Instance());
    m_SaveManager.Reset(SaveManager::Instance());
    m_TutoView.Reset(TutoView::Instance());
    m_TabletDisplay.Reset(TabletDisplay::Instance());
    m_CookingContainer.Reset(CookingContainer::Instance());
    m_PouringEmitter.Reset(PouringEmitter::Instance());
    m_PouringView.Reset(PouringView::Instance());
    m_PouringManager.Reset(PouringManager::Instance());
    m_IsTutorial = m_SaveManager && m_SaveManager->IsTuto();
    m_PhaseSubscription = FSMManager::onGamePhaseChanged.Subscribe(
        [this](GamePhase _Old, GamePhase _New) { OnGamePhaseChanged(_Old, _New); });
}

void TutoManager::OnDestroy() {
    // The handler captures this, so the subscription must not outlive the object.
    m_PhaseSubscription.Reset();
}

void TutoManager::OnGamePhaseChanged(GamePhase /*_OldPhase*/, GamePhase _NewPhase) {
    if (!m_IsTutorial) {
        return;
    }
    switch (_NewPhase) {
    case GamePhase::POURING:
        m_StepIndex = c_ReadGoalStep;
        if (TutoView* view = m_TutoView.Get()) {
            view->Show();
        }
        LoadStep();
        break;
    case GamePhase::COOKING:
    case GamePhase::DOUBLE_FLIP:
    case GamePhase::END: // also when the level is ended early, so no instruction stays on screen
        if (TutoView* view = m_TutoView.Get()) {
            view->Hide();
        }
        DestroyMarker();
        break;
    default:
        break;
    }
}

// Applies the settings of the current step only; what a step leaves untouched carries over from
// the one before, such as the emitter's lock.
void TutoManager::LoadStep() {
    TutoView* view = m_TutoView.Get();
    PouringView* pouringView = m_PouringView.Get();
    PouringManager* pouring = m_PouringManager.Get();
    switch (m_StepIndex) {
    case c_ReadGoalStep:
        if (view != nullptr) {
            view->EnableContinueButton(true);
            view->SetDescText(m_S1_Desc);
        }
        if (TabletDisplay* tablet = m_TabletDisplay.Get()) {
            tablet->PlayHighlight();
        }
        break;
    case c_PickColorStep:
        if (view != nullptr) {
            view->EnableContinueButton(false);
            view->SetCheckDescText(m_S3_Desc);
            view->SetCheckmarkState(false);
        }
        if (PouringEmitter* emitter = m_PouringEmitter.Get()) {
            // Stays locked through step 4 as well; OnSpreadDone releases it.
            emitter->SetLocked(true);
        }
        if (pouringView != nullptr) {
            pouringView->Show();
            // Kept off until FinishTuto turns it back on.
            pouringView->EnableTrashContainer(false);
            pouringView->EnableColorButtons(true);
        }
        if (pouring != nullptr) {
            pouring->SetSpreadable(false);
        }
        break;
    case c_TapPouringStep:
        if (view != nullptr) {
            view->EnableContinueButton(false);
            view->SetDescText(m_S4_TapPouring_Desc);
        }
        if (pouringView != nullptr) {
            pouringView->EnableColorButtons(false);
            pouringView->StopTutoColorButtonHighlight();
        }
        // Clears an older marker first, as only one reference is held and a second marker could
        // not be removed.
        DestroyMarker();
        if (m_TutoHighlight.IsValid()) {
            engine::Transform* parent =
                m_CookingContainer ? m_CookingContainer->GetSpreadContainer() : nullptr;
            if (TutoHightlight* marker = engine::Instantiate(m_TutoHighlight, parent)) {
                // Zero position and the identity rotation put the marker exactly at its parent's
                // origin.
                marker->GetTransform()->SetLocalPosition(engine::Vector3(0.0f));
                marker->GetTransform()->SetLocalRotation(engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
                marker->Play();
                m_TutoHighlightInstance.Reset(marker);
            }
        }
        if (pouring != nullptr) {
            pouring->SetSpreadable(true);
        }
        break;
    case c_FreePlayStep:
        if (view != nullptr) {
            view->EnableContinueButton(false);
            view->SetDescText(m_S5_Desc);
        }
        DestroyMarker();
        break;
    default:
        break;
    }
}

void TutoManager::DestroyMarker() {
    if (TutoHightlight* marker = m_TutoHighlightInstance.Get()) {
        // Stop puts the marker's first colour back on the material before the object goes, which
        // matters if the material is used elsewhere.
        marker->Stop();
        engine::Object::Destroy(marker->GetGameObject());
    }
    m_TutoHighlightInstance.Reset();
}

void TutoManager::OnContinueButton() {
    if (!m_IsTutorial || m_StepIndex != c_ReadGoalStep) {
        return; // a second press must not drop a second stencil
    }
    if (PouringManager* pouring = m_PouringManager.Get()) {
        // Comes before LoadStep, so that the settings of step 3 are applied last.
        pouring->InitPouring();
    }
    m_StepIndex = c_PickColorStep;
    LoadStep();
}

void TutoManager::Update() {
    if (!m_IsTutorial || !m_FSMManager || m_FSMManager->CurrentPhase != GamePhase::POURING ||
        m_StepIndex != c_PickColorStep) {
        return;
    }
    // -1 matches neither button, so without a view the tick is never given.
    const int selected = m_PouringView ? m_PouringView->GetSelectedIndex() : -1;
    if (!m_IsDone) {
        if (selected == c_RightColorIndex) {
            // The tick is given now and judged on the next frame. Picking 0 on one frame and still
            // holding 0 on the next moves to step 4; finding 1 there takes the tick away and waits
            // again.
            m_IsDone = true;
            m_Time = engine::Time::GetTime();
            if (TutoView* view = m_TutoView.Get()) {
                view->SetCheckmarkState(true);
            }
        }
        return;
    }
    // Checked last frame: the step moves on unless the player went straight back to the first colour.
    if (selected == c_StartColorIndex) {
        m_IsDone = false;
        if (TutoView* view = m_TutoView.Get()) {
            view->SetCheckmarkState(false);
        }
    } else {
        m_StepIndex = c_TapPouringStep;
        LoadStep();
    }
}

void TutoManager::OnSpreadDone() {
    // Later spreads change nothing, as the step is 5 by then; outside the tutorial it is still 0.
    if (m_StepIndex != c_TapPouringStep) {
        return;
    }
    m_StepIndex = c_FreePlayStep;
    if (PouringEmitter* emitter = m_PouringEmitter.Get()) {
        emitter->SetLocked(false);
    }
    if (PouringView* view = m_PouringView.Get()) {
        view->StopTutoSpreadHighlight();
    }
    LoadStep();
}

void TutoManager::FinishTuto() {
    // Cleared whether or not there is a save manager, so the steps end for this run even if
    // nothing can be saved.
    m_IsTutorial = false;
    if (SaveManager* save = m_SaveManager.Get()) {
        save->SetTutoDone();
    }
    if (PouringView* view = m_PouringView.Get()) {
        view->EnableTrashContainer(true);
    }
}

} // namespace crepe
