/*
 * Owns the game objects and takes their behaviours through Awake, OnEnable, Start, the updates,
 * OnDisable and OnDestroy. Objects enter through Commit, which registers their components, settles
 * their active state and then runs callbacks. Starts and destroys wait in queues that RunStarts
 * and ProcessDestroys work off. A destroy marks its targets dead and empties their handles, while
 * the memory stays until Compact has dropped the raw pointers in the behaviour and type lists.
 * Those type lists are filled by the first question for a type and kept in load order by Register
 * afterwards.
 */
#include "engine/core/World.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

namespace {
// A handle outlives what it refers to: the destroy paths null its object pointer, so a queued
// entry for something already destroyed fails this test.
bool IsLive(const std::shared_ptr<internal::ObjectHandle>& _Handle) {
    return _Handle && _Handle->object;
}
} // namespace

// Ids count up from 0 without holes because ComponentsOfType uses them as indices into
// m_TypeLists. QueryFor keeps its number in a static, so a type draws one once.
int internal::NextComponentQueryId() {
    static int s_NextId = 0;
    return s_NextId++;
}

World& World::Get() {
    static World s_World;
    return s_World;
}

// Counts rather than returning the size, because dead objects stay in m_Objects until Compact.
std::size_t World::ObjectCount() const {
    return static_cast<std::size_t>(
        std::count_if(m_Objects.begin(), m_Objects.end(), [](const auto& o) { return o && !o->m_Dead; }));
}

GameObject* World::Adopt(std::unique_ptr<GameObject> _Object) {
    // Read before the move, which leaves _Object empty.
    GameObject* raw = _Object.get();
    std::vector<std::unique_ptr<GameObject>> single;
    single.push_back(std::move(_Object));
    Commit(std::move(single));
    return raw;
}

// Works in three passes over the batch: register, compute active states, run callbacks. An Awake
// can therefore already find its siblings by type and read their final active state.
void World::Commit(std::vector<std::unique_ptr<GameObject>> _Objects) {
    std::vector<GameObject*> added;
    added.reserve(_Objects.size());
    for (auto& object : _Objects) {
        object->m_Registered = true;
        // Has to be set before Register, which sorts type lists by the object's load order first.
        object->m_LoadOrder = ++m_LastObjectOrder;
        added.push_back(object.get());
        for (const auto& component : object->m_Components) {
            if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) {
                m_Behaviours.push_back(behaviour);
            }
            Register(*component);
        }
        // Moving the pointer leaves the object at its address, so the raw pointers in added,
        // m_Behaviours and the type lists stay valid, also when m_Objects reallocates.
        m_Objects.push_back(std::move(object));
    }
    // Objects arrive parents first, so each parent's state is final when its children are computed.
    for (GameObject* object : added) {
        Transform* parent = object->m_Transform->GetParent();
        object->m_ActiveInHierarchy =
            object->m_ActiveSelf && (parent == nullptr || parent->GetGameObject()->m_ActiveInHierarchy);
    }
    // Runs over the local list because an Awake may create objects, which enters Commit again and
    // grows m_Objects.
    for (GameObject* object : added) {
        Awaken(*object);
    }
}

void World::Awaken(GameObject& _Object) {
    // Index loop: Awake may add components to its own object.
    for (std::size_t i = 0; i < _Object.m_Components.size(); ++i) {
        // Tested again before each component, since the callback of an earlier one may have
        // deactivated the object.
        if (!_Object.m_ActiveInHierarchy || _Object.m_Dead) {
            return;
        }
        if (auto* behaviour = dynamic_cast<Behaviour*>(_Object.m_Components[i].get())) {
            ActivateBehaviour(*behaviour);
        }
    }
}

// Can be called repeatedly: the flags let Awake run once and OnEnable once per enabled period.
// Awake also runs for a disabled behaviour, while OnEnable and Start wait until it is enabled.
void World::ActivateBehaviour(Behaviour& _Behaviour) {
    GameObject& object = *_Behaviour.GetGameObject();
    if (!_Behaviour.m_Awoken) {
        // Set before the call, so that a nested activation from inside Awake does not run Awake a
        // second time.
        _Behaviour.m_Awoken = true;
        _Behaviour.Awake();
    }
    // Read after Awake on purpose, as Awake may have disabled the behaviour or deactivated its
    // object.
    if (_Behaviour.m_Enabled && !_Behaviour.m_EnableCalled && object.m_ActiveInHierarchy &&
        !_Behaviour.m_Dead) {
        _Behaviour.m_EnableCalled = true;
        _Behaviour.OnEnable();
        // Enabling, disabling and enabling again before the next RunStarts leaves one queue entry,
        // because m_PendingStart is still set.
        if (!_Behaviour.m_Started && !_Behaviour.m_PendingStart) {
            _Behaviour.m_PendingStart = true;
            m_PendingStart.push_back(&_Behaviour);
        }
    }
}

// Pairs OnDisable with an earlier OnEnable: a behaviour that was not enabled gets no call, and a
// second deactivation does nothing.
void World::DeactivateBehaviour(Behaviour& _Behaviour) {
    if (_Behaviour.m_EnableCalled) {
        _Behaviour.m_EnableCalled = false;
        _Behaviour.OnDisable();
    }
}

void World::OnComponentAttached(GameObject& _Object, Component& _Component) {
    // Registered before activation, so the component can be found by type from its own Awake.
    Register(_Component);
    if (auto* behaviour = dynamic_cast<Behaviour*>(&_Component)) {
        m_Behaviours.push_back(behaviour);
        // On an inactive object the behaviour stays unawoken until RefreshActivation reaches it
        // through Awaken.
        if (_Object.m_ActiveInHierarchy) {
            ActivateBehaviour(*behaviour);
        }
    }
}

void World::OnBehaviourEnabledChanged(Behaviour& _Behaviour) {
    GameObject* object = _Behaviour.GetGameObject();
    // Before registration there is nothing to do here, since Commit reads m_Enabled itself when it
    // activates the behaviour.
    if (object == nullptr || !object->m_Registered || _Behaviour.m_Dead) {
        return;
    }
    // Enabled on an inactive object matches neither branch: OnEnable follows when the object
    // becomes active.
    if (_Behaviour.m_Enabled && object->m_ActiveInHierarchy) {
        ActivateBehaviour(_Behaviour);
    } else if (!_Behaviour.m_Enabled) {
        DeactivateBehaviour(_Behaviour);
    }
}

// Lists a parent before its children. RefreshActivation relies on this, because a child's state is
// computed from its parent's updated one.
void World::CollectSubtree(GameObject& _Root, std::vector<GameObject*>& _Out) {
    _Out.push_back(&_Root);
    for (std::size_t i = 0; i < _Root.m_Transform->GetChildren().size(); ++i) {
        CollectSubtree(*_Root.m_Transform->GetChildren()[i]->GetGameObject(), _Out);
    }
}

// Recomputes the active state of a subtree and runs callbacks just for objects whose state
// changed. With the root switched off, a child that was active turns inactive, while one already
// off by its own flag is in neither list.
void World::RefreshActivation(GameObject& _Root) {
    std::vector<GameObject*> subtree;
    CollectSubtree(_Root, subtree);
    std::vector<GameObject*> activated;
    std::vector<GameObject*> deactivated;
    for (GameObject* object : subtree) {
        Transform* parent = object->m_Transform->GetParent();
        const bool active =
            object->m_ActiveSelf && (parent == nullptr || parent->GetGameObject()->m_ActiveInHierarchy);
        if (active != object->m_ActiveInHierarchy) {
            object->m_ActiveInHierarchy = active;
            (active ? activated : deactivated).push_back(object);
        }
    }
    // Starts after the flags of the whole subtree are settled, so a callback does not see a
    // half-updated hierarchy.
    for (GameObject* object : deactivated) {
        for (std::size_t i = 0; i < object->m_Components.size(); ++i) {
            if (auto* behaviour = dynamic_cast<Behaviour*>(object->m_Components[i].get())) {
                DeactivateBehaviour(*behaviour);
                // Deactivating an object ends the routines of its behaviours.
                RoutineScheduler::Instance().StopAll(behaviour);
            }
        }
    }
    for (GameObject* object : activated) {
        Awaken(*object);
    }
}

void World::RunStarts() {
    while (!m_PendingStart.empty()) {
        std::vector<Behaviour*> batch;
        // A Start may activate further behaviours, which append to m_PendingStart. Swapping keeps
        // this batch stable, and the outer loop starts the newcomers in the same call.
        batch.swap(m_PendingStart);
        for (Behaviour* behaviour : batch) {
            // Cleared even when Start is skipped below: a behaviour disabled in the meantime can
            // then be queued again by its next OnEnable.
            behaviour->m_PendingStart = false;
            if (!behaviour->m_Dead && !behaviour->m_Started && behaviour->m_EnableCalled &&
                !behaviour->IsDestroyRequested()) {
                behaviour->m_Started = true;
                behaviour->Start();
            }
        }
    }
}

void World::RunUpdates() {
    // The count is fixed up front, so behaviours added during the pass wait for a later one.
    // Indexing survives the reallocation such an addition can cause.
    const std::size_t count = m_Behaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = m_Behaviours[i];
        if (behaviour->m_Started && behaviour->m_EnableCalled && !behaviour->m_Dead &&
            !behaviour->IsDestroyRequested()) {
            behaviour->Update();
        }
    }
}

void World::RunLateUpdates() {
    // Counted afresh, so behaviours added during the updates are in range here, but m_Started
    // holds them back until RunStarts has run.
    const std::size_t count = m_Behaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = m_Behaviours[i];
        if (behaviour->m_Started && behaviour->m_EnableCalled && !behaviour->m_Dead &&
            !behaviour->IsDestroyRequested()) {
            behaviour->LateUpdate();
        }
    }
}

void World::QueueDestroy(Object* _Object) {
    // Queues the handle instead of the pointer, so asking twice, or for something that dies
    // earlier in the queue, is harmless.
    m_PendingDestroy.push_back(_Object->Handle());
}

void World::ProcessDestroys() {
    // OnDestroy may destroy further objects; keep going until nothing is queued.
    while (!m_PendingDestroy.empty()) {
        std::vector<std::shared_ptr<internal::ObjectHandle>> batch;
        batch.swap(m_PendingDestroy);
        for (const auto& handle : batch) {
            // With a parent and its child both queued, destroying the parent empties the child's
            // handle and the child's entry is skipped here.
            if (!IsLive(handle)) {
                continue;
            }
            Object* object = handle->object;
            if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
                if (!gameObject->m_Dead) {
                    DestroyNow(*gameObject);
                }
            } else if (auto* component = dynamic_cast<Component*>(object)) {
                if (!component->m_Dead && !component->GetGameObject()->m_Dead) {
                    DestroyComponentNow(*component);
                }
            }
        }
    }
    // Freed once the queue is drained, so no OnDestroy run by this loop is left that could still
    // look at the dead objects.
    if (m_NeedsCompact) {
        Compact();
    }
}

void World::DestroyNow(GameObject& _Root) {
    std::vector<GameObject*> subtree;
    CollectSubtree(_Root, subtree);
    // Marks the complete subtree before the first callback, so OnDisable and OnDestroy find every
    // object in it already dead.
    for (GameObject* object : subtree) {
        object->m_Dead = true;
        object->m_DestroyRequested = true;
    }
    for (GameObject* object : subtree) {
        for (std::size_t i = 0; i < object->m_Components.size(); ++i) {
            if (auto* behaviour = dynamic_cast<Behaviour*>(object->m_Components[i].get())) {
                DeactivateBehaviour(*behaviour);
                RoutineScheduler::Instance().StopAll(behaviour);
            }
        }
    }
    for (GameObject* object : subtree) {
        for (std::size_t i = 0; i < object->m_Components.size(); ++i) {
            if (auto* behaviour = dynamic_cast<Behaviour*>(object->m_Components[i].get())) {
                // A behaviour that was never awoken gets no OnDestroy. m_Dead is set before the
                // call, so it cannot run twice.
                if (behaviour->m_Awoken && !behaviour->m_Dead) {
                    behaviour->m_Dead = true;
                    behaviour->OnDestroy();
                    RoutineScheduler::Instance().StopAll(behaviour); // OnDestroy may have started one
                }
            }
        }
    }
    // Unlinking the root is enough: it leaves its surviving parent's child list, and the
    // descendants go away together with it.
    _Root.m_Transform->DetachFromParent();
    // Handles are emptied after the callbacks, so they still resolve inside OnDestroy. This pass
    // also marks plain components and unawoken behaviours dead.
    for (GameObject* object : subtree) {
        for (const auto& component : object->m_Components) {
            component->m_Dead = true;
            component->Handle()->object = nullptr;
        }
        object->Handle()->object = nullptr;
    }
    m_NeedsCompact = true;
}

void World::DestroyComponentNow(Component& _Component) {
    GameObject& object = *_Component.GetGameObject();
    if (auto* behaviour = dynamic_cast<Behaviour*>(&_Component)) {
        DeactivateBehaviour(*behaviour);
        RoutineScheduler::Instance().StopAll(behaviour);
        if (behaviour->m_Awoken) {
            behaviour->m_Dead = true;
            behaviour->OnDestroy();
            RoutineScheduler::Instance().StopAll(behaviour);
        }
    }
    _Component.m_Dead = true;
    _Component.Handle()->object = nullptr;
    auto it = std::find_if(object.m_Components.begin(), object.m_Components.end(),
                           [&](const auto& c) { return c.get() == &_Component; });
    if (it != object.m_Components.end()) {
        // Parked instead of freed, because m_Behaviours, m_PendingStart and the type lists may
        // hold raw pointers to it until Compact.
        m_Graveyard.push_back(std::move(*it));
        object.m_Components.erase(it);
    }
    m_NeedsCompact = true;
}

void World::Compact() {
    // Lists of behaviours and components first: they still point into objects that are about to be freed.
    std::erase_if(m_Behaviours, [](Behaviour* b) { return b->m_Dead; });
    std::erase_if(m_PendingStart, [](Behaviour* b) { return b->m_Dead; });
    for (TypeList& list : m_TypeLists) {
        std::erase_if(list.components, [](const TypedComponent& _Entry) {
            return _Entry.component->m_Dead || _Entry.component->GetGameObject()->m_Dead;
        });
    }
    m_Graveyard.clear();
    std::erase_if(m_Objects, [](const auto& o) { return o->m_Dead; });
    m_NeedsCompact = false;
}

// The returned reference points into m_TypeLists. A first question for another type can resize
// that vector and end its validity, so finish reading before asking again.
const std::vector<World::TypedComponent>& World::ComponentsOfType(const internal::ComponentQuery& _Query) {
    if (static_cast<std::size_t>(_Query.id) >= m_TypeLists.size()) {
        m_TypeLists.resize(static_cast<std::size_t>(_Query.id) + 1);
    }
    TypeList& list = m_TypeLists[static_cast<std::size_t>(_Query.id)];
    if (list.query == nullptr) {
        list.query = &_Query;
        // m_Objects is in load order, so the scan yields the sorted list that Register's binary
        // search needs.
        for (const auto& object : m_Objects) {
            if (object->m_Dead) {
                continue;
            }
            for (const auto& component : object->m_Components) {
                // The cast result is stored because it can differ from the Component address when
                // a type has several bases.
                if (void* typed = _Query.cast(component.get()); typed != nullptr && !component->m_Dead) {
                    list.components.push_back({component.get(), typed});
                }
            }
        }
        // The types seen so far do not know of this query yet.
        m_QueriesByType.clear();
    }
    return list.components;
}

// Whether a cast succeeds depends on the dynamic type alone, so one component's answers are cached
// for its whole type.
const std::vector<int>& World::QueriesOf(Component& _Component) {
    const auto [it, isNew] = m_QueriesByType.try_emplace(std::type_index(typeid(_Component)));
    if (isNew) {
        for (const TypeList& list : m_TypeLists) {
            if (list.query != nullptr && list.query->cast(&_Component) != nullptr) {
                it->second.push_back(list.query->id);
            }
        }
    }
    return it->second;
}

void World::Register(Component& _Component) {
    _Component.m_LoadOrder = ++m_LastComponentOrder;
    // Sorts by object, then by component. A component added late to object 2 lands after that
    // object's older components and before those of object 3, despite its higher component number.
    const auto isBefore = [](const TypedComponent& _Entry, const Component* _New) {
        const std::uint64_t entryObject = _Entry.component->GetGameObject()->m_LoadOrder;
        const std::uint64_t newObject = _New->GetGameObject()->m_LoadOrder;
        return entryObject != newObject ? entryObject < newObject
                                        : _Entry.component->m_LoadOrder < _New->m_LoadOrder;
    };
    for (const int id : QueriesOf(_Component)) {
        TypeList& list = m_TypeLists[static_cast<std::size_t>(id)];
        const TypedComponent entry{&_Component, list.query->cast(&_Component)};
        // Mostly the newest object, so mostly the end of the list.
        if (list.components.empty() || isBefore(list.components.back(), &_Component)) {
            list.components.push_back(entry);
        } else {
            list.components.insert(
                std::lower_bound(list.components.begin(), list.components.end(), &_Component, isBefore),
                entry);
        }
    }
}

void World::DestroyScene() {
    for (const auto& object : m_Objects) {
        // Asks just for roots, since DestroyNow takes their subtrees along. The survival mark
        // therefore counts on a root and covers its children.
        if (!object->m_Dead && object->m_Transform->GetParent() == nullptr && !object->m_DontDestroyOnLoad) {
            object->RequestDestroy();
        }
    }
    ProcessDestroys();
}

void World::Shutdown() {
    // Copied because OnApplicationQuit may add behaviours, which could reallocate m_Behaviours
    // during the loop.
    const std::vector<Behaviour*> behaviours = m_Behaviours;
    for (Behaviour* behaviour : behaviours) {
        if (!behaviour->m_Dead && behaviour->m_Awoken) {
            behaviour->OnApplicationQuit();
        }
    }
    for (const auto& object : m_Objects) {
        if (!object->m_Dead && object->m_Transform->GetParent() == nullptr) {
            object->RequestDestroy();
        }
    }
    ProcessDestroys();
    // Catches routines that belong to no destroyed behaviour, after the callbacks that could start
    // new ones.
    RoutineScheduler::Instance().StopEverything();
    m_PendingDestroy.clear();
}

} // namespace engine
