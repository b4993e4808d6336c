// Image fill values and the shape a fill covers.
#include "engine/ui/Image.h"

#include "engine/assets/Reflection.h"
#include "engine/math/Mathf.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace engine {

void Image::Reflect(FieldTable<Image>& _Table) {
    _Table.Include<Graphic>()
        .Field("m_Sprite", &Image::m_Sprite)
        .Field("m_FillMethod", &Image::m_FillMethod)
        .Field("m_FillAmount", &Image::m_FillAmount)
        .Field("m_FillOrigin", &Image::m_FillOrigin)
        .Field("m_FillClockwise", &Image::m_FillClockwise);
}

ENGINE_COMPONENT(Image);

float Image::GetFillAmount() const {
    // Clamped on reading too, since a value filled in through Reflect does not pass through
    // SetFillAmount.
    return Mathf::Clamp01(m_FillAmount);
}

void Image::SetFillAmount(float _Amount) {
    m_FillAmount = Mathf::Clamp01(_Amount);
}

std::vector<ConvexPolygon> Image::GetDrawnShape(const Rect& _Rect) const {
    const float amount = GetFillAmount();
    if (_Rect.width <= 0.0f || _Rect.height <= 0.0f ||
        (m_FillMethod != ImageFillMethod::None && amount <= 0.0f)) {
        return {};
    }
    glm::vec2 low = _Rect.GetMin();
    glm::vec2 high = _Rect.GetMax();
    // A width of 200 and an amount of 0.25 leave a strip 50 wide, at the right for c_OriginRight
    // and at the left for any other origin.
    if (m_FillMethod == ImageFillMethod::Horizontal) {
        if (m_FillOrigin == c_OriginRight) {
            low.x = high.x - _Rect.width * amount;
        } else {
            high.x = low.x + _Rect.width * amount;
        }
    }
    if (m_FillMethod != ImageFillMethod::Radial || amount >= 1.0f) {
        return {{low, glm::vec2(high.x, low.y), high, glm::vec2(low.x, high.y)}};
    }
    // A slice from the centre to the rectangle's edge. Between the start, the end and the corners the
    // edge is straight, so those points (and the quarter-turn cuts) are all the slice needs.
    constexpr std::array<glm::vec2, 4> c_Starts{glm::vec2(0.0f, -1.0f), glm::vec2(1.0f, 0.0f),
                                                glm::vec2(0.0f, 1.0f), glm::vec2(-1.0f, 0.0f)};
    // Origins outside 0..3 take the nearest valid one, which keeps the index inside the array.
    const glm::vec2 start = c_Starts[static_cast<std::size_t>(std::clamp(m_FillOrigin, 0, 3))];
    const float startAngle = std::atan2(start.y, start.x);
    const float turn = m_FillClockwise ? -1.0f : 1.0f;
    const float sweep = amount * glm::two_pi<float>();
    const float quarter = glm::half_pi<float>();
    const glm::vec2 centre = _Rect.GetCenter();
    const glm::vec2 half = _Rect.GetSize() * 0.5f;
    std::vector<float> steps{0.0f, sweep};
    for (const glm::vec2 sign : {glm::vec2(1, 1), glm::vec2(-1, 1), glm::vec2(-1, -1), glm::vec2(1, -1)}) {
        const float angle = std::atan2(sign.y * half.y, sign.x * half.x);
        // How far the sweep has turned when it reaches this corner, in 0..2 pi. The two added full
        // turns keep the fmod argument positive. From the bottom, clockwise, in a square: the
        // bottom-left corner at -135 degrees gives 45, the bottom-right one at -45 gives 315.
        const float step =
            std::fmod(turn * (angle - startAngle) + 2.0f * glm::two_pi<float>(), glm::two_pi<float>());
        if (step > 0.0f && step < sweep) {
            steps.push_back(step);
        }
    }
    // A slice of more than half a turn is not convex, so it is cut at each quarter turn. An amount
    // of 0.4 sweeps 144 degrees and gives two pieces, 0 to 90 and 90 to 144.
    for (float cut = quarter; cut < sweep; cut += quarter) {
        steps.push_back(cut);
    }
    // Corners and cuts were gathered separately, but the rim has to be followed in sweep order.
    std::sort(steps.begin(), steps.end());
    const auto rimPoint = [&](float _Step) {
        const float angle = startAngle + turn * _Step;
        const glm::vec2 direction(std::cos(angle), std::sin(angle));
        // Distance along the direction to the vertical and to the horizontal sides; the nearer one
        // is the edge. With half sizes 100 and 50, 45 degrees gives about 141 and 71, so 71. A
        // direction almost parallel to a side gets a huge distance instead of a division by nearly
        // zero.
        const float reach = std::min(std::abs(direction.x) > 1e-6f ? half.x / std::abs(direction.x) : 1e30f,
                                     std::abs(direction.y) > 1e-6f ? half.y / std::abs(direction.y) : 1e30f);
        return centre + direction * reach;
    };
    std::vector<ConvexPolygon> pieces;
    ConvexPolygon piece{centre, rimPoint(0.0f)};
    float pieceStart = 0.0f;
    for (std::size_t i = 1; i < steps.size(); ++i) {
        // Equal steps would put the same rim point in twice.
        if (steps[i] - steps[i - 1] <= 0.0f) {
            continue;
        }
        piece.push_back(rimPoint(steps[i]));
        // The tolerance absorbs rounding in the summed angles, so that a cut is not missed.
        const bool atCut = steps[i] - pieceStart >= quarter - 1e-5f;
        if (atCut || i + 1 == steps.size()) {
            pieces.push_back(std::move(piece));
            // The next piece starts from the same rim point, so neighbours meet without a gap.
            piece = {centre, rimPoint(steps[i])};
            pieceStart = steps[i];
        }
    }
    return pieces;
}

} // namespace engine
