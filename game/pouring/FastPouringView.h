// The fast pouring screen: the fades and show / hide events of every screen, with no content of its own.
#pragma once

#include "game/flow/View.h"

namespace crepe {

class FastPouringView : public View<FastPouringView> {
public:
    static void Reflect(engine::FieldTable<FastPouringView>& _Table);
};

} // namespace crepe
