// The choice screen: the fades and show / hide events of every screen, with no content of its own.
#pragma once

#include "game/flow/View.h"

namespace crepe {

class ChoiceView : public View<ChoiceView> {
public:
    static void Reflect(engine::FieldTable<ChoiceView>& _Table);
};

} // namespace crepe
