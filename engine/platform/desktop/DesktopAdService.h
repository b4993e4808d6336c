// The desktop stand-in for an advertising service. Loads finish after a short while (or fail, as
// configured for tests); the banner is a labelled strip in its rectangle; an interstitial or a rewarded
// video is a full-screen placeholder with a countdown and a close button. A rewarded video counts as
// watched when its countdown ends; closing it earlier reports no reward. Everything runs on game time,
// so headless runs repeat exactly.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/platform/AdService.h"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

class Button;
class Text;

// How loads end: always filled; never filled ("No fill"); the first load of each format fails with a
// load error and later ones fill, the way a flaky network behaves.
enum class DesktopAdFill { Fill, NoFill, FailFirst };

class DesktopAdService final : public AdService {
public:
    static constexpr float c_LoadSeconds = 0.5f;
    static constexpr float c_InterstitialSeconds = 3.0f;
    static constexpr float c_RewardedVideoSeconds = 5.0f;
    static constexpr int c_SortingOrder = 1000; // above every game canvas

    explicit DesktopAdService(DesktopAdFill _Fill = DesktopAdFill::Fill);
    ~DesktopAdService() override;

    // "fill", "nofill" or "fail"; empty for anything else.
    [[nodiscard]] static std::optional<DesktopAdFill> ParseFill(std::string_view _Text);

    void SetDebugLogging(bool _Enabled) override { m_DebugLogging = _Enabled; }
    void Initialize(const std::string& _AppId, const std::string& _AppKey) override;
    void LoadBanner(const std::string& _PlacementId, const AdExtras& _Extras) override;
    void ShowBanner(const std::string& _PlacementId, const AdRect& _Rect) override;
    void LoadInterstitial(const std::string& _PlacementId, const AdExtras& _Extras) override;
    void ShowInterstitial(const std::string& _PlacementId) override;
    void LoadRewardedVideo(const std::string& _PlacementId, const AdExtras& _Extras) override;
    void ShowRewardedVideo(const std::string& _PlacementId) override;

    // What is on screen, for tests and the scripted player.
    [[nodiscard]] bool IsShowingFullScreen() const { return static_cast<bool>(m_Placeholder); }
    [[nodiscard]] std::optional<AdFormat> GetFullScreenFormat() const;
    [[nodiscard]] float GetRemainingSeconds() const { return m_Remaining; }
    [[nodiscard]] Button* GetCloseButton() const { return m_Close.Get(); }
    [[nodiscard]] bool IsShowingBanner() const { return static_cast<bool>(m_Banner); }
    [[nodiscard]] GameObject* GetBanner() const { return m_Banner.Get(); }

private:
    struct PendingLoad {
        AdFormat format = AdFormat::Banner;
        std::string placementId;
        float remaining = 0.0f;
    };

    void Load(AdFormat _Format, const std::string& _PlacementId);
    void ShowFullScreen(AdFormat _Format, const std::string& _PlacementId);
    void CloseFullScreen(bool _Watched);
    void Tick();
    void Debug(std::string_view _Message) const;
    [[nodiscard]] static std::size_t Slot(AdFormat _Format) { return static_cast<std::size_t>(_Format); }

    DesktopAdFill m_Fill;
    bool m_DebugLogging = false;
    bool m_Initialized = false;
    int m_HookId = 0;
    std::vector<PendingLoad> m_PendingLoads;
    std::array<int, 3> m_LoadCounts{};
    std::array<bool, 3> m_Loaded{};

    Ref<GameObject> m_Placeholder;
    Ref<Text> m_Countdown;
    Ref<Button> m_Close;
    Subscription m_CloseClick;
    AdFormat m_ShowingFormat = AdFormat::Interstitial;
    std::string m_ShowingPlacement;
    float m_Remaining = 0.0f;

    Ref<GameObject> m_Banner;
    AdRect m_BannerRect;
};

} // namespace engine
