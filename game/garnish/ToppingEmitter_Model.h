// The dispenser model of one topping, hung under the dispenser. A shaker bobs up and down while the
// player holds on a line, with a light pulse and the "Shaker" sound on every shake; other models
// (bowls) stay still and play the "Sprinkle" sound while the hold lasts.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Types.h"

namespace engine {
template <class T> class FieldTable;
} // namespace engine

namespace crepe {

class GameManager;
class SoundManager;

class ToppingEmitter_Model : public engine::Behaviour {
public:
    static void Reflect(engine::FieldTable<ToppingEmitter_Model>& _Table);

    // Starts the shake and its sound (a bowl: only its sound).
    void Play();
    // Stops them and puts the model back at rest.
    void Stop();

    [[nodiscard]] bool IsShaking() const { return m_IsShaking; }
    [[nodiscard]] bool IsPlaying() const { return m_Shake.IsRunning(); }
    [[nodiscard]] engine::Transform* GetModel() const { return m_ModelTr.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine Shake();

    engine::Ref<engine::Transform> m_ModelTr;
    bool m_IsShaking = false;
    float m_ShakingDuration = 0.25f; // seconds per shake
    float m_ShakingAmplitude = 0.1f;
    engine::AnimationCurve m_ShakingCurve;

    engine::Vector3 m_ModelLocalPos{0.0f};
    engine::Ref<GameManager> m_GameManager;
    engine::Ref<SoundManager> m_SoundManager;
    engine::RoutineHandle m_Shake;
    bool m_IsSprinkling = false;
};

} // namespace crepe
