// Ref<T>: a weak reference to a scene object or component. It reads as empty once its target has been
// destroyed (at the end of the frame in which Destroy was called), so "does it still exist?" is always
// answerable and no code holds a dangling pointer across frames.
#pragma once

#include "engine/core/Object.h"

#include <memory>

namespace engine {

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* _Target) { Reset(_Target); }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& _Other) { Reset(_Other.Get()); }

    void Reset(T* _Target = nullptr) {
        m_Target = _Target;
        m_Handle = _Target ? static_cast<const Object*>(_Target)->Handle() : nullptr;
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
