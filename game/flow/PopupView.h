// The popup that announces offline earnings and VIP unlocks. The caller shows it before filling it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "game/flow/SingletonMB.h"

namespace crepe {

class PopupView : public SingletonMB<PopupView> {
public:
    void Show();
    void Hide();
    void SetRewardPopup(const std::string& _Title, int _Amount, std::function<void()> _OnClose);
    void SetUnlockPopup(const std::string& _Title, const std::shared_ptr<engine::Sprite>& _Picture,
                        std::function<void()> _OnClose);
    // Bound to the claim button: hides the popup and calls the kept callback.
    void OnClaimButton();

    [[nodiscard]] bool IsShown() const { return m_Shown; }
    [[nodiscard]] const std::string& GetTitle() const { return m_Title; }
    [[nodiscard]] const std::string& GetRewardText() const { return m_RewardText; }

private:
    bool m_Shown = false;
    std::string m_Title;
    std::string m_RewardText;
    std::function<void()> m_OnClose;
};

} // namespace crepe
