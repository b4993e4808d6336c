// A group over an object and its children: opacity, whether its controls accept input and whether it
// catches touches. Effective values combine down the hierarchy: alpha multiplies, the two flags must
// hold for every enabled group above (a group that ignores its parents starts afresh).
#pragma once

#include "engine/assets/ReflectionFwd.h"
#include "engine/core/Behaviour.h"

namespace engine {

struct CanvasGroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

class CanvasGroup final : public Behaviour {
public:
    static void Reflect(FieldTable<CanvasGroup>& _Table);

    [[nodiscard]] float GetAlpha() const { return m_Alpha; }
    // Clamped to 0..1.
    void SetAlpha(float _Alpha);
    [[nodiscard]] bool IsInteractable() const { return m_Interactable; }
    void SetInteractable(bool _Interactable) { m_Interactable = _Interactable; }
    [[nodiscard]] bool GetBlocksRaycasts() const { return m_BlocksRaycasts; }
    void SetBlocksRaycasts(bool _Blocks) { m_BlocksRaycasts = _Blocks; }
    [[nodiscard]] bool GetIgnoreParentGroups() const { return m_IgnoreParentGroups; }
    void SetIgnoreParentGroups(bool _Ignore) { m_IgnoreParentGroups = _Ignore; }

    // This group's values combined with those of the groups above it (_Parent).
    [[nodiscard]] CanvasGroupState ApplyTo(const CanvasGroupState& _Parent) const;
    // The combined values of every enabled group on _Object and above it.
    [[nodiscard]] static CanvasGroupState EffectiveOf(const GameObject& _Object);

private:
    float m_Alpha = 1.0f;
    bool m_Interactable = true;
    bool m_BlocksRaycasts = true;
    bool m_IgnoreParentGroups = false;
};

} // namespace engine
