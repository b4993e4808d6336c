// The end-of-level screen: the coins the level earned, the bar filling toward the next VIP crepe, and
// the two ways on: "no thanks" (shown two seconds after the reward) reloads the game for the next
// level, and the multiply button (shown once the bar has finished) offers a rewarded video for three
// times the reward on top.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/View.h"

#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <string>

namespace crepe {

class EndView : public View<EndView> {
public:
    // The no-thanks button waits this long after the reward is shown.
    static constexpr float c_NoThanksDelay = 2.0f;
    // Shown, the bar block is this many times its authored height.
    static constexpr float c_ShownBarHeightFactor = 1.5f;

    static void Reflect(engine::FieldTable<EndView>& _Table);

    // Hides the no-thanks button, shows the reward block and lays the bar block out for this screen.
    void Show() override;
    // "Total : " and the total (doubled for glitter batter); the no-thanks button 2 s later.
    void SetRewards(int _TipAmount, int _RewardAmount, bool _DoubleUp);
    void EnableCrepeBar(bool _Enable);
    // Sets the bar at once.
    void SetCrepeLevel(float _Percent, const std::shared_ptr<engine::Sprite>& _CrepeSprite);
    // Animates the bar from _OldPercent to _NewPercent and calls _OnEnded at the end.
    void SetCrepeLevel(float _OldPercent, float _NewPercent,
                       const std::shared_ptr<engine::Sprite>& _CrepeSprite, std::function<void()> _OnEnded);
    void EnableRewardButton();
    // Bound to the no-thanks button: the next level.
    void OnRewardButton();
    // Bound to the multiply button: a rewarded video, then the multiplied reward and the next level.
    void OnEndScreenMultiply();

    // _Percent (0..1) as a whole percentage, rounded half to even, without the sign.
    [[nodiscard]] static std::string PercentToStr(float _Percent);

    [[nodiscard]] int GetShownReward() const { return m_ShownReward; }
    [[nodiscard]] bool IsRewardButtonEnabled() const { return m_RewardButtonEnabled; }
    [[nodiscard]] bool IsCrepeBarEnabled() const { return m_CrepeBarEnabled; }
    [[nodiscard]] bool IsBarAnimating() const { return m_BarRoutine.IsRunning(); }
    [[nodiscard]] engine::Image* GetCrepeFillBar() const { return m_CrepeFillBar.Get(); }
    [[nodiscard]] engine::Text* GetCrepePercent() const { return m_CrepePercent.Get(); }
    [[nodiscard]] engine::Image* GetCrepeIcon() const { return m_CrepeIcon.Get(); }
    [[nodiscard]] engine::Text* GetRewardText() const { return m_EndScreenRewardText.Get(); }
    [[nodiscard]] engine::GameObject* GetCrepeBarContainer() const { return m_CrepeBarContainer.Get(); }
    [[nodiscard]] engine::GameObject* GetMultiplyButton() const { return m_EndScreenMultiplyButton.Get(); }
    [[nodiscard]] engine::GameObject* GetNoThanksButton() const { return m_EndScreenNoThanksButton.Get(); }
    [[nodiscard]] engine::GameObject* GetTipContainer() const { return m_TipContainer.Get(); }

protected:
    void Awake() override;

private:
    void ShowCrepeLevel(float _Percent);
    engine::Routine AnimateCrepeLevel(float _Old, float _New, std::function<void()> _OnEnded);
    engine::Routine ShowNoThanksLater();

    // Authored.
    engine::Ref<engine::GameObject> m_CrepeBarContainer;
    float m_CrepeAnimDuration = 0.8f;
    engine::AnimationCurve m_CrepeAnimCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::Ref<engine::Image> m_CrepeIcon;
    engine::Ref<engine::Text> m_CrepePercent;
    engine::Ref<engine::Image> m_CrepeFillBar;
    engine::Ref<engine::GameObject> m_EndScreenRewardContainer;
    engine::Ref<engine::Text> m_EndScreenRewardText;
    engine::Ref<engine::GameObject> m_EndScreenMultiplyButton;
    engine::Ref<engine::GameObject> m_EndScreenNoThanksButton;
    engine::Ref<engine::GameObject> m_TipContainer;

    bool m_RewardButtonEnabled = false;
    bool m_CrepeBarEnabled = false;
    int m_ShownReward = 0;
    float m_AuthoredBarHeight = 0.0f;
    engine::RoutineHandle m_BarRoutine;
    engine::RoutineHandle m_NoThanksRoutine;
    engine::Subscription m_NoThanksClick;
    engine::Subscription m_MultiplyClick;
};

} // namespace crepe
