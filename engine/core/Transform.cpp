/*
 * Keeps position, rotation and scale relative to the parent and works out world values on each
 * call by recursing up the parent chain. World setters go the other way, converting into the
 * parent's space before they store. A link is held at both ends, in m_Parent and in the parent's
 * m_Children, so the two must change together, as they do in SetParent. The chain must stay free
 * of loops, or the recursion would not end.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/Rotation.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

glm::mat4 Transform::GetLocalToWorldMatrix() const {
    // Applied right to left: scale, rotation, translation. With scale 2, a 90 degree turn about z
    // and position (5,0,0), the point (1,0,0) becomes (2,0,0), then (0,2,0), then (5,2,0).
    glm::mat4 local = glm::translate(glm::mat4(1.0f), m_LocalPosition) * glm::mat4_cast(m_LocalRotation) *
                      glm::scale(glm::mat4(1.0f), m_LocalScale);
    return m_Parent ? m_Parent->GetLocalToWorldMatrix() * local : local;
}

glm::vec3 Transform::GetPosition() const {
    return m_Parent ? m_Parent->TransformPoint(m_LocalPosition) : m_LocalPosition;
}

glm::quat Transform::GetRotation() const {
    // Normalized at each level so that rounding errors do not build up along the chain.
    return m_Parent ? glm::normalize(m_Parent->GetRotation() * m_LocalRotation) : m_LocalRotation;
}

glm::vec3 Transform::GetLossyScale() const {
    // Multiplies component by component and ignores rotation, so under a rotated parent with
    // uneven scale it only approximates the true world scale.
    return m_Parent ? m_Parent->GetLossyScale() * m_LocalScale : m_LocalScale;
}

void Transform::SetPosition(const glm::vec3& _Position) {
    m_LocalPosition = m_Parent ? m_Parent->InverseTransformPoint(_Position) : _Position;
}

void Transform::SetRotation(const glm::quat& _Rotation) {
    // Solves parent * local = world for the local rotation.
    m_LocalRotation = m_Parent ? glm::normalize(glm::inverse(m_Parent->GetRotation()) * _Rotation)
                               : glm::normalize(_Rotation);
}

void Transform::SetPositionAndRotation(const glm::vec3& _Position, const glm::quat& _Rotation) {
    SetPosition(_Position);
    SetRotation(_Rotation);
}

glm::vec3 Transform::GetLocalEulerAngles() const {
    return Rotation::EulerAngles(m_LocalRotation);
}
void Transform::SetLocalEulerAngles(const glm::vec3& _Degrees) {
    m_LocalRotation = Rotation::Euler(_Degrees);
}
glm::vec3 Transform::GetEulerAngles() const {
    return Rotation::EulerAngles(GetRotation());
}
void Transform::SetEulerAngles(const glm::vec3& _Degrees) {
    SetRotation(Rotation::Euler(_Degrees));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& _Point) const {
    // The 1 in w lets the translation apply; TransformVector passes 0 to leave it out but keeps
    // rotation and scale.
    return glm::vec3(GetLocalToWorldMatrix() * glm::vec4(_Point, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& _Point) const {
    return glm::vec3(GetWorldToLocalMatrix() * glm::vec4(_Point, 1.0f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& _Direction) const {
    // Only rotates, so the length of the direction is kept whatever the scale.
    return GetRotation() * _Direction;
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& _Direction) const {
    return glm::inverse(GetRotation()) * _Direction;
}

glm::vec3 Transform::TransformVector(const glm::vec3& _Vector) const {
    return glm::vec3(GetLocalToWorldMatrix() * glm::vec4(_Vector, 0.0f));
}

void Transform::Translate(const glm::vec3& _Delta, bool _WorldSpace) {
    // A local delta is rotated but not scaled: one unit forward is one world unit even on an
    // object of scale 2.
    SetPosition(GetPosition() + (_WorldSpace ? _Delta : TransformDirection(_Delta)));
}

void Transform::Rotate(const glm::vec3& _EulerDegrees, bool _WorldSpace) {
    const glm::quat delta = Rotation::Euler(_EulerDegrees);
    if (_WorldSpace) {
        // Multiplying on the left turns about the world axes; on the right, as below, about the
        // transform's own axes.
        SetRotation(delta * GetRotation());
    } else {
        m_LocalRotation = glm::normalize(m_LocalRotation * delta);
    }
}

void Transform::LookAt(const glm::vec3& _Target, const glm::vec3& _Up) {
    SetRotation(Rotation::LookRotation(_Target - GetPosition(), _Up));
}

Transform* Transform::GetRoot() {
    Transform* t = this;
    while (t->m_Parent != nullptr) {
        t = t->m_Parent;
    }
    return t;
}

Transform* Transform::GetChild(int _Index) const {
    return (_Index >= 0 && _Index < GetChildCount()) ? m_Children[static_cast<std::size_t>(_Index)] : nullptr;
}

int Transform::GetSiblingIndex() const {
    if (m_Parent == nullptr) {
        return 0;
    }
    auto& siblings = m_Parent->m_Children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int _Index) {
    if (m_Parent == nullptr) {
        return;
    }
    auto& siblings = m_Parent->m_Children;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    // Clamped against the list without this transform. Moving A to 2 in A, B, C leaves B, C and
    // gives B, C, A; an index of 9 has the same result.
    const auto index = static_cast<std::size_t>(std::clamp(_Index, 0, static_cast<int>(siblings.size())));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), this);
}

// Goes down one name per pass: "Arm/Hand" looks for Arm among the children, then for Hand among
// Arm's. Among children of equal name only the first is followed, with no backtracking. An empty
// path returns this transform, a missing name null.
Transform* Transform::Find(std::string_view _Path) const {
    const Transform* current = this;
    while (!_Path.empty() && current != nullptr) {
        const std::size_t slash = _Path.find('/');
        const std::string_view name = _Path.substr(0, slash);
        _Path = slash == std::string_view::npos ? std::string_view() : _Path.substr(slash + 1);
        const Transform* next = nullptr;
        for (Transform* child : current->m_Children) {
            if (child->GetGameObject()->GetName() == name) {
                next = child;
                break;
            }
        }
        current = next;
    }
    return const_cast<Transform*>(current);
}

// A transform counts as a child of itself, which is how SetParent also refuses to make it its own
// parent.
bool Transform::IsChildOf(const Transform* _Ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->m_Parent) {
        if (t == _Ancestor) {
            return true;
        }
    }
    return false;
}

// Leaves the local values alone, so a caller that wants to keep the world placement must read it
// beforehand.
void Transform::DetachFromParent() {
    if (m_Parent != nullptr) {
        auto& siblings = m_Parent->m_Children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        m_Parent = nullptr;
    }
}

void Transform::SetParent(Transform* _Parent, bool _WorldPositionStays) {
    if (_Parent == m_Parent) {
        return;
    }
    if (_Parent != nullptr && _Parent->IsChildOf(this)) {
        Log::Error("Cannot parent '", GetGameObject()->GetName(), "' under its own descendant '",
                   _Parent->GetGameObject()->GetName(), "'");
        return;
    }
    // Read while the old parent is still linked, because these values depend on the chain.
    const glm::vec3 position = GetPosition();
    const glm::quat rotation = GetRotation();
    const glm::vec3 scale = GetLossyScale();
    DetachFromParent();
    m_Parent = _Parent;
    if (m_Parent != nullptr) {
        m_Parent->m_Children.push_back(this);
    }
    // Without this step the local values stay as they are and the object moves along to the new
    // parent's space.
    if (_WorldPositionStays) {
        SetPosition(position);
        SetRotation(rotation);
        const glm::vec3 parentScale = m_Parent ? m_Parent->GetLossyScale() : glm::vec3(1.0f);
        // Divides out the parent's scale: a world scale of 6 under a parent of scale 2 is stored
        // as 3. An axis where the parent's scale is zero cannot be divided and takes the world
        // value itself.
        m_LocalScale = glm::vec3(parentScale.x != 0.0f ? scale.x / parentScale.x : scale.x,
                                 parentScale.y != 0.0f ? scale.y / parentScale.y : scale.y,
                                 parentScale.z != 0.0f ? scale.z / parentScale.z : scale.z);
    }
    GameObject* object = GetGameObject();
    if (object != nullptr && object->m_Registered) {
        World::Get().RefreshActivation(*object);
    }
}

void Transform::RequestDestroy() {
    Log::Error("A Transform cannot be destroyed; destroy its game object '", GetGameObject()->GetName(), "'");
}

} // namespace engine
