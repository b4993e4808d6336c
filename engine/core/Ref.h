// Ref<T>: a weak reference to a scene object or component, or to an interface that a component
// implements. It reads as empty once its target (for an interface, the component behind it) has been
// destroyed (at the end of the frame in which Destroy was called), so "does it still exist?" is always
// answerable and no code holds a dangling pointer across frames.
#pragma once

#include "engine/core/Object.h"

#include <memory>
#include <type_traits>

namespace engine {

namespace internal {
// The scene object whose life a target follows: the target itself, or the component implementing an
// interface; null when no scene object implements it.
template <class T> [[nodiscard]] const Object* OwnerOf(const T* _Target) {
    if constexpr (std::is_base_of_v<Object, T>) {
        return _Target;
    } else {
        static_assert(std::is_polymorphic_v<T>,
                      "Ref<T> holds objects, components or interfaces with virtuals");
        return dynamic_cast<const Object*>(_Target);
    }
}
} // namespace internal

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* _Target) { Reset(_Target); }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& _Other) { Reset(_Other.Get()); }

    // An interface implemented by something that is not a scene object cannot be watched: the
    // reference stays empty.
    void Reset(T* _Target = nullptr) {
        const Object* owner = _Target ? internal::OwnerOf(_Target) : nullptr;
        m_Target = owner ? _Target : nullptr;
        m_Handle = owner ? owner->Handle() : nullptr;
    }

    [[nodiscard]] T* Get() const { return (m_Handle && m_Handle->object) ? m_Target : nullptr; }
    [[nodiscard]] explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    template <class U> [[nodiscard]] bool operator==(const Ref<U>& _Other) const {
        return Get() == _Other.Get();
    }
    [[nodiscard]] bool operator==(const T* _Other) const { return Get() == _Other; }
    [[nodiscard]] bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    std::shared_ptr<internal::ObjectHandle> m_Handle;
    T* m_Target = nullptr;
};

} // namespace engine
