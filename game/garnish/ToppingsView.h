// The toppings screen: the recipe strip, one entry per topping block in order, the current one framed
// and pulsing, the finished ones checked.
#pragma once

#include "engine/assets/TemplateRef.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "game/flow/View.h"
#include "game/garnish/ToppingRecipeView.h"

#include <memory>
#include <vector>

namespace crepe {

class ToppingsView : public View<ToppingsView> {
public:
    static void Reflect(engine::FieldTable<ToppingsView>& _Table);

    // Appends an entry showing _Sprite; the entries sit side by side, centred under the strip.
    void RegisterToppingView(const std::shared_ptr<engine::Sprite>& _Sprite);
    // Frames entry _Index and unframes every other.
    void SelectTopping(int _Index);
    // Checks entry _Index.
    void SetToppingDone(int _Index);

    [[nodiscard]] const std::vector<engine::Ref<ToppingRecipeView>>& GetEntries() const {
        return m_ToppingRecipeViews;
    }

private:
    void LayOut();

    engine::TemplateRef<ToppingRecipeView> m_ToppingRecipeView;
    engine::Ref<engine::Transform> m_RecipeToppings;
    float m_EntrySpacing = 150.0f; // canvas units between the centres of two entries

    std::vector<engine::Ref<ToppingRecipeView>> m_ToppingRecipeViews;
};

} // namespace crepe
