// Test double advertising: records every call and finishes loads and videos only when the test says
// so, raising the same events a real service would.
#pragma once

#include "engine/platform/AdService.h"

#include <array>
#include <string>
#include <vector>

namespace engine {

class RecordingAdService final : public AdService {
public:
    struct Call {
        std::string operation; // "LoadBanner", "ShowBanner", "LoadInterstitial", ...
        std::string placementId;
        AdExtras extras;
        AdRect rect;
    };

    void SetDebugLogging(bool _Enabled) override { m_DebugLogging = _Enabled; }
    void Initialize(const std::string& _AppId, const std::string& _AppKey) override;
    void LoadBanner(const std::string& _PlacementId, const AdExtras& _Extras) override;
    void ShowBanner(const std::string& _PlacementId, const AdRect& _Rect) override;
    void LoadInterstitial(const std::string& _PlacementId, const AdExtras& _Extras) override;
    void ShowInterstitial(const std::string& _PlacementId) override;
    void LoadRewardedVideo(const std::string& _PlacementId, const AdExtras& _Extras) override;
    void ShowRewardedVideo(const std::string& _PlacementId) override;

    // Ends the oldest unfinished load of a format: filled, or failed with _Error. False when none waits.
    bool FinishLoad(AdFormat _Format);
    bool FailLoad(AdFormat _Format, const std::string& _Error = "No fill");
    // Ends every unfinished load, filled.
    void FinishAllLoads();
    // The reward event of the last rewarded video shown, with _Rewarded as its flag.
    void FinishRewardedVideo(bool _Rewarded);

    [[nodiscard]] const std::vector<Call>& Calls() const { return m_Calls; }
    [[nodiscard]] int Count(const std::string& _Operation) const;
    [[nodiscard]] const Call* Last(const std::string& _Operation) const;
    [[nodiscard]] int PendingLoads(AdFormat _Format) const;
    [[nodiscard]] bool IsDebugLogging() const { return m_DebugLogging; }
    [[nodiscard]] const std::string& GetAppId() const { return m_AppId; }
    [[nodiscard]] const std::string& GetAppKey() const { return m_AppKey; }
    void ClearCalls() { m_Calls.clear(); }

private:
    struct Pending {
        AdFormat format = AdFormat::Banner;
        std::string placementId;
    };
    bool EndLoad(AdFormat _Format, bool _Filled, const std::string& _Error);

    std::vector<Call> m_Calls;
    std::vector<Pending> m_Pending;
    std::string m_LastVideo;
    bool m_DebugLogging = false;
    std::string m_AppId;
    std::string m_AppKey;
};

} // namespace engine
