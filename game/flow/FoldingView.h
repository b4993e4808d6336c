// The screen of the folding step (it has no content of its own).
#pragma once

#include "game/flow/View.h"

namespace crepe {

class FoldingView : public View<FoldingView> {
public:
    static void Reflect(engine::FieldTable<FoldingView>& _Table);
};

} // namespace crepe
