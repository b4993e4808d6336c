/*
 * Puts the recipe picture on the tablet and starts or stops its highlight. Awake stores the
 * picture's authored rotation, and SetSprite turns from that stored value rather than from the
 * current one, so repeated flips do not add up. A missing renderer or highlight makes the calls do
 * nothing.
 */
#include "game/flow/TabletDisplay.h"

#include "engine/assets/Reflection.h"
#include "engine/math/Rotation.h"
#include "game/pouring/TutoHightlight.h"

namespace crepe {

void TabletDisplay::Reflect(engine::FieldTable<TabletDisplay>& _Table) {
    _Table.Field("m_SpriteRenderer", &TabletDisplay::m_SpriteRenderer)
        .Field("m_TutoHighlight", &TabletDisplay::m_TutoHighlight);
}

ENGINE_COMPONENT(TabletDisplay);

void TabletDisplay::Awake() {
    if (m_SpriteRenderer) {
        // A local rotation, so it stays valid when the tablet itself is moved or turned.
        m_PictureRotation = m_SpriteRenderer->GetTransform()->GetLocalRotation();
    }
}

void TabletDisplay::SetSprite(const std::shared_ptr<engine::Sprite>& _Sprite, bool _Flipped) {
    if (!m_SpriteRenderer) {
        return;
    }
    // The flip composes with the authored placement instead of replacing it, so a picture laid on the
    // tablet stays on the tablet.
    m_SpriteRenderer->GetTransform()->SetLocalRotation(
        m_PictureRotation * engine::Rotation::Euler(_Flipped ? 180.0f : 0.0f, 0.0f, 0.0f));
    m_SpriteRenderer->SetSprite(_Sprite);
    m_SpriteRenderer->SetEnabled(true);
}

void TabletDisplay::PlayHighlight() {
    if (TutoHightlight* highlight = m_TutoHighlight.Get()) {
        // Activated before Play, so a highlight authored as inactive can still start.
        highlight->GetGameObject()->SetActive(true);
        highlight->Play();
    }
}

void TabletDisplay::StopHighlight() {
    if (TutoHightlight* highlight = m_TutoHighlight.Get()) {
        highlight->Stop();
    }
}

} // namespace crepe
