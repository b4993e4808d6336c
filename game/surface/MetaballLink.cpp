// Authored fields of a liquid bridge's settings.
#include "game/surface/MetaballLink.h"

#include "engine/assets/Reflection.h"

namespace engine {
// Describes a liquid bridge's settings to the engine's reflection: the text names of the sag axes
// and the table that binds each field name to its member. It holds no bridge logic; the values are
// read through the class's getters.
template <> struct EnumNames<crepe::LinkDeformAxis> {
    // The size has to follow the enum: with fewer entries than six the rest would be filled with
    // X_PLUS and a null name, and with more the code would not compile.
    static constexpr std::array<std::pair<crepe::LinkDeformAxis, const char*>, 6> values{
        {{crepe::LinkDeformAxis::X_PLUS, "X_PLUS"},
         {crepe::LinkDeformAxis::Y_PLUS, "Y_PLUS"},
         {crepe::LinkDeformAxis::Z_PLUS, "Z_PLUS"},
         {crepe::LinkDeformAxis::X_MINUS, "X_MINUS"},
         {crepe::LinkDeformAxis::Y_MINUS, "Y_MINUS"},
         {crepe::LinkDeformAxis::Z_MINUS, "Z_MINUS"}}};
};
} // namespace engine

namespace crepe {

ENGINE_COMPONENT(MetaballLink);

void MetaballLink::Reflect(engine::FieldTable<MetaballLink>& _Table) {
    // Being a static member, Reflect can take pointers to the private fields, which therefore need
    // no setters.
    _Table.Field("m_DistanceRange", &MetaballLink::m_DistanceRange)
        .Field("m_MinRadiusPercent", &MetaballLink::m_MinRadiusPercent)
        .Field("m_BorderRadiusCurve", &MetaballLink::m_BorderRadiusCurve)
        .Field("m_CenterRadiusCurve", &MetaballLink::m_CenterRadiusCurve)
        .Field("m_AnglePrecision", &MetaballLink::m_AnglePrecision)
        .Field("m_VertexPrecision", &MetaballLink::m_VertexPrecision)
        .Field("m_HasLinkDeform", &MetaballLink::m_HasLinkDeform)
        .Field("m_LinkDeformCurve", &MetaballLink::m_LinkDeformCurve)
        .Field("m_LinkDeformAxis", &MetaballLink::m_LinkDeformAxis)
        .Field("m_LinkDeformAmount", &MetaballLink::m_LinkDeformAmount);
}

} // namespace crepe
