// The end-of-level screen: reward, VIP crepe progress bar and the two exits. It keeps what the game
// flow feeds it (shown reward, bar and button states) and draws nothing of its own.
#pragma once

#include "engine/render/Sprite.h"
#include "game/flow/View.h"

#include <functional>
#include <memory>

namespace crepe {

class EndView : public View<EndView> {
public:
    static void Reflect(engine::FieldTable<EndView>& _Table);

    void SetRewards(int _TipAmount, int _RewardAmount, bool _DoubleUp);
    void EnableCrepeBar(bool _Enable);
    // Sets the bar at once.
    void SetCrepeLevel(float _Percent, const std::shared_ptr<engine::Sprite>& _CrepeSprite);
    // Animates the bar from _OldPercent to _NewPercent and calls _OnEnded at the end.
    void SetCrepeLevel(float _OldPercent, float _NewPercent,
                       const std::shared_ptr<engine::Sprite>& _CrepeSprite, std::function<void()> _OnEnded);
    void EnableRewardButton();

    [[nodiscard]] int GetShownReward() const { return m_ShownReward; }
    [[nodiscard]] bool IsRewardButtonEnabled() const { return m_RewardButtonEnabled; }
    [[nodiscard]] bool IsCrepeBarEnabled() const { return m_CrepeBarEnabled; }

private:
    int m_ShownReward = 0;
    bool m_RewardButtonEnabled = false;
    bool m_CrepeBarEnabled = false;
};

} // namespace crepe
