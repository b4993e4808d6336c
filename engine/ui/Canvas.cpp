// Canvas scaling and the back-to-front walk that gives drawing and raycasts their order.
#include "engine/ui/Canvas.h"

#include "engine/assets/Reflection.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Canvas::Reflect(FieldTable<Canvas>& _Table) {
    _Table.Field("m_ReferenceResolution", &Canvas::m_ReferenceResolution)
        .Field("m_MatchWidthOrHeight", &Canvas::m_MatchWidthOrHeight)
        .Field("m_SortingOrder", &Canvas::m_SortingOrder);
}

ENGINE_COMPONENT(Canvas);

namespace {

void Visit(const Transform& _Transform, const RectTransform::Frame& _ParentFrame, CanvasGroupState _Group,
           const Canvas& _Canvas, float _ScaleFactor, std::vector<CanvasDrawItem>& _Out) {
    const GameObject& object = *_Transform.GetGameObject();
    if (!object.IsActiveInHierarchy() || object.IsDestroyRequested()) {
        return;
    }
    const bool isRoot = &object == _Canvas.GetGameObject();
    const RectTransform::Frame frame =
        isRoot ? RectTransform::Frame{_Canvas.GetRect()} : RectTransform::ChildFrame(_ParentFrame, object);
    if (const CanvasGroup* group = object.GetComponent<CanvasGroup>();
        group != nullptr && group->IsEnabled()) {
        _Group = group->ApplyTo(_Group);
    }
    for (Graphic* graphic : object.GetComponents<Graphic>()) {
        if (!graphic->IsEnabled()) {
            continue;
        }
        const Rect canvasRect = frame.ToCanvas();
        CanvasDrawItem item;
        item.graphic = graphic;
        item.canvas = &_Canvas;
        item.screenRect = Rect{canvasRect.x * _ScaleFactor, canvasRect.y * _ScaleFactor,
                               canvasRect.width * _ScaleFactor, canvasRect.height * _ScaleFactor};
        item.color = graphic->GetColor() * graphic->GetTint();
        item.color.a *= _Group.alpha;
        item.groupAlpha = _Group.alpha;
        item.blocksRaycasts = _Group.blocksRaycasts;
        item.interactable = _Group.interactable;
        _Out.push_back(item);
    }
    for (const Transform* child : _Transform.GetChildren()) {
        Visit(*child, frame, _Group, _Canvas, _ScaleFactor, _Out);
    }
}

} // namespace

float Canvas::GetScaleFactor() const {
    const glm::vec2 screen = Screen::GetSize();
    const glm::vec2 reference = glm::max(m_ReferenceResolution, glm::vec2(1.0f));
    const float logWidth = std::log2(screen.x / reference.x);
    const float logHeight = std::log2(screen.y / reference.y);
    return std::exp2(Mathf::Lerp(logWidth, logHeight, m_MatchWidthOrHeight));
}

glm::vec2 Canvas::GetSize() const {
    return Screen::GetSize() / GetScaleFactor();
}

bool Canvas::IsRootCanvas() const {
    return IsEnabled() && RectTransform::FindRootCanvas(*GetGameObject()) == this;
}

void Canvas::CollectDrawItems(std::vector<CanvasDrawItem>& _Out) const {
    if (!IsRootCanvas() || !GetGameObject()->IsActiveInHierarchy()) {
        return;
    }
    // Groups above the canvas still count (a canvas may sit under a faded container).
    const Transform* parent = GetTransform()->GetParent();
    const CanvasGroupState above =
        parent != nullptr ? CanvasGroup::EffectiveOf(*parent->GetGameObject()) : CanvasGroupState{};
    Visit(*GetTransform(), RectTransform::Frame{}, above, *this, GetScaleFactor(), _Out);
}

std::vector<Canvas*> Canvas::GetRootCanvases() {
    std::vector<Canvas*> canvases = FindObjectsOfType<Canvas>();
    std::erase_if(canvases, [](const Canvas* _Canvas) { return !_Canvas->IsRootCanvas(); });
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* _A, const Canvas* _B) {
        return _A->GetSortingOrder() < _B->GetSortingOrder();
    });
    return canvases;
}

std::vector<CanvasDrawItem> Canvas::CollectAllDrawItems() {
    std::vector<CanvasDrawItem> items;
    for (const Canvas* canvas : GetRootCanvases()) {
        canvas->CollectDrawItems(items);
    }
    return items;
}

} // namespace engine
