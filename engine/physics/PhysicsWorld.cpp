// The physics world: body bookkeeping and the cheap "did anything move?" check before queries and steps.
// The steps and their callbacks: PhysicsWorld_Step.cpp.
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"

#include <algorithm>

namespace engine {

using internal::PhysicsBody;

namespace {
// Keeps one body record per static collider, or one per rigidbody shared by the colliders of its
// object. Registration and value changes only update these records and mark them dirty; the
// backend body is built later, by Sync before a query or by EnsureBuilt when a rigidbody's
// velocity or forces are touched. Sync compares layers, mesh versions and local transforms with
// what was last recorded, then moves or rebuilds just the bodies that differ. FindCollider leads
// from a backend hit back to the collider.
std::uint32_t LayerBit(int _Layer) {
    return (_Layer >= 0 && _Layer < Layers::c_Count) ? (1u << static_cast<unsigned>(_Layer)) : 0u;
}
} // namespace

PhysicsWorld& PhysicsWorld::Get() {
    static PhysicsWorld s_World;
    return s_World;
}

PhysicsWorld::PhysicsWorld() : m_Backend(PhysicsBackend::CreateDefault()) {
    // Passes the starting gravity on, so that the backend and GetGravity agree from the beginning.
    m_Backend->SetGravity(m_Gravity);
}

PhysicsWorld::~PhysicsWorld() = default;

// ---- Registration ----

PhysicsBody& PhysicsWorld::CreateBody(GameObject& _Object, Rigidbody* _Rigidbody) {
    auto body = std::make_unique<PhysicsBody>();
    body->object = &_Object;
    body->rigidbody = _Rigidbody;
    body->index = m_Bodies.size();
    // m_Scan runs parallel to m_Bodies: entry i of both describes the same body. Layer -1 equals
    // no valid layer, so the real one is recorded at the first sync or build.
    m_Scan.push_back({&_Object, body.get(), -1});
    m_Bodies.push_back(std::move(body));
    return *m_Bodies.back();
}

void PhysicsWorld::DestroyBody(PhysicsBody& _Body) {
    if (_Body.id != 0) {
        m_Backend->DestroyBody(_Body.id);
        m_ById.erase(_Body.id);
    }
    // Copied first, because overwriting or popping the slot below frees _Body.
    const std::size_t index = _Body.index;
    // The last body fills the gap, so removal needs no shifting: with four bodies, removing index
    // 1 moves body 3 into slot 1 and corrects its index. Both lists must change alike.
    if (index + 1 != m_Bodies.size()) {
        m_Bodies[index] = std::move(m_Bodies.back());
        m_Bodies[index]->index = index;
        m_Scan[index] = m_Scan.back();
    }
    m_Bodies.pop_back();
    m_Scan.pop_back();
}

void PhysicsWorld::AddCollider(Collider& _Collider) {
    GameObject& object = *_Collider.GetGameObject();
    PhysicsBody* owner = nullptr;
    for (Rigidbody* rigidbody : object.GetComponents<Rigidbody>()) {
        // Only a registered rigidbody has a body; a disabled or ignored one is passed over and the
        // collider becomes static.
        if (rigidbody->m_Body != nullptr) {
            owner = rigidbody->m_Body;
            break;
        }
    }
    PhysicsBody& body = owner != nullptr ? *owner : CreateBody(object, nullptr);
    body.colliders.push_back(&_Collider);
    body.isDirty = true;
    _Collider.m_Body = &body;
}

void PhysicsWorld::RemoveCollider(Collider& _Collider) {
    PhysicsBody* body = _Collider.m_Body;
    if (body == nullptr) {
        return;
    }
    _Collider.m_Body = nullptr;
    ForgetContacts(_Collider);
    // A static body exists for one collider alone and goes with it.
    if (body->rigidbody == nullptr) {
        DestroyBody(*body);
        return;
    }
    std::erase(body->colliders, &_Collider);
    // Erasing shifts the later colliders down by one, and hits name shapes by index, so the
    // backend body must be built again.
    body->isDirty = true;
}

void PhysicsWorld::OnShapeChanged(Collider& _Collider) {
    if (_Collider.m_Body != nullptr) {
        _Collider.m_Body->isDirty = true;
    }
}

void PhysicsWorld::AddRigidbody(Rigidbody& _Rigidbody) {
    GameObject& object = *_Rigidbody.GetGameObject();
    for (Rigidbody* other : object.GetComponents<Rigidbody>()) {
        if (other->m_Body != nullptr) {
            Log::Warning("Physics: '", object.GetName(), "' has two rigidbodies; the second one is ignored");
            return;
        }
    }
    PhysicsBody& body = CreateBody(object, &_Rigidbody);
    _Rigidbody.m_Body = &body;
    // The object's static colliders join the new body, in component order.
    for (Collider* collider : object.GetComponents<Collider>()) {
        // With no other rigidbody registered, a body found here is the collider's own static one.
        // Colliders without a body are not enabled yet and join through AddCollider. The reference
        // to the new body survives DestroyBody, since bodies are heap-allocated and only their
        // owning pointers move.
        if (collider->m_Body != nullptr) {
            DestroyBody(*collider->m_Body);
            collider->m_Body = &body;
            body.colliders.push_back(collider);
            ForgetContacts(*collider);
        }
    }
    if (++m_RigidbodyCount == 1) {
        AttachToFrameLoop();
    }
}

void PhysicsWorld::RemoveRigidbody(Rigidbody& _Rigidbody) {
    PhysicsBody* body = _Rigidbody.m_Body;
    if (body == nullptr) {
        return;
    }
    if (body->id != 0) {
        // Saved before the body goes, so that a rigidbody enabled again starts with the velocity
        // it had; Rebuild reads these fields when there is no backend body.
        const BodyVelocity velocity = m_Backend->GetVelocity(body->id);
        _Rigidbody.m_Velocity = velocity.linear;
        _Rigidbody.m_AngularVelocity = velocity.angular;
    }
    _Rigidbody.m_Body = nullptr;
    GameObject& object = *body->object;
    // A copy, because DestroyBody frees the body and its list.
    const std::vector<Collider*> colliders = body->colliders;
    DestroyBody(*body);
    // Colliders still enabled stay in the world as static ones.
    for (Collider* collider : colliders) {
        ForgetContacts(*collider);
        PhysicsBody& own = CreateBody(object, nullptr);
        own.colliders.push_back(collider);
        collider->m_Body = &own;
    }
    if (--m_RigidbodyCount == 0) {
        DetachFromFrameLoop();
        m_Touching.clear();
        // Dropping the leftover time keeps it from counting toward the steps of a rigidbody added
        // later.
        m_Accumulator = 0.0;
    }
}

void PhysicsWorld::OnMotionChanged(Rigidbody& _Rigidbody) {
    // Built again rather than switched in place: the backend then also drops contacts that the new
    // motion type would never have made.
    if (_Rigidbody.m_Body != nullptr) {
        _Rigidbody.m_Body->isDirty = true;
    }
}

// ---- Rigidbody state ----

BodyMotion PhysicsWorld::MotionOf(const Rigidbody* _Rigidbody) {
    if (_Rigidbody == nullptr) {
        return BodyMotion::Static;
    }
    return _Rigidbody->IsKinematic() ? BodyMotion::Kinematic : BodyMotion::Dynamic;
}

BodyDynamics PhysicsWorld::DynamicsOf(const Rigidbody& _Rigidbody) {
    BodyDynamics dynamics;
    dynamics.mass = _Rigidbody.GetMass();
    dynamics.useGravity = _Rigidbody.GetUseGravity();
    return dynamics;
}

BodyId PhysicsWorld::EnsureBuilt(PhysicsBody& _Body) {
    if (_Body.isDirty) {
        Rebuild(_Body);
    }
    return _Body.id;
}

BodyVelocity PhysicsWorld::GetVelocity(const Rigidbody& _Rigidbody) {
    // The rigidbody must be registered: m_Body is dereferenced unchecked here and in the two
    // methods below.
    const BodyId id = EnsureBuilt(*_Rigidbody.m_Body);
    return m_Backend->GetVelocity(id);
}

void PhysicsWorld::SetVelocity(Rigidbody& _Rigidbody, const BodyVelocity& _Velocity) {
    m_Backend->SetVelocity(EnsureBuilt(*_Rigidbody.m_Body), _Velocity);
}

void PhysicsWorld::AddForce(Rigidbody& _Rigidbody, const Vector3& _Force, bool _IsImpulse) {
    // A pending rebuild is done first; a force given to the old body would be lost with it.
    m_Backend->AddForce(EnsureBuilt(*_Rigidbody.m_Body), _Force, _IsImpulse);
}

void PhysicsWorld::SetGravity(const Vector3& _Gravity) {
    m_Gravity = _Gravity;
    m_Backend->SetGravity(_Gravity);
}

// ---- Keeping the backend current ----

void PhysicsWorld::TakeChain(PhysicsBody& _Body) {
    _Body.chain.clear();
    for (const Transform* t = _Body.object->GetTransform(); t != nullptr; t = t->GetParent()) {
        // The object's own transform comes first and the root last, the order in which
        // ChainMatches walks.
        _Body.chain.push_back({t, t->GetLocalPosition(), t->GetLocalRotation(), t->GetLocalScale()});
    }
}

bool PhysicsWorld::ChainMatches(const PhysicsBody& _Body) {
    // The world placement is a function of the local values up the chain, so comparing those (and who
    // the parents are) is exact and needs no matrix products.
    std::size_t i = 0;
    for (const Transform* t = _Body.object->GetTransform(); t != nullptr; t = t->GetParent(), ++i) {
        // More ancestors than recorded means the object or a parent was reparented.
        if (i == _Body.chain.size()) {
            return false;
        }
        const internal::TransformLink& link = _Body.chain[i];
        if (link.transform != t || link.position != t->GetLocalPosition() ||
            link.rotation != t->GetLocalRotation() || link.scale != t->GetLocalScale()) {
            return false;
        }
    }
    // Catches a chain that became shorter: with three links recorded and two left, i ends at 2.
    return i == _Body.chain.size();
}

bool PhysicsWorld::MeshesChanged(const PhysicsBody& _Body) const {
    return std::any_of(_Body.meshes.begin(), _Body.meshes.end(),
                       [](const auto& _Entry) { return _Entry.first->GetVersion() != _Entry.second; });
}

void PhysicsWorld::Rebuild(PhysicsBody& _Body) {
    Rigidbody* rigidbody = _Body.rigidbody;
    BodyVelocity velocity;
    if (rigidbody != nullptr) {
        // The backend's velocity must be read before its body is destroyed below.
        velocity = _Body.id != 0 ? m_Backend->GetVelocity(_Body.id)
                                 : BodyVelocity{rigidbody->m_Velocity, rigidbody->m_AngularVelocity};
    }
    if (_Body.id != 0) {
        m_Backend->DestroyBody(_Body.id);
        m_ById.erase(_Body.id);
        _Body.id = 0;
    }

    const Transform* transform = _Body.object->GetTransform();
    BodyDesc desc;
    desc.motion = MotionOf(rigidbody);
    desc.pose = {transform->GetPosition(), transform->GetRotation()};
    desc.scale = transform->GetLossyScale();
    desc.layer = _Body.object->GetLayer();
    _Body.meshes.clear();
    for (const Collider* collider : _Body.colliders) {
        BodyShape shape{collider->GetShape(), collider->IsTrigger()};
        if (shape.shape.mesh) {
            // Meshes without triangles are recorded too, so filling one in changes its version and
            // triggers a rebuild.
            _Body.meshes.emplace_back(shape.shape.mesh, shape.shape.mesh->GetVersion());
        }
        if (desc.motion == BodyMotion::Dynamic && shape.shape.kind == ColliderShape::Kind::Mesh) {
            Log::Warning("Physics: the mesh collider of '", _Body.object->GetName(),
                         "' is ignored while its rigidbody is dynamic; make the rigidbody kinematic");
            // The shape is emptied rather than skipped, so that shape index i still means collider
            // i.
            shape.shape.kind = ColliderShape::Kind::None;
        }
        desc.shapes.push_back(std::move(shape));
    }
    if (rigidbody != nullptr) {
        desc.dynamics = DynamicsOf(*rigidbody);
        desc.velocity = velocity;
    }

    _Body.id = m_Backend->CreateBody(desc);
    // Id 0 means a static body with nothing to collide with; it stays out of the map but is still
    // watched for changes.
    if (_Body.id != 0) {
        m_ById[_Body.id] = &_Body;
    }
    _Body.scale = desc.scale;
    m_Scan[_Body.index].layer = desc.layer;
    _Body.isDirty = false;
    TakeChain(_Body);
}

void PhysicsWorld::SyncBody(PhysicsBody& _Body) {
    // Checked first, because a rebuild also takes the current pose and makes the checks below
    // needless.
    if (_Body.isDirty || MeshesChanged(_Body)) {
        Rebuild(_Body);
        return;
    }
    if (ChainMatches(_Body)) {
        return;
    }
    const Transform* transform = _Body.object->GetTransform();
    if (transform->GetLossyScale() != _Body.scale) {
        Rebuild(_Body); // shapes carry the scale
        return;
    }
    if (_Body.id != 0) {
        m_Backend->SetPose(_Body.id, {transform->GetPosition(), transform->GetRotation()});
    }
    // Recorded even without a backend body, or the same move would be found again at every sync.
    TakeChain(_Body);
}

void PhysicsWorld::Sync(std::uint32_t _Mask) {
    // Index loop: a rebuild does not add or remove bodies, but it does write to the scan entry.
    for (std::size_t i = 0; i < m_Scan.size(); ++i) {
        // Layers are checked for every body: a layer change can bring a body into the mask.
        const int layer = m_Scan[i].object->GetLayer();
        if (layer != m_Scan[i].layer) {
            m_Scan[i].layer = layer;
            if (m_Scan[i].body->id != 0) {
                m_Backend->SetLayer(m_Scan[i].body->id, layer);
            }
        }
        // Layer 3 gives bit 8. A layer out of range gives 0 and matches no mask, so the full mask
        // is let through separately to reach such bodies as well.
        if ((LayerBit(layer) & _Mask) != 0 || _Mask == ~0u) {
            SyncBody(*m_Scan[i].body);
        }
    }
}

Collider* PhysicsWorld::FindCollider(BodyId _Body, int _Shape) const {
    auto it = m_ById.find(_Body);
    if (it == m_ById.end() || it->second->colliders.empty()) {
        return nullptr;
    }
    const std::vector<Collider*>& colliders = it->second->colliders;
    // An index outside the list falls back to the first collider.
    return (_Shape >= 0 && static_cast<std::size_t>(_Shape) < colliders.size())
               ? colliders[static_cast<std::size_t>(_Shape)]
               : colliders.front();
}

} // namespace engine
