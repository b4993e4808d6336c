// The interface overlay: a canvas scaled from a portrait reference resolution, and the list of what it
// draws, back to front.
#pragma once

#include "engine/assets/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/ui/ClipArea.h"
#include "engine/ui/Rect.h"

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <memory>
#include <vector>

namespace engine {

class Graphic;
class Canvas;

// One graphic to draw, with everything the hierarchy adds to it.
struct CanvasDrawItem {
    Graphic* graphic = nullptr;
    const Canvas* canvas = nullptr;
    Rect screenRect;            // pixels from the bottom-left, scales included
    Color color;                // the graphic's colour × its tint × the groups' alpha
    float groupAlpha = 1.0f;    // product of the canvas groups' alpha above (and on) the graphic
    bool blocksRaycasts = true; // every canvas group above lets raycasts through to it
    bool interactable = true;   // every canvas group above accepts input
    // Turns of the object and its ancestors (their Transforms' rotation about z, counter-clockwise on
    // screen, about each one's pivot): maps screenRect's unturned space to the screen. Layout ignores
    // turns, as it does in the editor: a turned object keeps its rectangle and is drawn turned.
    glm::mat3 placement{1.0f};
    // What the masks above leave visible, in screen pixels; null when no mask is above.
    std::shared_ptr<const ClipArea> clip;

    // The screen point lies on the graphic: inside its turned rectangle and not masked away.
    [[nodiscard]] bool Covers(glm::vec2 _ScreenPoint) const;
};

// A root canvas (one with no enabled canvas above it) covers the screen; its units are those of a
// portrait reference resolution, scaled to the screen by width, by height or between the two
// (m_MatchWidthOrHeight 0 = width, 1 = height, blended logarithmically). Canvases draw above the scene in
// sorting order (then load order); inside a canvas, parents draw before children and siblings in order,
// so the last drawn is the topmost. Nested canvases are plain containers. An object turned about z is
// drawn turned with everything below it; a Mask clips what is below it to its image's drawn shape.
class Canvas final : public Behaviour {
public:
    static void Reflect(FieldTable<Canvas>& _Table);

    [[nodiscard]] glm::vec2 GetReferenceResolution() const { return m_ReferenceResolution; }
    void SetReferenceResolution(glm::vec2 _Resolution) { m_ReferenceResolution = _Resolution; }
    [[nodiscard]] float GetMatchWidthOrHeight() const { return m_MatchWidthOrHeight; }
    void SetMatchWidthOrHeight(float _Match) { m_MatchWidthOrHeight = _Match; }
    [[nodiscard]] int GetSortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int _Order) { m_SortingOrder = _Order; }

    // Screen pixels per canvas unit.
    [[nodiscard]] float GetScaleFactor() const;
    // The canvas in its own units: the screen size divided by the scale factor.
    [[nodiscard]] glm::vec2 GetSize() const;
    [[nodiscard]] Rect GetRect() const { return Rect{0.0f, 0.0f, GetSize().x, GetSize().y}; }
    [[nodiscard]] glm::vec2 ScreenToCanvas(glm::vec2 _ScreenPoint) const {
        return _ScreenPoint / GetScaleFactor();
    }
    [[nodiscard]] bool IsRootCanvas() const;

    // Appends this canvas's visible graphics, back to front (nothing unless it is an active root canvas).
    void CollectDrawItems(std::vector<CanvasDrawItem>& _Out) const;
    // Active root canvases, back to front.
    [[nodiscard]] static std::vector<Canvas*> GetRootCanvases();
    // What the renderer draws over the scene, and what raycasts walk in reverse: every root canvas's items.
    [[nodiscard]] static std::vector<CanvasDrawItem> CollectAllDrawItems();

private:
    glm::vec2 m_ReferenceResolution{1080.0f, 1920.0f};
    float m_MatchWidthOrHeight = 0.0f;
    int m_SortingOrder = 0;
};

} // namespace engine
