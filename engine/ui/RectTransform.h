// The rectangle of an interface object, next to its Transform, and its layout in the parent's rectangle.
#pragma once

#include "engine/assets/ReflectionFwd.h"
#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

#include <glm/common.hpp>
#include <glm/vec2.hpp>

namespace engine {

class Canvas;

// Anchors (fractions of the parent's rectangle) give a reference area; the size delta is added to that
// area's size and the anchored position places the pivot relative to the anchors' pivot point. The
// Transform's local x/y position adds to the anchored position (code that moves an object by its
// Transform moves it on screen) and its local x/y scale scales the object and its children around the
// pivot; its rotation about z turns the drawing (and hit tests) of the object and its children about
// its pivot without changing any layout. An object without a RectTransform covers its parent's rectangle; a
// root canvas covers the canvas.
class RectTransform final : public Component {
public:
    // Where an object's rectangle lies: its own unscaled rectangle in local units and the mapping of
    // local units to canvas units (scale, then offset).
    struct Frame {
        Rect rect;
        glm::vec2 scale{1.0f};
        glm::vec2 offset{0.0f};

        [[nodiscard]] glm::vec2 ToCanvas(glm::vec2 _Local) const { return _Local * scale + offset; }
        // A negative scale mirrors the rectangle; the result is still given by its lower-left corner.
        [[nodiscard]] Rect ToCanvas() const {
            const glm::vec2 a = ToCanvas(rect.GetMin());
            const glm::vec2 b = ToCanvas(rect.GetMax());
            return Rect::FromMinMax(glm::min(a, b), glm::max(a, b));
        }
    };

    static void Reflect(FieldTable<RectTransform>& _Table);

    [[nodiscard]] glm::vec2 GetAnchorMin() const { return m_AnchorMin; }
    void SetAnchorMin(glm::vec2 _Anchor) { m_AnchorMin = _Anchor; }
    [[nodiscard]] glm::vec2 GetAnchorMax() const { return m_AnchorMax; }
    void SetAnchorMax(glm::vec2 _Anchor) { m_AnchorMax = _Anchor; }
    [[nodiscard]] glm::vec2 GetPivot() const { return m_Pivot; }
    void SetPivot(glm::vec2 _Pivot) { m_Pivot = _Pivot; }
    [[nodiscard]] glm::vec2 GetAnchoredPosition() const { return m_AnchoredPosition; }
    void SetAnchoredPosition(glm::vec2 _Position) { m_AnchoredPosition = _Position; }
    [[nodiscard]] glm::vec2 GetSizeDelta() const { return m_SizeDelta; }
    void SetSizeDelta(glm::vec2 _SizeDelta) { m_SizeDelta = _SizeDelta; }

    // Own size in local units (before any scale).
    [[nodiscard]] glm::vec2 GetSize() const { return GetFrame().rect.GetSize(); }
    // In canvas units (the reference resolution's space), scales included.
    [[nodiscard]] Rect GetCanvasRect() const { return GetFrame().ToCanvas(); }
    // In screen pixels from the bottom-left.
    [[nodiscard]] Rect GetScreenRect() const { return ScreenRectOf(*GetGameObject()); }
    [[nodiscard]] Frame GetFrame() const { return FrameOf(*GetGameObject()); }
    // The root canvas above this object (or on it); null outside any canvas.
    [[nodiscard]] Canvas* GetCanvas() const;

    // The frame of any object: from its RectTransform, its root canvas or its parent's frame. Outside a
    // canvas the screen is the parent, one unit per pixel.
    [[nodiscard]] static Frame FrameOf(const GameObject& _Object);
    [[nodiscard]] static Rect ScreenRectOf(const GameObject& _Object);
    // The frame of _Object placed in _Parent, the frame of its parent (used by walks down the tree).
    [[nodiscard]] static Frame ChildFrame(const Frame& _Parent, const GameObject& _Object);
    // The root canvas of the object: the topmost enabled Canvas on it or above it.
    [[nodiscard]] static Canvas* FindRootCanvas(const GameObject& _Object);

private:
    glm::vec2 m_AnchorMin{0.5f};
    glm::vec2 m_AnchorMax{0.5f};
    glm::vec2 m_Pivot{0.5f};
    glm::vec2 m_AnchoredPosition{0.0f};
    glm::vec2 m_SizeDelta{100.0f};
};

} // namespace engine
