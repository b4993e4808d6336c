// Canvas scaling and the back-to-front walk that gives drawing and raycasts their order.
#include "engine/ui/Canvas.h"

#include "engine/assets/Reflection.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

namespace engine {

// Scales canvases to the screen and flattens their object trees into one list of draw items, back
// to front. GetRootCanvases sorts the root canvases, CollectDrawItems starts the walk of each, and
// Visit carries frame, group state, turn and clip area down from parent to child. Each item keeps
// its rectangle unturned and its turn apart in placement, which Covers undoes to test a point.
void Canvas::Reflect(FieldTable<Canvas>& _Table) {
    _Table.Field("m_ReferenceResolution", &Canvas::m_ReferenceResolution)
        .Field("m_MatchWidthOrHeight", &Canvas::m_MatchWidthOrHeight)
        .Field("m_SortingOrder", &Canvas::m_SortingOrder);
}

ENGINE_COMPONENT(Canvas);

namespace {

// What the walk down the tree carries from a parent to its children.
struct Inherited {
    // In canvas units, while placement and clip work in screen pixels.
    RectTransform::Frame frame;
    CanvasGroupState group;
    glm::mat3 placement{1.0f};
    std::shared_ptr<const ClipArea> clip;
};

Rect ToScreen(const RectTransform::Frame& _Frame, float _ScaleFactor) {
    const Rect canvasRect = _Frame.ToCanvas();
    return Rect{canvasRect.x * _ScaleFactor, canvasRect.y * _ScaleFactor, canvasRect.width * _ScaleFactor,
                canvasRect.height * _ScaleFactor};
}

// The turn about z of a rotation, in radians counter-clockwise: where it takes the x axis.
float TurnOf(const glm::quat& _Rotation) {
    // A quarter turn takes the x axis to (0, 1, 0), and atan2(1, 0) is pi/2.
    const glm::vec3 x = _Rotation * glm::vec3(1.0f, 0.0f, 0.0f);
    return std::atan2(x.y, x.x);
}

// An object's graphics are added before its children's, so children land on top. _Parent is a
// copy, so what one child changes never reaches its siblings. An inactive object ends the walk for
// its whole subtree.
void Visit(const Transform& _Transform, Inherited _Parent, const Canvas& _Canvas, float _ScaleFactor,
           std::vector<CanvasDrawItem>& _Out) {
    const GameObject& object = *_Transform.GetGameObject();
    if (!object.IsActiveInHierarchy() || object.IsDestroyRequested()) {
        return;
    }
    const bool isRoot = &object == _Canvas.GetGameObject();
    Inherited own = _Parent;
    own.frame =
        isRoot ? RectTransform::Frame{_Canvas.GetRect()} : RectTransform::ChildFrame(_Parent.frame, object);
    if (const CanvasGroup* group = object.GetComponent<CanvasGroup>();
        group != nullptr && group->IsEnabled()) {
        own.group = group->ApplyTo(own.group);
    }
    const Rect screenRect = ToScreen(own.frame, _ScaleFactor);
    // The canvas's own rotation is ignored, and turns too small to matter leave the placement as
    // it was.
    if (const float turn = isRoot ? 0.0f : TurnOf(_Transform.GetLocalRotation()); std::abs(turn) > 1e-6f) {
        const RectTransform* rect = object.GetComponent<RectTransform>();
        // A rectangle from (100, 200) sized 80 by 40 with pivot (0.5, 0.5) turns about (140, 220).
        const glm::vec2 pivot =
            screenRect.GetMin() + screenRect.GetSize() * (rect ? rect->GetPivot() : glm::vec2(0.5f));
        // Multiplied on the right, so a point gets this object's turn first and then those of its
        // ancestors.
        own.placement = own.placement * TurnAbout(pivot, turn);
    }
    const Mask* mask = object.GetComponent<Mask>();
    const Image* maskImage = mask != nullptr && mask->IsEnabled() ? object.GetComponent<Image>() : nullptr;
    for (Graphic* graphic : object.GetComponents<Graphic>()) {
        if (!graphic->IsEnabled()) {
            continue;
        }
        CanvasDrawItem item;
        item.graphic = graphic;
        item.canvas = &_Canvas;
        item.screenRect = screenRect;
        item.color = graphic->GetColor() * graphic->GetTint();
        // Alphas multiply: a graphic at 0.8 with tint 0.5 in a group at 0.5 ends at 0.2.
        item.color.a *= own.group.alpha;
        if (graphic == maskImage && !mask->GetShowMaskGraphic()) {
            item.color.a = 0.0f; // not drawn, still hit
        }
        item.groupAlpha = own.group.alpha;
        item.blocksRaycasts = own.group.blocksRaycasts;
        item.interactable = own.group.interactable;
        item.placement = own.placement;
        // Taken before this object's own mask is added below, so a mask clips its descendants but
        // not its own graphics.
        item.clip = own.clip;
        _Out.push_back(item);
    }
    if (maskImage != nullptr && maskImage->IsEnabled()) {
        std::vector<ConvexPolygon> shape = maskImage->GetDrawnShape(screenRect);
        for (ConvexPolygon& piece : shape) {
            for (glm::vec2& point : piece) {
                // Turned into final screen positions here, so areas of differently turned masks
                // can be intersected and tested directly.
                point = Place(own.placement, point);
            }
        }
        // A new area is made instead of changing the inherited one, which earlier items and
        // siblings still share.
        own.clip = std::make_shared<const ClipArea>(own.clip ? own.clip->Intersected(shape)
                                                             : ClipArea(std::move(shape)));
    }
    for (const Transform* child : _Transform.GetChildren()) {
        Visit(*child, own, _Canvas, _ScaleFactor, _Out);
    }
}

} // namespace

bool CanvasDrawItem::Covers(glm::vec2 _ScreenPoint) const {
    if (clip && !clip->Contains(_ScreenPoint)) {
        return false;
    }
    // screenRect is unturned, so the point is turned back to meet it; the clip above is already
    // placed and takes the point as is.
    return screenRect.Contains(Place(glm::inverse(placement), _ScreenPoint));
}

float Canvas::GetScaleFactor() const {
    const glm::vec2 screen = Screen::GetSize();
    // At least 1 on each axis, so the divisions below never meet zero.
    const glm::vec2 reference = glm::max(m_ReferenceResolution, glm::vec2(1.0f));
    const float logWidth = std::log2(screen.x / reference.x);
    const float logHeight = std::log2(screen.y / reference.y);
    // Blending logarithms makes doubling and halving cancel out: a 2000 by 500 screen against 1000
    // by 1000 gives 1 and -1, so a match of 0.5 yields scale 1, where a plain average of 2 and 0.5
    // would give 1.25.
    return std::exp2(Mathf::Lerp(logWidth, logHeight, m_MatchWidthOrHeight));
}

glm::vec2 Canvas::GetSize() const {
    return Screen::GetSize() / GetScaleFactor();
}

bool Canvas::IsRootCanvas() const {
    return IsEnabled() && RectTransform::FindRootCanvas(*GetGameObject()) == this;
}

void Canvas::CollectDrawItems(std::vector<CanvasDrawItem>& _Out) const {
    // A nested canvas adds nothing by itself; its graphics are reached by the walk from its root
    // canvas.
    if (!IsRootCanvas() || !GetGameObject()->IsActiveInHierarchy()) {
        return;
    }
    // Groups above the canvas still count (a canvas may sit under a faded container).
    const Transform* parent = GetTransform()->GetParent();
    // Starts at the parent because Visit applies the canvas's own group; starting at the canvas
    // would count it twice.
    const CanvasGroupState above =
        parent != nullptr ? CanvasGroup::EffectiveOf(*parent->GetGameObject()) : CanvasGroupState{};
    Inherited start;
    start.group = above;
    Visit(*GetTransform(), start, *this, GetScaleFactor(), _Out);
}

std::vector<Canvas*> Canvas::GetRootCanvases() {
    std::vector<Canvas*> canvases = FindObjectsOfType<Canvas>();
    std::erase_if(canvases, [](const Canvas* _Canvas) { return !_Canvas->IsRootCanvas(); });
    // Stable, so canvases with equal sorting order keep the order in which they were found.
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
