// The fast pouring screen; its content arrives with the fast pouring step.
#pragma once

#include "game/flow/View.h"

namespace crepe {

class FastPouringView : public View<FastPouringView> {
public:
    static void Reflect(engine::FieldTable<FastPouringView>& _Table);
};

} // namespace crepe
