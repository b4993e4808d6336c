// The cooking screen: the fades and show / hide events of every screen, with no content of its own.
#pragma once

#include "game/flow/View.h"

namespace crepe {

class CookingView : public View<CookingView> {
public:
    static void Reflect(engine::FieldTable<CookingView>& _Table);
};

} // namespace crepe
