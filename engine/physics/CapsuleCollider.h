// CapsuleCollider: a cylinder with hemispherical caps along one local axis. The height runs from cap
// tip to cap tip; the axis' scale scales it, the larger of the two other scales scales the radius.
#pragma once

#include "engine/physics/Collider.h"

#include <array>
#include <utility>

namespace engine {

class CapsuleCollider final : public Collider {
public:
    enum class Axis { X = 0, Y = 1, Z = 2 };

    static void Reflect(FieldTable<CapsuleCollider>& _Table);

    [[nodiscard]] const Vector3& GetCenter() const { return m_Center; }
    void SetCenter(const Vector3& _Center);
    [[nodiscard]] float GetRadius() const { return m_Radius; }
    void SetRadius(float _Radius);
    [[nodiscard]] float GetHeight() const { return m_Height; }
    void SetHeight(float _Height);
    [[nodiscard]] Axis GetDirection() const { return m_Direction; }
    void SetDirection(Axis _Direction);

    [[nodiscard]] ColliderShape GetShape() const override;

private:
    Vector3 m_Center{0.0f};
    float m_Radius = 0.5f;
    float m_Height = 2.0f;
    Axis m_Direction = Axis::Y;
};

// Authored as "X", "Y", "Z" or 0, 1, 2.
template <> struct EnumNames<CapsuleCollider::Axis> {
    static constexpr std::array<std::pair<CapsuleCollider::Axis, const char*>, 3> values{
        {{CapsuleCollider::Axis::X, "X"}, {CapsuleCollider::Axis::Y, "Y"}, {CapsuleCollider::Axis::Z, "Z"}}};
};

} // namespace engine
