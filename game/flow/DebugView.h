// Development buttons that skip to the next or previous level.
#pragma once

#include "engine/assets/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/Button.h"

namespace crepe {

class DebugView : public engine::Behaviour {
public:
    static void Reflect(engine::FieldTable<DebugView>& _Table);

    // Marks the tutorial done when pending, else moves the saved level; then reloads the game.
    void GoToNextLevel();
    void GoToPreviousLevel();

protected:
    void Awake() override;

private:
    engine::Ref<engine::Button> m_NextButton;
    engine::Ref<engine::Button> m_PreviousButton;
    engine::Subscription m_NextClick;
    engine::Subscription m_PreviousClick;
};

} // namespace crepe
