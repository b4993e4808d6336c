/*
 * Registers the mask component and lists its one field by name.
 */
#include "engine/ui/Mask.h"

#include "engine/assets/Reflection.h"

namespace engine {

ENGINE_COMPONENT(Mask);

void Mask::Reflect(FieldTable<Mask>& _Table) {
    _Table.Field("m_ShowMaskGraphic", &Mask::m_ShowMaskGraphic);
}

} // namespace engine
