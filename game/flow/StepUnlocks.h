// Scene objects switched by an upgrade's steps, such as the stand's decor driven by "Enviro": entry i
// of m_Steps says what changes once step i + 1 is reached. Every step reached so far is applied again,
// in order, whenever the upgrade's step is announced; the effect plays only for a step just bought.
#pragma once

#include "engine/assets/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class ParticleSystem;
} // namespace engine

namespace crepe {

class StepUnlocks : public engine::Behaviour {
public:
    struct Step {
        static void Reflect(engine::FieldTable<Step>& _Table);

        std::vector<engine::Ref<engine::GameObject>> m_ObjectsToDeactivate;
        engine::Ref<engine::GameObject> m_ObjectToActivate;
        engine::Ref<engine::ParticleSystem> m_UnlockFX;
    };

    static void Reflect(engine::FieldTable<StepUnlocks>& _Table);

    void OnRefreshIncremental(const std::string& _Key, int _Step, bool _Unlocked);

    [[nodiscard]] const std::string& GetIncrementalKey() const { return m_IncrementalKey; }
    [[nodiscard]] const std::vector<Step>& GetSteps() const { return m_Steps; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::string m_IncrementalKey;
    std::vector<Step> m_Steps;
    engine::Subscription m_Subscription;
};

} // namespace crepe
