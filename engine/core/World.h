// World: every live game object in load order, the behaviour lifecycle and the deferred destroys.
// The frame loop (Engine) calls its steps in order; game code uses GameObject, Object::Destroy and
// FindObjectsOfType.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

#include <memory>
#include <vector>

namespace engine {

class World {
public:
    static World& Get();

    // Takes ownership of an object and of its children's objects (already attached by transform), then
    // runs Awake / OnEnable for every component, in hierarchy order.
    void Commit(std::vector<std::unique_ptr<GameObject>> _Objects);
    // Objects created one by one (GameObject::Create) take this path.
    GameObject* Adopt(std::unique_ptr<GameObject> _Object);

    // Frame steps.
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void ProcessDestroys();

    // Destroys every object not marked to survive scene loads, with OnDisable and OnDestroy.
    void DestroyScene();
    // Calls OnApplicationQuit on every live behaviour, then destroys everything.
    void Shutdown();

    [[nodiscard]] const std::vector<std::unique_ptr<GameObject>>& Objects() const { return m_Objects; }
    [[nodiscard]] std::size_t ObjectCount() const;

    // Called by GameObject and Behaviour when their state changes.
    void OnComponentAttached(GameObject& _Object, Component& _Component);
    void RefreshActivation(GameObject& _Root);
    void OnBehaviourEnabledChanged(Behaviour& _Behaviour);
    void QueueDestroy(Object* _Object);

private:
    void Awaken(GameObject& _Object);
    void ActivateBehaviour(Behaviour& _Behaviour);
    void DeactivateBehaviour(Behaviour& _Behaviour);
    void DestroyNow(GameObject& _Object);
    void DestroyComponentNow(Component& _Component);
    void CollectSubtree(GameObject& _Root, std::vector<GameObject*>& _Out);
    void Compact();

    std::vector<std::unique_ptr<GameObject>> m_Objects;
    std::vector<Behaviour*> m_Behaviours;
    std::vector<Behaviour*> m_PendingStart;
    std::vector<std::shared_ptr<internal::ObjectHandle>> m_PendingDestroy;
    std::vector<std::unique_ptr<Component>> m_Graveyard; // destroyed components awaiting compaction
    bool m_NeedsCompact = false;
};

// Live components of a type in load order; inactive objects are skipped unless asked for.
template <class T> [[nodiscard]] std::vector<T*> FindObjectsOfType(bool _IncludeInactive = false) {
    std::vector<T*> result;
    for (const auto& object : World::Get().Objects()) {
        if (!object || object->IsDestroyRequested() ||
            (!_IncludeInactive && !object->IsActiveInHierarchy())) {
            continue;
        }
        for (const auto& component : object->GetAllComponents()) {
            if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->IsDestroyRequested()) {
                result.push_back(typed);
            }
        }
    }
    return result;
}

template <class T> [[nodiscard]] T* FindObjectOfType(bool _IncludeInactive = false) {
    auto all = FindObjectsOfType<T>(_IncludeInactive);
    return all.empty() ? nullptr : all.front();
}

} // namespace engine
