// The upgrades ("incrementals") bought in the main menu: loads them, answers their current values,
// buys steps with coins or through a rewarded video, and tells listeners which steps apply.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/flow/IncrementalData.h"
#include "game/flow/SingletonMB.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace crepe {

class GameManager;
class IncrementalView;

class IncrementalManager : public SingletonMB<IncrementalManager> {
public:
    // (key, step, unlocked): a step to apply; unlocked when it was just bought.
    engine::Event<const std::string&, int, bool> onRefreshIncremental;

    // Value at the current step of the upgrade with that key; 0 with an error for an unknown key.
    [[nodiscard]] int GetIncrementalValue(const std::string& _Key) const;
    [[nodiscard]] const IncrementalData* Find(const std::string& _Key) const;
    [[nodiscard]] const std::vector<std::shared_ptr<const IncrementalData>>& GetIncrementals() const {
        return m_Incrementals;
    }
    // Refreshes the upgrade buttons; called whenever the coins change.
    void Refresh();
    // An upgrade button was tapped: bought with coins when affordable, otherwise offered for a
    // rewarded video, bought only if the video reports the reward.
    void OnButtonTap(const std::shared_ptr<const IncrementalData>& _Data);
    // Raises the last tapped upgrade by one step; coins are spent only when the step was affordable
    // (a step obtained through a video is free).
    void StepUp();

    [[nodiscard]] const IncrementalData* GetStepUpData() const { return m_StepUpData.get(); }

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Ref<GameManager> m_GameManager;
    engine::Ref<IncrementalView> m_IncrementalView;
    std::vector<std::shared_ptr<const IncrementalData>> m_Incrementals;
    std::map<std::string, std::shared_ptr<const IncrementalData>> m_IncrementalDic;
    std::shared_ptr<const IncrementalData> m_StepUpData;
};

} // namespace crepe
