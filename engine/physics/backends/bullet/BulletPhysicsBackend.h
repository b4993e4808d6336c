// The physics backend on Bullet: a discrete dynamics world holding one collision object per static
// collider and one rigid body (a compound of its colliders) per rigidbody. Bodies: this file's source;
// shapes: _Shapes.cpp; queries: _Queries.cpp.
#pragma once

#include "engine/physics/PhysicsBackend.h"
#include "engine/physics/backends/bullet/BulletMeshCache.h"

#include <btBulletDynamicsCommon.h>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine::bullet {

class BulletPhysicsBackend final : public PhysicsBackend {
public:
    BulletPhysicsBackend();
    ~BulletPhysicsBackend() override;

    [[nodiscard]] BodyId CreateBody(const BodyDesc& _Desc) override;
    void DestroyBody(BodyId _Body) override;
    void SetPose(BodyId _Body, const BodyPose& _Pose) override;
    [[nodiscard]] BodyPose GetPose(BodyId _Body) const override;
    void SetLayer(BodyId _Body, int _Layer) override;
    [[nodiscard]] BodyVelocity GetVelocity(BodyId _Body) const override;
    void SetVelocity(BodyId _Body, const BodyVelocity& _Velocity) override;
    void AddForce(BodyId _Body, const Vector3& _Force, bool _IsImpulse) override;
    void SetGravity(const Vector3& _Gravity) override;
    void Step(float _Seconds, std::vector<BodyContact>& _Contacts) override;
    void Raycast(const Vector3& _Origin, const Vector3& _Direction, float _Distance, std::uint32_t _Mask,
                 bool _All, std::vector<BodyHit>& _Hits) const override;
    void SphereCast(const Vector3& _Origin, float _Radius, const Vector3& _Direction, float _Distance,
                    std::uint32_t _Mask, std::vector<BodyHit>& _Hits) const override;
    void OverlapSphere(const Vector3& _Center, float _Radius, std::uint32_t _Mask,
                       std::vector<BodyHit>& _Hits) const override;
    [[nodiscard]] int GetBodyCount() const override { return static_cast<int>(m_Bodies.size()); }

private:
    struct Body {
        BodyId id = 0;
        BodyMotion motion = BodyMotion::Static;
        // Declared users last, so that each is destroyed before what it refers to.
        std::vector<std::shared_ptr<BulletMesh>> meshes; // trees the shapes use
        std::vector<std::unique_ptr<btCollisionShape>> shapes;
        std::unique_ptr<btCompoundShape> compound; // rigid bodies: one child per built shape
        std::unique_ptr<btCollisionObject> object; // a btRigidBody unless static
        std::vector<int> childShape;               // compound child -> shape index of the desc
        int firstMeshChild = -1;
        int singleShape = 0;                             // static bodies: the desc shape they hold
        btTransform offset = btTransform::getIdentity(); // static bodies: the shape's centre
    };

    // Shape of a body named by Bullet's part / index pair (a compound child when part is -1).
    [[nodiscard]] static int ShapeOf(const Body& _Body, int _Part, int _Index);
    [[nodiscard]] Body* Find(BodyId _Body) const;
    // One collider's shape at the object's scale, placed at _Offset in the object's space and kept
    // alive by _Body; null when it has nothing to collide with.
    [[nodiscard]] btCollisionShape* MakeShape(const BodyShape& _Shape, const Vector3& _Scale, Body& _Body,
                                              btTransform& _Offset);
    void BuildStatic(const BodyDesc& _Desc, Body& _Body);
    void BuildRigid(const BodyDesc& _Desc, Body& _Body);

    // Pairs of bodies are only considered when one of them is dynamic: static and kinematic colliders
    // never touch each other.
    struct DynamicPairsOnly final : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* _A, btBroadphaseProxy* _B) const override;
    };

    std::unique_ptr<btDefaultCollisionConfiguration> m_Configuration;
    std::unique_ptr<btCollisionDispatcher> m_Dispatcher;
    std::unique_ptr<btDbvtBroadphase> m_Broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> m_Solver;
    std::unique_ptr<btDiscreteDynamicsWorld> m_World;
    DynamicPairsOnly m_PairFilter;
    BulletMeshCache m_Meshes;
    std::unordered_map<BodyId, std::unique_ptr<Body>> m_Bodies;
    BodyId m_LastId = 0;
};

} // namespace engine::bullet
