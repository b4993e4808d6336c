// Topping: registration with the step, the active flag and the watch for pieces that never land.
#include "game/garnish/Topping.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "game/garnish/ToppingsManager.h"

namespace crepe {

ENGINE_COMPONENT(Topping);

void Topping::Awake() {
    m_ToppingsManager.Reset(ToppingsManager::Instance());
    m_ObstacleLayer = engine::Layers::NameToLayer("PathObstacle");
    if (ToppingsManager* manager = m_ToppingsManager.Get()) {
        manager->RegisterObject(this);
    }
}

void Topping::OnDestroy() {
    // A piece wiped by a scene reload or destroyed by someone else is no longer the step's.
    if (ToppingsManager* manager = m_ToppingsManager.Get()) {
        manager->UnregisterObject(this);
    }
}

void Topping::SelfDestroy() {
    Destroy(GetGameObject());
}

void Topping::Play() {
    m_IsPlaying = true;
    m_LostWatch.Stop();
    m_LostWatch = StartRoutine(LostWatch());
}

engine::Routine Topping::LostWatch() {
    co_await engine::WaitSeconds{c_LostDelay};
    if (m_HasHit) {
        co_return;
    }
    engine::Log::Info("A topping piece hit nothing within ", c_LostDelay, " s and is removed");
    m_IsPlaying = false;
    MarkHit();
    // A lost piece counts as landed, so that a drop block waiting for it ends.
    Remove(true);
}

void Topping::Remove(bool _CountsAsLanding) {
    ToppingsManager* manager = m_ToppingsManager.Get();
    if (manager != nullptr) {
        manager->UnregisterObject(this);
    }
    Destroy(GetGameObject());
    if (_CountsAsLanding && manager != nullptr && m_IsActive) {
        manager->OnGroundHit();
    }
}

} // namespace crepe
