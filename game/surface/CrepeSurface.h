// The crepe shader's parameters and how cooking, flipping and bending drive them; shared by every
// crepe mesh, which only differ in their raw shininess.
#pragma once

#include "engine/math/Color.h"
#include "engine/render/Material.h"

#include <string_view>

namespace crepe {

class CrepeSurface {
public:
    static constexpr std::string_view c_EmissionColor = "_EmissionColor";
    static constexpr std::string_view c_GlitterColor = "_GlitterColor";
    static constexpr std::string_view c_Shinyness = "_Shinyness";
    static constexpr std::string_view c_Ondulation = "_Ondulation";
    static constexpr std::string_view c_NormalAmount = "_NormalAmount";
    static constexpr std::string_view c_HeatMinRadius = "_HeatMinRadius";
    static constexpr std::string_view c_HeatMaxRadius = "_HeatMaxRadius";
    static constexpr std::string_view c_DeformPercent = "_DeformPercent";
    static constexpr std::string_view c_DeformOffset = "_DeformOffset";
    // The batter glows faintly in its own colour (alpha included).
    static constexpr float c_EmissionFactor = 0.2f;

    // Main colour and emission of raw batter.
    static void SetColors(engine::Material& _Material, const engine::Color& _Color);
    // Raw look: full shine, flat normals, the heat ring at its widest.
    static void InitCooking(engine::Material& _Material, float _RawShinyness, float _HeatMaxRadius,
                            float _HeatOffset);
    // First half: the shine fades while ripples and normals grow. Second half: the heat ring closes in
    // to the centre (the inner radius reaches zero first).
    static void SetCookingPercent(engine::Material& _Material, float _Percent, float _RawShinyness,
                                  float _HeatMaxRadius, float _HeatOffset);
    // The cooked underside shows: no shine, no ripples, flat normals.
    static void SetFlip(engine::Material& _Material);
    static void SetDeform(engine::Material& _Material, float _DeformPercent, float _DeformOffset);
};

} // namespace crepe
