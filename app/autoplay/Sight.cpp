/*
 * Answers what a person could see and touch, from the engine's current state: where a world point
 * falls on screen, whether an object or button is visible and usable, and how far a needle has
 * turned. The functions keep no state, so each answer holds only for the moment of the call.
 */
#include "app/autoplay/Sight.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace crepe::autoplay {

namespace {
// A screen still fading counts as not yet there: it takes no presses.
constexpr float c_OpaqueAlpha = 0.999f;
} // namespace

std::optional<glm::vec2> Sight::ScreenPointOf(const engine::Vector3& _World) {
    const engine::Camera* camera = engine::Camera::GetMain();
    if (camera == nullptr) {
        return std::nullopt;
    }
    const engine::Vector3 screen = camera->WorldToScreenPoint(_World);
    const glm::vec2 size = engine::Screen::GetSize();
    // Written as a negated test so that a NaN depth is refused too. The upper bounds are
    // exclusive: at a width of 1080, x = 1080 is already off screen.
    if (!(screen.z > 0.0f) || screen.x < 0.0f || screen.y < 0.0f || screen.x >= size.x ||
        screen.y >= size.y) {
        return std::nullopt;
    }
    return glm::vec2(screen.x, screen.y);
}

bool Sight::IsShown(const engine::GameObject& _Object) {
    if (!_Object.IsActiveInHierarchy()) {
        return false;
    }
    const engine::CanvasGroupState state = engine::CanvasGroup::EffectiveOf(_Object);
    return state.alpha >= c_OpaqueAlpha;
}

float Sight::NeedleAngle(const engine::GameObject& _Needle) {
    // The needle turns clockwise from upright: its x axis shows by how much.
    const glm::vec3 x = _Needle.GetTransform()->GetLocalRotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    // A needle turned 30 degrees clockwise has its x axis at about (0.87, -0.5); atan2 gives -30,
    // and the minus sign makes it 30.
    return -glm::degrees(std::atan2(x.y, x.x));
}

bool Sight::IsReady(const engine::Button* _Button) {
    if (_Button == nullptr || !_Button->IsActiveAndEnabled() || !_Button->IsInteractable()) {
        return false;
    }
    const engine::GameObject& object = *_Button->GetGameObject();
    // Opacity alone is not enough: a canvas group can be fully opaque and still let touches
    // through.
    return IsShown(object) && engine::CanvasGroup::EffectiveOf(object).blocksRaycasts;
}

glm::vec2 Sight::CenterOf(const engine::Button& _Button) {
    return engine::RectTransform::ScreenRectOf(*_Button.GetGameObject()).GetCenter();
}

bool Sight::IsCoveredByInterface(glm::vec2 _ScreenPoint) {
    return engine::EventSystem::Raycast(_ScreenPoint) != nullptr;
}

} // namespace crepe::autoplay
