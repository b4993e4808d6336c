#include "game/flow/EndView.h"

#include "engine/assets/Reflection.h"

namespace crepe {

void EndView::Reflect(engine::FieldTable<EndView>& _Table) {
    _Table.Include<ViewFields>();
}

ENGINE_COMPONENT(EndView);

void EndView::SetRewards(int, int _RewardAmount, bool _DoubleUp) {
    m_ShownReward = _DoubleUp ? _RewardAmount * 2 : _RewardAmount;
}

void EndView::EnableCrepeBar(bool _Enable) {
    m_CrepeBarEnabled = _Enable;
}

void EndView::SetCrepeLevel(float, const std::shared_ptr<engine::Sprite>&) {}

void EndView::SetCrepeLevel(float, float, const std::shared_ptr<engine::Sprite>&, std::function<void()>) {}

void EndView::EnableRewardButton() {
    m_RewardButtonEnabled = true;
}

} // namespace crepe
