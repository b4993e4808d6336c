/*
 * Maps an ad format to the service's own loaded or load-failed event, returned by reference so
 * that a derived service works on the member itself.
 */
#include "engine/platform/AdService.h"

namespace engine {

AdService::AdEvent& AdService::LoadedEvent(AdFormat _Format) {
    switch (_Format) {
    case AdFormat::Banner:
        return onBannerLoaded;
    case AdFormat::Interstitial:
        return onInterstitialLoaded;
    case AdFormat::RewardedVideo:
        // Leaving the switch here lets the final return also cover values outside the enum.
        break;
    }
    return onRewardedVideoLoaded;
}

AdService::AdEvent& AdService::LoadFailedEvent(AdFormat _Format) {
    switch (_Format) {
    case AdFormat::Banner:
        return onBannerLoadFailed;
    case AdFormat::Interstitial:
        return onInterstitialLoadFailed;
    case AdFormat::RewardedVideo:
        break;
    }
    return onRewardedVideoLoadFailed;
}

} // namespace engine
