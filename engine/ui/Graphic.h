// Base of what an interface draws (Image, Text): a colour, whether raycasts can hit it, and a tint
// that a button sets to show its state. Its rectangle is its object's (see RectTransform).
#pragma once

#include "engine/assets/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/ui/Rect.h"

namespace engine {

class Graphic : public Behaviour {
public:
    // The fields every graphic has; a graphic type lists them with _Table.Include<Graphic>().
    static void Reflect(FieldTable<Graphic>& _Table);

    [[nodiscard]] const Color& GetColor() const { return m_Color; }
    void SetColor(const Color& _Color) { m_Color = _Color; }
    // Whether raycasts (touches, "is the pointer over the interface") can hit it.
    [[nodiscard]] bool IsRaycastTarget() const { return m_RaycastTarget; }
    void SetRaycastTarget(bool _RaycastTarget) { m_RaycastTarget = _RaycastTarget; }
    // Multiplies the colour when drawn; buttons set it (normal, pressed, disabled), white otherwise.
    [[nodiscard]] const Color& GetTint() const { return m_Tint; }
    void SetTint(const Color& _Tint) { m_Tint = _Tint; }

    [[nodiscard]] Rect GetScreenRect() const;

protected:
    Color m_Color = Color::White;
    bool m_RaycastTarget = true;
    Color m_Tint = Color::White;
};

} // namespace engine
