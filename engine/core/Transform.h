// Transform: placement of a game object in a hierarchy. Local values are relative to the parent;
// world values are computed through the parents on request.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Types.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

namespace engine {

class Transform final : public Component {
public:
    [[nodiscard]] glm::vec3 GetLocalPosition() const { return m_LocalPosition; }
    [[nodiscard]] glm::quat GetLocalRotation() const { return m_LocalRotation; }
    [[nodiscard]] glm::vec3 GetLocalScale() const { return m_LocalScale; }
    void SetLocalPosition(const glm::vec3& _Position) { m_LocalPosition = _Position; }
    void SetLocalRotation(const glm::quat& _Rotation) { m_LocalRotation = glm::normalize(_Rotation); }
    void SetLocalScale(const glm::vec3& _Scale) { m_LocalScale = _Scale; }

    [[nodiscard]] glm::vec3 GetPosition() const;
    [[nodiscard]] glm::quat GetRotation() const;
    // Product of the scales up the hierarchy (exact without rotated, non-uniform parents).
    [[nodiscard]] glm::vec3 GetLossyScale() const;
    void SetPosition(const glm::vec3& _Position);
    void SetRotation(const glm::quat& _Rotation);
    void SetPositionAndRotation(const glm::vec3& _Position, const glm::quat& _Rotation);

    // Euler angles in degrees (z, then x, then y).
    [[nodiscard]] glm::vec3 GetLocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& _Degrees);
    [[nodiscard]] glm::vec3 GetEulerAngles() const;
    void SetEulerAngles(const glm::vec3& _Degrees);

    [[nodiscard]] glm::vec3 GetForward() const { return GetRotation() * c_Forward; }
    [[nodiscard]] glm::vec3 GetRight() const { return GetRotation() * c_Right; }
    [[nodiscard]] glm::vec3 GetUp() const { return GetRotation() * c_Up; }

    [[nodiscard]] glm::mat4 GetLocalToWorldMatrix() const;
    [[nodiscard]] glm::mat4 GetWorldToLocalMatrix() const { return glm::inverse(GetLocalToWorldMatrix()); }
    [[nodiscard]] glm::vec3 TransformPoint(const glm::vec3& _Point) const;
    [[nodiscard]] glm::vec3 InverseTransformPoint(const glm::vec3& _Point) const;
    [[nodiscard]] glm::vec3 TransformDirection(const glm::vec3& _Direction) const;
    [[nodiscard]] glm::vec3 InverseTransformDirection(const glm::vec3& _Direction) const;
    [[nodiscard]] glm::vec3 TransformVector(const glm::vec3& _Vector) const;

    void Translate(const glm::vec3& _Delta, bool _WorldSpace = false);
    void Rotate(const glm::vec3& _EulerDegrees, bool _WorldSpace = false);
    void LookAt(const glm::vec3& _Target, const glm::vec3& _Up = c_Up);

    [[nodiscard]] Transform* GetParent() const { return m_Parent; }
    // Keeps the world placement when _WorldPositionStays, else keeps the local values.
    void SetParent(Transform* _Parent, bool _WorldPositionStays = true);
    [[nodiscard]] Transform* GetRoot();
    [[nodiscard]] int GetChildCount() const { return static_cast<int>(m_Children.size()); }
    [[nodiscard]] Transform* GetChild(int _Index) const;
    [[nodiscard]] const std::vector<Transform*>& GetChildren() const { return m_Children; }
    [[nodiscard]] int GetSiblingIndex() const;
    void SetSiblingIndex(int _Index);
    // Finds a descendant by a '/'-separated path of names ("Canvas/PouringView").
    [[nodiscard]] Transform* Find(std::string_view _Path) const;
    [[nodiscard]] bool IsChildOf(const Transform* _Ancestor) const;

protected:
    void RequestDestroy() override;

private:
    friend class GameObject;
    friend class World;
    void DetachFromParent();

    glm::vec3 m_LocalPosition{0.0f};
    glm::quat m_LocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 m_LocalScale{1.0f};
    Transform* m_Parent = nullptr;
    std::vector<Transform*> m_Children;
};

} // namespace engine
