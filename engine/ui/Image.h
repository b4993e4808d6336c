// An image of the interface: a sprite (or a plain rectangle) tinted by its colour, optionally filled in part.
#pragma once

#include "engine/assets/ReflectionFwd.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ClipArea.h"
#include "engine/ui/Graphic.h"

#include <array>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

enum class ImageFillMethod { None, Horizontal, Radial };

template <> struct EnumNames<ImageFillMethod> {
    static constexpr std::array<std::pair<ImageFillMethod, const char*>, 3> values{
        {{ImageFillMethod::None, "None"},
         {ImageFillMethod::Horizontal, "Horizontal"},
         {ImageFillMethod::Radial, "Radial"}}};
};

// Horizontal fill shows the left (origin 0) or right (origin 1) fraction of the rectangle; radial fill
// shows a pie slice of fill amount x 360 degrees starting from the bottom, right, top or left (origin
// 0..3) and turning clockwise or not. Without a sprite the image is a plain colour rectangle.
class Image final : public Graphic {
public:
    static constexpr int c_OriginLeft = 0;   // horizontal
    static constexpr int c_OriginRight = 1;  // horizontal
    static constexpr int c_OriginBottom = 0; // radial
    static constexpr int c_OriginTop = 2;    // radial (1 right, 3 left)

    static void Reflect(FieldTable<Image>& _Table);

    [[nodiscard]] const std::shared_ptr<Sprite>& GetSprite() const { return m_Sprite; }
    void SetSprite(std::shared_ptr<Sprite> _Sprite) { m_Sprite = std::move(_Sprite); }
    [[nodiscard]] ImageFillMethod GetFillMethod() const { return m_FillMethod; }
    void SetFillMethod(ImageFillMethod _Method) { m_FillMethod = _Method; }
    // 0..1 (authored values outside are clamped); ignored by drawing when the method is None.
    [[nodiscard]] float GetFillAmount() const;
    // Clamped to 0..1.
    void SetFillAmount(float _Amount);
    [[nodiscard]] int GetFillOrigin() const { return m_FillOrigin; }
    void SetFillOrigin(int _Origin) { m_FillOrigin = _Origin; }
    [[nodiscard]] bool IsFillClockwise() const { return m_FillClockwise; }
    void SetFillClockwise(bool _Clockwise) { m_FillClockwise = _Clockwise; }

    // What the image covers of _Rect with its fill, as convex pieces (a radial slice in pieces of at
    // most a quarter turn, each fanning out from the centre); none when the fill is empty.
    [[nodiscard]] std::vector<ConvexPolygon> GetDrawnShape(const Rect& _Rect) const;

private:
    std::shared_ptr<Sprite> m_Sprite;
    ImageFillMethod m_FillMethod = ImageFillMethod::None;
    float m_FillAmount = 1.0f;
    int m_FillOrigin = 0;
    bool m_FillClockwise = true;
};

} // namespace engine
