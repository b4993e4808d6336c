// Pointer handling for the interface: raycasts against its graphics and the clicks of its buttons.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <glm/vec2.hpp>
#include <vector>

namespace engine {

class Button;
class Graphic;

// Raycasts test a screen point against the (turned, masked) rectangles of every visible raycast-target
// graphic whose canvas groups let raycasts through, topmost (last drawn) first. Once per frame, right after
// input is read (before any Update), the scene's event system presses the button under a new touch and clicks
// it when the touch ends over that same button. Raycasts work without an event system; pressing buttons needs
// one (the first enabled one does the work).
class EventSystem final : public Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    // The first enabled event system of the loaded scenes; null when there is none.
    [[nodiscard]] static EventSystem* GetCurrent();

    // Graphics hit at a screen point, topmost first.
    [[nodiscard]] static std::vector<Graphic*> RaycastAll(glm::vec2 _ScreenPoint);
    // The topmost graphic hit, or null.
    [[nodiscard]] static Graphic* Raycast(glm::vec2 _ScreenPoint);
    // True when the pointer is over the interface: a touch there belongs to the interface, not the game.
    [[nodiscard]] static bool IsPointerOverUI();
    // The button that receives a touch at the point: the enabled button on the topmost graphic's object or
    // above it; null when the topmost hit has none or nothing is hit.
    [[nodiscard]] static Button* FindButtonAt(glm::vec2 _ScreenPoint);

    // The button held down by the current touch, if any.
    [[nodiscard]] Button* GetPressedButton() const { return m_Pressed.Get(); }

private:
    // The input-stage step: press, track and click.
    void ProcessPointer();

    Ref<Button> m_Pressed;
    int m_HookId = 0;
};

} // namespace engine
