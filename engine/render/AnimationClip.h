// AnimationClip: keyframed channels on a timeline, authored as assets/Animations/<Name>.json. A channel
// drives one property of an object found by its path below the animated object (empty path: the object
// itself): its local position, rotation (Euler degrees) or scale, axis by axis, or the weight of one
// blend shape of its SkinnedMeshRenderer. Axes without keys keep the object's own value.
//
//     { "m_Length": 2, "m_Loop": true,
//       "m_Channels": [
//         { "m_Path": "Body/Head", "m_Property": "Rotation", "m_Z": { "keys": [[0, -4], [1, 4], [2, -4]] } },
//         { "m_Path": "Body/Eyes", "m_Property": "BlendShape", "m_BlendShape": "Blink",
//           "m_Weight": { "keys": [[1.2, 0], [1.3, 100], [1.4, 0]] } } ] }
#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/LoadError.h"
#include "engine/assets/ReflectionFwd.h"
#include "engine/math/AnimationCurve.h"

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

enum class AnimatedProperty { Position, Rotation, Scale, BlendShape };

template <> struct EnumNames<AnimatedProperty> {
    static constexpr std::array<std::pair<AnimatedProperty, const char*>, 4> values{
        {{AnimatedProperty::Position, "Position"},
         {AnimatedProperty::Rotation, "Rotation"},
         {AnimatedProperty::Scale, "Scale"},
         {AnimatedProperty::BlendShape, "BlendShape"}}};
};

class AnimationClip : public Asset {
public:
    struct Channel {
        static void Reflect(FieldTable<Channel>& _Table);

        std::string m_Path;
        AnimatedProperty m_Property = AnimatedProperty::Position;
        std::string m_BlendShape; // the shape's name, for BlendShape channels
        AnimationCurve m_X;
        AnimationCurve m_Y;
        AnimationCurve m_Z;
        AnimationCurve m_Weight; // 0..100, for BlendShape channels
    };

    static void Reflect(FieldTable<AnimationClip>& _Table);

    // Reads and checks a clip file (_Path relative to the asset root, without extension). Throws
    // LoadError naming the file and the field.
    [[nodiscard]] static std::shared_ptr<AnimationClip> Load(const std::string& _Path);
    // Checks a clip read by reflection: a positive length, and channels that animate something.
    void Validate(const ReadContext& _Context) const;

    // Seconds.
    [[nodiscard]] float GetLength() const { return m_Length; }
    void SetLength(float _Seconds) { m_Length = _Seconds; }
    [[nodiscard]] bool IsLooping() const { return m_Loop; }
    void SetLooping(bool _Loop) { m_Loop = _Loop; }
    [[nodiscard]] const std::vector<Channel>& GetChannels() const { return m_Channels; }
    void AddChannel(Channel _Channel) { m_Channels.push_back(std::move(_Channel)); }

    // Where on the clip's own timeline a state that has played for _Time seconds is: wrapped into the
    // length when looping, else held at the ends.
    [[nodiscard]] float LocalTime(float _Time) const;

private:
    float m_Length = 1.0f;
    bool m_Loop = false;
    std::vector<Channel> m_Channels;
};

} // namespace engine
