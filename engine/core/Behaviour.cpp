/*
 * Ties a behaviour's enabled flag to the World, which runs the callbacks, and its routines to the
 * shared scheduler, which files them under the behaviour as owner.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

Behaviour::~Behaviour() {
    // The scheduler knows this object by address, so its routines must end before that address
    // goes stale.
    RoutineScheduler::Instance().StopAll(this);
}

void Behaviour::SetEnabled(bool _Enabled) {
    if (m_Enabled == _Enabled) {
        // Setting the same value again must not reach the World as a change.
        return;
    }
    m_Enabled = _Enabled;
    World::Get().OnBehaviourEnabledChanged(*this);
}

bool Behaviour::IsActiveAndEnabled() const {
    return m_EnableCalled;
}

RoutineHandle Behaviour::StartRoutine(Routine _Routine) {
    // Routines of inactive objects would never be stopped by a deactivation; refuse them as they come.
    if (GetGameObject() != nullptr && !GetGameObject()->IsActiveInHierarchy()) {
        Log::Warning("A routine could not be started because the object '", GetGameObject()->GetName(),
                     "' is inactive");
        return RoutineHandle();
    }
    return RoutineScheduler::Instance().Start(this, std::move(_Routine));
}

void Behaviour::StopRoutine(RoutineHandle& _Handle) {
    _Handle.Stop();
}

void Behaviour::StopAllRoutines() {
    RoutineScheduler::Instance().StopAll(this);
}

} // namespace engine
