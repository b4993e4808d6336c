// Rectangle layout down the hierarchy: anchors, pivot, size delta and the Transform's scale.
#include "engine/ui/RectTransform.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"

namespace engine {

void RectTransform::Reflect(FieldTable<RectTransform>& _Table) {
    _Table.Field("m_AnchorMin", &RectTransform::m_AnchorMin)
        .Field("m_AnchorMax", &RectTransform::m_AnchorMax)
        .Field("m_Pivot", &RectTransform::m_Pivot)
        .Field("m_AnchoredPosition", &RectTransform::m_AnchoredPosition)
        .Field("m_SizeDelta", &RectTransform::m_SizeDelta);
}

ENGINE_COMPONENT(RectTransform);

Canvas* RectTransform::GetCanvas() const {
    return FindRootCanvas(*GetGameObject());
}

Canvas* RectTransform::FindRootCanvas(const GameObject& _Object) {
    Canvas* root = nullptr;
    for (const Transform* t = _Object.GetTransform(); t != nullptr; t = t->GetParent()) {
        Canvas* canvas = t->GetGameObject()->GetComponent<Canvas>();
        if (canvas != nullptr && canvas->IsEnabled()) {
            // No early exit: each enabled canvas further up replaces the one found before, so the
            // outermost wins.
            root = canvas;
        }
    }
    return root;
}

// Recurses up to the root canvas, whose frame is its own full rectangle whatever its RectTransform
// says, then applies ChildFrame on the way back down. Without an enabled canvas, the topmost
// object is laid out against the screen size.
RectTransform::Frame RectTransform::FrameOf(const GameObject& _Object) {
    const Canvas* canvas = _Object.GetComponent<Canvas>();
    if (canvas != nullptr && canvas->IsEnabled() && FindRootCanvas(_Object) == canvas) {
        return Frame{canvas->GetRect()};
    }
    const Transform* parent = _Object.GetTransform()->GetParent();
    const Frame parentFrame = parent != nullptr
                                  ? FrameOf(*parent->GetGameObject())
                                  : Frame{Rect{0.0f, 0.0f, Screen::GetSize().x, Screen::GetSize().y}};
    return ChildFrame(parentFrame, _Object);
}

RectTransform::Frame RectTransform::ChildFrame(const Frame& _Parent, const GameObject& _Object) {
    const RectTransform* rect = _Object.GetComponent<RectTransform>();
    // An object without a RectTransform hands its parent's frame on unchanged, so its own position
    // and scale do not affect the layout.
    if (rect == nullptr) {
        return _Parent;
    }
    const glm::vec2 parentMin = _Parent.rect.GetMin();
    const glm::vec2 parentSize = _Parent.rect.GetSize();
    const glm::vec2 anchorMin = parentMin + rect->m_AnchorMin * parentSize;
    const glm::vec2 anchorMax = parentMin + rect->m_AnchorMax * parentSize;
    // Anchors stretch with the parent and the size delta is added on top: in a parent 1080 wide,
    // anchors 0 and 1 with a delta of -40 give 1040. When both anchors coincide, the delta is the
    // whole size.
    const glm::vec2 size = anchorMax - anchorMin + rect->m_SizeDelta;
    const Transform& transform = *_Object.GetTransform();
    const glm::vec2 pivot = anchorMin + (anchorMax - anchorMin) * rect->m_Pivot + rect->m_AnchoredPosition +
                            glm::vec2(transform.GetLocalPosition());

    // Local point q maps to parent point pivot + (q - pivot) * scale, then through the parent's mapping.
    const glm::vec2 scale(transform.GetLocalScale());
    Frame frame;
    // The rectangle stays unscaled, so children anchor to it in local units; scale and offset
    // carry the mapping separately.
    frame.rect = Rect{pivot.x - size.x * rect->m_Pivot.x, pivot.y - size.y * rect->m_Pivot.y, size.x, size.y};
    frame.scale = _Parent.scale * scale;
    // With pivot 100, scale 0.5 and an identity parent the offset is 50: local 120 maps to 60 + 50
    // = 110, and the pivot stays at 100.
    frame.offset = _Parent.scale * (pivot - pivot * scale) + _Parent.offset;
    return frame;
}

Rect RectTransform::ScreenRectOf(const GameObject& _Object) {
    const Rect canvasRect = FrameOf(_Object).ToCanvas();
    const Canvas* canvas = FindRootCanvas(_Object);
    // Without a canvas the frame already started from the screen size, so its units are pixels and
    // the factor is 1.
    const float factor = canvas != nullptr ? canvas->GetScaleFactor() : 1.0f;
    return Rect{canvasRect.x * factor, canvasRect.y * factor, canvasRect.width * factor,
                canvasRect.height * factor};
}

} // namespace engine
