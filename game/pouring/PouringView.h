// The pouring screen: the fades and show / hide events of every screen, with no content of its own.
#pragma once

#include "game/flow/View.h"

namespace crepe {

class PouringView : public View<PouringView> {
public:
    static void Reflect(engine::FieldTable<PouringView>& _Table);
};

} // namespace crepe
