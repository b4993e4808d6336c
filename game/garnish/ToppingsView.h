// The toppings screen: the fades and show / hide events of every screen, with no content of its own.
#pragma once

#include "game/flow/View.h"

namespace crepe {

class ToppingsView : public View<ToppingsView> {
public:
    static void Reflect(engine::FieldTable<ToppingsView>& _Table);
};

} // namespace crepe
