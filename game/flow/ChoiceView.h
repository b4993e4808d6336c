// The choice screen: the speech bubble and the choose button; its content arrives with the choice step.
#pragma once

#include "game/flow/View.h"

namespace crepe {

class ChoiceView : public View<ChoiceView> {
public:
    static void Reflect(engine::FieldTable<ChoiceView>& _Table);
};

} // namespace crepe
