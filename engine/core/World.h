// World: every live game object in load order, the behaviour lifecycle, the deferred destroys and the
// registry of components by the types asked for. The frame loop (Engine) calls its steps in order; game
// code uses GameObject, Object::Destroy and FindObjectsOfType.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

#include <cstdint>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

namespace internal {
// How the registry recognises one type asked for by FindObjectsOfType: a number of its own and the cast
// to it (a null result for components of other types).
struct ComponentQuery {
    int id = 0;
    void* (*cast)(Component*) = nullptr;
};
[[nodiscard]] int NextComponentQueryId();
template <class T> [[nodiscard]] const ComponentQuery& QueryFor() {
    static const ComponentQuery s_Query{
        NextComponentQueryId(), [](Component* _Component) -> void* { return dynamic_cast<T*>(_Component); }};
    return s_Query;
}
} // namespace internal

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

    // A registered component and the same object as the type asked for.
    struct TypedComponent {
        Component* component = nullptr;
        void* typed = nullptr;
    };
    // Every component of the world that is of the query's type, in load order (objects in the order
    // they were added, each object's components in its own order), inactive ones included and destroyed
    // ones until the end of their frame. The first question for a type scans the world once; from then on
    // components join and leave the type's list as they are added and destroyed.
    [[nodiscard]] const std::vector<TypedComponent>& ComponentsOfType(const internal::ComponentQuery& _Query);

private:
    void Awaken(GameObject& _Object);
    void ActivateBehaviour(Behaviour& _Behaviour);
    void DeactivateBehaviour(Behaviour& _Behaviour);
    void DestroyNow(GameObject& _Object);
    void DestroyComponentNow(Component& _Component);
    void CollectSubtree(GameObject& _Root, std::vector<GameObject*>& _Out);
    void Compact();
    void Register(Component& _Component);
    // Ids of the queries (among those asked so far) that a component of this dynamic type answers.
    const std::vector<int>& QueriesOf(Component& _Component);

    std::vector<std::unique_ptr<GameObject>> m_Objects;
    std::vector<Behaviour*> m_Behaviours;
    std::vector<Behaviour*> m_PendingStart;
    std::vector<std::shared_ptr<internal::ObjectHandle>> m_PendingDestroy;
    std::vector<std::unique_ptr<Component>> m_Graveyard; // destroyed components awaiting compaction
    bool m_NeedsCompact = false;

    // By query id; an entry without a query has not been asked for yet.
    struct TypeList {
        const internal::ComponentQuery* query = nullptr;
        std::vector<TypedComponent> components;
    };
    std::vector<TypeList> m_TypeLists;
    std::unordered_map<std::type_index, std::vector<int>> m_QueriesByType;
    std::uint64_t m_LastObjectOrder = 0;
    std::uint64_t m_LastComponentOrder = 0;
};

// Live components of a type in load order; inactive objects are skipped unless asked for. Costs the
// components of the type, not the whole world.
template <class T> [[nodiscard]] std::vector<T*> FindObjectsOfType(bool _IncludeInactive = false) {
    const std::vector<World::TypedComponent>& all = World::Get().ComponentsOfType(internal::QueryFor<T>());
    std::vector<T*> result;
    result.reserve(all.size());
    for (const World::TypedComponent& entry : all) {
        const GameObject* object = entry.component->GetGameObject();
        if (entry.component->IsDestroyRequested() || object->IsDestroyRequested() ||
            (!_IncludeInactive && !object->IsActiveInHierarchy())) {
            continue;
        }
        result.push_back(static_cast<T*>(entry.typed));
    }
    return result;
}

template <class T> [[nodiscard]] T* FindObjectOfType(bool _IncludeInactive = false) {
    auto all = FindObjectsOfType<T>(_IncludeInactive);
    return all.empty() ? nullptr : all.front();
}

} // namespace engine
