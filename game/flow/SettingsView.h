// The settings drop-down: sound and vibration toggles, saved at once.
#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/flow/View.h"

#include <memory>

namespace crepe {

class SaveManager;

class SettingsView : public View<SettingsView> {
public:
    static void Reflect(engine::FieldTable<SettingsView>& _Table);

    // Bound to the buttons.
    void OnSettingsButton();
    void OnVibrationButton();
    void OnSoundButton();

    [[nodiscard]] bool IsMenuOpened() const { return m_IsMenuOpened; }

protected:
    void Awake() override;

private:
    // Without art the on and off states still read: the off state is greyed.
    static void ShowState(engine::Image* _Image, bool _On, const std::shared_ptr<engine::Sprite>& _OnSprite,
                          const std::shared_ptr<engine::Sprite>& _OffSprite);
    void RefreshImages();
    static void Plop();

    engine::Ref<engine::GameObject> m_MenuContainer;
    engine::Ref<engine::Image> m_VibrationImage;
    std::shared_ptr<engine::Sprite> m_VibrationOnSprite;
    std::shared_ptr<engine::Sprite> m_VibrationOffSprite;
    engine::Ref<engine::Image> m_SoundImage;
    std::shared_ptr<engine::Sprite> m_SoundOnSprite;
    std::shared_ptr<engine::Sprite> m_SoundOffSprite;
    engine::Ref<engine::Button> m_SettingsButton;
    engine::Ref<engine::Button> m_VibrationButton;
    engine::Ref<engine::Button> m_SoundButton;
    std::vector<engine::Subscription> m_Clicks;
    bool m_IsMenuOpened = false;
    engine::Ref<SaveManager> m_SaveManager;
};

} // namespace crepe
