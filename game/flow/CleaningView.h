// The screen of the pan cleaning step (it has no content of its own).
#pragma once

#include "game/flow/View.h"

namespace crepe {

class CleaningView : public View<CleaningView> {
public:
    static void Reflect(engine::FieldTable<CleaningView>& _Table);
};

} // namespace crepe
