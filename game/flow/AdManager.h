// The advertising front, the game's only contact with the advertising service. It keeps a banner, an
// interstitial ("FS") and a rewarded video ("RV") loaded, shows the banner and interstitials when the
// game asks (interstitials no closer together than the configured spacing) and shows rewarded videos
// on request, telling the caller whether the reward was earned. It survives scene reloads.
#pragma once

#include "engine/assets/ReflectionFwd.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/platform/AdService.h"
#include "game/flow/AdData.h"
#include "game/flow/SingletonMB.h"

#include <array>
#include <functional>
#include <memory>

namespace engine {
class RectTransform;
}

namespace crepe {

class AdManager : public SingletonMB<AdManager> {
public:
    enum class AdStatus { UNLOADED = 0, LOADING = 1, READY = 2 };

    static constexpr const char* c_AdDataPath = "AdManager/AdData";

    static void Reflect(engine::FieldTable<AdManager>& _Table);

    // Shows the banner at the bottom of the screen, or as soon as it has loaded.
    void ShowBanner();
    // Shows an interstitial unless the last one was less than the configured spacing ago (then the
    // request is dropped); one not loaded yet is shown when it loads, if the spacing allows it then.
    void ShowFS();
    // Shows a rewarded video and calls _RVResult once with whether the reward was earned. With no
    // video ready nothing happens and _RVResult is never called: the caller's screen stays as it was
    // and the player may try again. The video may outlive the scene that asked for it, so a callback
    // should hold a Ref to what it touches.
    void ShowRV(std::function<void(bool)> _RVResult);

    [[nodiscard]] AdStatus GetBannerStatus() const { return m_BannerStatus; }
    [[nodiscard]] AdStatus GetFSStatus() const { return m_FSStatus; }
    [[nodiscard]] AdStatus GetRVStatus() const { return m_RVStatus; }
    [[nodiscard]] bool IsBannerAsked() const { return m_BannerAsked; }
    [[nodiscard]] bool IsFSAsked() const { return m_FSAsked; }
    [[nodiscard]] float GetLastFSTime() const { return m_LastFSTime; }
    [[nodiscard]] const AdData* GetAdData() const { return m_AdData.get(); }

    // Counts since the app started, for reports: how often the game asked for an interstitial or a
    // rewarded video, and what was shown.
    struct ShownCounts {
        int banners = 0;
        int interstitials = 0;
        int rewardedVideos = 0;
        int rewarded = 0; // rewarded videos that reported the reward earned
    };
    [[nodiscard]] int GetInterstitialRequests() const { return m_InterstitialRequests; }
    [[nodiscard]] int GetRewardedRequests() const { return m_RewardedRequests; }
    [[nodiscard]] const ShownCounts& GetShownCounts() const { return m_ShownCounts; }

protected:
    void Awake() override;
    void Update() override;

private:
    // A failed load is tried again later (and at once when the format is asked for), so that a
    // passing failure does not leave the format dead for the rest of the run.
    struct Retry {
        int failures = 0;
        float at = -1.0f; // game time of the next try; negative: none planned
    };

    void ShowFSIfSpaced();
    void LoadBanner();
    void LoadFS();
    void LoadRV();
    void OnBannerLoaded(const engine::AdEventData& _Data);
    void OnBannerLoadFailed(const engine::AdEventData& _Data);
    void OnFSLoaded(const engine::AdEventData& _Data);
    void OnFSLoadFailed(const engine::AdEventData& _Data);
    void OnRVLoaded(const engine::AdEventData& _Data);
    void OnRVLoadFailed(const engine::AdEventData& _Data);
    void OnRVReward(const engine::AdEventData& _Data);
    void PlanRetry(engine::AdFormat _Format);
    void Load(engine::AdFormat _Format);
    [[nodiscard]] AdStatus& Status(engine::AdFormat _Format);
    void SetBannerAreaShown(bool _Shown);
    // The banner's height in pixels on this screen.
    [[nodiscard]] int BannerPixelHeight() const;

    engine::Ref<engine::RectTransform> m_BannerTr;
    AdStatus m_BannerStatus = AdStatus::UNLOADED;
    AdStatus m_FSStatus = AdStatus::UNLOADED;
    AdStatus m_RVStatus = AdStatus::UNLOADED;
    bool m_BannerAsked = false;
    bool m_FSAsked = false;
    std::shared_ptr<const AdData> m_AdData;
    float m_LastFSTime = 0.0f;
    std::function<void(bool)> m_RVResult;

    std::array<Retry, 3> m_Retries{};
    int m_InterstitialRequests = 0;
    int m_RewardedRequests = 0;
    ShownCounts m_ShownCounts;
    std::array<engine::Subscription, 7> m_ServiceSubscriptions;
};

} // namespace crepe
