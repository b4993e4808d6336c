/*
 * Loads the upgrades, keeps them sorted and by key, and carries out purchases. Awake fills both
 * collections and has the view make a button for each upgrade; Start then announces the saved
 * steps to listeners. A tap comes back from the view with its upgrade, which is remembered and
 * raised by StepUp, either at once for coins or later when a video reports its reward.
 */
#include "game/flow/IncrementalManager.h"

#include "engine/assets/Assets.h"
#include "game/flow/AdManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/IncrementalView.h"
#include "game/garnish/SoundManager.h"

#include <algorithm>

namespace crepe {

ENGINE_COMPONENT(IncrementalManager);

namespace {
// Registers the folder during static initialisation, ahead of the LoadAll in Awake.
const bool s_FolderRegistered = [] {
    engine::Resources::RegisterFolder<IncrementalData>("Incrementals");
    return true;
}();
} // namespace

void IncrementalManager::Awake() {
    m_GameManager.Reset(GameManager::Instance());
    m_IncrementalView.Reset(IncrementalView::Instance());
    m_Incrementals = engine::Resources::LoadAll<IncrementalData>("Incrementals");
    // Upgrades with equal order keep their loading order, and the buttons are created in the
    // resulting order.
    std::stable_sort(m_Incrementals.begin(), m_Incrementals.end(),
                     [](const auto& a, const auto& b) { return a->m_Order < b->m_Order; });
    for (const auto& data : m_Incrementals) {
        // emplace leaves an existing entry alone, so among equal keys the first in sorted order
        // answers lookups.
        if (!m_IncrementalDic.emplace(data->m_Key, data).second) {
            engine::Log::Error("Two upgrades share the key '", data->m_Key, "'; the first one is used");
        }
        if (IncrementalView* view = m_IncrementalView.Get()) {
            view->RegisterIncremental(data);
        }
    }
    Refresh();
}

void IncrementalManager::Start() {
    if (!onRefreshIncremental.HasHandlers()) {
        return;
    }
    for (const auto& data : m_Incrementals) {
        // False marks these as steps already owned, not just bought.
        onRefreshIncremental.Invoke(data->m_Key, data->GetStep(), false);
    }
}

const IncrementalData* IncrementalManager::Find(const std::string& _Key) const {
    auto it = m_IncrementalDic.find(_Key);
    return it == m_IncrementalDic.end() ? nullptr : it->second.get();
}

int IncrementalManager::GetIncrementalValue(const std::string& _Key) const {
    const IncrementalData* data = Find(_Key);
    if (data == nullptr) {
        engine::Log::Error("No upgrade has the key '", _Key, "'");
        return 0;
    }
    return data->GetValue(data->GetStep());
}

void IncrementalManager::Refresh() {
    if (IncrementalView* view = m_IncrementalView.Get()) {
        view->RefreshButtons();
    }
}

void IncrementalManager::OnButtonTap(const std::shared_ptr<const IncrementalData>& _Data) {
    if (!_Data) {
        return;
    }
    // Stored before either path is taken, because StepUp has no parameter and a video answers
    // later.
    m_StepUpData = _Data;
    if (_Data->IsBuyable(_Data->GetStep())) {
        StepUp();
        return;
    }
    AdManager* ads = AdManager::Instance();
    if (ads == nullptr) {
        return;
    }
    // The video may still be running when the scene reloads: the result only reaches a live manager.
    ads->ShowRV([self = engine::Ref<IncrementalManager>(this)](bool _Rewarded) {
        if (_Rewarded && self) {
            self->StepUp();
        }
    });
}

void IncrementalManager::StepUp() {
    if (!m_StepUpData) {
        return;
    }
    const IncrementalData& data = *m_StepUpData;
    // Taken before the raise: the price owed is that of the old step. At 100 coins base and factor
    // 1.5, buying from step 2 costs 225, while the new step would already ask 338.
    const int step = data.GetStep();
    data.StepUp();
    // The coins are still untouched here, so the test tells a purchase from a free step won by
    // video.
    if (data.IsBuyable(step) && m_GameManager) {
        m_GameManager->SpendCurrency(data.GetPrice(step));
    }
    SoundManager::PlayOneShotIfPresent("SimplePlop");
    onRefreshIncremental.Invoke(data.m_Key, step + 1, true);
    // A free step changes no coins, so the buttons are refreshed here explicitly.
    Refresh();
}

} // namespace crepe
