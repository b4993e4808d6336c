// The upgrades: loads them, answers their current values and tells listeners which steps apply.
// Steps cannot be bought, and there are no upgrade buttons.
#pragma once

#include "engine/core/Event.h"
#include "game/flow/IncrementalData.h"
#include "game/flow/SingletonMB.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace crepe {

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
    // Refreshes the upgrade buttons; the scenes have none, so it does nothing.
    void Refresh();

protected:
    void Awake() override;
    void Start() override;

private:
    std::vector<std::shared_ptr<const IncrementalData>> m_Incrementals;
    std::map<std::string, std::shared_ptr<const IncrementalData>> m_IncrementalDic;
};

} // namespace crepe
