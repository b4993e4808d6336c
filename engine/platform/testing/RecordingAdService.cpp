/*
 * Initialize and the load and show calls append themselves to m_Calls with their arguments. A load
 * also waits in m_Pending until the test ends it through FinishLoad, FailLoad or FinishAllLoads,
 * and only then is the loaded or failed event of its format raised. Showing raises no event by
 * itself; a rewarded video leaves its placement in m_LastVideo, which FinishRewardedVideo reports
 * later. ClearCalls empties the record alone, so loads still waiting can be ended after it.
 */
#include "engine/platform/testing/RecordingAdService.h"

#include <algorithm>

namespace engine {

void RecordingAdService::Initialize(const std::string& _AppId, const std::string& _AppKey) {
    m_AppId = _AppId;
    m_AppKey = _AppKey;
    m_Calls.push_back({"Initialize", _AppId, {}, {}});
}

void RecordingAdService::LoadBanner(const std::string& _PlacementId, const AdExtras& _Extras) {
    m_Calls.push_back({"LoadBanner", _PlacementId, _Extras, {}});
    m_Pending.push_back({AdFormat::Banner, _PlacementId});
}

void RecordingAdService::ShowBanner(const std::string& _PlacementId, const AdRect& _Rect) {
    m_Calls.push_back({"ShowBanner", _PlacementId, {}, _Rect});
}

void RecordingAdService::LoadInterstitial(const std::string& _PlacementId, const AdExtras& _Extras) {
    m_Calls.push_back({"LoadInterstitial", _PlacementId, _Extras, {}});
    m_Pending.push_back({AdFormat::Interstitial, _PlacementId});
}

void RecordingAdService::ShowInterstitial(const std::string& _PlacementId) {
    m_Calls.push_back({"ShowInterstitial", _PlacementId, {}, {}});
}

void RecordingAdService::LoadRewardedVideo(const std::string& _PlacementId, const AdExtras& _Extras) {
    m_Calls.push_back({"LoadRewardedVideo", _PlacementId, _Extras, {}});
    m_Pending.push_back({AdFormat::RewardedVideo, _PlacementId});
}

void RecordingAdService::ShowRewardedVideo(const std::string& _PlacementId) {
    m_Calls.push_back({"ShowRewardedVideo", _PlacementId, {}, {}});
    m_LastVideo = _PlacementId;
}

bool RecordingAdService::EndLoad(AdFormat _Format, bool _Filled, const std::string& _Error) {
    // New loads go to the back, so the first match is the oldest of its format. With Banner,
    // Interstitial, Banner waiting, ending a Banner removes the first entry and keeps the other
    // two in order.
    const auto it = std::find_if(m_Pending.begin(), m_Pending.end(),
                                 [&](const Pending& _Load) { return _Load.format == _Format; });
    if (it == m_Pending.end()) {
        return false;
    }
    // Copied because the erase invalidates the iterator. The entry leaves the queue before the
    // event is raised, so a handler may load again at once and PendingLoads no longer counts the
    // ended load.
    const std::string placement = it->placementId;
    m_Pending.erase(it);
    if (_Filled) {
        LoadedEvent(_Format).Invoke(AdEventData{placement, {}, false});
    } else {
        LoadFailedEvent(_Format).Invoke(AdEventData{placement, _Error, false});
    }
    return true;
}

bool RecordingAdService::FinishLoad(AdFormat _Format) {
    return EndLoad(_Format, true, {});
}

bool RecordingAdService::FailLoad(AdFormat _Format, const std::string& _Error) {
    return EndLoad(_Format, false, _Error);
}

void RecordingAdService::FinishAllLoads() {
    // Handlers may start new loads; only the loads waiting now are ended.
    std::vector<Pending> waiting = std::move(m_Pending);
    // A moved-from vector has no specified content, so it is emptied explicitly before handlers
    // add to it.
    m_Pending.clear();
    for (const Pending& load : waiting) {
        LoadedEvent(load.format).Invoke(AdEventData{load.placementId, {}, false});
    }
}

void RecordingAdService::FinishRewardedVideo(bool _Rewarded) {
    // m_LastVideo is kept, so a second call raises the event again for the same placement.
    onRewardedVideoReward.Invoke(AdEventData{m_LastVideo, {}, _Rewarded});
}

int RecordingAdService::Count(const std::string& _Operation) const {
    return static_cast<int>(std::count_if(m_Calls.begin(), m_Calls.end(),
                                          [&](const Call& _Call) { return _Call.operation == _Operation; }));
}

const RecordingAdService::Call* RecordingAdService::Last(const std::string& _Operation) const {
    // Searched from the newest call back. The returned pointer points into m_Calls, so it must not
    // be used after another call is recorded or ClearCalls runs.
    for (auto it = m_Calls.rbegin(); it != m_Calls.rend(); ++it) {
        if (it->operation == _Operation) {
            return &*it;
        }
    }
    return nullptr;
}

int RecordingAdService::PendingLoads(AdFormat _Format) const {
    return static_cast<int>(std::count_if(m_Pending.begin(), m_Pending.end(),
                                          [&](const Pending& _Load) { return _Load.format == _Format; }));
}

} // namespace engine
