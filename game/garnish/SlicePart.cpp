/*
 * Attaches a component that holds references to its object's MeshFilter and MeshRenderer; AddTo
 * looks both up once, so mesh components added to the object later are not picked up unless the
 * fields are set again.
 */
#include "game/garnish/SlicePart.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace crepe {

ENGINE_COMPONENT(SlicePart);

void SlicePart::Reflect(engine::FieldTable<SlicePart>& _Table) {
    _Table.Field("m_MeshFilter", &SlicePart::m_MeshFilter)
        .Field("m_MeshRenderer", &SlicePart::m_MeshRenderer);
}

SlicePart* SlicePart::AddTo(engine::GameObject& _Object) {
    SlicePart* part = _Object.AddComponent<SlicePart>();
    part->m_MeshFilter.Reset(_Object.GetComponent<engine::MeshFilter>());
    part->m_MeshRenderer.Reset(_Object.GetComponent<engine::MeshRenderer>());
    return part;
}

} // namespace crepe
