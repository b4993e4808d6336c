// OutlineWallCollider: a wall standing on a 2-D outline, so that stencil walls and holes are authored as
// points rather than as meshes.
#pragma once

#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <vector>

namespace engine {

// The outline is a list of [x, z] points in the object's local x-z plane; the wall rises m_Height,
// centred on m_Center.y, so that queries in the object's own plane meet the middle of the wall, never its
// edge. It closes the ring by default and faces both sides: a ray from inside the ring stops on it as
// surely as one from outside.
class OutlineWallCollider final : public Collider {
public:
    static void Reflect(FieldTable<OutlineWallCollider>& _Table);

    [[nodiscard]] const Vector3& GetCenter() const { return m_Center; }
    void SetCenter(const Vector3& _Center);
    // Each point is (x, z) in local space, offset by the centre.
    [[nodiscard]] const std::vector<Vector2>& GetPoints() const { return m_Points; }
    void SetPoints(std::vector<Vector2> _Points);
    [[nodiscard]] float GetHeight() const { return m_Height; }
    void SetHeight(float _Height);
    // False leaves the last point unjoined to the first: a fence rather than a ring.
    [[nodiscard]] bool IsClosed() const { return m_IsClosed; }
    void SetClosed(bool _IsClosed);

    // The wall as a mesh (two triangles per side per segment), built on first use after a change; null
    // when fewer than two distinct points make no wall. Handy for drawing the wall while authoring.
    [[nodiscard]] std::shared_ptr<const Mesh> GetMesh() const;

    [[nodiscard]] ColliderShape GetShape() const override;

private:
    void Invalidate();

    Vector3 m_Center{0.0f};
    std::vector<Vector2> m_Points;
    float m_Height = 1.0f;
    bool m_IsClosed = true;
    mutable std::shared_ptr<Mesh> m_Mesh; // built lazily from the values above
    mutable bool m_IsMeshBuilt = false;
};

} // namespace engine
