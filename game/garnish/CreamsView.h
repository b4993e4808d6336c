// The creams screen: the fades and show / hide events of every screen, with no content of its own.
#pragma once

#include "game/flow/View.h"

namespace crepe {

class CreamsView : public View<CreamsView> {
public:
    static void Reflect(engine::FieldTable<CreamsView>& _Table);
};

} // namespace crepe
