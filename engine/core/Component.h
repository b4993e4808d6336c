// A component is a piece of behaviour or data attached to one game object. Components are created
// through GameObject::AddComponent (or from a blueprint) and owned by their game object.
#pragma once

#include "engine/core/Object.h"

#include <cstdint>
#include <string>

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    [[nodiscard]] GameObject* GetGameObject() const { return m_GameObject; }
    [[nodiscard]] Transform* GetTransform() const;
    // The registered type name ("PouringManager"), or a compiler name for unregistered types.
    [[nodiscard]] std::string GetTypeName() const;

    template <class T> [[nodiscard]] T* GetComponent() const;

protected:
    void RequestDestroy() override;

private:
    friend class GameObject;
    friend class World;
    GameObject* m_GameObject = nullptr;
    std::uint64_t m_LoadOrder = 0; // order among its object's components, set by the World
};

} // namespace engine
