// The toppings screen; its content arrives with the toppings step.
#pragma once

#include "game/flow/View.h"

namespace crepe {

class ToppingsView : public View<ToppingsView> {
public:
    static void Reflect(engine::FieldTable<ToppingsView>& _Table);
};

} // namespace crepe
