// PouringManager: the controls beside the taps — trash, glitter batter and hold-to-pour.
#include "engine/core/Time.h"
#include "game/flow/AdManager.h"
#include "game/pouring/PouringEmitter.h"
#include "game/pouring/PouringManager.h"
#include "game/pouring/PouringTutoView.h"
#include "game/pouring/PouringView.h"
#include "game/surface/CookingContainer.h"

namespace crepe {

// Handles the controls beside the taps while a pouring step runs. OnSpreadDown starts a pour on
// the first press, and later presses of the same pour only resume it; releases pause it through
// HoldOff. These handlers share the mesh in m_CurrentSpreadOut and do nothing to it while that
// reference is empty. OnTrash undoes the latest pour, whether still under way or finished.
void PouringManager::OnTrash() {
    LevelPouringData* data = PouringData();
    // Nothing poured yet; or the stencil already lifts off after the last pour.
    if (!m_IsStepRunning || m_IsEnding || data == nullptr || data->m_StepIndex == 0) {
        return;
    }
    // Comes first, so that no routine of this manager goes on working with a pour that is being
    // undone.
    StopAllRoutines();
    data->OnTrash();
    PouringView* view = m_PouringView.Get();
    if (data->m_StepIndex == 0 && !m_IsTutorial && view != nullptr) {
        view->EnableTrashContainer(false);
    }
    // While this flag is set the pour to undo is m_CurrentSpreadOut; otherwise it is the last
    // entry of m_SpreadOuts.
    if (m_IsPouringStarted) {
        m_IsPouringStarted = false;
        m_IsPouringHold = false;
        m_CanTapPouring = true;
        StopPouringSound();
        if (PouringEmitter* emitter = m_PouringEmitter.Get()) {
            emitter->Clear();
        }
        if (SpreadOutMesh* spread = m_CurrentSpreadOut.Get()) {
            DestroySpread(spread);
        }
        m_CurrentSpreadOut.Reset();
    } else {
        // The last finished pour; a pour without a shape left no mesh, and then none is taken.
        std::erase_if(m_SpreadOuts, [](const engine::Ref<SpreadOutMesh>& _Spread) { return !_Spread; });
        // The step index is read after data->OnTrash() has updated it. With two meshes and an
        // index of 1, 2 > 1 holds and the newest mesh goes. With one mesh and an index of 1 the
        // test fails, so the mesh of the older pour stays.
        if (!m_SpreadOuts.empty() && static_cast<int>(m_SpreadOuts.size()) > data->m_StepIndex) {
            if (SpreadOutMesh* last = m_SpreadOuts.back().Get()) {
                DestroySpread(last);
            }
            m_SpreadOuts.pop_back();
        }
    }
    if (view != nullptr) {
        view->EnableColorButtons(true);
    }
}

void PouringManager::OnGlitterButton() {
    if (AdManager* ads = AdManager::Instance()) {
        // The video may outlive the scene: its result only reaches a live pouring step.
        ads->ShowRV([self = engine::Ref<PouringManager>(this)](bool _Rewarded) {
            if (_Rewarded && self) {
                self->ActivateGlitterMode();
            }
        });
    }
}

void PouringManager::ActivateGlitterMode() {
    m_GlitterModeEnabled = true;
    if (PouringView* view = m_PouringView.Get()) {
        view->EnableGlitterButton(false);
    }
}

void PouringManager::HoldOn() {
    m_IsPouringHold = true;
    if (SpreadOutMesh* spread = m_CurrentSpreadOut.Get()) {
        spread->SetHold(true);
    }
}

void PouringManager::HoldOff() {
    m_IsPouringHold = false;
    if (SpreadOutMesh* spread = m_CurrentSpreadOut.Get()) {
        spread->SetHold(false);
    }
}

void PouringManager::OnSpreadDown() {
    if (m_IsTutoEnabled) {
        m_IsTutoEnabled = false;
        if (PouringTutoView* hint = m_PouringTutoView.Get()) {
            hint->Hide();
        }
    }
    if (!m_IsPouringStarted && m_IsStepRunning) {
        m_IsPouringStarted = true;
        StartSpread();
    }
    // Tested after StartSpread, because the first press of a pour may only now have a mesh to
    // hold.
    if (m_CurrentSpreadOut) {
        HoldOn();
    }
}

void PouringManager::OnSpreadUp() {
    if (m_CurrentSpreadOut) {
        HoldOff();
    }
}

void PouringManager::OnHoldPouringPlayed() {
    if (m_CurrentSpreadOut) {
        HoldOn();
        PlayPouringSound();
    }
}

void PouringManager::OnHoldPouringStopped() {
    if (m_CurrentSpreadOut) {
        HoldOff();
        StopPouringSound();
    }
}

void PouringManager::OnStartMove() {
    m_IsTutoEnabled = false;
}

} // namespace crepe
