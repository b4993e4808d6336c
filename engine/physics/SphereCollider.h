// SphereCollider: a sphere around a centre in the object's local space. A non-uniform scale makes it
// no ellipsoid: the largest scale component scales the radius.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
public:
    static void Reflect(FieldTable<SphereCollider>& _Table);

    [[nodiscard]] const Vector3& GetCenter() const { return m_Center; }
    void SetCenter(const Vector3& _Center);
    [[nodiscard]] float GetRadius() const { return m_Radius; }
    void SetRadius(float _Radius);

    [[nodiscard]] ColliderShape GetShape() const override;

private:
    Vector3 m_Center{0.0f};
    float m_Radius = 0.5f;
};

} // namespace engine
