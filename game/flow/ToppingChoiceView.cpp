/*
 * Puts a topping's sprite into an image, either the authored one or, failing that, the image Awake
 * finds on the same object; with neither, the icon is ignored.
 */
#include "game/flow/ToppingChoiceView.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"

namespace crepe {

void ToppingChoiceView::Reflect(engine::FieldTable<ToppingChoiceView>& _Table) {
    _Table.Field("m_ToppingIcon", &ToppingChoiceView::m_ToppingIcon);
}

ENGINE_COMPONENT(ToppingChoiceView);

void ToppingChoiceView::Awake() {
    if (!m_ToppingIcon) {
        m_ToppingIcon.Reset(GetComponent<engine::Image>());
    }
}

void ToppingChoiceView::Init(const std::shared_ptr<engine::Sprite>& _Icon) {
    if (engine::Image* image = m_ToppingIcon.Get()) {
        image->SetSprite(_Icon);
    }
}

} // namespace crepe
