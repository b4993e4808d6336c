/*
 * Opens and closes the settings menu and flips the sound and vibration settings. Each toggle
 * writes the opposite of the saved value through SaveManager, then redraws both pictures from what
 * SaveManager reports, so no copy of the settings is held here. Awake has to run first, as it
 * finds the SaveManager and connects the buttons.
 */
#include "game/flow/SettingsView.h"

#include "engine/assets/Reflection.h"
#include "game/flow/SaveManager.h"
#include "game/garnish/SoundManager.h"

namespace crepe {

void SettingsView::Reflect(engine::FieldTable<SettingsView>& _Table) {
    _Table.Include<ViewFields>()
        .Field("m_MenuContainer", &SettingsView::m_MenuContainer)
        .Field("m_VibrationImage", &SettingsView::m_VibrationImage)
        .Field("m_VibrationOnSprite", &SettingsView::m_VibrationOnSprite)
        .Field("m_VibrationOffSprite", &SettingsView::m_VibrationOffSprite)
        .Field("m_SoundImage", &SettingsView::m_SoundImage)
        .Field("m_SoundOnSprite", &SettingsView::m_SoundOnSprite)
        .Field("m_SoundOffSprite", &SettingsView::m_SoundOffSprite)
        .Field("m_SettingsButton", &SettingsView::m_SettingsButton)
        .Field("m_VibrationButton", &SettingsView::m_VibrationButton)
        .Field("m_SoundButton", &SettingsView::m_SoundButton);
}

ENGINE_COMPONENT(SettingsView);

namespace {
const engine::Color c_OffTint{0.55f, 0.55f, 0.55f, 1.0f};
} // namespace

void SettingsView::Awake() {
    View::Awake();
    m_SaveManager = SaveManager::Instance();
    // Takes the handler as a member pointer so that the three buttons share one null check; a
    // button missing from the scene is skipped.
    auto bind = [this](const engine::Ref<engine::Button>& _Button, void (SettingsView::*_Handler)()) {
        if (_Button) {
            m_Clicks.push_back(_Button->OnClick().Subscribe([this, _Handler] { (this->*_Handler)(); }));
        }
    };
    bind(m_SettingsButton, &SettingsView::OnSettingsButton);
    bind(m_VibrationButton, &SettingsView::OnVibrationButton);
    bind(m_SoundButton, &SettingsView::OnSoundButton);
    RefreshImages();
    // The container is hidden to agree with m_IsMenuOpened, which starts false; if it began
    // visible, the first press would appear to do nothing.
    if (m_MenuContainer) {
        m_MenuContainer->SetActive(false);
    }
}

// The tint is used only when the state is off and there is no off sprite. Setting white in the
// other cases also clears grey left from an earlier off state.
void SettingsView::ShowState(engine::Image* _Image, bool _On,
                             const std::shared_ptr<engine::Sprite>& _OnSprite,
                             const std::shared_ptr<engine::Sprite>& _OffSprite) {
    if (_Image == nullptr) {
        return;
    }
    _Image->SetSprite(_On ? _OnSprite : _OffSprite);
    // An off picture of its own reads by itself; a shared picture is greyed when off.
    _Image->SetColor(_On || _OffSprite ? engine::Color::White : c_OffTint);
}

void SettingsView::RefreshImages() {
    if (!m_SaveManager) {
        return;
    }
    ShowState(m_VibrationImage.Get(), m_SaveManager->IsVibrationEnabled(), m_VibrationOnSprite,
              m_VibrationOffSprite);
    ShowState(m_SoundImage.Get(), m_SaveManager->IsSoundEnabled(), m_SoundOnSprite, m_SoundOffSprite);
}

void SettingsView::Plop() {
    SoundManager::PlayOneShotIfPresent("SimplePlop");
}

void SettingsView::OnSettingsButton() {
    m_IsMenuOpened = !m_IsMenuOpened;
    if (m_MenuContainer) {
        m_MenuContainer->SetActive(m_IsMenuOpened);
    }
    Plop();
}

void SettingsView::OnVibrationButton() {
    if (m_SaveManager) {
        m_SaveManager->SetVibrationEnabled(!m_SaveManager->IsVibrationEnabled());
    }
    RefreshImages();
    Plop();
}

// The new setting must be saved before RefreshImages, which reads it back to choose the picture.
void SettingsView::OnSoundButton() {
    if (m_SaveManager) {
        m_SaveManager->SetSoundEnabled(!m_SaveManager->IsSoundEnabled());
    }
    RefreshImages();
    Plop(); // silent when sound has just been switched off
}

} // namespace crepe
