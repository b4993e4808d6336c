// MessagePop: the message's grow, stay and shrink.
#include "game/pouring/MessagePop.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace crepe {

// Animates a message text by driving its alpha and scale together: Play runs t from 0 to 1, waits,
// then runs it again with the ends swapped, handing both values to Set each frame. The Ref is
// looked up anew for each step, so a text that goes away meanwhile is skipped and the routine
// still runs to its end.
void MessagePop::Set(engine::Text* _Message, float _Alpha, float _Scale) {
    if (_Message == nullptr) {
        return;
    }
    engine::Color color = _Message->GetColor();
    color.a = _Alpha;
    _Message->SetColor(color);
    _Message->GetTransform()->SetLocalScale(engine::Vector3(_Scale));
}

engine::Routine MessagePop::Play(engine::Ref<engine::Text> _Message, float _PopDuration,
                                 float _StayDuration) {
    for (float t = 0.0f; t < 1.0f;) {
        t = engine::Time::Advance(t, _PopDuration);
        // Halfway in, t = 0.5 gives an alpha of 0.5 and a scale of 0.505.
        Set(_Message.Get(), engine::Mathf::Lerp(0.0f, 1.0f, t), engine::Mathf::Lerp(c_StartScale, 1.0f, t));
        co_await engine::NextFrame{};
    }
    co_await engine::WaitSeconds{_StayDuration};
    for (float t = 0.0f; t < 1.0f;) {
        t = engine::Time::Advance(t, _PopDuration);
        Set(_Message.Get(), engine::Mathf::Lerp(1.0f, 0.0f, t), engine::Mathf::Lerp(1.0f, c_StartScale, t));
        co_await engine::NextFrame{};
    }
    if (engine::Text* message = _Message.Get()) {
        message->SetEnabled(false);
    }
}

} // namespace crepe
