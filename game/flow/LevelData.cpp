// The authored fields of a level record and of its parts.
#include "game/flow/LevelData.h"

#include "engine/assets/Reflection.h"

#include <string>

namespace crepe {

namespace {
std::string Count(std::size_t _Count, const char* _Singular, const char* _Plural) {
    return std::to_string(_Count) + " " + (_Count == 1 ? _Singular : _Plural);
}
} // namespace

void LevelData::StencilCollider::Reflect(engine::FieldTable<StencilCollider>& _Table) {
    _Table.Field("m_ShapeCollider", &StencilCollider::m_ShapeCollider)
        .Required()
        .Field("m_HoleColliders", &StencilCollider::m_HoleColliders);
}

void LevelData::CreamBlock::Reflect(engine::FieldTable<CreamBlock>& _Table) {
    _Table.Field("m_CreamType", &CreamBlock::m_CreamType)
        .Field("m_CreamData", &CreamBlock::m_CreamData)
        .Required()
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
        .Required()
        .Field("m_ToppingLine", &ToppingBlock::m_ToppingLine)
        .Field("m_ToppingSpot", &ToppingBlock::m_ToppingSpot)
        .Field("m_Obstacles", &ToppingBlock::m_Obstacles);
}

void LevelData::ToppingBlock::Validate(engine::ReadContext& _Context) const {
    const auto fail = [&_Context](const char* _Field, const char* _Message) {
        engine::ReadScope scope(_Context, _Field);
        _Context.Fail(_Message);
    };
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
        .NonEmpty()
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
        .AtLeast(0)
        .Field("m_PouringType", &LevelData::m_PouringType)
        .Field("m_CookingStyle", &LevelData::m_CookingStyle)
        .Field("m_Variants", &LevelData::m_Variants)
        .NonEmpty();
}

void LevelData::CreamBlock::Validate(engine::ReadContext& _Context) const {
    if (m_CreamType == CreamType::LINE && !m_CreamLine.IsValid()) {
        engine::ReadScope scope(_Context, "m_CreamLine");
        _Context.Fail("a LINE stroke needs its guide path");
    }
    if (m_CreamType == CreamType::OBJECT_SCALE && !m_CreamObject.IsValid()) {
        engine::ReadScope scope(_Context, "m_CreamObject");
        _Context.Fail("an OBJECT_SCALE stroke needs its cream object");
    }
}

void LevelData::Validate(engine::ReadContext& _Context) const {
    for (std::size_t v = 0; v < m_Variants.size(); ++v) {
        const Variant& variant = m_Variants[v];
        engine::ReadScope variantScope(_Context, "m_Variants");
        engine::ReadScope indexScope(_Context, "[" + std::to_string(v) + "]");
        if (!variant.m_PouringData) {
            if (m_PouringType == PouringType::NORMAL) {
                engine::ReadScope scope(_Context, "m_PouringData");
                _Context.Fail("required for a NORMAL level, but not given");
            }
            continue;
        }
        const auto& shapes = variant.m_PouringData->m_PouringShapes;
        for (std::size_t s = 0; s < shapes.size(); ++s) {
            if (shapes[s].m_ColorIndex >= static_cast<int>(variant.m_Colors.size())) {
                engine::ReadScope scope(_Context, "m_PouringData");
                _Context.Fail("shape " + std::to_string(s) + " takes colour " +
                              std::to_string(shapes[s].m_ColorIndex) + ", but the variant has " +
                              Count(variant.m_Colors.size(), "colour", "colours"));
            }
        }
        if (m_PouringType != PouringType::NORMAL) {
            continue; // the fast pouring step places no walls
        }
        engine::ReadScope collidersScope(_Context, "m_StencilColliders");
        if (variant.m_StencilColliders.size() != shapes.size()) {
            _Context.Fail(
                "one entry per pouring shape is needed: " + Count(shapes.size(), "shape", "shapes") +
                ", found " + Count(variant.m_StencilColliders.size(), "entry", "entries"));
        }
        for (std::size_t s = 0; s < shapes.size(); ++s) {
            const std::size_t holes = shapes[s].m_Holes.size();
            const std::size_t walls = variant.m_StencilColliders[s].m_HoleColliders.size();
            if (walls != holes) {
                engine::ReadScope scope(_Context, "[" + std::to_string(s) + "].m_HoleColliders");
                _Context.Fail("one wall per hole of shape " + std::to_string(s) + " is needed: " +
                              Count(holes, "hole", "holes") + ", found " + Count(walls, "entry", "entries"));
            }
        }
    }
}

} // namespace crepe
