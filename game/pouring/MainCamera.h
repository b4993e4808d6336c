// The scene's camera: after every frame it eases toward the view authored for the current phase, or
// looks at a followed target; it can also shake and start the coin burst.
#pragma once

#include "engine/assets/ReflectionFwd.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/flow/GamePhase.h"
#include "game/flow/SingletonMB.h"
#include "game/garnish/ScreenShaker.h"
#include "game/pouring/CurrencyBlaster.h"

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace crepe {

class FSMManager;

class MainCamera : public SingletonMB<MainCamera> {
public:
    // Share of the remaining way covered per second of frame time (a frame of 0.4 s or more snaps).
    static constexpr float c_EaseSpeed = 2.5f;
    // Coins in the burst after the offline-earnings popup.
    static constexpr int c_CurrencyBlastAmount = 40;

    static void Reflect(engine::FieldTable<MainCamera>& _Table);

    // The screen shaker's default jitter, without fade-out.
    void Shake();
    // Looks at _Target's position + _Offset from now on, overriding each phase's orientation; a null
    // target is the same as ResetTarget.
    void SetTarget(engine::Transform* _Target, const glm::vec3& _Offset);
    // Stops looking at the target; the last look rotation stays the goal until a phase with an
    // orientation is entered.
    void ResetTarget();
    // The coin burst toward the coin counter; _OnBlastEnded once the coins have arrived.
    void PlayCurrencyBlast(std::function<void()> _OnBlastEnded);

    // The engine camera, for turning screen points into rays.
    [[nodiscard]] engine::Camera* GetCamera() const { return m_Camera.Get(); }
    [[nodiscard]] engine::Transform* GetTarget() const { return m_Target.Get(); }
    [[nodiscard]] glm::vec3 GetTargetOffset() const { return m_TargetOffset; }
    // The goal the camera is easing toward.
    [[nodiscard]] glm::vec3 GetGoalPosition() const { return m_Pos; }
    [[nodiscard]] glm::quat GetGoalRotation() const { return m_Rot; }
    [[nodiscard]] float GetGoalFOV() const { return m_FOV; }
    // The eased horizontal field of view, in degrees; the camera's vertical one follows from it.
    [[nodiscard]] float GetHorizontalFOV() const { return m_HorizontalFOV; }

    // Vertical field of view that shows _HorizontalDegrees across a screen of width / height _Aspect.
    [[nodiscard]] static float VerticalFOV(float _HorizontalDegrees, float _Aspect);
    [[nodiscard]] static float HorizontalFOV(float _VerticalDegrees, float _Aspect);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    // Sets the goal from the phase's authored view; phases without one leave it as it was.
    void SetGoalFor(GamePhase _Phase);
    void SetGoal(const glm::vec3& _Pos, const glm::vec3& _Rot, float _FOV);
    void ApplyFOV();

    // On the camera's own object unless authored.
    engine::Ref<engine::Camera> m_Camera;
    engine::Ref<ScreenShaker> m_Shaker;
    engine::Ref<CurrencyBlaster> m_CurrencyBlaster;

    // Authored views, one per phase: position, Euler angles (degrees), horizontal field of view.
    glm::vec3 m_MainMenuPos{0.0f};
    glm::vec3 m_MainMenuRot{0.0f};
    float m_MainMenuFOV = 60.0f;
    glm::vec3 m_ChoicePos{0.0f};
    float m_ChoiceFOV = 60.0f;
    glm::vec3 m_PouringPos{0.0f};
    glm::vec3 m_PouringRot{0.0f};
    float m_PouringFOV = 60.0f;
    glm::vec3 m_CookingPos{0.0f};
    glm::vec3 m_CookingRot{0.0f};
    float m_CookingFOV = 60.0f;
    glm::vec3 m_FlipPos{0.0f};
    glm::vec3 m_FlipRot{0.0f};
    float m_FlipFOV = 60.0f;
    glm::vec3 m_DoubleFlipPos{0.0f};
    glm::vec3 m_DoubleFlipRot{0.0f};
    float m_DoubleFlipFOV = 60.0f;
    glm::vec3 m_PreparationPos{0.0f};
    glm::vec3 m_PreparationRot{0.0f};
    float m_PreparationFOV = 60.0f;
    glm::vec3 m_CharacterPos{0.0f};
    float m_CharacterFOV = 60.0f;
    // Off: cleaning keeps easing toward the last view, like the garnish steps. A scene that dirties
    // the pan before the choice sets a close view of the pan for the wiping.
    bool m_HasCleaningView = false;
    glm::vec3 m_CleaningPos{0.0f};
    glm::vec3 m_CleaningRot{0.0f};
    float m_CleaningFOV = 60.0f;

    engine::Ref<FSMManager> m_FSMManager;
    engine::Ref<engine::Transform> m_Target;
    glm::vec3 m_TargetOffset{0.0f};

    // The goal of the easing.
    glm::vec3 m_Pos{0.0f};
    glm::quat m_Rot{1.0f, 0.0f, 0.0f, 0.0f};
    float m_FOV = 60.0f;
    float m_HorizontalFOV = 60.0f;
};

} // namespace crepe
