// BoxCollider: a box of the given size around a centre, both in the object's local space.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    static void Reflect(FieldTable<BoxCollider>& _Table);

    [[nodiscard]] const Vector3& GetCenter() const { return m_Center; }
    void SetCenter(const Vector3& _Center);
    // Full edge lengths.
    [[nodiscard]] const Vector3& GetSize() const { return m_Size; }
    void SetSize(const Vector3& _Size);

    [[nodiscard]] ColliderShape GetShape() const override;

private:
    Vector3 m_Center{0.0f};
    Vector3 m_Size{1.0f};
};

} // namespace engine
