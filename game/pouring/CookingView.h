// The cooking screen; its gauge and flip button arrive with the cooking step.
#pragma once

#include "game/flow/View.h"

namespace crepe {

class CookingView : public View<CookingView> {
public:
    static void Reflect(engine::FieldTable<CookingView>& _Table);
};

} // namespace crepe
