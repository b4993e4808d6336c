// One topping's icon in the choice bubble.
#pragma once

#include "engine/assets/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

#include <memory>

namespace crepe {

class ToppingChoiceView : public engine::Behaviour {
public:
    static void Reflect(engine::FieldTable<ToppingChoiceView>& _Table);

    // Shows _Icon in the icon image.
    void Init(const std::shared_ptr<engine::Sprite>& _Icon);

    [[nodiscard]] engine::Image* GetIcon() const { return m_ToppingIcon.Get(); }

protected:
    void Awake() override;

private:
    engine::Ref<engine::Image> m_ToppingIcon; // the image on this object unless authored
};

} // namespace crepe
