// The popup that announces offline earnings and VIP unlocks. The caller shows it before filling it.
#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/View.h"

#include <functional>
#include <memory>
#include <string>

namespace crepe {

class PopupView : public View<PopupView> {
public:
    static void Reflect(engine::FieldTable<PopupView>& _Table);

    // Title, "+amount" with the coin icon, no picture.
    void SetRewardPopup(const std::string& _Title, int _Amount, std::function<void()> _OnClose);
    // Title and picture, no reward.
    void SetUnlockPopup(const std::string& _Title, const std::shared_ptr<engine::Sprite>& _Picture,
                        std::function<void()> _OnClose);
    // Bound to the claim button: hides the popup, plays "SimplePlop", calls the kept callback.
    void OnClaimButton();

    [[nodiscard]] bool IsShown() const { return IsVisible(); }
    [[nodiscard]] const std::string& GetTitle() const { return m_Title; }
    [[nodiscard]] const std::string& GetRewardText() const { return m_RewardText; }
    [[nodiscard]] engine::Button* GetClaimButton() const { return m_ClaimButton.Get(); }

protected:
    void Awake() override;

private:
    static void SetShown(const engine::Ref<engine::Image>& _Image, bool _Shown);

    engine::Ref<engine::Text> m_TitleText;
    engine::Ref<engine::Text> m_Reward;
    engine::Ref<engine::Image> m_RewardIcon;
    engine::Ref<engine::Image> m_Icon;
    engine::Ref<engine::Button> m_ClaimButton;
    engine::Subscription m_ClaimClick;
    std::string m_Title;
    std::string m_RewardText;
    std::function<void()> m_OnClose;
};

} // namespace crepe
