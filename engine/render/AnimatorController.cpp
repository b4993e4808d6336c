// Controller fields, checks and the loader of controller files.
#include "engine/render/AnimatorController.h"

#include "engine/assets/Assets.h"

#include <set>

namespace engine {

namespace {

// Loads state machines from controller files, checks them and answers lookups by name. The
// initializer below registers Load with Assets during static initialization, before any asset is
// asked for by type. Load fills the fields through the Reflect tables and then runs Validate,
// whose rules the index lookups here and the playing code lean on: at least one layer, at least
// one state in each, unique state names, and transitions that lead to states of their own layer.
const bool s_LoaderRegistered = [] {
    Assets::RegisterLoader<AnimatorController>(&AnimatorController::Load);
    return true;
}();

// Names one element for the error path: Indexed("m_States", 3) gives "m_States[3]".
std::string Indexed(const char* _Field, std::size_t _Index) {
    return std::string(_Field) + "[" + std::to_string(_Index) + "]";
}

} // namespace

// The strings are the field names used in the controller file, so renaming one breaks the files
// that use it.
void AnimatorController::State::Reflect(FieldTable<State>& _Table) {
    _Table.Field("m_Name", &State::m_Name).Field("m_Clip", &State::m_Clip).Field("m_Speed", &State::m_Speed);
}

void AnimatorController::Transition::Reflect(FieldTable<Transition>& _Table) {
    _Table.Field("m_From", &Transition::m_From)
        .Field("m_To", &Transition::m_To)
        .Field("m_Trigger", &Transition::m_Trigger)
        .Field("m_ExitTime", &Transition::m_ExitTime)
        .Field("m_Duration", &Transition::m_Duration)
        .Field("m_CanTransitionToSelf", &Transition::m_CanTransitionToSelf);
}

void AnimatorController::Layer::Reflect(FieldTable<Layer>& _Table) {
    _Table.Field("m_Name", &Layer::m_Name)
        .Field("m_DefaultState", &Layer::m_DefaultState)
        .Field("m_Weight", &Layer::m_Weight)
        .Field("m_States", &Layer::m_States)
        .Field("m_Transitions", &Layer::m_Transitions);
}

void AnimatorController::Reflect(FieldTable<AnimatorController>& _Table) {
    _Table.Field("m_Layers", &AnimatorController::m_Layers);
}

// The callback fills the outer pointer through its reference capture. Fields are read before
// Validate runs, as its checks compare them with each other.
std::shared_ptr<AnimatorController> AnimatorController::Load(const std::string& _Path) {
    std::shared_ptr<AnimatorController> controller;
    internal::ReadRecord(_Path,
                         [&controller](const Json& _Json, ReadContext& _Context, const std::string& _Name) {
                             controller = std::make_shared<AnimatorController>();
                             controller->SetName(_Name);
                             ReadFields(_Json, *controller, _Context);
                             controller->Validate(_Context);
                         });
    return controller;
}

void AnimatorController::Validate(const ReadContext& _Context) const {
    // Scopes are opened on a copy because _Context is const. They nest, so a bad target is
    // reported under m_Layers, then m_Transitions, then m_To, each with its index where it has
    // one.
    ReadContext context = _Context;
    if (m_Layers.empty()) {
        ReadScope scope(context, "m_Layers");
        context.Fail("a controller needs at least one layer");
    }
    for (std::size_t l = 0; l < m_Layers.size(); ++l) {
        const Layer& layer = m_Layers[l];
        ReadScope layerScope(context, Indexed("m_Layers", l));
        if (layer.m_States.empty()) {
            ReadScope scope(context, "m_States");
            context.Fail("a layer needs at least one state");
        }
        // Filled by the loop over the states and then used to check the default state and the
        // transitions, so that loop must come first. Names are per layer; two layers may use the
        // same one.
        std::set<std::string, std::less<>> names;
        for (std::size_t s = 0; s < layer.m_States.size(); ++s) {
            const State& state = layer.m_States[s];
            ReadScope scope(context, Indexed("m_States", s));
            if (state.m_Name.empty()) {
                context.Fail("a state needs a name");
            }
            // FindState returns the first match, so a second state of the same name could never be
            // reached.
            if (!names.insert(state.m_Name).second) {
                context.Fail("a second state named '" + state.m_Name + "'");
            }
            // Without a clip the length is 0 and the normalized time stays 0, so an exit time
            // above 0 would never come.
            if (!state.m_Clip) {
                context.Fail("the state '" + state.m_Name + "' has no clip");
            }
        }
        // An empty name is allowed: GetDefaultState then falls back to the first state.
        if (!layer.m_DefaultState.empty() && !names.contains(layer.m_DefaultState)) {
            ReadScope scope(context, "m_DefaultState");
            context.Fail("no state named '" + layer.m_DefaultState + "'");
        }
        for (std::size_t t = 0; t < layer.m_Transitions.size(); ++t) {
            const Transition& transition = layer.m_Transitions[t];
            ReadScope scope(context, Indexed("m_Transitions", t));
            if (!transition.m_From.empty() && !names.contains(transition.m_From)) {
                ReadScope field(context, "m_From");
                context.Fail("no state named '" + transition.m_From + "'");
            }
            // An empty m_To fails here as well, unlike m_From, where empty means any state.
            if (!names.contains(transition.m_To)) {
                ReadScope field(context, "m_To");
                context.Fail("no state named '" + transition.m_To + "'");
            }
            // With neither, nothing would hold the transition back, and it would be taken as soon
            // as its m_From state was entered.
            if (transition.m_Trigger.empty() && transition.m_ExitTime < 0.0f) {
                context.Fail("a transition needs a trigger or an exit time");
            }
            if (transition.m_Trigger.empty() && transition.m_From.empty()) {
                context.Fail("a transition from any state needs a trigger");
            }
            // 0 is allowed and means a jump without a fade.
            if (transition.m_Duration < 0.0f) {
                ReadScope field(context, "m_Duration");
                context.Fail("a cross-fade cannot last less than 0 seconds");
            }
        }
    }
}

// The index returned is the form in which the animator keeps its states. It holds only while the
// layer's list of states is unchanged.
int AnimatorController::FindState(int _Layer, std::string_view _Name) const {
    if (_Layer < 0 || _Layer >= static_cast<int>(m_Layers.size())) {
        return -1;
    }
    const std::vector<State>& states = m_Layers[static_cast<std::size_t>(_Layer)].m_States;
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].m_Name == _Name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int AnimatorController::GetDefaultState(int _Layer) const {
    if (_Layer < 0 || _Layer >= static_cast<int>(m_Layers.size())) {
        return -1;
    }
    const int found = FindState(_Layer, m_Layers[static_cast<std::size_t>(_Layer)].m_DefaultState);
    // Covers an empty or unknown default name. Index 0 is valid only because Validate demands a
    // state in each layer.
    return found >= 0 ? found : 0;
}

// Searches all layers, since a trigger is offered to each of them.
bool AnimatorController::HasTrigger(std::string_view _Name) const {
    for (const Layer& layer : m_Layers) {
        for (const Transition& transition : layer.m_Transitions) {
            if (transition.m_Trigger == _Name) {
                return true;
            }
        }
    }
    return false;
}

} // namespace engine
