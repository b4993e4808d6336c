/*
 * Dresses one popup in two ways, as a reward with an amount or as an unlock with a picture, and
 * runs a callback when it is claimed. Each setter switches on its own parts and switches off the
 * other's, so the popup can be reused in either order. The setters do not show the popup
 * themselves.
 */
#include "game/flow/PopupView.h"

#include "engine/assets/Reflection.h"
#include "game/garnish/SoundManager.h"

namespace crepe {

void PopupView::Reflect(engine::FieldTable<PopupView>& _Table) {
    _Table.Include<ViewFields>()
        .Field("m_TitleText", &PopupView::m_TitleText)
        .Field("m_Reward", &PopupView::m_Reward)
        .Field("m_RewardIcon", &PopupView::m_RewardIcon)
        .Field("m_Icon", &PopupView::m_Icon)
        .Field("m_ClaimButton", &PopupView::m_ClaimButton);
}

ENGINE_COMPONENT(PopupView);

void PopupView::Awake() {
    View::Awake();
    if (m_ClaimButton) {
        m_ClaimClick = m_ClaimButton->OnClick().Subscribe([this] { OnClaimButton(); });
    }
}

void PopupView::SetShown(const engine::Ref<engine::Image>& _Image, bool _Shown) {
    if (_Image) {
        _Image->GetGameObject()->SetActive(_Shown);
    }
}

// An amount of 50 reads "+50". The new callback replaces one still waiting, which is then never
// run.
void PopupView::SetRewardPopup(const std::string& _Title, int _Amount, std::function<void()> _OnClose) {
    m_Title = _Title;
    m_RewardText = "+" + std::to_string(_Amount);
    if (m_TitleText) {
        m_TitleText->SetText(m_Title);
    }
    if (m_Reward) {
        m_Reward->SetText(m_RewardText);
        m_Reward->GetGameObject()->SetActive(true);
    }
    SetShown(m_RewardIcon, true);
    SetShown(m_Icon, false);
    m_OnClose = std::move(_OnClose);
}

void PopupView::SetUnlockPopup(const std::string& _Title, const std::shared_ptr<engine::Sprite>& _Picture,
                               std::function<void()> _OnClose) {
    m_Title = _Title;
    m_RewardText.clear();
    if (m_TitleText) {
        m_TitleText->SetText(m_Title);
    }
    if (m_Reward) {
        // The hidden text object keeps its old wording; only m_RewardText is cleared.
        m_Reward->GetGameObject()->SetActive(false);
    }
    SetShown(m_RewardIcon, false);
    if (m_Icon) {
        m_Icon->SetSprite(_Picture);
    }
    SetShown(m_Icon, true);
    m_OnClose = std::move(_OnClose);
}

void PopupView::OnClaimButton() {
    // Hiding comes before the callback, so a callback that shows this popup again is not undone.
    Hide();
    SoundManager::PlayOneShotIfPresent("SimplePlop");
    // The callback is moved out and the member emptied before the call. A second click then finds
    // nothing to run, and a callback that sets up the next popup keeps the m_OnClose it has just
    // stored.
    if (auto onClose = std::move(m_OnClose)) {
        m_OnClose = nullptr;
        onClose();
    }
}

} // namespace crepe
