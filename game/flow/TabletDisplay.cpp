#include "game/flow/TabletDisplay.h"

#include "engine/assets/Reflection.h"
#include "engine/math/Rotation.h"

namespace crepe {

void TabletDisplay::Reflect(engine::FieldTable<TabletDisplay>& _Table) {
    _Table.Field("m_SpriteRenderer", &TabletDisplay::m_SpriteRenderer)
        .Field("m_TutoHighlight", &TabletDisplay::m_TutoHighlight);
}

ENGINE_COMPONENT(TabletDisplay);

void TabletDisplay::SetSprite(const std::shared_ptr<engine::Sprite>& _Sprite, bool _Flipped) {
    if (!m_SpriteRenderer) {
        return;
    }
    m_SpriteRenderer->GetTransform()->SetLocalRotation(
        engine::Rotation::Euler(_Flipped ? 180.0f : 0.0f, 0.0f, 0.0f));
    m_SpriteRenderer->SetSprite(_Sprite);
    m_SpriteRenderer->SetEnabled(true);
}

void TabletDisplay::PlayHighlight() {
    if (m_TutoHighlight) {
        m_TutoHighlight->SetActive(true);
    }
}

void TabletDisplay::StopHighlight() {
    if (m_TutoHighlight) {
        m_TutoHighlight->SetActive(false);
    }
}

} // namespace crepe
