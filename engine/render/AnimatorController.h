// AnimatorController: the states an Animator moves between, authored as assets/Animations/<Name>.json.
// Each layer has states (a clip played at a speed), a default state, and transitions: on a named trigger
// and/or once the current state's normalized time reaches an exit time, with a cross-fade of some
// seconds. A transition with an empty m_From leaves any state; one whose target is the current state is
// skipped unless m_CanTransitionToSelf. Transitions are tried in the order written.
//
//     { "m_Layers": [ { "m_Name": "Base", "m_DefaultState": "Idle",
//         "m_States": [ { "m_Name": "Idle", "m_Clip": { "asset": "Animations/Idle" } },
//                       { "m_Name": "Wave", "m_Clip": { "asset": "Animations/Wave" }, "m_Speed": 1.5 } ],
//         "m_Transitions": [ { "m_To": "Wave", "m_Trigger": "Wave", "m_Duration": 0.2 },
//                            { "m_From": "Wave", "m_To": "Idle", "m_ExitTime": 1, "m_Duration": 0.3 } ] } ] }
#pragma once

#include "engine/assets/Asset.h"
#include "engine/render/AnimationClip.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnimatorController : public Asset {
public:
    struct State {
        static void Reflect(FieldTable<State>& _Table);

        std::string m_Name;
        std::shared_ptr<AnimationClip> m_Clip;
        float m_Speed = 1.0f;
    };

    struct Transition {
        static void Reflect(FieldTable<Transition>& _Table);

        std::string m_From; // empty: from any state
        std::string m_To;
        std::string m_Trigger;    // empty: no trigger needed
        float m_ExitTime = -1.0f; // normalized time of m_From; negative: no exit time
        float m_Duration = 0.0f;  // seconds of cross-fade
        bool m_CanTransitionToSelf = false;
    };

    struct Layer {
        static void Reflect(FieldTable<Layer>& _Table);

        std::string m_Name;
        std::string m_DefaultState; // empty: the first state
        float m_Weight = 1.0f;      // layers above the first blend over it by their weight
        std::vector<State> m_States;
        std::vector<Transition> m_Transitions;
    };

    static void Reflect(FieldTable<AnimatorController>& _Table);

    // Reads and checks a controller file. Throws LoadError naming the file and the field.
    [[nodiscard]] static std::shared_ptr<AnimatorController> Load(const std::string& _Path);
    // Checks a controller read by reflection: states named once each, with clips; transitions between
    // existing states that need a trigger or an exit time.
    void Validate(const ReadContext& _Context) const;

    [[nodiscard]] const std::vector<Layer>& GetLayers() const { return m_Layers; }
    void AddLayer(Layer _Layer) { m_Layers.push_back(std::move(_Layer)); }

    // Index of the state in the layer, -1 when there is none of that name.
    [[nodiscard]] int FindState(int _Layer, std::string_view _Name) const;
    // The layer's default state index (0 when the layer names none).
    [[nodiscard]] int GetDefaultState(int _Layer) const;
    // Some transition of some layer fires on this trigger.
    [[nodiscard]] bool HasTrigger(std::string_view _Name) const;

private:
    std::vector<Layer> m_Layers;
};

} // namespace engine
