// The coin burst in front of the camera: coins fly out from the blaster spinning, pause, then shrink
// into the top-right corner of the screen, where the coin counter is.
#pragma once

#include "engine/assets/ReflectionFwd.h"
#include "engine/assets/TemplateRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/AnimationCurve.h"

#include <array>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace engine {
class Camera;
class ReadContext;
} // namespace engine

namespace crepe {

class CurrencyBlaster : public engine::Behaviour {
public:
    // One coin of a burst; positions and scales are local to the blaster, angles about its up axis.
    struct RuntimeCurrency {
        engine::Ref<engine::GameObject> m_Instance;
        glm::vec3 m_LocalFromPos{0.0f};
        glm::vec3 m_LocalToPos{0.0f};
        glm::vec3 m_LocalFromScale{1.0f};
        glm::vec3 m_LocalToScale{1.0f};
        float m_FromAngle = 0.0f;
        float m_ToAngle = 0.0f;
    };

    static void Reflect(engine::FieldTable<CurrencyBlaster>& _Table);
    // Motions need positive durations and ordered ranges.
    void Validate(engine::ReadContext& _Context) const;

    // Bursts _Amount coins and calls _OnEnd once they have reached the corner and are gone.
    void Blast(int _Amount, std::function<void()> _OnEnd);

    [[nodiscard]] bool IsBlasting() const { return m_IsBlasting; }
    [[nodiscard]] const std::vector<RuntimeCurrency>& GetCoins() const { return m_Coins; }

protected:
    void Awake() override;

private:
    engine::Routine PlayBlast(int _Amount, std::function<void()> _OnEnd);
    [[nodiscard]] glm::vec3 CornerTarget() const;

    glm::vec2 m_BlastRadiusRange{1.0f, 2.0f};
    engine::TemplateRef<engine::GameObject> m_CurrencyPrefab;
    float m_MovementDuration = 0.5f;
    engine::AnimationCurve m_MovementCurve;
    std::array<int, 2> m_FlipCountRange{1, 3}; // full turns per coin: from the first, below the second
    float m_PauseDuration = 0.3f;
    float m_CornerMovementDuration = 0.6f;
    engine::AnimationCurve m_CornerMovementCurve;
    engine::Ref<engine::Camera> m_MainCamera;

    std::vector<RuntimeCurrency> m_Coins;
    bool m_IsBlasting = false;
};

} // namespace crepe
