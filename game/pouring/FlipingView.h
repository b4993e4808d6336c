// The flip screen: the fades and show / hide events of every screen, with no content of its own.
#pragma once

#include "game/flow/View.h"

namespace crepe {

class FlipingView : public View<FlipingView> {
public:
    static void Reflect(engine::FieldTable<FlipingView>& _Table);
};

} // namespace crepe
