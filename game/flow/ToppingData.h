// One topping: its icon, one piece and the dispenser shown while it is dropped.
#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/Blueprint.h"
#include "engine/render/Sprite.h"
#include "game/garnish/GarnishComponents.h"

#include <glm/vec2.hpp>
#include <memory>

namespace crepe {

class ToppingData : public engine::Asset {
public:
    static void Reflect(engine::FieldTable<ToppingData>& _Table) {
        _Table.Field("m_ToppingIcon", &ToppingData::m_ToppingIcon)
            .Field("m_Topping", &ToppingData::m_Topping)
            .Field("m_ToppingEmitter", &ToppingData::m_ToppingEmitter)
            .Field("m_PopRateRange", &ToppingData::m_PopRateRange);
    }

    std::shared_ptr<engine::Sprite> m_ToppingIcon;
    engine::TemplateRef<Topping> m_Topping;
    engine::TemplateRef<ToppingEmitter_Model> m_ToppingEmitter;
    glm::vec2 m_PopRateRange{0.1f, 0.2f}; // only x is read: the shortest time between two pieces
};

} // namespace crepe
