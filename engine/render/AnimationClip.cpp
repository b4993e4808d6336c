// Clip fields, checks and the loader of assets/Animations/*.json.
#include "engine/render/AnimationClip.h"

#include "engine/assets/Assets.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

// The variable exists only for its initializer, which registers the loader during static
// initialization, without any explicit call.
const bool s_LoaderRegistered = [] {
    Assets::RegisterLoader<AnimationClip>(&AnimationClip::Load);
    return true;
}();

} // namespace

void AnimationClip::Channel::Reflect(FieldTable<Channel>& _Table) {
    _Table.Field("m_Path", &Channel::m_Path)
        .Field("m_Property", &Channel::m_Property)
        .Field("m_BlendShape", &Channel::m_BlendShape)
        .Field("m_X", &Channel::m_X)
        .Field("m_Y", &Channel::m_Y)
        .Field("m_Z", &Channel::m_Z)
        .Field("m_Weight", &Channel::m_Weight);
}

void AnimationClip::Reflect(FieldTable<AnimationClip>& _Table) {
    _Table.Field("m_Length", &AnimationClip::m_Length)
        .Field("m_Loop", &AnimationClip::m_Loop)
        .Field("m_Channels", &AnimationClip::m_Channels);
}

std::shared_ptr<AnimationClip> AnimationClip::Load(const std::string& _Path) {
    // Stays null unless ReadRecord calls the function below, so callers must expect a null clip.
    std::shared_ptr<AnimationClip> clip;
    internal::ReadRecord(_Path, [&clip](const Json& _Json, ReadContext& _Context, const std::string& _Name) {
        clip = std::make_shared<AnimationClip>();
        clip->SetName(_Name);
        ReadFields(_Json, *clip, _Context);
        // Must follow ReadFields, because it checks the values just read.
        clip->Validate(_Context);
    });
    return clip;
}

void AnimationClip::Validate(const ReadContext& _Context) const {
    // The parameter is const, so scopes and failures work on a local copy.
    ReadContext context = _Context;
    // Written as a negation so that a NaN length fails too; m_Length <= 0 would let it through.
    if (!(m_Length > 0.0f)) {
        ReadScope scope(context, "m_Length");
        context.Fail("a clip must last longer than 0 seconds");
    }
    for (std::size_t i = 0; i < m_Channels.size(); ++i) {
        const Channel& channel = m_Channels[i];
        // Lives for one pass of the loop, so each message names its own channel, counted from 0:
        // the third is m_Channels[2].
        ReadScope scope(context, "m_Channels[" + std::to_string(i) + "]");
        // A BlendShape channel is checked for its name and weight keys only. Any other needs keys
        // in at least one of the three curves, so one that animates just m_Y passes.
        if (channel.m_Property == AnimatedProperty::BlendShape) {
            if (channel.m_BlendShape.empty()) {
                context.Fail("a BlendShape channel needs the shape's name in m_BlendShape");
            }
            if (channel.m_Weight.Length() == 0) {
                context.Fail("a BlendShape channel needs keys in m_Weight");
            }
        } else if (channel.m_X.Length() == 0 && channel.m_Y.Length() == 0 && channel.m_Z.Length() == 0) {
            context.Fail("the channel has no keys in m_X, m_Y or m_Z");
        }
    }
}

// Without looping, a clip of 2 seconds holds its ends: time 5 gives 2 and time -1 gives 0. Looping
// wraps by m_Length, which relies on the positive length that Validate checks for.
float AnimationClip::LocalTime(float _Time) const {
    if (m_Loop) {
        return Mathf::Repeat(_Time, m_Length);
    }
    return Mathf::Clamp(_Time, 0.0f, m_Length);
}

} // namespace engine
