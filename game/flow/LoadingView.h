// The loading screen: three dots that appear one by one and start over.
#pragma once

#include "engine/ui/Text.h"
#include "game/flow/View.h"

namespace crepe {

class LoadingView : public View<LoadingView> {
public:
    static void Reflect(engine::FieldTable<LoadingView>& _Table);

    void Show() override;
    void Hide() override;

private:
    engine::Routine AnimateDots();

    engine::Ref<engine::Text> m_DotText;
    float m_LoadingDuration = 0.3f;
    engine::RoutineHandle m_DotsRoutine;
};

} // namespace crepe
