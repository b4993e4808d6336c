// An axis-aligned rectangle: x, y of its bottom-left corner, width and height. Contains includes the
// left and bottom edges and excludes the right and top ones, so neighbours never share a point.
#pragma once

#include <glm/vec2.hpp>

namespace engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    [[nodiscard]] static constexpr Rect FromMinMax(glm::vec2 _Min, glm::vec2 _Max) {
        return {_Min.x, _Min.y, _Max.x - _Min.x, _Max.y - _Min.y};
    }

    [[nodiscard]] constexpr glm::vec2 GetMin() const { return {x, y}; }
    [[nodiscard]] constexpr glm::vec2 GetMax() const { return {x + width, y + height}; }
    [[nodiscard]] constexpr glm::vec2 GetSize() const { return {width, height}; }
    [[nodiscard]] constexpr glm::vec2 GetCenter() const { return {x + width * 0.5f, y + height * 0.5f}; }
    [[nodiscard]] constexpr bool Contains(glm::vec2 _Point) const {
        return _Point.x >= x && _Point.x < x + width && _Point.y >= y && _Point.y < y + height;
    }

    [[nodiscard]] constexpr bool operator==(const Rect&) const = default;
};

} // namespace engine
