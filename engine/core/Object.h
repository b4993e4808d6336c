// Base of everything that lives in the scene (game objects and their components). An Object owns a
// small shared handle that weak references (Ref<T>) read, so a destroyed object reads as empty.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object;

namespace internal {
struct ObjectHandle {
    Object* object = nullptr;
};
} // namespace internal

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    [[nodiscard]] int GetInstanceID() const { return m_InstanceID; }
    // True between Destroy() and the end of the frame, when the object really goes away.
    [[nodiscard]] bool IsDestroyRequested() const { return m_DestroyRequested; }

    // Deferred: the object (and, for a game object, its children) is removed at the end of the frame.
    static void Destroy(Object* _Object);

    [[nodiscard]] const std::shared_ptr<internal::ObjectHandle>& Handle() const { return m_Handle; }

protected:
    friend class World;
    friend class GameObject;
    virtual void RequestDestroy() = 0;
    bool m_DestroyRequested = false;
    bool m_Dead = false; // destroyed; memory is freed when the world compacts

private:
    std::shared_ptr<internal::ObjectHandle> m_Handle;
    int m_InstanceID = 0;
};

} // namespace engine
