// The pop of a step's rating message (cooking, double flip): the text grows in from a speck while it
// fades in, stays, shrinks away the same way and is switched off.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

namespace crepe {

class MessagePop {
public:
    static constexpr float c_StartScale = 0.01f;

    // Awaited from the view's own routine, so that stopping the view's routine stops the pop too.
    static engine::Routine Play(engine::Ref<engine::Text> _Message, float _PopDuration, float _StayDuration);

private:
    static void Set(engine::Text* _Message, float _Alpha, float _Scale);
};

} // namespace crepe
