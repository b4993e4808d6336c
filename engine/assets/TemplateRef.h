// A reference to a template blueprint by path, and Instantiate, which builds and wakes a copy of one.
// Light on purpose: component headers hold TemplateRef fields.
#pragma once

#include "engine/assets/LoadError.h"
#include "engine/assets/LoadResult.h"
#include "engine/core/ComponentFactory.h"
#include "engine/core/GameObject.h"

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <type_traits>

namespace engine {

class Blueprint;

namespace internal {
// Loads the template at _Path for a TemplateRef field and checks that its root has the wanted type
// (Blueprint.cpp). Throws LoadError.
// _HasType(nullptr) is true when any root will do.
std::shared_ptr<const Blueprint> LoadTemplateFor(ReadContext& _Context, const std::string& _Path,
                                                 bool (*_HasType)(Component*), const std::string& _TypeName);
} // namespace internal

// A reference to a template whose root carries a T; Instantiate returns the new copy's T.
template <class T> class TemplateRef {
public:
    TemplateRef() = default;

    [[nodiscard]] static TemplateRef FromBlueprint(ReadContext& _Context, const std::string& _Path) {
        TemplateRef ref;
        ref.m_Path = _Path;
        ref.m_Blueprint = internal::LoadTemplateFor(
            _Context, _Path,
            [](Component* _Component) {
                if constexpr (std::is_same_v<T, GameObject>) {
                    return true;
                } else {
                    return dynamic_cast<T*>(_Component) != nullptr;
                }
            },
            ComponentFactory::NameOf(typeid(T)));
        return ref;
    }
    // For code: throws LoadError when the template is missing, broken or lacks a T.
    [[nodiscard]] static TemplateRef Load(const std::string& _Path) {
        ReadContext context(_Path);
        return FromBlueprint(context, _Path);
    }

    [[nodiscard]] bool IsValid() const { return m_Blueprint != nullptr; }
    [[nodiscard]] const std::shared_ptr<const Blueprint>& GetBlueprint() const { return m_Blueprint; }
    [[nodiscard]] const std::string& GetPath() const { return m_Path; }

private:
    std::shared_ptr<const Blueprint> m_Blueprint;
    std::string m_Path;
};

// Builds and wakes a copy of a template and gives its root. Without a placement the template's own
// transform is kept, relative to _Parent; with one, _Position and _Rotation are world values. Fails (and
// logs the error) when the template is empty or cannot be built; nothing is added then.
LoadResult<GameObject*> InstantiateBlueprint(const std::shared_ptr<const Blueprint>& _Template,
                                             Transform* _Parent, const glm::vec3* _Position,
                                             const glm::quat* _Rotation);

// Builds a copy of a template that is neither woken nor added to the world and hands its root to _Look,
// for checks of the values the template gives its components (content validation); the copy is dropped
// when _Look returns. Throws LoadError when the template is empty or cannot be built.
void InspectBlueprint(const std::shared_ptr<const Blueprint>& _Template,
                      const std::function<void(const GameObject& _Root)>& _Look);

// The copy's T, or null when it could not be built (the error is logged).
template <class T> T* Instantiate(const TemplateRef<T>& _Template, Transform* _Parent = nullptr) {
    const LoadResult<GameObject*> built =
        InstantiateBlueprint(_Template.GetBlueprint(), _Parent, nullptr, nullptr);
    GameObject* root = built ? built.GetValue() : nullptr;
    if constexpr (std::is_same_v<T, GameObject>) {
        return root;
    } else {
        return root ? root->GetComponent<T>() : nullptr;
    }
}

template <class T>
T* Instantiate(const TemplateRef<T>& _Template, const glm::vec3& _Position, const glm::quat& _Rotation,
               Transform* _Parent = nullptr) {
    const LoadResult<GameObject*> built =
        InstantiateBlueprint(_Template.GetBlueprint(), _Parent, &_Position, &_Rotation);
    GameObject* root = built ? built.GetValue() : nullptr;
    if constexpr (std::is_same_v<T, GameObject>) {
        return root;
    } else {
        return root ? root->GetComponent<T>() : nullptr;
    }
}

} // namespace engine
