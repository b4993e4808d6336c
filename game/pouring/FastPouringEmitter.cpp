/*
 * Shows the ladle's batter level by sliding the content along its local y axis, and gives it the
 * batter's colour. Filling and spreading each have their own height range, and both end in
 * SetContentHeight.
 */
#include "game/pouring/FastPouringEmitter.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"

namespace crepe {

void FastPouringEmitter::Reflect(engine::FieldTable<FastPouringEmitter>& _Table) {
    _Table.Field("m_ContentTr", &FastPouringEmitter::m_ContentTr)
        .Field("m_ContentRenderer", &FastPouringEmitter::m_ContentRenderer)
        .Field("m_ContentStartHeightRange", &FastPouringEmitter::m_ContentStartHeightRange)
        .Field("m_ContentEndHeightRange", &FastPouringEmitter::m_ContentEndHeightRange);
}

ENGINE_COMPONENT(FastPouringEmitter);

// Places the content at local x and z of 0, so any authored sideways offset is lost.
void FastPouringEmitter::SetContentHeight(float _Height) {
    if (engine::Transform* content = m_ContentTr.Get()) {
        content->SetLocalPosition({0.0f, _Height, 0.0f});
    }
}

void FastPouringEmitter::Init(const engine::Color& _Color) {
    SetContentHeight(m_ContentStartHeightRange.x);
    if (engine::MeshRenderer* renderer = m_ContentRenderer.Get()) {
        engine::Material& material = *renderer->GetMaterial();
        material.SetColor("_Color", _Color);
        material.SetColor("_EmissionColor", _Color * c_EmissionFactor);
    }
}

// With the default range, 0.5 puts the content at 0.05.
void FastPouringEmitter::SetStartPercent(float _Percent) {
    SetContentHeight(engine::Mathf::Lerp(m_ContentStartHeightRange.x, m_ContentStartHeightRange.y, _Percent));
}

// The default range runs downwards, so 0.25 gives 0.075. It starts at 0.1, where filling ends, so
// the level does not jump between the two stages.
void FastPouringEmitter::SetEndPercent(float _Percent) {
    SetContentHeight(engine::Mathf::Lerp(m_ContentEndHeightRange.x, m_ContentEndHeightRange.y, _Percent));
}

// Switches the content's object only; the ladle around it stays visible.
void FastPouringEmitter::EnableContent(bool _Enable) {
    if (engine::Transform* content = m_ContentTr.Get()) {
        content->GetGameObject()->SetActive(_Enable);
    }
}

bool FastPouringEmitter::IsContentEnabled() const {
    const engine::Transform* content = m_ContentTr.Get();
    return content != nullptr && content->GetGameObject()->IsActiveSelf();
}

} // namespace crepe
