// Raycasts over the canvases' draw order and the press-then-release click of buttons.
#include "engine/ui/EventSystem.h"

#include "engine/assets/Reflection.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

ENGINE_COMPONENT(EventSystem);

void EventSystem::OnEnable() {
    // The hook captures this object, so OnDisable has to remove it before the object goes away.
    m_HookId = Engine::AddHook(FrameStage::Input, [this] { ProcessPointer(); });
}

void EventSystem::OnDisable() {
    Engine::RemoveHook(m_HookId);
    m_HookId = 0;
    // A button still held would otherwise keep its pressed look, as no later ProcessPointer call
    // would release it.
    if (Button* pressed = m_Pressed.Get()) {
        pressed->SetPointerState(false, false);
    }
    m_Pressed.Reset();
}

EventSystem* EventSystem::GetCurrent() {
    for (EventSystem* system : FindObjectsOfType<EventSystem>()) {
        if (system->IsEnabled()) {
            return system;
        }
    }
    return nullptr;
}

std::vector<Graphic*> EventSystem::RaycastAll(glm::vec2 _ScreenPoint) {
    const std::vector<CanvasDrawItem> items = Canvas::CollectAllDrawItems();
    std::vector<Graphic*> hits;
    // Draw items come back to front, so walking them in reverse puts the topmost hit first, which
    // Raycast relies on.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (it->graphic->IsRaycastTarget() && it->blocksRaycasts && it->Covers(_ScreenPoint)) {
            hits.push_back(it->graphic);
        }
    }
    return hits;
}

Graphic* EventSystem::Raycast(glm::vec2 _ScreenPoint) {
    const std::vector<Graphic*> hits = RaycastAll(_ScreenPoint);
    return hits.empty() ? nullptr : hits.front();
}

bool EventSystem::IsPointerOverUI() {
    return Raycast(Input::GetMousePosition()) != nullptr;
}

Button* EventSystem::FindButtonAt(glm::vec2 _ScreenPoint) {
    const Graphic* top = Raycast(_ScreenPoint);
    if (top == nullptr) {
        return nullptr;
    }
    // Only the topmost hit is followed upwards: a graphic without a button in its ancestry hides
    // any button drawn beneath it. A button that is enabled but not interactable is still
    // returned, and ProcessPointer then refuses the press.
    for (const Transform* t = top->GetTransform(); t != nullptr; t = t->GetParent()) {
        for (Button* button : t->GetGameObject()->GetComponents<Button>()) {
            if (button->IsEnabled()) {
                return button;
            }
        }
    }
    return nullptr;
}

void EventSystem::ProcessPointer() {
    if (GetCurrent() != this) {
        return; // another event system does the work, so nothing is clicked twice
    }
    const glm::vec2 position = Input::GetMousePosition();
    const bool down = Input::GetMouseButtonDown(0);
    const bool up = Input::GetMouseButtonUp(0);
    if (!down && !up && !m_Pressed) {
        return; // nothing to press, track or release: skip the raycast
    }
    Button* over = FindButtonAt(position);
    if (down) {
        // A new press replaces one whose release was not seen, so the earlier button must drop its
        // pressed state first.
        if (Button* previous = m_Pressed.Get()) {
            previous->SetPointerState(false, false);
        }
        m_Pressed.Reset(over != nullptr && over->IsInteractable() ? over : nullptr);
    }
    // Read after the press step, so a press and a release arriving in the same frame still make a
    // click.
    Button* pressed = m_Pressed.Get();
    if (pressed == nullptr) {
        return;
    }
    if (!up) {
        // Sliding off the button keeps it held but no longer hovered; sliding back before the
        // release still clicks it.
        pressed->SetPointerState(true, over == pressed);
        return;
    }
    // The press is cleared before Click runs, so code reached from the click already finds no
    // pressed button.
    m_Pressed.Reset();
    pressed->SetPointerState(false, false);
    if (over == pressed) {
        pressed->Click();
    }
}

} // namespace engine
