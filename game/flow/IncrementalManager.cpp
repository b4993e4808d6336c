#include "game/flow/IncrementalManager.h"

#include "engine/assets/Assets.h"

#include <algorithm>

namespace crepe {

ENGINE_COMPONENT(IncrementalManager);

namespace {
const bool s_FolderRegistered = [] {
    engine::Resources::RegisterFolder<IncrementalData>("Incrementals");
    return true;
}();
} // namespace

void IncrementalManager::Awake() {
    m_Incrementals = engine::Resources::LoadAll<IncrementalData>("Incrementals");
    std::stable_sort(m_Incrementals.begin(), m_Incrementals.end(),
                     [](const auto& a, const auto& b) { return a->m_Order < b->m_Order; });
    for (const auto& data : m_Incrementals) {
        if (!m_IncrementalDic.emplace(data->m_Key, data).second) {
            engine::Log::Error("Two upgrades share the key '", data->m_Key, "'; the first one is used");
        }
    }
    Refresh();
}

void IncrementalManager::Start() {
    if (!onRefreshIncremental.HasHandlers()) {
        return;
    }
    for (const auto& data : m_Incrementals) {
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

void IncrementalManager::Refresh() {}

} // namespace crepe
