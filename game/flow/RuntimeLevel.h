// One offered (and possibly played) crepe: the record, the customer who ordered it and the garnish
// steps drawn for this play. Each "has" flag is true exactly when its field holds a recipe or a
// non-empty list.
#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/flow/LevelData.h"

#include <memory>
#include <vector>

namespace crepe {

class Character;

struct RuntimeLevel {
    std::shared_ptr<const LevelData> m_LevelData;
    bool m_IsVIPLevel = false;
    bool m_IsRV = false;
    int m_VariantIndex = 0;
    engine::Ref<Character> m_Character;
    engine::Color m_DotLineColor = engine::Color::White;
    bool m_HasFolding = false;
    std::shared_ptr<const FoldingData> m_Folding;
    bool m_HasCream = false;
    std::vector<LevelData::CreamBlock> m_Creams;
    bool m_HasTopping = false;
    std::vector<LevelData::ToppingBlock> m_Toppings;

    [[nodiscard]] const LevelData::Variant& GetVariant() const {
        return m_LevelData->m_Variants.at(static_cast<std::size_t>(m_VariantIndex));
    }
};

} // namespace crepe
