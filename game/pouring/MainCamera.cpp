// MainCamera: phase goals, the per-frame easing, target following, shake and coin burst.
#include "game/pouring/MainCamera.h"

#include "engine/assets/Reflection.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "game/flow/FSMManager.h"
#include "game/garnish/ScreenShaker.h"
#include "game/pouring/CurrencyBlaster.h"
#include "game/surface/FixedWidthCamera.h"

#include <cmath>
#include <utility>

namespace crepe {

// Eases the camera each frame toward one goal made of position, rotation and horizontal field of
// view. LateUpdate first has SetGoalFor refresh the goal from the current phase, then moves the
// position, then lets a followed target replace the rotation goal, and last turns the eased angle
// into the camera's vertical one. The goal is shared state: whatever a phase does not write keeps
// its previous value. Awake has to run first, since it finds the components and starts the goal at
// the scene's own view.
void MainCamera::Reflect(engine::FieldTable<MainCamera>& _Table) {
    _Table.Field("m_Camera", &MainCamera::m_Camera)
        .Field("m_Shaker", &MainCamera::m_Shaker)
        .Field("m_CurrencyBlaster", &MainCamera::m_CurrencyBlaster)
        .Field("m_MainMenuPos", &MainCamera::m_MainMenuPos)
        .Field("m_MainMenuRot", &MainCamera::m_MainMenuRot)
        .Field("m_MainMenuFOV", &MainCamera::m_MainMenuFOV)
        .Field("m_ChoicePos", &MainCamera::m_ChoicePos)
        .Field("m_ChoiceFOV", &MainCamera::m_ChoiceFOV)
        .Field("m_PouringPos", &MainCamera::m_PouringPos)
        .Field("m_PouringRot", &MainCamera::m_PouringRot)
        .Field("m_PouringFOV", &MainCamera::m_PouringFOV)
        .Field("m_CookingPos", &MainCamera::m_CookingPos)
        .Field("m_CookingRot", &MainCamera::m_CookingRot)
        .Field("m_CookingFOV", &MainCamera::m_CookingFOV)
        .Field("m_FlipPos", &MainCamera::m_FlipPos)
        .Field("m_FlipRot", &MainCamera::m_FlipRot)
        .Field("m_FlipFOV", &MainCamera::m_FlipFOV)
        .Field("m_DoubleFlipPos", &MainCamera::m_DoubleFlipPos)
        .Field("m_DoubleFlipRot", &MainCamera::m_DoubleFlipRot)
        .Field("m_DoubleFlipFOV", &MainCamera::m_DoubleFlipFOV)
        .Field("m_PreparationPos", &MainCamera::m_PreparationPos)
        .Field("m_PreparationRot", &MainCamera::m_PreparationRot)
        .Field("m_PreparationFOV", &MainCamera::m_PreparationFOV)
        .Field("m_CharacterPos", &MainCamera::m_CharacterPos)
        .Field("m_CharacterFOV", &MainCamera::m_CharacterFOV)
        .Field("m_HasCleaningView", &MainCamera::m_HasCleaningView)
        .Field("m_CleaningPos", &MainCamera::m_CleaningPos)
        .Field("m_CleaningRot", &MainCamera::m_CleaningRot)
        .Field("m_CleaningFOV", &MainCamera::m_CleaningFOV);
}

ENGINE_COMPONENT(MainCamera);

namespace {
// Closer than this (world units) the look direction is lost in rounding: the target is at the camera.
constexpr float c_MinLookDistance = 1e-3f;
} // namespace

float MainCamera::VerticalFOV(float _HorizontalDegrees, float _Aspect) {
    return FixedWidthCamera::VerticalFOV(_HorizontalDegrees, _Aspect);
}

float MainCamera::HorizontalFOV(float _VerticalDegrees, float _Aspect) {
    // Half the angle gives half the view's height at unit distance, and the aspect turns that into
    // half the width. With 60 degrees and an aspect of 0.5: tan(30) is about 0.577, times 0.5 is
    // 0.289, whose arc tangent doubled is about 32.2 degrees.
    const float halfHeight = std::tan(_VerticalDegrees * engine::Mathf::c_Deg2Rad * 0.5f);
    return 2.0f * std::atan(halfHeight * _Aspect) * engine::Mathf::c_Rad2Deg;
}

void MainCamera::Awake() {
    if (!m_Camera) {
        m_Camera.Reset(GetComponent<engine::Camera>());
    }
    if (!m_Shaker) {
        m_Shaker.Reset(GetComponent<ScreenShaker>());
    }
    if (!m_CurrencyBlaster) {
        m_CurrencyBlaster.Reset(GetComponent<CurrencyBlaster>());
    }
    m_FSMManager.Reset(FSMManager::Instance());

    // Until a phase sets a goal the camera stays where the scene put it.
    const engine::Transform* transform = GetTransform();
    m_Pos = transform->GetPosition();
    m_Rot = transform->GetRotation();
    // The camera holds a vertical angle while the goals are horizontal, so the starting value is
    // converted. Without a camera the default of 60 degrees stays.
    if (const engine::Camera* camera = m_Camera.Get()) {
        m_HorizontalFOV = HorizontalFOV(camera->GetFieldOfView(), camera->GetAspect());
    }
    m_FOV = m_HorizontalFOV;
}

void MainCamera::SetGoal(const glm::vec3& _Pos, const glm::vec3& _Rot, float _FOV) {
    m_Pos = _Pos;
    m_Rot = engine::Rotation::Euler(_Rot);
    m_FOV = _FOV;
}

void MainCamera::SetGoalFor(GamePhase _Phase) {
    switch (_Phase) {
    case GamePhase::MAIN_MENU:
        SetGoal(m_MainMenuPos, m_MainMenuRot, m_MainMenuFOV);
        break;
    // Choice and character have no authored rotation: m_Rot keeps the last phase's orientation or
    // the last look at a target, so the view depends on which phase came before.
    case GamePhase::CHOICE:
        m_Pos = m_ChoicePos;
        m_FOV = m_ChoiceFOV;
        break;
    case GamePhase::POURING:
    case GamePhase::FAST_POURING:
        SetGoal(m_PouringPos, m_PouringRot, m_PouringFOV);
        break;
    case GamePhase::COOKING:
        SetGoal(m_CookingPos, m_CookingRot, m_CookingFOV);
        break;
    case GamePhase::FLIP:
        SetGoal(m_FlipPos, m_FlipRot, m_FlipFOV);
        break;
    case GamePhase::DOUBLE_FLIP:
        SetGoal(m_DoubleFlipPos, m_DoubleFlipRot, m_DoubleFlipFOV);
        break;
    case GamePhase::PREPARATION:
        SetGoal(m_PreparationPos, m_PreparationRot, m_PreparationFOV);
        break;
    case GamePhase::CHARACTER:
        m_Pos = m_CharacterPos;
        m_FOV = m_CharacterFOV;
        break;
    case GamePhase::CLEANING:
        if (m_HasCleaningView) {
            SetGoal(m_CleaningPos, m_CleaningRot, m_CleaningFOV);
        }
        break;
    default:
        // The garnish steps, service and the end keep easing toward the last goal.
        break;
    }
}

void MainCamera::LateUpdate() {
    // With c_EaseSpeed at 2.5, a frame of 0.02 s gives 0.05: a camera 10 units from its goal moves
    // 0.5, then 0.475 on the next frame, slowing down as it gets near.
    const float ease = c_EaseSpeed * engine::Time::GetDeltaTime();
    if (const FSMManager* fsm = m_FSMManager.Get()) {
        // Set again each frame, so a phase change needs no notification. It must come before the
        // target code below, whose look rotation the phase's own would otherwise overwrite.
        SetGoalFor(fsm->GetCurrentPhase());
    }

    // The jitter of a shake is not the camera's place: ease from the position without it and keep it on
    // top for this frame's drawing, so that the shake takes back exactly what it added.
    engine::Transform* transform = GetTransform();
    const glm::vec3 shake = m_Shaker ? m_Shaker->GetOffset() : glm::vec3(0.0f);
    const glm::vec3 position = engine::Mathf::Lerp(transform->GetPosition() - shake, m_Pos, ease);
    transform->SetPosition(position + shake);

    if (const engine::Transform* target = m_Target.Get()) {
        // Measured from the eased position without the shake, so the jitter shifts the view but
        // does not turn it.
        const glm::vec3 look = target->GetPosition() + m_TargetOffset - position;
        // A target at the camera's own position gives no direction: keep the previous look.
        if (glm::dot(look, look) > c_MinLookDistance * c_MinLookDistance) {
            m_Rot = engine::Rotation::LookRotation(look, engine::c_Up);
        }
    }
    transform->SetRotation(engine::Rotation::Lerp(transform->GetRotation(), m_Rot, ease));

    // The eased angle lives in this field and is not read back from the camera. ApplyFOV converts
    // it with the current aspect each frame, so a changed screen shape is followed at once.
    m_HorizontalFOV = engine::Mathf::Lerp(m_HorizontalFOV, m_FOV, ease);
    ApplyFOV();
}

void MainCamera::ApplyFOV() {
    if (engine::Camera* camera = m_Camera.Get()) {
        camera->SetFieldOfView(VerticalFOV(m_HorizontalFOV, camera->GetAspect()));
    }
}

void MainCamera::Shake() {
    if (ScreenShaker* shaker = m_Shaker.Get()) {
        shaker->Shake(false);
    } else {
        engine::Log::Warning("MainCamera: no ScreenShaker on the camera, nothing to shake");
    }
}

// Takes effect in the next LateUpdate and steers only the rotation; position and field of view go
// on following the phase.
void MainCamera::SetTarget(engine::Transform* _Target, const glm::vec3& _Offset) {
    m_Target.Reset(_Target);
    m_TargetOffset = _Offset;
}

void MainCamera::ResetTarget() {
    m_Target.Reset();
    m_TargetOffset = glm::vec3(0.0f);
}

// The callback is handed on to the blaster; without one it is not called and only the warning is
// logged.
void MainCamera::PlayCurrencyBlast(std::function<void()> _OnBlastEnded) {
    if (CurrencyBlaster* blaster = m_CurrencyBlaster.Get()) {
        blaster->Blast(c_CurrencyBlastAmount, std::move(_OnBlastEnded));
    } else {
        engine::Log::Warning("MainCamera: no CurrencyBlaster on the camera, no coin burst");
    }
}

} // namespace crepe
