/*
 * Switches scene objects to match the step an upgrade has reached. Awake subscribes to
 * IncrementalManager's announcements, and OnDestroy drops the subscription because the callback
 * holds a pointer to this object.
 */
#include "game/flow/StepUnlocks.h"

#include "engine/assets/Reflection.h"
#include "engine/render/ParticleSystem.h"
#include "game/flow/IncrementalManager.h"

#include <algorithm>

namespace crepe {

ENGINE_COMPONENT(StepUnlocks);

void StepUnlocks::Step::Reflect(engine::FieldTable<Step>& _Table) {
    _Table.Field("m_ObjectsToDeactivate", &Step::m_ObjectsToDeactivate)
        .Field("m_ObjectToActivate", &Step::m_ObjectToActivate)
        .Field("m_UnlockFX", &Step::m_UnlockFX);
}

void StepUnlocks::Reflect(engine::FieldTable<StepUnlocks>& _Table) {
    _Table.Field("m_IncrementalKey", &StepUnlocks::m_IncrementalKey).Field("m_Steps", &StepUnlocks::m_Steps);
}

void StepUnlocks::Awake() {
    if (IncrementalManager* manager = IncrementalManager::Instance()) {
        m_Subscription = manager->onRefreshIncremental.Subscribe(
            [this](const std::string& _Key, int _Step, bool _Unlocked) {
                OnRefreshIncremental(_Key, _Step, _Unlocked);
            });
    }
}

void StepUnlocks::OnDestroy() {
    m_Subscription.Reset();
}

void StepUnlocks::OnRefreshIncremental(const std::string& _Key, int _Step, bool _Unlocked) {
    if (_Key != m_IncrementalKey) {
        return;
    }
    // A step beyond the list applies only the entries that exist, and a step of 0 applies none.
    // With 3 entries, step 5 applies all three but plays no effect, since i never reaches 5.
    const int last = std::min(_Step, static_cast<int>(m_Steps.size()));
    // Ascending order matters: a later step may hide an object that an earlier one has just shown.
    for (int i = 1; i <= last; ++i) {
        const Step& step = m_Steps[static_cast<std::size_t>(i - 1)];
        for (const engine::Ref<engine::GameObject>& object : step.m_ObjectsToDeactivate) {
            if (object) {
                object->SetActive(false);
            }
        }
        if (step.m_ObjectToActivate) {
            step.m_ObjectToActivate->SetActive(true);
        }
        if (i == _Step && _Unlocked && step.m_UnlockFX) {
            step.m_UnlockFX->Play();
        }
    }
}

} // namespace crepe
