// GameObject: a named node of the scene with a layer, an active flag, a Transform and components.
// Game objects are owned by the World; create them with GameObject::Create or from a blueprint.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class GameObject final : public Object {
public:
    // Creates an active object at the origin, under _Parent when given (its Awake calls run at once).
    static GameObject* Create(std::string _Name = "GameObject", Transform* _Parent = nullptr);

    [[nodiscard]] const std::string& GetName() const { return m_Name; }
    void SetName(std::string _Name) { m_Name = std::move(_Name); }
    [[nodiscard]] int GetLayer() const { return m_Layer; }
    void SetLayer(int _Layer) { m_Layer = _Layer; }
    [[nodiscard]] Transform* GetTransform() const { return m_Transform; }

    [[nodiscard]] bool IsActiveSelf() const { return m_ActiveSelf; }
    [[nodiscard]] bool IsActiveInHierarchy() const { return m_ActiveInHierarchy; }
    void SetActive(bool _Active);

    template <class T> T* AddComponent() {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
        static_assert(!std::is_same_v<T, Transform>, "every game object already has a Transform");
        auto component = std::make_unique<T>();
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    // Adds a component by its registered type name; null when the name is unknown.
    Component* AddComponent(const std::string& _TypeName);

    template <class T> [[nodiscard]] T* GetComponent() const {
        for (const auto& component : m_Components) {
            if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->IsDestroyRequested()) {
                return typed;
            }
        }
        return nullptr;
    }
    template <class T> [[nodiscard]] std::vector<T*> GetComponents() const {
        std::vector<T*> result;
        for (const auto& component : m_Components) {
            if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->IsDestroyRequested()) {
                result.push_back(typed);
            }
        }
        return result;
    }
    // Depth first, this object first; inactive objects are skipped unless asked for.
    template <class T> [[nodiscard]] T* GetComponentInChildren(bool _IncludeInactive = false) const {
        if (!_IncludeInactive && !m_ActiveInHierarchy) {
            return nullptr;
        }
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (Transform* child : m_Transform->GetChildren()) {
            if (T* found = child->GetGameObject()->GetComponentInChildren<T>(_IncludeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool _IncludeInactive = false) const {
        std::vector<T*> result;
        CollectInChildren(result, _IncludeInactive);
        return result;
    }
    template <class T> [[nodiscard]] T* GetComponentInParent() const {
        for (Transform* t = m_Transform; t != nullptr; t = t->GetParent()) {
            if (T* found = t->GetGameObject()->GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }

    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& GetAllComponents() const {
        return m_Components;
    }

    // Marks this root object (and its children) to survive scene loads.
    void SetDontDestroyOnLoad();
    [[nodiscard]] bool IsDontDestroyOnLoad() const;

    // Only the World and the blueprint builder construct game objects.
    explicit GameObject(std::string _Name);
    ~GameObject() override;

protected:
    void RequestDestroy() override;

private:
    friend class World;
    friend class Transform;
    void Attach(std::unique_ptr<Component> _Component);
    template <class T> void CollectInChildren(std::vector<T*>& _Out, bool _IncludeInactive) const {
        if (!_IncludeInactive && !m_ActiveInHierarchy) {
            return;
        }
        for (T* c : GetComponents<T>()) {
            _Out.push_back(c);
        }
        for (Transform* child : m_Transform->GetChildren()) {
            child->GetGameObject()->CollectInChildren(_Out, _IncludeInactive);
        }
    }

    std::string m_Name;
    int m_Layer = 0;
    bool m_ActiveSelf = true;
    bool m_ActiveInHierarchy = true;
    bool m_DontDestroyOnLoad = false;
    bool m_Registered = false;     // false while a blueprint is still being built
    std::uint64_t m_LoadOrder = 0; // order in which the World took the object in
    Transform* m_Transform = nullptr;
    std::vector<std::unique_ptr<Component>> m_Components;
};

template <class T> T* Component::GetComponent() const {
    return m_GameObject ? m_GameObject->GetComponent<T>() : nullptr;
}

} // namespace engine
