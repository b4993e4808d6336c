/*
 * Numbers objects from 1 and passes a first Destroy to RequestDestroy.
 */
#include "engine/core/Object.h"

namespace engine {

namespace {
int s_NextInstanceID = 0;
}

Object::Object() : m_Handle(std::make_shared<internal::ObjectHandle>()), m_InstanceID(++s_NextInstanceID) {
    m_Handle->object = this;
}

Object::~Object() {
    // Weak references share the handle and may outlive the object.
    m_Handle->object = nullptr;
}

void Object::Destroy(Object* _Object) {
    if (_Object == nullptr || _Object->m_DestroyRequested) {
        return;
    }
    _Object->RequestDestroy();
}

} // namespace engine
