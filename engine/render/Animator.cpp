// The animator's binding to its objects, its state machine and the sampling of its clips.
#include "engine/render/Animator.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/SkinnedMeshRenderer.h"

#include <algorithm>

namespace engine {

// Turns an AnimatorController into motion on real objects. Binding gives each distinct animated
// property one slot in m_Bindings and notes its rest value; a Pose is an array with one value per
// slot, so sampling, blending and applying all share the same index. Advance drives a frame: it
// moves the layer clocks, takes transitions, samples each layer, blends the upper layers over
// layer 0 and writes the result to the objects. Public calls that touch layers or triggers bind
// first, because binding resets both.
ENGINE_COMPONENT(Animator);

// Just these two fields are exposed; the bindings, layer clocks and triggers are working state
// that Bind rebuilds from the controller.
void Animator::Reflect(FieldTable<Animator>& _Table) {
    _Table.Field("m_Controller", &Animator::m_Controller).Field("m_Speed", &Animator::m_Speed);
}

namespace {

// Lets a rotation share the Vector4 slots of a Pose with positions, scales and weights.
// ToQuaternion is the inverse, and the two must agree on the order x, y, z, w.
Vector4 FromQuaternion(const Quaternion& _Rotation) {
    return {_Rotation.x, _Rotation.y, _Rotation.z, _Rotation.w};
}

// The Quaternion constructor takes w first, while the slot keeps it last.
Quaternion ToQuaternion(const Vector4& _Value) {
    return Quaternion(_Value.w, _Value.x, _Value.y, _Value.z);
}

// The curve's value, or _Rest when the curve has no key.
float AxisValue(const AnimationCurve& _Curve, float _Time, float _Rest) {
    // Evaluate is skipped for a curve without keys, so that axis keeps its rest value instead of
    // whatever an empty curve would give.
    return _Curve.Length() == 0 ? _Rest : _Curve.Evaluate(_Time);
}

} // namespace

// Binding here notes the rest values before the first LateUpdate poses anything. If a call such as
// Play has already bound the animator, this does nothing, so the state it chose is kept.
void Animator::Awake() {
    EnsureBound();
}

void Animator::LateUpdate() {
    Advance(Time::GetDeltaTime());
}

// Clearing m_Bound forces a full rebind even when the same controller is passed again, which
// restarts the layers. A null controller puts the objects back to rest and leaves no layers.
void Animator::SetController(std::shared_ptr<AnimatorController> _Controller) {
    m_Controller = std::move(_Controller);
    m_Bound = false;
    EnsureBound();
}

// Cheap enough to stand at the head of each call that needs layers or triggers; after the first
// time it is a single test.
void Animator::EnsureBound() {
    if (!m_Bound) {
        Bind();
    }
}

// The order matters: the old rest pose must be applied while m_Bindings still describes it, and
// before BindChannel reads new rest values. Otherwise a half-played pose would be taken as the
// rest of the new controller.
void Animator::Bind() {
    // Whatever an earlier controller moved goes back to where it was before this one binds.
    Pose rest;
    for (const Binding& binding : m_Bindings) {
        rest.push_back(binding.rest);
    }
    ApplyPose(rest);
    // Set before the null check below, so an animator without a controller also counts as bound
    // and doesn't come back here every frame.
    m_Bound = true;
    // The map's keys are raw clip pointers, and the clips of the earlier controller may already be
    // gone. Clearing the map here, without following the keys, keeps them from being used.
    m_Bindings.clear();
    m_ChannelBindings.clear();
    m_Layers.clear();
    m_Triggers.clear();
    if (!m_Controller) {
        return;
    }
    const auto& layers = m_Controller->GetLayers();
    for (const AnimatorController::Layer& layer : layers) {
        for (const AnimatorController::State& state : layer.m_States) {
            const AnimationClip* clip = state.m_Clip.get();
            // Several states may share a clip, even across layers; its channels are resolved once,
            // so a bad channel is logged once.
            if (clip == nullptr || m_ChannelBindings.contains(clip)) {
                continue;
            }
            // One entry per channel in the clip's order, -1 included, because SampleState looks
            // entries up by channel number. Channels added to a clip after this point have no
            // entry.
            std::vector<int>& channels = m_ChannelBindings[clip];
            for (std::size_t i = 0; i < clip->GetChannels().size(); ++i) {
                channels.push_back(BindChannel(*clip, i));
            }
        }
    }
    m_Layers.resize(layers.size());
    for (std::size_t l = 0; l < layers.size(); ++l) {
        // A fade of 0 seconds makes each layer enter its default state at once, at time 0.
        StartState(static_cast<int>(l), m_Controller->GetDefaultState(static_cast<int>(l)), 0.0f, 0.0f);
    }
}

// Returns the slot that a channel writes to, or -1 if its target can't be found. A failed channel
// doesn't stop the others from binding.
int Animator::BindChannel(const AnimationClip& _Clip, std::size_t _Channel) {
    const AnimationClip::Channel& channel = _Clip.GetChannels()[_Channel];
    const std::string where = "Animator on '" + GetGameObject()->GetName() + "': " + _Clip.GetName() +
                              ".json: m_Channels[" + std::to_string(_Channel) + "]: ";
    Transform* transform = channel.m_Path.empty() ? GetTransform() : GetTransform()->Find(channel.m_Path);
    if (transform == nullptr) {
        Log::Error(where, "no object '", channel.m_Path, "' below the animator; the channel is ignored");
        return -1;
    }
    SkinnedMeshRenderer* renderer = nullptr;
    int blendShape = -1;
    if (channel.m_Property == AnimatedProperty::BlendShape) {
        renderer = transform->GetComponent<SkinnedMeshRenderer>();
        // A missing renderer and a renderer without a mesh both end as index -1, and so share the
        // error below.
        const auto& mesh = renderer != nullptr ? renderer->GetSharedMesh() : nullptr;
        blendShape = mesh ? mesh->GetBlendShapeIndex(channel.m_BlendShape) : -1;
        if (blendShape < 0) {
            Log::Error(where, "'", channel.m_Path, "' has no blend shape '", channel.m_BlendShape,
                       "'; the channel is ignored");
            return -1;
        }
    }
    // Channels that drive the same property of the same object share a slot, whichever clip or
    // layer they come from. That is what lets states fade into each other and upper layers cover
    // lower ones, and it keeps a single rest value per property.
    for (std::size_t i = 0; i < m_Bindings.size(); ++i) {
        const Binding& binding = m_Bindings[i];
        if (binding.transform.Get() == transform && binding.property == channel.m_Property &&
            binding.blendShape == blendShape) {
            return static_cast<int>(i);
        }
    }
    Binding binding;
    binding.transform.Reset(transform);
    binding.renderer.Reset(renderer);
    binding.property = channel.m_Property;
    binding.blendShape = blendShape;
    switch (channel.m_Property) {
    case AnimatedProperty::Position:
        binding.rest = Vector4(transform->GetLocalPosition(), 0.0f);
        break;
    case AnimatedProperty::Rotation:
        binding.rest = FromQuaternion(transform->GetLocalRotation());
        // Kept beside the quaternion because curves are keyed per Euler axis. With a rest of (10,
        // 20, 0) and keys on m_Z alone giving 4, SampleState builds the rotation from (10, 20, 4).
        binding.restEuler = Rotation::EulerAngles(transform->GetLocalRotation());
        break;
    case AnimatedProperty::Scale:
        binding.rest = Vector4(transform->GetLocalScale(), 0.0f);
        break;
    case AnimatedProperty::BlendShape:
        binding.rest = Vector4(renderer->GetBlendShapeWeight(blendShape), 0.0f, 0.0f, 0.0f);
        break;
    }
    m_Bindings.push_back(binding);
    return static_cast<int>(m_Bindings.size() - 1);
}

// Negative indices mean "no state" and give null. Upper bounds are not checked, so the indices
// must come from FindState or GetDefaultState of the same controller.
const AnimationClip* Animator::ClipOf(int _Layer, int _State) const {
    if (!m_Controller || _Layer < 0 || _State < 0) {
        return nullptr;
    }
    const auto& states = m_Controller->GetLayers()[static_cast<std::size_t>(_Layer)].m_States;
    return states[static_cast<std::size_t>(_State)].m_Clip.get();
}

float Animator::SpeedOf(int _Layer, int _State) const {
    if (!m_Controller || _Layer < 0 || _State < 0) {
        return 0.0f;
    }
    return m_Controller->GetLayers()[static_cast<std::size_t>(_Layer)]
        .m_States[static_cast<std::size_t>(_State)]
        .m_Speed;
}

// Gives 0 for a state without a clip, which GetNormalizedTime must test for before dividing.
float Animator::LengthOf(int _Layer, int _State) const {
    const AnimationClip* clip = ClipOf(_Layer, _State);
    return clip != nullptr ? clip->GetLength() : 0.0f;
}

// An unknown layer, an unknown name and a missing controller all arrive here as -1 and are logged
// alike.
int Animator::FindStateLogged(std::string_view _State, int _Layer) const {
    const int state = m_Controller ? m_Controller->FindState(_Layer, _State) : -1;
    if (state < 0) {
        Log::Error("Animator on '", GetGameObject()->GetName(), "': no state '", _State, "' in layer ",
                   _Layer);
    }
    return state;
}

void Animator::Play(std::string_view _State, int _Layer, float _NormalizedTime) {
    // Must come before StartState, which indexes m_Layers; a later first bind would also throw the
    // chosen state away by entering the defaults.
    EnsureBound();
    const int state = FindStateLogged(_State, _Layer);
    if (state >= 0) {
        StartState(_Layer, state, _NormalizedTime, 0.0f);
    }
}

void Animator::CrossFade(std::string_view _State, float _Duration, int _Layer, float _NormalizedTime) {
    EnsureBound();
    const int state = FindStateLogged(_State, _Layer);
    if (state >= 0) {
        StartState(_Layer, state, _NormalizedTime, _Duration);
    }
}

// The one place where a layer changes state; Bind, Play, CrossFade and the transitions all end
// here. It only sets up the clocks, and the objects move at the next ApplyPose. _Layer must be a
// valid index.
void Animator::StartState(int _Layer, int _State, float _NormalizedTime, float _FadeDuration) {
    LayerState& layer = m_Layers[static_cast<std::size_t>(_Layer)];
    // A layer that has no state yet has nothing to fade from, so it jumps even when a duration is
    // given.
    if (_FadeDuration > 0.0f && layer.current.state >= 0) {
        if (layer.fading) {
            // Interrupting a fade: carry on from exactly what is on screen.
            SampleLayer(_Layer, layer.frozenPose);
            layer.sourceFrozen = true;
        } else {
            // The copy includes the time, so the state being left plays on from where it was while
            // it fades out.
            layer.source = layer.current;
            layer.sourceFrozen = false;
        }
        layer.fading = true;
        layer.fadeElapsed = 0.0f;
        layer.fadeDuration = _FadeDuration;
    } else {
        // A jump also ends any fade that was still running.
        layer.fading = false;
        layer.sourceFrozen = false;
    }
    layer.current.state = _State;
    // Turns the fraction into seconds: 2.5 on a clip of 2 seconds starts at 5 seconds, which
    // LocalTime wraps to 1 if the clip loops.
    layer.current.time = _NormalizedTime * LengthOf(_Layer, _State);
}

void Animator::SetTrigger(std::string_view _Name) {
    // Bind empties m_Triggers, so a trigger stored before the first bind would be lost.
    EnsureBound();
    if (m_Controller && !m_Controller->HasTrigger(_Name)) {
        Log::Warning("Animator on '", GetGameObject()->GetName(), "': no transition uses the trigger '",
                     _Name, "'");
    }
    // Setting a trigger twice before an update counts once and keeps its first place in the order.
    // A trigger that no transition uses is stored as well, after the warning.
    if (!IsTriggerSet(_Name)) {
        m_Triggers.emplace_back(_Name);
    }
}

void Animator::ResetTrigger(std::string_view _Name) {
    std::erase(m_Triggers, _Name);
}

bool Animator::IsTriggerSet(std::string_view _Name) const {
    return std::find(m_Triggers.begin(), m_Triggers.end(), _Name) != m_Triggers.end();
}

std::string_view Animator::GetCurrentStateName(int _Layer) const {
    if (!m_Controller || _Layer < 0 || _Layer >= GetLayerCount()) {
        return {};
    }
    const int state = m_Layers[static_cast<std::size_t>(_Layer)].current.state;
    if (state < 0) {
        return {};
    }
    return m_Controller->GetLayers()[static_cast<std::size_t>(_Layer)]
        .m_States[static_cast<std::size_t>(state)]
        .m_Name;
}

// Not wrapped for looping clips, so exit times can count loops: 5 seconds into a clip of 2 seconds
// gives 2.5.
float Animator::GetNormalizedTime(int _Layer) const {
    if (_Layer < 0 || _Layer >= GetLayerCount()) {
        return 0.0f;
    }
    const Playing& current = m_Layers[static_cast<std::size_t>(_Layer)].current;
    const float length = LengthOf(_Layer, current.state);
    return length > 0.0f ? current.time / length : 0.0f;
}

bool Animator::IsInTransition(int _Layer) const {
    return _Layer >= 0 && _Layer < GetLayerCount() && m_Layers[static_cast<std::size_t>(_Layer)].fading;
}

void Animator::Advance(float _DeltaTime) {
    EnsureBound();
    if (!m_Controller) {
        return;
    }
    // Fades run on this step too, so the animator's speed scales them while the state's speed does
    // not: at m_Speed 2, a fade of 0.5 seconds is over after 0.25 seconds of frame time.
    const float step = _DeltaTime * m_Speed;
    for (int l = 0; l < GetLayerCount(); ++l) {
        LayerState& layer = m_Layers[static_cast<std::size_t>(l)];
        layer.current.time += step * SpeedOf(l, layer.current.state);
        if (layer.fading) {
            layer.fadeElapsed += step;
            if (!layer.sourceFrozen) {
                layer.source.time += step * SpeedOf(l, layer.source.state);
            }
            // Settled before the transitions are looked at, so one taken in this same update fades
            // from the current state alone.
            if (layer.fadeElapsed >= layer.fadeDuration) {
                layer.fading = false;
            }
        }
        TakeTransitions(l);
    }
    // Cleared only after the loop, so that each layer gets to see every trigger.
    m_Triggers.clear();

    Pose pose;
    // Layer 0 is the base and is taken in full; its m_Weight is not read here.
    SampleLayer(0, pose);
    Pose layerPose;
    std::vector<bool> mask;
    const auto& layers = m_Controller->GetLayers();
    for (int l = 1; l < GetLayerCount(); ++l) {
        const LayerState& layer = m_Layers[static_cast<std::size_t>(l)];
        SampleLayer(l, layerPose);
        // An upper layer only covers what its own clips animate.
        mask.assign(m_Bindings.size(), false);
        // In a plain fade between two states, the clip being left counts too. Without it, a
        // property that only the old state animates would snap to the lower layers' value instead
        // of fading to it.
        for (const int state : {layer.current.state, layer.fading ? layer.source.state : -1}) {
            if (const AnimationClip* clip = ClipOf(l, state)) {
                for (const int binding : m_ChannelBindings.at(clip)) {
                    if (binding >= 0) {
                        mask[static_cast<std::size_t>(binding)] = true;
                    }
                }
            }
        }
        // Blends in place, so each layer covers the result of those before it. With weight 0.5, a
        // position of 10 below and 20 in this layer gives 15.
        Blend(pose, layerPose, layers[static_cast<std::size_t>(l)].m_Weight, &mask, pose);
    }
    ApplyPose(pose);
}

void Animator::TakeTransitions(int _Layer) {
    // Each trigger may change the state that the next one starts from. With Idle to Run on A and
    // Run to Jump on B, setting A then B ends in Jump within one update.
    for (const std::string& trigger : m_Triggers) {
        (void)TakeFirstTransition(_Layer, &trigger);
    }
    (void)TakeFirstTransition(_Layer, nullptr);
}

bool Animator::TakeFirstTransition(int _Layer, const std::string* _Trigger) {
    const AnimatorController::Layer& authored = m_Controller->GetLayers()[static_cast<std::size_t>(_Layer)];
    const std::string_view current = GetCurrentStateName(_Layer);
    // Read once at the start, which is enough because the function returns as soon as it starts a
    // state.
    const float normalized = GetNormalizedTime(_Layer);
    for (const AnimatorController::Transition& transition : authored.m_Transitions) {
        // With a trigger, only transitions naming it pass; with null, only those that name none.
        if (_Trigger != nullptr ? transition.m_Trigger != *_Trigger : !transition.m_Trigger.empty()) {
            continue;
        }
        if (!transition.m_From.empty() && transition.m_From != current) {
            continue;
        }
        if (transition.m_To == current && !transition.m_CanTransitionToSelf) {
            continue;
        }
        // A negative exit time means no waiting. The test holds for triggered transitions too, and
        // since triggers last for one update, one set before the exit time has no effect on such a
        // transition.
        if (transition.m_ExitTime >= 0.0f && normalized < transition.m_ExitTime) {
            continue;
        }
        // The new fade has run for 0 seconds, so with a duration above 0 this frame still shows
        // the pose being left.
        StartState(_Layer, m_Controller->FindState(_Layer, transition.m_To), 0.0f, transition.m_Duration);
        return true;
    }
    return false;
}

void Animator::SampleState(int _Layer, const Playing& _Playing, Pose& _Out) const {
    _Out.resize(m_Bindings.size());
    // Starting from rest is what returns a property to its own value when this clip has no channel
    // for it.
    for (std::size_t i = 0; i < m_Bindings.size(); ++i) {
        _Out[i] = m_Bindings[i].rest;
    }
    const AnimationClip* clip = ClipOf(_Layer, _Playing.state);
    if (clip == nullptr) {
        return;
    }
    const auto found = m_ChannelBindings.find(clip);
    if (found == m_ChannelBindings.end()) {
        return;
    }
    // Only the lookup time is wrapped or held; _Playing.time itself runs on, which
    // GetNormalizedTime relies on.
    const float time = clip->LocalTime(_Playing.time);
    const auto& channels = clip->GetChannels();
    for (std::size_t c = 0; c < channels.size(); ++c) {
        const int index = found->second[c];
        if (index < 0) {
            continue;
        }
        const AnimationClip::Channel& channel = channels[c];
        const Binding& binding = m_Bindings[static_cast<std::size_t>(index)];
        Vector4& value = _Out[static_cast<std::size_t>(index)];
        switch (channel.m_Property) {
        case AnimatedProperty::Position:
        case AnimatedProperty::Scale:
            // The slot is written whole, with rest values for the axes without keys. If two
            // channels of a clip share a slot, the later one wins on all axes.
            value = Vector4(AxisValue(channel.m_X, time, binding.rest.x),
                            AxisValue(channel.m_Y, time, binding.rest.y),
                            AxisValue(channel.m_Z, time, binding.rest.z), 0.0f);
            break;
        case AnimatedProperty::Rotation:
            value = FromQuaternion(Rotation::Euler(AxisValue(channel.m_X, time, binding.restEuler.x),
                                                   AxisValue(channel.m_Y, time, binding.restEuler.y),
                                                   AxisValue(channel.m_Z, time, binding.restEuler.z)));
            break;
        case AnimatedProperty::BlendShape:
            value = Vector4(channel.m_Weight.Evaluate(time), 0.0f, 0.0f, 0.0f);
            break;
        }
    }
}

void Animator::SampleLayer(int _Layer, Pose& _Out) const {
    const LayerState& layer = m_Layers[static_cast<std::size_t>(_Layer)];
    SampleState(_Layer, layer.current, _Out);
    if (!layer.fading) {
        return;
    }
    Pose source;
    if (layer.sourceFrozen) {
        source = layer.frozenPose;
    } else {
        SampleState(_Layer, layer.source, source);
    }
    // 0 shows the source and 1 the current state: 0.1 seconds into a fade of 0.4 gives 0.25.
    const float weight =
        layer.fadeDuration > 0.0f ? Mathf::Clamp01(layer.fadeElapsed / layer.fadeDuration) : 1.0f;
    Blend(source, _Out, weight, nullptr, _Out);
}

// _Out may be the same pose as _From or _To, since slot i is read before it is written and no
// other slot is looked at. Both inputs need a value for each binding.
void Animator::Blend(const Pose& _From, const Pose& _To, float _Weight, const std::vector<bool>* _Mask,
                     Pose& _Out) const {
    _Out.resize(m_Bindings.size());
    for (std::size_t i = 0; i < m_Bindings.size(); ++i) {
        if (_Mask != nullptr && !(*_Mask)[i]) {
            _Out[i] = _From[i];
            continue;
        }
        if (m_Bindings[i].property == AnimatedProperty::Rotation) {
            // Mixing quaternions number by number would not keep them at unit length, so rotations
            // turn along the arc instead.
            _Out[i] = FromQuaternion(Rotation::Slerp(ToQuaternion(_From[i]), ToQuaternion(_To[i]), _Weight));
        } else {
            _Out[i] = Mathf::Lerp(_From[i], _To[i], _Weight);
        }
    }
}

void Animator::ApplyPose(const Pose& _Pose) {
    // The second bound lets a shorter pose through; slots without a value leave their property
    // alone.
    for (std::size_t i = 0; i < m_Bindings.size() && i < _Pose.size(); ++i) {
        const Binding& binding = m_Bindings[i];
        Transform* transform = binding.transform.Get();
        // A target that is no longer there is skipped, and the rest of the pose is still applied.
        if (transform == nullptr) {
            continue;
        }
        const Vector4& value = _Pose[i];
        switch (binding.property) {
        case AnimatedProperty::Position:
            transform->SetLocalPosition(Vector3(value));
            break;
        case AnimatedProperty::Rotation:
            transform->SetLocalRotation(ToQuaternion(value));
            break;
        case AnimatedProperty::Scale:
            transform->SetLocalScale(Vector3(value));
            break;
        case AnimatedProperty::BlendShape:
            if (SkinnedMeshRenderer* renderer = binding.renderer.Get()) {
                renderer->SetBlendShapeWeight(binding.blendShape, value.x);
            }
            break;
        }
    }
}

} // namespace engine
