// Canvas group values and their combination down the hierarchy.
#include "engine/ui/CanvasGroup.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"

#include <vector>

namespace engine {

void CanvasGroup::Reflect(FieldTable<CanvasGroup>& _Table) {
    _Table.Field("m_Alpha", &CanvasGroup::m_Alpha)
        .Field("m_Interactable", &CanvasGroup::m_Interactable)
        .Field("m_BlocksRaycasts", &CanvasGroup::m_BlocksRaycasts)
        .Field("m_IgnoreParentGroups", &CanvasGroup::m_IgnoreParentGroups);
}

ENGINE_COMPONENT(CanvasGroup);

void CanvasGroup::SetAlpha(float _Alpha) {
    m_Alpha = Mathf::Clamp01(_Alpha);
}

// Alpha is clamped again because Reflect exposes the raw field, which need not have gone through
// SetAlpha. A parent alpha of 0.5 and an own alpha of 0.4 give 0.2; ignoring the parents starts
// from 1 and gives 0.4.
CanvasGroupState CanvasGroup::ApplyTo(const CanvasGroupState& _Parent) const {
    const CanvasGroupState parent = m_IgnoreParentGroups ? CanvasGroupState{} : _Parent;
    return {parent.alpha * Mathf::Clamp01(m_Alpha), parent.interactable && m_Interactable,
            parent.blocksRaycasts && m_BlocksRaycasts};
}

CanvasGroupState CanvasGroup::EffectiveOf(const GameObject& _Object) {
    std::vector<const CanvasGroup*> groups; // nearest first
    for (const Transform* t = _Object.GetTransform(); t != nullptr; t = t->GetParent()) {
        const CanvasGroup* group = t->GetGameObject()->GetComponent<CanvasGroup>();
        if (group != nullptr && group->IsEnabled()) {
            groups.push_back(group);
            // Groups further up cannot change the result, because ApplyTo on this one discards
            // whatever they pass down.
            if (group->m_IgnoreParentGroups) {
                break;
            }
        }
    }
    // Combined from the outermost group inwards, since each ApplyTo needs the state of the groups
    // above it. With no group found the defaults stand: opaque, interactable, blocking.
    CanvasGroupState state;
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
        state = (*it)->ApplyTo(state);
    }
    return state;
}

} // namespace engine
