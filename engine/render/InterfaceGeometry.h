// Turns the interface's images and texts into screen-space triangles for a RenderFrame: plain and
// sprite rectangles, horizontal and radial fills, and texts laid out with their font (wrapped at
// words to the rectangle's width, aligned in it, styled per rich-text run); turned objects are drawn
// turned and masks clip what lies below them.
#pragma once

#include "engine/render/RenderFrame.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ClipArea.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

class Font;
class Image;
class Text;

class InterfaceGeometry {
public:
    explicit InterfaceGeometry(RenderFrame& _Frame) : m_Frame(_Frame) {}

    // Appends whatever the item's graphic is (images and texts; other graphics draw nothing).
    void Add(const CanvasDrawItem& _Item);
    void AddImage(const CanvasDrawItem& _Item, const Image& _Image);
    void AddText(const CanvasDrawItem& _Item, const Text& _Text);

private:
    // Starts a batch for _Texture unless the last one already uses it.
    void Begin(const std::shared_ptr<const Texture>& _Texture);
    // A convex polygon as a fan of triangles from its first corner.
    void Polygon(const std::vector<ShapeVertex>& _Corners, const Color& _Color);
    // A convex polygon of the item's unturned space, turned by its placement and clipped by its masks.
    void Place(const CanvasDrawItem& _Item, std::vector<ShapeVertex> _Corners, const Color& _Color);
    // Null (reported once per path) when the font cannot be loaded.
    [[nodiscard]] std::shared_ptr<const Font> FindFont(const std::string& _Path);

    RenderFrame& m_Frame;
    std::unordered_map<std::string, std::shared_ptr<const Font>> m_Fonts;
};

} // namespace engine
