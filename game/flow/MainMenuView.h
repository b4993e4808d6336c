// The main menu: the level number and the play button.
#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/flow/View.h"

namespace crepe {

class MainMenuView : public View<MainMenuView> {
public:
    static void Reflect(engine::FieldTable<MainMenuView>& _Table);

    using View::Show;
    // Shows the menu with "LEVEL n".
    void Show(int _Level);
    void EnableLevelText(bool _Enable);
    // Bound to the play button: "SimplePlop", then the choice of the crepe.
    void OnPlayButton();

protected:
    void Awake() override;

private:
    engine::Ref<engine::Text> m_LevelText;
    engine::Ref<engine::Button> m_PlayButton;
    engine::Subscription m_PlayClick;
};

} // namespace crepe
