// Behaviour: a component with per-frame callbacks and routines. Order of callbacks for one behaviour:
// Awake (once, when its object is first active in the hierarchy; for blueprints after the whole
// blueprint is bound), OnEnable (each time it becomes enabled and active), Start (once, at the start of
// the first frame after it was first enabled), Update / LateUpdate (each frame while enabled and
// active), OnDisable (when it stops being enabled and active, also before destruction), OnDestroy (once,
// at the end of the frame in which it was destroyed, or when its scene is unloaded). OnCollisionEnter
// comes from the physics stage, after Start and before Update (engine/physics/Rigidbody.h).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

struct Collision;

class Behaviour : public Component {
public:
    ~Behaviour() override;

    [[nodiscard]] bool IsEnabled() const { return m_Enabled; }
    void SetEnabled(bool _Enabled);
    // Enabled, awake and its object active in the hierarchy.
    [[nodiscard]] bool IsActiveAndEnabled() const;

    RoutineHandle StartRoutine(Routine _Routine);
    void StopRoutine(RoutineHandle& _Handle);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // One of this object's colliders began touching another collider (engine/physics/Collision.h).
    // Both objects' enabled behaviours hear of it, once per contact; a rigidbody is needed on one side.
    virtual void OnCollisionEnter(const Collision& _Collision) {}
    // Called once on every live behaviour when the app quits, before anything is destroyed.
    virtual void OnApplicationQuit() {}

private:
    friend class World;
    bool m_Enabled = true;
    bool m_Awoken = false;
    bool m_Started = false;
    bool m_EnableCalled = false; // OnEnable ran and OnDisable has not yet
    bool m_PendingStart = false;
};

} // namespace engine
