// Bullet backend: the world, creating and moving bodies, and the simulation step with its contacts.
#include "engine/physics/backends/bullet/BulletPhysicsBackend.h"

#include "engine/physics/backends/bullet/BulletConversions.h"

#include <algorithm>

namespace engine {

// Runs the physics world on Bullet: CreateBody turns a description into a plain collision object
// for static bodies or a rigid body with a compound shape for moving ones. Bodies live in m_Bodies
// under their id, and the same id is stored in the Bullet object, which lets Step trace contacts
// back to engine bodies and shapes. The Bullet world holds bare pointers, so an object leaves the
// world before it is freed. Calls with an unknown id do nothing or return an empty value.
std::unique_ptr<PhysicsBackend> PhysicsBackend::CreateDefault() {
    return std::make_unique<bullet::BulletPhysicsBackend>();
}

namespace bullet {

namespace {
// Every body is in its layer's filter group and accepts every query; queries filter by their mask.
int GroupOf(int _Layer) {
    // Layer 3 gives 1 << 3 = 8. A layer outside 0 to 31 gives group 0, which no query mask can
    // match.
    return (_Layer >= 0 && _Layer < 32) ? static_cast<int>(1u << _Layer) : 0;
}
constexpr int c_AllGroups = -1;
} // namespace

// Replaces Bullet's test of groups and masks, so layers have no say in which bodies collide. A
// pair passes if at least one side is dynamic: a box falling on a kinematic platform does, the
// platform against a wall does not.
bool BulletPhysicsBackend::DynamicPairsOnly::needBroadphaseCollision(btBroadphaseProxy* _A,
                                                                     btBroadphaseProxy* _B) const {
    const auto* a = static_cast<const btCollisionObject*>(_A->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(_B->m_clientObject);
    return !a->isStaticOrKinematicObject() || !b->isStaticOrKinematicObject();
}

BulletPhysicsBackend::BulletPhysicsBackend()
    : m_Configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      m_Dispatcher(std::make_unique<btCollisionDispatcher>(m_Configuration.get())),
      m_Broadphase(std::make_unique<btDbvtBroadphase>()),
      m_Solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      m_World(std::make_unique<btDiscreteDynamicsWorld>(m_Dispatcher.get(), m_Broadphase.get(),
                                                        m_Solver.get(), m_Configuration.get())) {
    m_World->getPairCache()->setOverlapFilterCallback(&m_PairFilter);
}

BulletPhysicsBackend::~BulletPhysicsBackend() {
    for (auto& [id, body] : m_Bodies) {
        m_World->removeCollisionObject(body->object.get());
    }
    m_Bodies.clear();
}

BulletPhysicsBackend::Body* BulletPhysicsBackend::Find(BodyId _Body) const {
    auto it = m_Bodies.find(_Body);
    return it != m_Bodies.end() ? it->second.get() : nullptr;
}

// Translates the part and index of a contact into a position in the description's shapes. For a
// child of a compound Bullet gives part -1 and the child's number: with childShape {0, 2}, because
// shape 1 could not be built, index 1 gives shape 2.
int BulletPhysicsBackend::ShapeOf(const Body& _Body, int _Part, int _Index) {
    if (!_Body.compound) {
        return _Body.singleShape;
    }
    if (_Part == -1 && _Index >= 0 && _Index < static_cast<int>(_Body.childShape.size())) {
        return _Body.childShape[static_cast<std::size_t>(_Index)];
    }
    // A triangle of a mesh child names its triangle, not the child; a body holds few meshes.
    if (_Body.firstMeshChild >= 0) {
        return _Body.childShape[static_cast<std::size_t>(_Body.firstMeshChild)];
    }
    return _Body.childShape.empty() ? 0 : _Body.childShape.front();
}

BodyId BulletPhysicsBackend::CreateBody(const BodyDesc& _Desc) {
    auto body = std::make_unique<Body>();
    body->motion = _Desc.motion;
    if (_Desc.motion == BodyMotion::Static) {
        BuildStatic(_Desc, *body);
        // A static body without a usable shape gets no object and no id; rigid bodies are created
        // even when empty.
        if (!body->object) {
            return 0;
        }
    } else {
        BuildRigid(_Desc, *body);
    }
    body->id = ++m_LastId;
    body->object->setUserIndex(static_cast<int>(body->id));
    const BodyId id = body->id;
    m_Bodies.emplace(id, std::move(body));
    return id;
}

// A static body is one object with one shape: the first that MakeShape can build, as the loop ends
// once the object exists.
void BulletPhysicsBackend::BuildStatic(const BodyDesc& _Desc, Body& _Body) {
    for (std::size_t i = 0; i < _Desc.shapes.size() && !_Body.object; ++i) {
        btTransform offset = btTransform::getIdentity();
        btCollisionShape* shape = MakeShape(_Desc.shapes[i], _Desc.scale, _Body, offset);
        if (shape == nullptr) {
            continue;
        }
        _Body.singleShape = static_cast<int>(i);
        _Body.offset = offset;
        _Body.object = std::make_unique<btCollisionObject>();
        _Body.object->setCollisionShape(shape);
        _Body.object->setWorldTransform(ToBullet(_Desc.pose.position, _Desc.pose.rotation) * offset);
        _Body.object->setInterpolationWorldTransform(_Body.object->getWorldTransform());
        // The object still produces contacts, but they push nothing.
        if (_Desc.shapes[i].isTrigger) {
            _Body.object->setCollisionFlags(_Body.object->getCollisionFlags() |
                                            btCollisionObject::CF_NO_CONTACT_RESPONSE);
        }
        m_World->addCollisionObject(_Body.object.get(), GroupOf(_Desc.layer), c_AllGroups);
    }
}

void BulletPhysicsBackend::BuildRigid(const BodyDesc& _Desc, Body& _Body) {
    _Body.compound = std::make_unique<btCompoundShape>();
    bool allTriggers = true;
    for (std::size_t i = 0; i < _Desc.shapes.size(); ++i) {
        btTransform offset = btTransform::getIdentity();
        btCollisionShape* shape = MakeShape(_Desc.shapes[i], _Desc.scale, _Body, offset);
        if (shape == nullptr) {
            continue;
        }
        // Read before the child is added, so the present count is the index it is about to get.
        if (shape->isConcave() && _Body.firstMeshChild < 0) {
            _Body.firstMeshChild = _Body.compound->getNumChildShapes();
        }
        // One solid shape makes the whole body respond to contacts, since the flag belongs to the
        // object. With no shapes this stays true, hence the childShape test below.
        allTriggers = allTriggers && _Desc.shapes[i].isTrigger;
        _Body.compound->addChildShape(offset, shape);
        _Body.childShape.push_back(static_cast<int>(i));
    }

    const bool dynamic = _Desc.motion == BodyMotion::Dynamic;
    // Bullet treats mass 0 as immovable, so a dynamic body with mass 0 is given 0.0001 instead.
    const btScalar mass = dynamic ? std::max(_Desc.dynamics.mass, 1e-4f) : 0.0f;
    btVector3 inertia(0, 0, 0);
    if (dynamic) {
        // An empty compound has no extent to derive an inertia from.
        if (_Body.compound->getNumChildShapes() > 0) {
            _Body.compound->calculateLocalInertia(mass, inertia);
        } else {
            inertia = btVector3(mass, mass, mass);
        }
    }
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, _Body.compound.get(), inertia);
    info.m_startWorldTransform = ToBullet(_Desc.pose.position, _Desc.pose.rotation);
    auto rigid = std::make_unique<btRigidBody>(info);
    // Scenes are small: sleeping would only make bodies miss a collider moved under them.
    rigid->setActivationState(DISABLE_DEACTIVATION);
    int flags = rigid->getCollisionFlags();
    if (!dynamic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    if (allTriggers && !_Body.childShape.empty()) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    rigid->setCollisionFlags(flags);
    // Must precede addRigidBody, which gives the world's gravity to a dynamic body without this
    // flag.
    if (!_Desc.dynamics.useGravity) {
        rigid->setFlags(rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rigid->setGravity(btVector3(0, 0, 0));
    }
    if (dynamic) {
        rigid->setLinearVelocity(ToBullet(_Desc.velocity.linear));
        rigid->setAngularVelocity(ToBullet(_Desc.velocity.angular));
        // Small fast pieces would pass through thin walls in one step; sweep them instead.
        if (_Body.compound->getNumChildShapes() > 0) {
            btVector3 min;
            btVector3 max;
            _Body.compound->getAabb(btTransform::getIdentity(), min, max);
            const btVector3 extent = max - min;
            const btScalar smallest = std::min({extent.x(), extent.y(), extent.z()});
            // A smallest extent of 0.2 gives a threshold of 0.1 and a sphere of radius 0.08. At
            // steps of 1/60 s the sweep then starts above 6 units per second.
            rigid->setCcdMotionThreshold(smallest * 0.5f);
            rigid->setCcdSweptSphereRadius(smallest * 0.4f);
        }
    }
    m_World->addRigidBody(rigid.get(), GroupOf(_Desc.layer), c_AllGroups);
    _Body.object = std::move(rigid);
}

void BulletPhysicsBackend::DestroyBody(BodyId _Body) {
    auto it = m_Bodies.find(_Body);
    if (it == m_Bodies.end()) {
        return;
    }
    m_World->removeCollisionObject(it->second->object.get());
    m_Bodies.erase(it);
}

void BulletPhysicsBackend::SetPose(BodyId _Body, const BodyPose& _Pose) {
    Body* body = Find(_Body);
    if (body == nullptr) {
        return;
    }
    btCollisionObject& object = *body->object;
    const btTransform transform = ToBullet(_Pose.position, _Pose.rotation) * body->offset;
    object.setWorldTransform(transform);
    // A kinematic body keeps its previous placement for the step to derive its velocity from.
    if (body->motion != BodyMotion::Kinematic) {
        object.setInterpolationWorldTransform(transform);
    }
    // Refreshes the bounding box at once, so that queries made before the next step find the body
    // at its new place.
    m_World->updateSingleAabb(&object);
}

BodyPose BulletPhysicsBackend::GetPose(BodyId _Body) const {
    const Body* body = Find(_Body);
    if (body == nullptr) {
        return {};
    }
    // Undoes the offset applied when the body was placed: an unrotated body at x = 5 with an
    // offset of 2 sits at 7 in Bullet and is reported at 5.
    const btTransform transform = body->object->getWorldTransform() * body->offset.inverse();
    return {FromBullet(transform.getOrigin()), FromBullet(transform.getRotation())};
}

void BulletPhysicsBackend::SetLayer(BodyId _Body, int _Layer) {
    if (Body* body = Find(_Body); body != nullptr && body->object->getBroadphaseHandle() != nullptr) {
        // Changed in place, without adding the object again: m_PairFilter ignores groups, so no
        // collision pair depends on it.
        body->object->getBroadphaseHandle()->m_collisionFilterGroup = GroupOf(_Layer);
    }
}

BodyVelocity BulletPhysicsBackend::GetVelocity(BodyId _Body) const {
    const Body* body = Find(_Body);
    const btRigidBody* rigid = body != nullptr ? btRigidBody::upcast(body->object.get()) : nullptr;
    if (rigid == nullptr) {
        return {};
    }
    return {FromBullet(rigid->getLinearVelocity()), FromBullet(rigid->getAngularVelocity())};
}

void BulletPhysicsBackend::SetVelocity(BodyId _Body, const BodyVelocity& _Velocity) {
    Body* body = Find(_Body);
    btRigidBody* rigid = body != nullptr ? btRigidBody::upcast(body->object.get()) : nullptr;
    if (rigid != nullptr && body->motion == BodyMotion::Dynamic) {
        rigid->setLinearVelocity(ToBullet(_Velocity.linear));
        rigid->setAngularVelocity(ToBullet(_Velocity.angular));
    }
}

void BulletPhysicsBackend::AddForce(BodyId _Body, const Vector3& _Force, bool _IsImpulse) {
    Body* body = Find(_Body);
    btRigidBody* rigid = body != nullptr ? btRigidBody::upcast(body->object.get()) : nullptr;
    if (rigid == nullptr || body->motion != BodyMotion::Dynamic) {
        return;
    }
    // With mass 2, an impulse of 10 adds 5 units per second at once; a force of 10 acts through
    // the next step of 1/60 s and adds 10 / 2 / 60, about 0.083. Both act at the centre of mass
    // and cause no spin.
    if (_IsImpulse) {
        rigid->applyCentralImpulse(ToBullet(_Force));
    } else {
        rigid->applyCentralForce(ToBullet(_Force));
    }
}

// Bullet passes the new value on to the dynamic bodies already in the world, except those with
// BT_DISABLE_WORLD_GRAVITY.
void BulletPhysicsBackend::SetGravity(const Vector3& _Gravity) {
    m_World->setGravity(ToBullet(_Gravity));
}

// Advances the world by one step of _Seconds, then appends one BodyContact per contact point.
// _Contacts is not cleared here; PhysicsWorld::Simulate does that before the call.
void BulletPhysicsBackend::Step(float _Seconds, std::vector<BodyContact>& _Contacts) {
    // No sub-stepping here: the engine calls once per fixed step.
    m_World->stepSimulation(_Seconds, 0, _Seconds);

    const int manifolds = m_Dispatcher->getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = m_Dispatcher->getManifoldByIndexInternal(m);
        const Body* a = Find(static_cast<BodyId>(manifold->getBody0()->getUserIndex()));
        const Body* b = Find(static_cast<BodyId>(manifold->getBody1()->getUserIndex()));
        if (a == nullptr || b == nullptr) {
            continue;
        }
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            BodyContact contact;
            contact.bodyA = a->id;
            contact.bodyB = b->id;
            contact.shapeA = ShapeOf(*a, point.m_partId0, point.m_index0);
            contact.shapeB = ShapeOf(*b, point.m_partId1, point.m_index1);
            contact.point = FromBullet((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
            // Bullet's normal points from B toward A, which is the direction DispatchContacts
            // expects.
            contact.normal = FromBullet(point.m_normalWorldOnB);
            // Negative when the shapes overlap; it can be positive, as Bullet keeps points for
            // shapes that are close but not touching.
            contact.distance = point.getDistance();
            _Contacts.push_back(contact);
        }
    }
}

} // namespace bullet
} // namespace engine
