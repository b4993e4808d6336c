// The upgrade list of the main menu; its buttons arrive with the upgrades.
#pragma once

#include "game/flow/View.h"

namespace crepe {

class IncrementalView : public View<IncrementalView> {
public:
    static void Reflect(engine::FieldTable<IncrementalView>& _Table);
};

} // namespace crepe
