// Base of every manager and screen: one instance per scene, found among the loaded objects on first
// use and cached until its object is destroyed (every scene reload does that).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentFactory.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

#include <mutex>
#include <string>

namespace crepe {

template <class T> class SingletonMB : public engine::Behaviour {
public:
    // The scene's instance of T, or null when the scene has none.
    [[nodiscard]] static T* Instance() {
        std::lock_guard<std::mutex> lock(_lock);
        if (!_instance) {
            const std::vector<T*> found = engine::FindObjectsOfType<T>();
            if (found.size() > 1) {
                engine::Log::Warning("There is more than one manager of this type in this scene : ",
                                     TypeName());
            }
            _instance.Reset(found.empty() ? nullptr : found.front());
        }
        return _instance.Get();
    }

    [[nodiscard]] static bool IsQuitting() { return _isQuitting; }

protected:
    void OnApplicationQuit() override { _isQuitting = true; }

private:
    static std::string TypeName() {
        std::string name = engine::ComponentFactory::NameOf(typeid(T));
        return name.empty() ? typeid(T).name() : name;
    }

    static inline engine::Ref<T> _instance;
    static inline std::mutex _lock;
    static inline bool _isQuitting = false;
};

} // namespace crepe
