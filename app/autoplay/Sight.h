// What the scripted player can see: where scene points appear on screen through the camera, whether a
// button of the interface is shown and can be pressed, and where it is.
#pragma once

#include "engine/math/Types.h"

#include <glm/vec2.hpp>
#include <optional>

namespace engine {
class Button;
class GameObject;
} // namespace engine

namespace crepe::autoplay {

class Sight {
public:
    // Screen pixels (origin bottom-left) of a world point, when it is in front of the camera and on the
    // screen.
    [[nodiscard]] static std::optional<glm::vec2> ScreenPointOf(const engine::Vector3& _World);
    // The button is on screen, fully faded in and takes presses.
    [[nodiscard]] static bool IsReady(const engine::Button* _Button);
    // The middle of the button's rectangle, in screen pixels.
    [[nodiscard]] static glm::vec2 CenterOf(const engine::Button& _Button);
    // A touch at this point would land on the interface instead of the scene.
    [[nodiscard]] static bool IsCoveredByInterface(glm::vec2 _ScreenPoint);
    // The object is active and every canvas group above it is fully opaque.
    [[nodiscard]] static bool IsShown(const engine::GameObject& _Object);
    // Where a gauge's needle points, in degrees from upright (negative to the left), from the way it
    // is turned on screen.
    [[nodiscard]] static float NeedleAngle(const engine::GameObject& _Needle);
};

} // namespace crepe::autoplay
