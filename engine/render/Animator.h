// Animator: plays the states of an AnimatorController on its object and the objects below it. Every
// frame (late update, after behaviours and timed sequences, so triggers fired this frame act this
// frame) each layer's state time moves on by the frame time times the animator's and the state's speed;
// then transitions are taken, each cross-fading from the pose being shown; then every property that
// some clip of the controller animates is set from the clips. A property that the current clip leaves
// alone returns to the value the object had when the animator bound to it.
//
// The triggers set since the last update act in the order they were set: each takes the first
// transition (in the controller's order) that it fires from the state current at that moment; then
// the first transition without a trigger whose exit time has come is taken. Every trigger is then
// dropped, whether it was used or not, so one fired when no transition wants it never acts later.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

template <class T> class FieldTable;
class AnimationClip;
class AnimatorController;
class SkinnedMeshRenderer;
class Transform;
enum class AnimatedProperty;

class Animator final : public Behaviour {
public:
    static void Reflect(FieldTable<Animator>& _Table);

    [[nodiscard]] const std::shared_ptr<AnimatorController>& GetController() const { return m_Controller; }
    // Binds to the new controller's properties and enters each layer's default state.
    void SetController(std::shared_ptr<AnimatorController> _Controller);

    // Jumps to a state at once, without a cross-fade, at a fraction of its clip's length (1 = its
    // end, 2.5 = halfway through the third loop). An unknown state or layer is logged and ignored.
    void Play(std::string_view _State, int _Layer = 0, float _NormalizedTime = 0.0f);
    // Fades from the pose being shown into a state over _Duration seconds.
    void CrossFade(std::string_view _State, float _Duration, int _Layer = 0, float _NormalizedTime = 0.0f);

    void SetTrigger(std::string_view _Name);
    void ResetTrigger(std::string_view _Name);
    [[nodiscard]] bool IsTriggerSet(std::string_view _Name) const;

    // Multiplies every state's speed; 0 holds the pose.
    [[nodiscard]] float GetSpeed() const { return m_Speed; }
    void SetSpeed(float _Speed) { m_Speed = _Speed; }

    [[nodiscard]] int GetLayerCount() const { return static_cast<int>(m_Layers.size()); }
    // Empty without a controller or for an unknown layer.
    [[nodiscard]] std::string_view GetCurrentStateName(int _Layer = 0) const;
    // Time in the current state as a fraction of its clip's length (goes past 1 as it plays on).
    [[nodiscard]] float GetNormalizedTime(int _Layer = 0) const;
    // A cross-fade into the current state is still running.
    [[nodiscard]] bool IsInTransition(int _Layer = 0) const;

    // Moves the animation on by _DeltaTime seconds and poses the objects; the late update does this
    // with the frame time.
    void Advance(float _DeltaTime);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    // One animated property of one object.
    struct Binding {
        Ref<Transform> transform;
        Ref<SkinnedMeshRenderer> renderer;
        AnimatedProperty property{};
        int blendShape = -1;
        Vector4 rest{0.0f}; // position or scale in xyz, rotation as a quaternion (x, y, z, w), weight in x
        Vector3 restEuler{0.0f};
    };
    struct Playing {
        int state = -1;
        float time = 0.0f; // seconds since the state began, speed included
    };
    struct LayerState {
        Playing current;
        Playing source; // the state faded out, unless the fade started from a frozen pose
        std::vector<Vector4> frozenPose;
        bool fading = false;
        bool sourceFrozen = false;
        float fadeElapsed = 0.0f;
        float fadeDuration = 0.0f;
    };
    using Pose = std::vector<Vector4>;

    void EnsureBound();
    void Bind();
    int BindChannel(const AnimationClip& _Clip, std::size_t _Channel);
    [[nodiscard]] const AnimationClip* ClipOf(int _Layer, int _State) const;
    [[nodiscard]] float SpeedOf(int _Layer, int _State) const;
    [[nodiscard]] float LengthOf(int _Layer, int _State) const;
    void StartState(int _Layer, int _State, float _NormalizedTime, float _FadeDuration);
    void TakeTransitions(int _Layer);
    // The first transition of the layer that _Trigger fires (null: one without a trigger) from the
    // current state; false when none applies.
    bool TakeFirstTransition(int _Layer, const std::string* _Trigger);
    void SampleState(int _Layer, const Playing& _Playing, Pose& _Out) const;
    void SampleLayer(int _Layer, Pose& _Out) const;
    void Blend(const Pose& _From, const Pose& _To, float _Weight, const std::vector<bool>* _Mask,
               Pose& _Out) const;
    void ApplyPose(const Pose& _Pose);
    [[nodiscard]] int FindStateLogged(std::string_view _State, int _Layer) const;

    std::shared_ptr<AnimatorController> m_Controller;
    float m_Speed = 1.0f;

    bool m_Bound = false;
    std::vector<Binding> m_Bindings;
    std::map<const AnimationClip*, std::vector<int>> m_ChannelBindings; // per clip channel, -1 if unbound
    std::vector<LayerState> m_Layers;
    std::vector<std::string> m_Triggers;
};

} // namespace engine
