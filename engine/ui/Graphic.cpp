// Graphic's rectangle query.
#include "engine/ui/Graphic.h"

#include "engine/ui/RectTransform.h"

namespace engine {

Rect Graphic::GetScreenRect() const {
    return RectTransform::ScreenRectOf(*GetGameObject());
}

} // namespace engine
