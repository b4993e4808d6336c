// The authored fields of a level record and of its parts.
#include "game/flow/LevelData.h"

#include "engine/assets/Reflection.h"

namespace crepe {

void LevelData::StencilCollider::Reflect(engine::FieldTable<StencilCollider>& _Table) {
    _Table.Field("m_ShapeCollider", &StencilCollider::m_ShapeCollider)
        .Field("m_HoleColliders", &StencilCollider::m_HoleColliders);
}

void LevelData::CreamBlock::Reflect(engine::FieldTable<CreamBlock>& _Table) {
    _Table.Field("m_CreamType", &CreamBlock::m_CreamType)
        .Field("m_CreamData", &CreamBlock::m_CreamData)
        .Field("m_CreamLine", &CreamBlock::m_CreamLine)
        .Field("m_CreamObject", &CreamBlock::m_CreamObject)
        .Field("m_OverrideColors", &CreamBlock::m_OverrideColors)
        .Field("m_Albedo", &CreamBlock::m_Albedo)
        .Field("m_Emissive", &CreamBlock::m_Emissive)
        .Field("m_Obstacles", &CreamBlock::m_Obstacles);
}

void LevelData::ToppingBlock::Reflect(engine::FieldTable<ToppingBlock>& _Table) {
    _Table.Field("m_ToppingType", &ToppingBlock::m_ToppingType)
        .Field("m_ToppingData", &ToppingBlock::m_ToppingData)
        .Field("m_ToppingLine", &ToppingBlock::m_ToppingLine)
        .Field("m_ToppingSpot", &ToppingBlock::m_ToppingSpot)
        .Field("m_Obstacles", &ToppingBlock::m_Obstacles);
}

void LevelData::ToppingBlock::Validate(engine::ReadContext& _Context) const {
    const auto fail = [&_Context](const char* _Field, const char* _Message) {
        engine::ReadScope scope(_Context, _Field);
        _Context.Fail(_Message);
    };
    if (!m_ToppingData) {
        fail("m_ToppingData", "a topping block needs its topping record");
    }
    if (m_ToppingType == ToppingType::LINE && !m_ToppingLine.IsValid()) {
        fail("m_ToppingLine", "a LINE topping block needs the path to follow");
    }
    if (m_ToppingType == ToppingType::OBJECT_DROP && !m_ToppingSpot.IsValid()) {
        fail("m_ToppingSpot", "an OBJECT_DROP topping block needs the spot to drop onto");
    }
}

void LevelData::Variant::Reflect(engine::FieldTable<Variant>& _Table) {
    _Table.Field("m_ChoiceIcon", &Variant::m_ChoiceIcon)
        .Field("m_PouringIcon", &Variant::m_PouringIcon)
        .Field("m_Colors", &Variant::m_Colors)
        .Field("m_DotLineColor", &Variant::m_DotLineColor)
        .Field("m_GlitterColor", &Variant::m_GlitterColor)
        .Field("m_PouringData", &Variant::m_PouringData)
        .Field("m_Borders", &Variant::m_Borders)
        .Field("m_StencilColliders", &Variant::m_StencilColliders)
        .Field("m_Foldings", &Variant::m_Foldings)
        .Field("m_CreamBlocks", &Variant::m_CreamBlocks)
        .Field("m_ToppingBlocks", &Variant::m_ToppingBlocks);
}

void LevelData::Reflect(engine::FieldTable<LevelData>& _Table) {
    _Table.Field("m_Active", &LevelData::m_Active)
        .Field("m_Order", &LevelData::m_Order)
        .Field("m_CrepeName", &LevelData::m_CrepeName)
        .Field("m_Cost", &LevelData::m_Cost)
        .Field("m_PouringType", &LevelData::m_PouringType)
        .Field("m_Variants", &LevelData::m_Variants);
}

} // namespace crepe
