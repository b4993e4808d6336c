// One entry of the toppings recipe strip: the topping's icon, a selection frame that pulses while its
// block is played and a checkmark that pops up once the block is done.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/render/Sprite.h"

#include <memory>

namespace engine {
template <class T> class FieldTable;
class Image;
} // namespace engine

namespace crepe {

class ToppingRecipeView : public engine::Behaviour {
public:
    static constexpr float c_CheckmarkStartScale = 0.01f;

    static void Reflect(engine::FieldTable<ToppingRecipeView>& _Table);

    // Shows _Sprite; the frame and the checkmark start hidden.
    void Init(const std::shared_ptr<engine::Sprite>& _Sprite);
    void Select();
    void Unselect();
    void Validate();

    [[nodiscard]] bool IsSelected() const;
    [[nodiscard]] bool IsValidated() const;
    [[nodiscard]] engine::Image* GetIcon() const { return m_ToppingIcon.Get(); }
    [[nodiscard]] engine::Image* GetCheckmark() const { return m_Checkmark.Get(); }
    [[nodiscard]] engine::Image* GetSelection() const { return m_Selection.Get(); }

private:
    engine::Routine Pulse();
    engine::Routine Pop();

    engine::Ref<engine::Image> m_ToppingIcon;
    engine::Ref<engine::Image> m_Checkmark;
    engine::Ref<engine::Image> m_Selection;
    float m_SelectionDuration = 0.4f;
    float m_SelectionScale = 1.12f;
    engine::AnimationCurve m_SelectionCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float m_ValidationDuration = 0.3f;
    engine::AnimationCurve m_ValidationCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

    engine::RoutineHandle m_SelectionCoroutine;
};

} // namespace crepe
