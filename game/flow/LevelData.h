// One crepe of the catalogue: price, pouring style, colours, pouring shapes, folding, creams and
// toppings. Records are shared and read-only at run time.
#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/LoadError.h"
#include "engine/assets/TemplateRef.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "game/flow/CreamData.h"
#include "game/flow/FoldingData.h"
#include "game/flow/ObstacleData.h"
#include "game/flow/ToppingData.h"
#include "game/garnish/GarnishComponents.h"
#include "game/pouring/LevelPouringData.h"

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class ProblemList;
} // namespace engine

namespace crepe {

class LevelData : public engine::Asset {
public:
    enum class PouringType { NORMAL = 0, FAST = 1 };
    // How the poured crepe is cooked: the gauge and then the flip, or the double flip that cooks and
    // tosses it twice in one timing step.
    enum class CookingStyle { COOKING = 0, DOUBLE_FLIP = 1 };
    enum class CreamType { LINE = 0, OBJECT_SCALE = 1 };
    enum class ToppingType { LINE = 0, OBJECT_DROP = 1 };

    // The walls placed for one pouring shape: around the shape, then one per hole of it.
    struct StencilCollider {
        engine::TemplateRef<engine::GameObject> m_ShapeCollider;
        std::vector<engine::TemplateRef<engine::GameObject>> m_HoleColliders;
        static void Reflect(engine::FieldTable<StencilCollider>& _Table);
    };

    // Kept at namespace scope (game/flow/ObstacleData.h) so that the obstacle can name it.
    using ObstacleData = crepe::ObstacleData;

    struct CreamBlock {
        CreamType m_CreamType = CreamType::LINE;
        std::shared_ptr<const CreamData> m_CreamData;
        engine::TemplateRef<PathLine> m_CreamLine;
        engine::TemplateRef<CreamObject> m_CreamObject;
        bool m_OverrideColors = false;
        engine::Color m_Albedo = engine::Color::White;
        engine::Color m_Emissive = engine::Color::Black;
        std::vector<ObstacleData> m_Obstacles;
        static void Reflect(engine::FieldTable<CreamBlock>& _Table);
        // A LINE stroke needs its guide path, an OBJECT_SCALE one its object.
        void Validate(engine::ReadContext& _Context) const;
    };

    struct ToppingBlock {
        ToppingType m_ToppingType = ToppingType::LINE;
        std::shared_ptr<const ToppingData> m_ToppingData;
        engine::TemplateRef<PathLine> m_ToppingLine;
        engine::TemplateRef<ToppingSpot> m_ToppingSpot;
        std::vector<ObstacleData> m_Obstacles;
        static void Reflect(engine::FieldTable<ToppingBlock>& _Table);
        // A line needs its path and a drop its spot.
        void Validate(engine::ReadContext& _Context) const;
    };

    struct Variant {
        std::shared_ptr<engine::Sprite> m_ChoiceIcon;
        std::shared_ptr<engine::Sprite> m_PouringIcon;
        std::vector<engine::Color> m_Colors;
        engine::Color m_DotLineColor = engine::Color::White;
        engine::Color m_GlitterColor = engine::Color::White;
        std::shared_ptr<LevelPouringData> m_PouringData;
        engine::TemplateRef<engine::GameObject> m_Borders;
        std::vector<StencilCollider> m_StencilColliders;
        // Absent and empty lists mean the same: the level has no such step.
        std::vector<std::shared_ptr<const FoldingData>> m_Foldings;
        std::vector<CreamBlock> m_CreamBlocks;
        std::vector<ToppingBlock> m_ToppingBlocks;
        static void Reflect(engine::FieldTable<Variant>& _Table);
    };

    static void Reflect(engine::FieldTable<LevelData>& _Table);
    // What the pouring step indexes without checking: a NORMAL level's variants carry pouring shapes
    // with one stencil collider per shape (and one hole collider per hole, its wall strictly inside the
    // shape's wall), and every shape's colour index names one of the variant's colours.
    void Validate(engine::ReadContext& _Context) const;

    // For the full content check: loads every level record (regular, VIP, tutorial) and hands it to
    // _Check with its file name; a record that does not load is noted in _Problems and the rest go on.
    using RecordCheck = void (*)(const LevelData& _Level, const std::string& _File,
                                 engine::ProblemList& _Problems);
    static void CheckEveryRecord(engine::ProblemList& _Problems, RecordCheck _Check);

    bool m_Active = true;
    int m_Order = 0;
    std::string m_CrepeName;
    int m_Cost = 0;
    PouringType m_PouringType = PouringType::NORMAL;
    // Optional in the records; absent means the ordinary cooking.
    CookingStyle m_CookingStyle = CookingStyle::COOKING;
    std::vector<Variant> m_Variants;
};

} // namespace crepe

template <> struct engine::EnumNames<crepe::LevelData::PouringType> {
    static constexpr std::array<std::pair<crepe::LevelData::PouringType, const char*>, 2> values{
        {{crepe::LevelData::PouringType::NORMAL, "NORMAL"}, {crepe::LevelData::PouringType::FAST, "FAST"}}};
};
template <> struct engine::EnumNames<crepe::LevelData::CookingStyle> {
    static constexpr std::array<std::pair<crepe::LevelData::CookingStyle, const char*>, 2> values{
        {{crepe::LevelData::CookingStyle::COOKING, "COOKING"},
         {crepe::LevelData::CookingStyle::DOUBLE_FLIP, "DOUBLE_FLIP"}}};
};
template <> struct engine::EnumNames<crepe::LevelData::CreamType> {
    static constexpr std::array<std::pair<crepe::LevelData::CreamType, const char*>, 2> values{
        {{crepe::LevelData::CreamType::LINE, "LINE"},
         {crepe::LevelData::CreamType::OBJECT_SCALE, "OBJECT_SCALE"}}};
};
template <> struct engine::EnumNames<crepe::LevelData::ToppingType> {
    static constexpr std::array<std::pair<crepe::LevelData::ToppingType, const char*>, 2> values{
        {{crepe::LevelData::ToppingType::LINE, "LINE"},
         {crepe::LevelData::ToppingType::OBJECT_DROP, "OBJECT_DROP"}}};
};
