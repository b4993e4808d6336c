// ToppingsView: the entries of the recipe strip, side by side, and which one is current or done.
#include "game/garnish/ToppingsView.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace crepe {

ENGINE_COMPONENT(ToppingsView);

void ToppingsView::Reflect(engine::FieldTable<ToppingsView>& _Table) {
    _Table.Include<ViewFields>()
        .Field("m_ToppingRecipeView", &ToppingsView::m_ToppingRecipeView)
        .Field("m_RecipeToppings", &ToppingsView::m_RecipeToppings)
        .Field("m_EntrySpacing", &ToppingsView::m_EntrySpacing);
}

// Adds one entry to the strip, under this view's own transform when no container is set. The whole
// strip is laid out again, since each new entry shifts its centre.
void ToppingsView::RegisterToppingView(const std::shared_ptr<engine::Sprite>& _Sprite) {
    engine::Transform* parent = m_RecipeToppings ? m_RecipeToppings.Get() : GetTransform();
    ToppingRecipeView* entry = engine::Instantiate(m_ToppingRecipeView, parent);
    if (entry == nullptr) {
        return;
    }
    entry->Init(_Sprite);
    m_ToppingRecipeViews.emplace_back(entry);
    LayOut();
}

void ToppingsView::LayOut() {
    // The strip is centred on zero: three entries have their middle at 1 and sit at -1, 0 and 1
    // spacings, two sit at -0.5 and 0.5. The list is never empty here, as the only caller has just
    // added an entry, so the unsigned size() - 1 cannot wrap.
    const float middle = 0.5f * static_cast<float>(m_ToppingRecipeViews.size() - 1);
    for (std::size_t i = 0; i < m_ToppingRecipeViews.size(); ++i) {
        const ToppingRecipeView* entry = m_ToppingRecipeViews[i].Get();
        auto* rect = entry != nullptr ? entry->GetComponent<engine::RectTransform>() : nullptr;
        if (rect != nullptr) {
            rect->SetAnchoredPosition({(static_cast<float>(i) - middle) * m_EntrySpacing, 0.0f});
        }
    }
}

// Every other live entry is unselected, finished ones included; an index outside the list leaves
// none selected.
void ToppingsView::SelectTopping(int _Index) {
    for (std::size_t i = 0; i < m_ToppingRecipeViews.size(); ++i) {
        if (ToppingRecipeView* entry = m_ToppingRecipeViews[i].Get()) {
            if (static_cast<int>(i) == _Index) {
                entry->Select();
            } else {
                entry->Unselect();
            }
        }
    }
}

void ToppingsView::SetToppingDone(int _Index) {
    // Checked before the cast below, which would turn a negative index into a huge one.
    if (_Index < 0 || _Index >= static_cast<int>(m_ToppingRecipeViews.size())) {
        return;
    }
    if (ToppingRecipeView* entry = m_ToppingRecipeViews[static_cast<std::size_t>(_Index)].Get()) {
        entry->Validate();
    }
}

} // namespace crepe
