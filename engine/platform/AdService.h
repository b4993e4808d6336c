// Advertising seam: one banner, one interstitial and one rewarded video, each loaded by placement id and
// then shown. Results come back as events on the main thread, from the frame loop, never from inside a
// Load or Show call. Desktop: DesktopAdService (a drawn stand-in); test double: RecordingAdService.
#pragma once

#include "engine/core/Event.h"

#include <map>
#include <string>
#include <string_view>

namespace engine {

enum class AdFormat { Banner, Interstitial, RewardedVideo };

[[nodiscard]] constexpr std::string_view AdFormatName(AdFormat _Format) {
    switch (_Format) {
    case AdFormat::Banner:
        return "banner";
    case AdFormat::Interstitial:
        return "interstitial";
    case AdFormat::RewardedVideo:
        return "rewarded video";
    }
    return "unknown";
}

// Pixels from the top-left corner of the screen, the way mobile advertising services take rectangles.
struct AdRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    [[nodiscard]] bool operator==(const AdRect&) const = default;
};

// Extra load parameters by name.
using AdExtras = std::map<std::string, std::string>;

struct AdEventData {
    std::string placementId;
    std::string error;     // load failures
    bool rewarded = false; // reward events
};

class AdService {
public:
    using AdEvent = Event<const AdEventData&>;

    AdService() = default;
    virtual ~AdService() = default;
    AdService(const AdService&) = delete;
    AdService& operator=(const AdService&) = delete;

    virtual void SetDebugLogging(bool _Enabled) = 0;
    virtual void Initialize(const std::string& _AppId, const std::string& _AppKey) = 0;

    // Each load ends with its loaded or its load-failed event.
    virtual void LoadBanner(const std::string& _PlacementId, const AdExtras& _Extras) = 0;
    // Shows the loaded banner in _Rect and keeps it there.
    virtual void ShowBanner(const std::string& _PlacementId, const AdRect& _Rect) = 0;
    virtual void LoadInterstitial(const std::string& _PlacementId, const AdExtras& _Extras) = 0;
    // Shows the loaded interstitial over everything until it is closed.
    virtual void ShowInterstitial(const std::string& _PlacementId) = 0;
    virtual void LoadRewardedVideo(const std::string& _PlacementId, const AdExtras& _Extras) = 0;
    // Shows the loaded video; its reward event says whether it was watched to the end.
    virtual void ShowRewardedVideo(const std::string& _PlacementId) = 0;

    AdEvent onBannerLoaded;
    AdEvent onBannerLoadFailed;
    AdEvent onInterstitialLoaded;
    AdEvent onInterstitialLoadFailed;
    AdEvent onRewardedVideoLoaded;
    AdEvent onRewardedVideoLoadFailed;
    AdEvent onRewardedVideoReward;

protected:
    // The loaded or load-failed event of a format.
    [[nodiscard]] AdEvent& LoadedEvent(AdFormat _Format);
    [[nodiscard]] AdEvent& LoadFailedEvent(AdFormat _Format);
};

} // namespace engine
