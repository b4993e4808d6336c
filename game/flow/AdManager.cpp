/*
 * Keeps one advertising object alive across scene loads and takes three ad formats from load to
 * show through the platform's ad service. Each format has a status and a retry slot: starting a
 * load sets LOADING and clears the planned retry, and the service's events then set READY, or
 * UNLOADED with a new retry that Update starts when due. A banner or interstitial asked for while
 * not ready is remembered for its loaded event, whereas a rewarded video is not. Without the
 * configuration the load methods return at once, so no format becomes ready.
 */
#include "game/flow/AdManager.h"

#include "engine/assets/Assets.h"
#include "engine/assets/Reflection.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Services.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

#include <algorithm>
#include <cmath>

namespace crepe {

ENGINE_COMPONENT(AdManager);

using engine::AdFormat;

namespace {

const char* FormatTag(AdFormat _Format) {
    switch (_Format) {
    case AdFormat::Banner:
        return "Banner";
    case AdFormat::Interstitial:
        return "FS";
    case AdFormat::RewardedVideo:
        break;
    }
    return "RV";
}

// The enum value is the index into m_Retries, so a new format needs a matching slot there.
std::size_t Slot(AdFormat _Format) {
    return static_cast<std::size_t>(_Format);
}

} // namespace

void AdManager::Reflect(engine::FieldTable<AdManager>& _Table) {
    _Table.Field("m_BannerTr", &AdManager::m_BannerTr);
}

void AdManager::Awake() {
    // The scene is reloaded after every level and brings a new copy each time; the first one stays.
    for (AdManager* other : engine::FindObjectsOfType<AdManager>(true)) {
        // Only a copy already marked as persistent makes this one give way; a mere second copy
        // does not, so the first to run Awake is the one that stays.
        if (other != this && other->GetGameObject()->IsDontDestroyOnLoad()) {
            engine::Object::Destroy(GetGameObject());
            return;
        }
    }
    if (GetTransform()->GetParent() != nullptr) {
        GetTransform()->SetParent(nullptr); // only a root object can survive a scene load
    }
    // Marked before the configuration is read, so the object stays the single manager even when
    // that load fails.
    GetGameObject()->SetDontDestroyOnLoad();

    try {
        m_AdData = engine::Resources::Load<AdData>(c_AdDataPath);
    } catch (const engine::LoadError& _Error) {
        engine::Log::Error("AdManager: no advertising configuration, no advertisement will be shown: ",
                           _Error.what());
        // Returning here leaves m_AdData null and the service neither initialised nor subscribed
        // to.
        SetBannerAreaShown(false);
        return;
    }
    engine::Log::Error("AdManager - Initialize");
    SetBannerAreaShown(false);
    if (engine::RectTransform* area = m_BannerTr.Get()) {
        // Only the height comes from the record; the width set in the scene is kept.
        area->SetSizeDelta({area->GetSizeDelta().x, static_cast<float>(m_AdData->m_BannerHeight)});
    }

    engine::AdService& service = engine::Services::Ads();
    service.SetDebugLogging(true);
    service.Initialize(m_AdData->m_AndroidAppID, m_AdData->m_AppKey);
    // Subscribed before the first loads below, so an event raised during a load call is not
    // missed. The handlers capture this, which ties them to the lifetime of the object.
    m_ServiceSubscriptions = {
        service.onBannerLoaded.Subscribe([this](const engine::AdEventData& _Data) { OnBannerLoaded(_Data); }),
        service.onBannerLoadFailed.Subscribe(
            [this](const engine::AdEventData& _Data) { OnBannerLoadFailed(_Data); }),
        service.onInterstitialLoaded.Subscribe(
            [this](const engine::AdEventData& _Data) { OnFSLoaded(_Data); }),
        service.onInterstitialLoadFailed.Subscribe(
            [this](const engine::AdEventData& _Data) { OnFSLoadFailed(_Data); }),
        service.onRewardedVideoLoaded.Subscribe(
            [this](const engine::AdEventData& _Data) { OnRVLoaded(_Data); }),
        service.onRewardedVideoLoadFailed.Subscribe(
            [this](const engine::AdEventData& _Data) { OnRVLoadFailed(_Data); }),
        service.onRewardedVideoReward.Subscribe(
            [this](const engine::AdEventData& _Data) { OnRVReward(_Data); }),
    };
    LoadBanner();
    LoadFS();
    LoadRV();
}

void AdManager::Update() {
    const float now = engine::Time::GetTime();
    for (AdFormat format : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::RewardedVideo}) {
        Retry& retry = m_Retries[Slot(format)];
        // A negative time means that no retry is planned. Loading resets it to -1, so one plan
        // starts one load and not one per frame.
        if (retry.at >= 0.0f && now >= retry.at && Status(format) == AdStatus::UNLOADED) {
            Load(format);
        }
    }
}

AdManager::AdStatus& AdManager::Status(AdFormat _Format) {
    switch (_Format) {
    case AdFormat::Banner:
        return m_BannerStatus;
    case AdFormat::Interstitial:
        return m_FSStatus;
    case AdFormat::RewardedVideo:
        break;
    }
    return m_RVStatus;
}

int AdManager::BannerPixelHeight() const {
    // The height is given on the reference screen and scales with the interface, so that the banner
    // keeps its share of a smaller screen (a desktop window) instead of covering the game's buttons.
    const engine::RectTransform* area = m_BannerTr.Get();
    const engine::Canvas* canvas = area != nullptr ? area->GetCanvas() : nullptr;
    const float scale = canvas != nullptr ? canvas->GetScaleFactor() : 1.0f;
    // A height of 150 at scale 0.5 gives 75 pixels. Without an area or canvas the scale is 1, and
    // the result never falls below one pixel.
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(m_AdData->m_BannerHeight) * scale)));
}

void AdManager::SetBannerAreaShown(bool _Shown) {
    if (engine::RectTransform* area = m_BannerTr.Get()) {
        area->GetGameObject()->SetActive(_Shown);
    }
}

void AdManager::Load(AdFormat _Format) {
    switch (_Format) {
    case AdFormat::Banner:
        LoadBanner();
        break;
    case AdFormat::Interstitial:
        LoadFS();
        break;
    case AdFormat::RewardedVideo:
        LoadRV();
        break;
    }
}

void AdManager::LoadBanner() {
    if (!m_AdData) {
        return;
    }
    engine::Log::Error("AdManager - LoadBanner");
    // Set before the service is called; assigned afterwards, it would overwrite the READY or
    // UNLOADED of an event raised during the call.
    m_BannerStatus = AdStatus::LOADING;
    m_Retries[Slot(AdFormat::Banner)].at = -1.0f;
    const int width = engine::Screen::GetWidth();
    const std::string widthText = std::to_string(width);
    // A square screen counts as portrait.
    const bool portrait = engine::Screen::GetHeight() >= width;
    engine::Services::Ads().LoadBanner(m_AdData->m_AndroidBannerID,
                                       {{"BannerSize", widthText + "x" + std::to_string(BannerPixelHeight())},
                                        {"AdaptiveWidth", widthText},
                                        {"AdaptiveOrientation", portrait ? "PORTRAIT" : "LANDSCAPE"}});
}

void AdManager::LoadFS() {
    if (!m_AdData) {
        return;
    }
    engine::Log::Error("AdManager - LoadFS");
    m_FSStatus = AdStatus::LOADING;
    m_Retries[Slot(AdFormat::Interstitial)].at = -1.0f;
    engine::Services::Ads().LoadInterstitial(m_AdData->m_AndroidFSID,
                                             {{"UseRewardedVideoAsInterstitial", "0"}});
}

void AdManager::LoadRV() {
    if (!m_AdData) {
        return;
    }
    engine::Log::Error("AdManager - LoadRV");
    m_RVStatus = AdStatus::LOADING;
    m_Retries[Slot(AdFormat::RewardedVideo)].at = -1.0f;
    engine::Services::Ads().LoadRewardedVideo(m_AdData->m_AndroidRVID, {});
}

// Plans the next attempt with a delay that doubles per failure in a row. With the defaults of 5
// and 120 seconds the delays are 5, 10, 20, 40, 80, then 120, since 160 is capped. Needs m_AdData,
// which holds because the load methods do nothing without it.
void AdManager::PlanRetry(AdFormat _Format) {
    Retry& retry = m_Retries[Slot(_Format)];
    ++retry.failures;
    // The first failure gives 2^0 = 1, the plain delay. Limiting the exponent to 16 keeps the
    // power finite however long the failures go on.
    const float doubling = std::pow(2.0f, static_cast<float>(std::min(retry.failures - 1, 16)));
    const float delay = std::min(m_AdData->m_LoadRetryDelay * doubling, m_AdData->m_MaxLoadRetryDelay);
    retry.at = engine::Time::GetTime() + delay;
    engine::Log::Info("AdManager - ", FormatTag(_Format), " load tried again in ", delay, " s");
}

void AdManager::OnBannerLoaded(const engine::AdEventData& _Data) {
    engine::Log::Info("AdManager - OnBannerLoaded ", _Data.placementId);
    m_BannerStatus = AdStatus::READY;
    // Replacing the whole slot also forgets the failures so far, so a later failure starts again
    // from the short delay.
    m_Retries[Slot(AdFormat::Banner)] = Retry{};
    if (m_BannerAsked) {
        ShowBanner();
    }
}

void AdManager::OnBannerLoadFailed(const engine::AdEventData& _Data) {
    engine::Log::Info("AdManager - OnBannerLoadFailed ", _Data.placementId, ", ", _Data.error);
    m_BannerStatus = AdStatus::UNLOADED;
    PlanRetry(AdFormat::Banner);
}

void AdManager::OnFSLoaded(const engine::AdEventData& _Data) {
    engine::Log::Info("AdManager - OnFSLoaded ", _Data.placementId);
    m_FSStatus = AdStatus::READY;
    m_Retries[Slot(AdFormat::Interstitial)] = Retry{};
    // Calls the inner method, not ShowFS, so that a request that had to wait is not counted twice.
    if (m_FSAsked) {
        ShowFSIfSpaced();
    }
}

void AdManager::OnFSLoadFailed(const engine::AdEventData& _Data) {
    engine::Log::Info("AdManager - OnFSLoadedFailed ", _Data.placementId, ", ", _Data.error);
    m_FSStatus = AdStatus::UNLOADED;
    PlanRetry(AdFormat::Interstitial);
}

void AdManager::OnRVLoaded(const engine::AdEventData& _Data) {
    engine::Log::Info("AdManager - OnRVLoaded ", _Data.placementId);
    m_RVStatus = AdStatus::READY;
    m_Retries[Slot(AdFormat::RewardedVideo)] = Retry{};
}

void AdManager::OnRVLoadFailed(const engine::AdEventData& _Data) {
    engine::Log::Info("AdManager - OnRVLoadFailed ", _Data.placementId, ", ", _Data.error);
    m_RVStatus = AdStatus::UNLOADED;
    PlanRetry(AdFormat::RewardedVideo);
}

void AdManager::OnRVReward(const engine::AdEventData& _Data) {
    engine::Log::Error("AdManager - OnRVReward ", _Data.placementId, ", ", _Data.rewarded ? "True" : "False");
    if (_Data.rewarded) {
        ++m_ShownCounts.rewarded;
    }
    // One result per video shown: the callback is dropped once called.
    if (std::function<void(bool)> result = std::move(m_RVResult)) {
        // A moved-from std::function has an unspecified state, so it is emptied explicitly. This
        // happens before the call, so a callback that shows another video can store its own result
        // without losing it.
        m_RVResult = nullptr;
        result(_Data.rewarded);
    }
}

// When the banner is not ready, the request is kept in m_BannerAsked and OnBannerLoaded calls this
// method again. A load already under way is not started twice.
void AdManager::ShowBanner() {
    if (m_BannerStatus != AdStatus::READY) {
        m_BannerAsked = true;
        if (m_BannerStatus == AdStatus::UNLOADED) {
            LoadBanner();
        }
        return;
    }
    m_BannerAsked = false;
    SetBannerAreaShown(true);
    engine::Log::Info("AdManager - ShowBanner ", m_AdData->m_AndroidBannerID);
    // Measured again at each show, because the canvas scale may have changed since the load. On a
    // 1920 pixel high screen a height of 150 puts the rectangle at y = 1770.
    const int height = BannerPixelHeight();
    engine::Services::Ads().ShowBanner(
        m_AdData->m_AndroidBannerID,
        engine::AdRect{0, engine::Screen::GetHeight() - height, engine::Screen::GetWidth(), height});
    ++m_ShownCounts.banners;
}

// Counts every request, including those that the spacing then drops.
void AdManager::ShowFS() {
    ++m_InterstitialRequests;
    ShowFSIfSpaced();
}

void AdManager::ShowFSIfSpaced() {
    const float now = engine::Time::GetTime();
    // With a spacing of 30 seconds and the last interstitial at 100, a request at 125 is dropped
    // and one at 130 goes on.
    if (!m_AdData || now - m_LastFSTime < m_AdData->m_MinTimeBetweenFS) {
        return; // dropped, not deferred
    }
    if (m_FSStatus != AdStatus::READY) {
        m_FSAsked = true;
        if (m_FSStatus == AdStatus::UNLOADED) {
            LoadFS();
        }
        return;
    }
    m_FSAsked = false;
    // The spacing runs from the moment of showing, not from the request or the load.
    m_LastFSTime = now;
    engine::Log::Info("AdManager - ShowFS ", m_AdData->m_AndroidFSID);
    engine::Services::Ads().ShowInterstitial(m_AdData->m_AndroidFSID);
    ++m_ShownCounts.interstitials;
    // The loaded interstitial is used up by showing it, so the next is requested at once and the
    // status goes from READY back to LOADING.
    LoadFS();
}

// The callback is kept only when a video is shown. Otherwise it is discarded without being called,
// so callers must not wait for a result.
void AdManager::ShowRV(std::function<void(bool)> _RVResult) {
    ++m_RewardedRequests;
    if (m_RVStatus != AdStatus::READY) {
        // Nothing to show; a video that failed to load is asked for again so the next press may work.
        if (m_RVStatus == AdStatus::UNLOADED) {
            LoadRV();
        }
        return;
    }
    // Stored before the service is called, so that a reward event raised during the call finds it.
    // It replaces a callback still waiting from an earlier video.
    m_RVResult = std::move(_RVResult);
    engine::Log::Info("AdManager - ShowRV ", m_AdData->m_AndroidRVID);
    engine::Services::Ads().ShowRewardedVideo(m_AdData->m_AndroidRVID);
    ++m_ShownCounts.rewardedVideos;
    // Requests the next video while this one may still be playing; until it has loaded, further
    // calls find nothing ready.
    LoadRV();
}

} // namespace crepe
