// The cleaning sponge: follows the finger's drag over the pan (within a radius of its start), turns
// toward where it goes, and paints its own colour into the dirt layer under its rectangular footprint.
// Once more than 99.5 % of the disc carries that colour it tells the pan, which stops it; sparkle spots
// over the pan pop as it passes them.
#pragma once

#include "engine/assets/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Types.h"
#include "engine/render/ParticleSystem.h"
#include "game/surface/IPositionController.h"

#include <vector>

namespace crepe {

class CookingContainer;
class GameManager;
class PaintSurface;

class Cleaner : public engine::Behaviour, public IPositionController {
public:
    // The pan counts as clean above this share of the disc.
    static constexpr float c_CleanPercent = 0.995f;
    // How fast the sponge catches up with the finger (per second).
    static constexpr float c_FollowSpeed = 15.0f;
    // Drags shorter than this neither move nor turn the sponge.
    static constexpr float c_MinMove = 0.001f;
    // Shortest time between two haptic ticks while dragging.
    static constexpr float c_HapticInterval = 0.1f;
    // The shrinking takes a quarter of a second.
    static constexpr float c_DisappearSpeed = 4.0f;
    static constexpr float c_DisappearScale = 0.01f;

    static void Reflect(engine::FieldTable<Cleaner>& _Table);

    // Starts wiping _Surface from the start position.
    void Play(PaintSurface* _Surface);
    // The sponge stops painting and moving; spots not fired stay quiet.
    void Stop();
    // Stops the foam and shrinks the model away, then hides it.
    void Disappear();

    void OnStartMove(engine::Vector3 _Pos) override;
    void OnMove(engine::Vector3 _Offset) override;
    void OnEndMove(engine::Vector3 _Pos) override;

    [[nodiscard]] bool IsPlaying() const { return m_IsPlaying; }
    [[nodiscard]] float GetPercent() const { return m_Percent; }
    [[nodiscard]] int GetColorHash() const { return m_ColorHash; }
    [[nodiscard]] const engine::Vector3& GetTargetPosition() const { return m_TargetPosition; }
    [[nodiscard]] const engine::Vector3& GetTargetDirection() const { return m_TargetDirection; }
    [[nodiscard]] const engine::Vector3& GetStartPosition() const { return m_StartPosition; }
    [[nodiscard]] float GetMoveRadius() const { return m_MoveRadius; }
    [[nodiscard]] engine::Transform* GetModel() const { return m_ModelTr.Get(); }
    [[nodiscard]] int GetRemainingCleanFXCount() const { return static_cast<int>(m_RemCleanFXs.size()); }

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Routine DisappearSequence();

    engine::Ref<engine::Transform> m_ModelTr;
    engine::Ref<engine::ParticleSystem> m_BubbleFX;
    engine::Color m_Color{0.9f, 0.95f, 1.0f, 0.1f};
    float m_MoveRadius = 1.5f;
    engine::Vector2 m_Size{0.5f, 0.3f};
    engine::Vector3 m_StartPosition{0.0f};
    engine::AnimationCurve m_DisappearCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float m_FXTriggerRadius = 0.3f;
    std::vector<engine::Ref<engine::ParticleSystem>> m_CleanFXs;

    bool m_IsPlaying = false;
    engine::Ref<PaintSurface> m_Surface;
    int m_ColorHash = 0;
    float m_Percent = 0.0f;
    engine::Ref<CookingContainer> m_CookingContainer;
    engine::Vector3 m_TargetPosition{0.0f};
    engine::Vector3 m_TargetDirection{0.0f, 0.0f, 1.0f};
    std::vector<engine::Ref<engine::ParticleSystem>> m_RemCleanFXs;
    float m_HapticTime = 0.0f;
    engine::Ref<GameManager> m_GameManager;
};

} // namespace crepe
