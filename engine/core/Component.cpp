/*
 * Gives components their type name and transform and passes destroy requests to the World's queue.
 */
#include "engine/core/Component.h"

#include "engine/core/ComponentFactory.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <typeinfo>

namespace engine {

Transform* Component::GetTransform() const {
    return m_GameObject ? m_GameObject->GetTransform() : nullptr;
}

std::string Component::GetTypeName() const {
    // typeid on the dereferenced pointer yields the derived type, not Component.
    std::string name = ComponentFactory::NameOf(typeid(*this));
    return name.empty() ? typeid(*this).name() : name;
}

void Component::RequestDestroy() {
    m_DestroyRequested = true;
    // A component without an object is only marked, not queued.
    if (m_GameObject != nullptr) {
        World::Get().QueueDestroy(this);
    }
}

} // namespace engine
