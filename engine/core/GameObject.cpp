/*
 * Builds game objects, attaches components to them and marks subtrees for destruction, leaving
 * scene-wide work to the World. Until m_Registered is set, SetActive, Attach and RequestDestroy
 * change only the objects' own flags and lists; afterwards each also tells the World.
 */
#include "engine/core/GameObject.h"

#include "engine/core/ComponentFactory.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(std::string _Name) : m_Name(std::move(_Name)) {
    auto transform = std::make_unique<Transform>();
    m_Transform = transform.get();
    transform->m_GameObject = this;
    m_Components.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string _Name, Transform* _Parent) {
    auto object = std::make_unique<GameObject>(std::move(_Name));
    if (_Parent != nullptr) {
        // Parented before Adopt, so the World takes in an object already in its place in the
        // hierarchy.
        object->m_Transform->SetParent(_Parent, false);
    }
    return World::Get().Adopt(std::move(object));
}

void GameObject::SetActive(bool _Active) {
    if (m_ActiveSelf == _Active) {
        return;
    }
    m_ActiveSelf = _Active;
    if (m_Registered) {
        World::Get().RefreshActivation(*this);
    }
}

Component* GameObject::AddComponent(const std::string& _TypeName) {
    std::unique_ptr<Component> component = ComponentFactory::Make(_TypeName);
    if (!component) {
        Log::Error("Unknown component type '", _TypeName, "'");
        return nullptr;
    }
    Component* raw = component.get();
    Attach(std::move(component));
    return raw;
}

void GameObject::Attach(std::unique_ptr<Component> _Component) {
    Component& component = *_Component;
    // Set before the World is told, because Component::GetComponent returns null while the owner
    // is unset.
    component.m_GameObject = this;
    m_Components.push_back(std::move(_Component));
    if (m_Registered) {
        World::Get().OnComponentAttached(*this, component);
    }
}

void GameObject::SetDontDestroyOnLoad() {
    Transform* root = m_Transform->GetRoot();
    if (root != m_Transform) {
        Log::Warning("Only root objects survive scene loads; marking the root of '", m_Name, "'");
    }
    // The flag is kept on the root alone and read back from there, so a child answers for
    // whichever root it is under now.
    root->GetGameObject()->m_DontDestroyOnLoad = true;
}

bool GameObject::IsDontDestroyOnLoad() const {
    return m_Transform->GetRoot()->GetGameObject()->m_DontDestroyOnLoad;
}

void GameObject::RequestDestroy() {
    // Mark the whole subtree now so that "is it going away?" reads true at once everywhere.
    std::vector<Transform*> stack{m_Transform};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        GameObject* object = t->GetGameObject();
        object->m_DestroyRequested = true;
        for (const auto& component : object->m_Components) {
            component->m_DestroyRequested = true;
        }
        stack.insert(stack.end(), t->GetChildren().begin(), t->GetChildren().end());
    }
    if (m_Registered) {
        // Only this object is queued. Its descendants are already flagged, so a later
        // Object::Destroy on one of them returns early.
        World::Get().QueueDestroy(this);
    }
}

} // namespace engine
