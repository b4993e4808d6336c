// Reports where each new touch lands to the ITapController on the same object.
#pragma once

#include "engine/core/Ref.h"
#include "game/surface/ITapController.h"
#include "game/surface/InputController.h"

namespace crepe {

class TapController : public InputController {
public:
    static void Reflect(engine::FieldTable<TapController>& _Table);

    // In SCREEN_PERCENT each axis is a fraction of its own screen size.
    [[nodiscard]] engine::Vector3 GetPosition() const;

protected:
    void Awake() override;
    void OnTouchDown() override;

private:
    engine::Ref<ITapController> m_TapController;
    engine::Vector3 m_PosBuffer{0.0f};
};

} // namespace crepe
