// Axis-aligned box given by its centre and half-size, as meshes and renderers report their extent.
#pragma once

#include "engine/math/Types.h"

namespace engine {

// Keeps an axis-aligned box as centre and half-size and works out the corners and full size on
// request, so only two vectors need to stay right.
class Bounds {
public:
    constexpr Bounds() = default;
    constexpr Bounds(const Vector3& _Center, const Vector3& _Size)
        : m_Center(_Center), m_Extents(_Size * 0.5f) {}

    [[nodiscard]] static Bounds FromMinMax(const Vector3& _Min, const Vector3& _Max) {
        // The constructor halves the size: from -1 to 3 on an axis gives centre 1 and half-size 2.
        // _Min must not exceed _Max on an axis, or the half-size turns negative and Contains
        // rejects every point.
        return Bounds((_Min + _Max) * 0.5f, _Max - _Min);
    }

    [[nodiscard]] constexpr const Vector3& GetCenter() const { return m_Center; }
    [[nodiscard]] constexpr const Vector3& GetExtents() const { return m_Extents; }
    [[nodiscard]] constexpr Vector3 GetSize() const { return m_Extents * 2.0f; }
    [[nodiscard]] constexpr Vector3 GetMin() const { return m_Center - m_Extents; }
    [[nodiscard]] constexpr Vector3 GetMax() const { return m_Center + m_Extents; }
    [[nodiscard]] bool Contains(const Vector3& _Point) const {
        const Vector3 min = GetMin();
        const Vector3 max = GetMax();
        // Points on the faces count as inside, so a default box still contains the origin.
        return _Point.x >= min.x && _Point.y >= min.y && _Point.z >= min.z && _Point.x <= max.x &&
               _Point.y <= max.y && _Point.z <= max.z;
    }

    [[nodiscard]] constexpr bool operator==(const Bounds&) const = default;

private:
    Vector3 m_Center{0.0f};
    Vector3 m_Extents{0.0f};
};

} // namespace engine
