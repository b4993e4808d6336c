// One topping: its icon, one piece and the dispenser shown while it is dropped.
#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/LoadError.h"
#include "engine/assets/ReflectionFwd.h"
#include "engine/assets/TemplateRef.h"
#include "engine/render/Sprite.h"
#include "game/garnish/Topping.h"
#include "game/garnish/ToppingEmitter_Model.h"

#include <glm/vec2.hpp>
#include <memory>

namespace crepe {

class ToppingData : public engine::Asset {
public:
    static void Reflect(engine::FieldTable<ToppingData>& _Table);
    // A topping needs a piece and a dispenser, and no negative time between pieces.
    void Validate(engine::ReadContext& _Context) const;

    std::shared_ptr<engine::Sprite> m_ToppingIcon;
    engine::TemplateRef<Topping> m_Topping;
    engine::TemplateRef<ToppingEmitter_Model> m_ToppingEmitter;
    glm::vec2 m_PopRateRange{0.1f, 0.2f}; // only x is read: the shortest time between two pieces
};

} // namespace crepe
