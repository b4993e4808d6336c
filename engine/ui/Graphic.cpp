// Graphic's rectangle query.
#include "engine/ui/Graphic.h"

#include "engine/assets/Reflection.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::Reflect(FieldTable<Graphic>& _Table) {
    _Table.Field("m_Color", &Graphic::m_Color).Field("m_RaycastTarget", &Graphic::m_RaycastTarget);
}

// Nothing is cached: each call walks the hierarchy and lays the object out again, leaving out any
// turns.
Rect Graphic::GetScreenRect() const {
    return RectTransform::ScreenRectOf(*GetGameObject());
}

} // namespace engine
