// Clips what the objects below draw to the shape drawn by the Image on the same object (its
// rectangle, or what its fill covers), the way a stencil would. Masks nest: below two masks only their
// common part shows. Raycasts follow the clipping.
#pragma once

#include "engine/assets/ReflectionFwd.h"
#include "engine/core/Behaviour.h"

namespace engine {

class Mask final : public Behaviour {
public:
    static void Reflect(FieldTable<Mask>& _Table);

    // Whether the mask's own image is drawn too; hidden, it still clips and takes raycasts.
    [[nodiscard]] bool GetShowMaskGraphic() const { return m_ShowMaskGraphic; }
    void SetShowMaskGraphic(bool _Show) { m_ShowMaskGraphic = _Show; }

private:
    bool m_ShowMaskGraphic = true;
};

} // namespace engine
