// The main camera's goals. Easing between views, following and shaking arrive with the camera issue;
// the game flow already points it at the plate and back.
#pragma once

#include <functional>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/flow/SingletonMB.h"

namespace crepe {

class MainCamera : public SingletonMB<MainCamera> {
public:
    // Back to the default view of the current phase.
    void ResetTarget();
    // Follows _Target at _Offset.
    void SetTarget(engine::Transform* _Target, const glm::vec3& _Offset);
    // The coin burst toward the coin counter; _OnEnd when the coins have arrived.
    void PlayCurrencyBlast(std::function<void()> _OnEnd);

    [[nodiscard]] engine::Transform* GetTarget() const { return m_Target.Get(); }
    [[nodiscard]] glm::vec3 GetTargetOffset() const { return m_TargetOffset; }

private:
    engine::Ref<engine::Transform> m_Target;
    glm::vec3 m_TargetOffset{0.0f};
};

} // namespace crepe
