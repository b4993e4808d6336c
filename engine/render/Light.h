// Light: the scene's one directional light. It shines along its object's forward (+z) with a colour
// and an intensity, and carries the ambient light that fills every shadowed side.
#pragma once

#include "engine/assets/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Types.h"

namespace engine {

class Light final : public Behaviour {
public:
    static void Reflect(FieldTable<Light>& _Table);

    // Ambient light of a scene without an active light, so that it is never pitch black.
    static constexpr Color c_DefaultAmbient{0.5f, 0.5f, 0.5f, 1.0f};

    // The light the scene is drawn with: the first active and enabled light in load order, or null.
    [[nodiscard]] static Light* GetMain();

    [[nodiscard]] const Color& GetColor() const { return m_Color; }
    void SetColor(const Color& _Color) { m_Color = _Color; }
    [[nodiscard]] float GetIntensity() const { return m_Intensity; }
    void SetIntensity(float _Intensity) { m_Intensity = _Intensity; }
    [[nodiscard]] const Color& GetAmbientColor() const { return m_AmbientColor; }
    void SetAmbientColor(const Color& _Color) { m_AmbientColor = _Color; }
    // Unit direction in which the light travels (the object's forward).
    [[nodiscard]] Vector3 GetDirection() const;

private:
    Color m_Color = Color::White;
    float m_Intensity = 1.0f;
    Color m_AmbientColor{0.35f, 0.35f, 0.38f, 1.0f};
};

} // namespace engine
