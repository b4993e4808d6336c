#include "game/flow/PopupView.h"

#include "engine/assets/Reflection.h"

namespace crepe {

ENGINE_COMPONENT(PopupView);

void PopupView::Show() { m_Shown = true; }

void PopupView::Hide() { m_Shown = false; }

void PopupView::SetRewardPopup(const std::string& _Title, int _Amount, std::function<void()> _OnClose) {
    m_Title = _Title;
    m_RewardText = "+" + std::to_string(_Amount);
    m_OnClose = std::move(_OnClose);
}

void PopupView::SetUnlockPopup(const std::string& _Title, const std::shared_ptr<engine::Sprite>&,
                               std::function<void()> _OnClose) {
    m_Title = _Title;
    m_RewardText.clear();
    m_OnClose = std::move(_OnClose);
}

void PopupView::OnClaimButton() {
    Hide();
    if (auto onClose = std::move(m_OnClose)) {
        m_OnClose = nullptr;
        onClose();
    }
}

} // namespace crepe
