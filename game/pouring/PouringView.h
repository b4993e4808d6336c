// The pouring screen; its colour buttons and gauge arrive with the pouring step.
#pragma once

#include "game/flow/View.h"

namespace crepe {

class PouringView : public View<PouringView> {
public:
    static void Reflect(engine::FieldTable<PouringView>& _Table);
};

} // namespace crepe
