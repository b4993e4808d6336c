// The creams screen; its content arrives with the creams step.
#pragma once

#include "game/flow/View.h"

namespace crepe {

class CreamsView : public View<CreamsView> {
public:
    static void Reflect(engine::FieldTable<CreamsView>& _Table);
};

} // namespace crepe
