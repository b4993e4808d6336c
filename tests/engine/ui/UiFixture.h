// Fixture for interface tests: the reference phone screen (1080x1920, so canvas units are pixels) and
// helpers that build a canvas and boxes placed by their bottom-left corner and size in the parent.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "tests/support/EngineFixture.h"

#include <string>

namespace engine::test {

class UiFixture : public EngineFixture {
protected:
    static Canvas* MakeCanvas(const std::string& _Name = "Canvas", int _SortingOrder = 0) {
        GameObject* object = GameObject::Create(_Name);
        object->AddComponent<RectTransform>();
        Canvas* canvas = object->AddComponent<Canvas>();
        canvas->SetSortingOrder(_SortingOrder);
        return canvas;
    }
    // A child whose rectangle is _Box (corner and size) inside its parent's rectangle.
    static GameObject* MakeBox(const std::string& _Name, Component* _Parent, Rect _Box) {
        GameObject* object = GameObject::Create(_Name, _Parent->GetTransform());
        auto* rect = object->AddComponent<RectTransform>();
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({0, 0});
        rect->SetPivot({0, 0});
        rect->SetAnchoredPosition(_Box.GetMin());
        rect->SetSizeDelta(_Box.GetSize());
        return object;
    }
    static Image* MakeImage(const std::string& _Name, Component* _Parent, Rect _Box) {
        return MakeBox(_Name, _Parent, _Box)->AddComponent<Image>();
    }
};

} // namespace engine::test
