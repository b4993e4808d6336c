// The flip screen; its swipe hint arrives with the flip step.
#pragma once

#include "game/flow/View.h"

namespace crepe {

class FlipingView : public View<FlipingView> {
public:
    static void Reflect(engine::FieldTable<FlipingView>& _Table);
};

} // namespace crepe
