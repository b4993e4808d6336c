// The upgrade list of the main menu: the fades and show / hide events of every screen, with no buttons.
#pragma once

#include "game/flow/View.h"

namespace crepe {

class IncrementalView : public View<IncrementalView> {
public:
    static void Reflect(engine::FieldTable<IncrementalView>& _Table);
};

} // namespace crepe
