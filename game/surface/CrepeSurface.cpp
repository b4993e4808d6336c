// Crepe shader parameters driven by cooking, flip and bend.
#include "game/surface/CrepeSurface.h"

#include "engine/math/Mathf.h"

namespace crepe {

// Writes a crepe's cooking, flip and bend state into its material as shader parameters. Nothing is
// remembered between calls, so InitCooking and SetCookingPercent must be given the same shininess
// and heat radii for the look to run on smoothly from raw.
void CrepeSurface::SetColors(engine::Material& _Material, const engine::Color& _Color) {
    _Material.SetColor(_Color);
    _Material.SetColor(c_EmissionColor, _Color * c_EmissionFactor);
}

void CrepeSurface::InitCooking(engine::Material& _Material, float _RawShinyness, float _HeatMaxRadius,
                               float _HeatOffset) {
    _Material.SetFloat(c_Shinyness, _RawShinyness);
    _Material.SetFloat(c_NormalAmount, 0.0f);
    _Material.SetFloat(c_HeatMinRadius, _HeatMaxRadius);
    _Material.SetFloat(c_HeatMaxRadius, _HeatMaxRadius + _HeatOffset);
}

void CrepeSurface::SetCookingPercent(engine::Material& _Material, float _Percent, float _RawShinyness,
                                     float _HeatMaxRadius, float _HeatOffset) {
    using engine::Mathf::Lerp;
    // Each half writes only its own parameters; past 0.5 the shine, ripples and normals stay as
    // the last call left them.
    if (_Percent <= 0.5f) {
        const float q = 2.0f * _Percent;
        _Material.SetFloat(c_Shinyness, Lerp(_RawShinyness, 0.0f, q));
        _Material.SetFloat(c_Ondulation, q);
        _Material.SetFloat(c_NormalAmount, q);
        return;
    }
    const float a = (_Percent - 0.5f) * 2.0f;
    // With radius 1, offset 0.2 and 0.75 cooked, a is 0.5 and the ring spans 0.4 to 0.6. The inner
    // radius would drop below zero from a = 0.83 on, so the clamp holds it there while the outer
    // one closes.
    _Material.SetFloat(c_HeatMinRadius,
                       engine::Mathf::Clamp(Lerp(_HeatMaxRadius, -_HeatOffset, a), 0.0f, _HeatMaxRadius));
    _Material.SetFloat(c_HeatMaxRadius, Lerp(_HeatMaxRadius + _HeatOffset, 0.0f, a));
}

void CrepeSurface::SetFlip(engine::Material& _Material) {
    _Material.SetFloat(c_Shinyness, 0.0f);
    _Material.SetFloat(c_Ondulation, 0.0f);
    _Material.SetFloat(c_NormalAmount, 0.0f);
}

void CrepeSurface::SetDeform(engine::Material& _Material, float _DeformPercent, float _DeformOffset) {
    _Material.SetFloat(c_DeformPercent, _DeformPercent);
    _Material.SetFloat(c_DeformOffset, _DeformOffset);
}

} // namespace crepe
