// The advertising front over the recording service: waking and loading, the banner shown when asked,
// interstitial spacing, the rewarded video's flag passed on as is, failed loads tried again, and one
// manager for the whole run.
#include "game/flow/AdManager.h"

#include "engine/core/Log.h"
#include "engine/platform/testing/RecordingAdService.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/flow/FlowFixture.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>

namespace crepe::test {
namespace {

using engine::AdFormat;
using Status = AdManager::AdStatus;

// Runs the advertising manager inside the loaded game scene and checks it by the calls that a
// recording service keeps, by its status values and by its log lines. LoadGame has to come before
// Ads() is used, as the manager wakes with the scene. Loads stay pending until a test finishes or
// fails them, which lets a test act while a format is still LOADING. Time moves in single long
// frames through Wait, so spacing and retry delays need no real waiting.
class AdManagerTest : public FlowFixture {
protected:
    // The cast is to a reference, so another kind of service throws std::bad_cast at once instead
    // of giving a null to follow.
    static engine::RecordingAdService& Service() {
        return dynamic_cast<engine::RecordingAdService&>(engine::Services::Ads());
    }
    static AdManager& Ads() { return *AdManager::Instance(); }
    // Moves game time on by _Seconds in one frame.
    static void Wait(double _Seconds) { RunFrames(1, _Seconds); }
};

// Level and full text must both match; the same text logged at another level does not count.
bool HasErrorLine(const engine::LogCapture& _Log, const std::string& _Message) {
    for (const engine::LogEntry& entry : _Log.Entries()) {
        if (entry.level == engine::LogLevel::Error && entry.message == _Message) {
            return true;
        }
    }
    return false;
}

TEST_F(AdManagerTest, WakingInitialisesTheServiceAndLoadsEveryFormat) {
    // Starts before LoadGame, because the lines it looks for are logged while the manager wakes.
    engine::LogCapture log;
    LoadGame();
    EXPECT_TRUE(HasErrorLine(log, "AdManager - Initialize"));
    for (const char* line : {"AdManager - LoadBanner", "AdManager - LoadFS", "AdManager - LoadRV"}) {
        EXPECT_TRUE(HasErrorLine(log, line)) << line;
    }
    engine::RecordingAdService& service = Service();
    EXPECT_TRUE(service.IsDebugLogging());
    EXPECT_EQ(service.GetAppId(), "app");
    EXPECT_EQ(service.GetAppKey(), "key");
    // Last gives a pointer, so the test stops here if no such call was recorded, before the lines
    // below follow it.
    ASSERT_NE(service.Last("LoadBanner"), nullptr);
    EXPECT_EQ(service.Last("LoadBanner")->placementId, "banner");
    EXPECT_EQ(service.Last("LoadBanner")->extras, (engine::AdExtras{{"AdaptiveOrientation", "PORTRAIT"},
                                                                    {"AdaptiveWidth", "1080"},
                                                                    {"BannerSize", "1080x150"}}));
    EXPECT_EQ(service.Last("LoadInterstitial")->extras,
              (engine::AdExtras{{"UseRewardedVideoAsInterstitial", "0"}}));
    EXPECT_TRUE(service.Last("LoadRewardedVideo")->extras.empty());
    // No test code has finished a load yet, so both formats are still waiting.
    EXPECT_EQ(Ads().GetFSStatus(), Status::LOADING);
    EXPECT_EQ(Ads().GetRVStatus(), Status::LOADING);
}

TEST_F(AdManagerTest, BannerAskedAtTheMainMenuIsShownWhenItLoads) {
    LoadGame();
    EXPECT_TRUE(Ads().IsBannerAsked()) << "the main menu asked before the banner had loaded";
    // The request is remembered instead of sent, since the banner's load is still pending.
    EXPECT_EQ(Service().Count("ShowBanner"), 0);
    engine::LogCapture log;
    ASSERT_TRUE(Service().FinishLoad(AdFormat::Banner));
    EXPECT_TRUE(log.Contains("AdManager - OnBannerLoaded banner"));
    EXPECT_TRUE(log.Contains("AdManager - ShowBanner banner"));
    ASSERT_EQ(Service().Count("ShowBanner"), 1);
    // The banner is as wide as the screen. Its y is 1770, and 1770 + 150 = 1920, so it ends
    // exactly at the screen's edge.
    EXPECT_EQ(Service().Last("ShowBanner")->rect, (engine::AdRect{0, 1920 - 150, 1080, 150}));
    EXPECT_FALSE(Ads().IsBannerAsked());
    // A shown banner stays READY, unlike the interstitial and the rewarded video, which go back to
    // LOADING once shown.
    EXPECT_EQ(Ads().GetBannerStatus(), Status::READY);

    // The next main menu shows it at once, and it stays ready.
    engine::SceneManager::LoadScene("Game");
    RunFrames(2);
    EXPECT_EQ(Service().Count("ShowBanner"), 2);
    EXPECT_EQ(Ads().GetBannerStatus(), Status::READY);
}

TEST_F(AdManagerTest, InterstitialsKeepTheirSpacing) {
    LoadGame();
    Service().FinishAllLoads();
    ASSERT_EQ(Ads().GetFSStatus(), Status::READY);

    // Game time is still below the spacing: the first request of the app is dropped, not kept.
    Ads().ShowFS();
    EXPECT_EQ(Service().Count("ShowInterstitial"), 0);
    EXPECT_FALSE(Ads().IsFSAsked());

    // 31 s is beyond the spacing, counted here from the start of game time since nothing has been
    // shown yet.
    Wait(31.0);
    engine::LogCapture log;
    Ads().ShowFS();
    EXPECT_EQ(Service().Count("ShowInterstitial"), 1);
    EXPECT_TRUE(log.Contains("AdManager - ShowFS fs"));
    EXPECT_FLOAT_EQ(Ads().GetLastFSTime(), engine::Time::GetTime());
    EXPECT_EQ(Ads().GetFSStatus(), Status::LOADING) << "the next one loads at once";

    // Within the spacing of the last one: dropped, even once loaded.
    Wait(10.0);
    // Finishing the load leaves the spacing as the only reason to refuse: just 10 s have passed
    // since the last one.
    Service().FinishLoad(AdFormat::Interstitial);
    Ads().ShowFS();
    EXPECT_EQ(Service().Count("ShowInterstitial"), 1);

    // Asked before the next one has loaded: shown as soon as it loads.
    Wait(25.0);
    Ads().ShowFS(); // READY and spaced: shown
    EXPECT_EQ(Service().Count("ShowInterstitial"), 2);
    // 31 s after the second one the spacing is met, but its successor has not been finished, so
    // this request is kept instead of dropped.
    Wait(31.0);
    Ads().ShowFS();
    EXPECT_TRUE(Ads().IsFSAsked());
    EXPECT_EQ(Service().Count("ShowInterstitial"), 2);
    // The kept request is served from within the load's own event; no frame runs in between.
    Service().FinishLoad(AdFormat::Interstitial);
    EXPECT_EQ(Service().Count("ShowInterstitial"), 3);
    EXPECT_FALSE(Ads().IsFSAsked());
    // All five ShowFS calls count: dropped, shown, dropped, shown, and kept until loaded. Three of
    // them led to an interstitial.
    EXPECT_EQ(Ads().GetInterstitialRequests(), 5);
    EXPECT_EQ(Ads().GetShownCounts().interstitials, 3);
}

TEST_F(AdManagerTest, RewardedVideoCallbackGetsTheServiceFlagAsIs) {
    LoadGame();
    // The second pass relies on the first: showing a video starts the next load, which the second
    // pass then finishes.
    for (const bool flag : {true, false}) {
        SCOPED_TRACE(flag ? "rewarded" : "not rewarded");
        Service().FinishLoad(AdFormat::RewardedVideo);
        ASSERT_EQ(Ads().GetRVStatus(), Status::READY);
        std::vector<bool> results;
        // The callback writes to a list local to this pass, so both reports below have to come
        // before the pass ends.
        Ads().ShowRV([&](bool _Rewarded) { results.push_back(_Rewarded); });
        EXPECT_EQ(Service().Last("ShowRewardedVideo")->placementId, "rv");
        EXPECT_EQ(Ads().GetRVStatus(), Status::LOADING) << "the next video loads at once";
        EXPECT_TRUE(results.empty());
        engine::LogCapture log;
        Service().FinishRewardedVideo(flag);
        // The callback also runs for false; a video without a reward is reported and not
        // swallowed.
        EXPECT_EQ(results, std::vector<bool>{flag});
        EXPECT_TRUE(
            HasErrorLine(log, std::string("AdManager - OnRVReward rv, ") + (flag ? "True" : "False")));
        // A second report for the same video finds no callback any more, so the list keeps its one
        // entry.
        Service().FinishRewardedVideo(true);
        EXPECT_EQ(results.size(), 1u) << "one result per video";
    }
}

TEST_F(AdManagerTest, RewardedVideoNotReadyDoesNothing) {
    LoadGame();
    bool called = false;
    Ads().ShowRV([&](bool) { called = true; });
    EXPECT_EQ(Service().Count("ShowRewardedVideo"), 0);
    // The one pending load is the one begun on waking; the refused press must not add another.
    EXPECT_EQ(Service().PendingLoads(AdFormat::RewardedVideo), 1) << "no second load while one runs";
    // The callback of a refused press is not kept, so a later report has nobody to call.
    Service().FinishRewardedVideo(true);
    EXPECT_FALSE(called);
}

TEST_F(AdManagerTest, FailedLoadIsTriedAgainAfterGrowingDelaysAndWhenAskedFor) {
    LoadGame();
    engine::LogCapture log;
    Service().FailLoad(AdFormat::RewardedVideo, "No fill");
    EXPECT_TRUE(log.Contains("AdManager - OnRVLoadFailed rv, No fill"));
    EXPECT_EQ(Ads().GetRVStatus(), Status::UNLOADED);
    // 5 s, then 10, 20 and 20 again (the longest delay).
    for (const double delay : {5.0, 10.0, 20.0, 20.0}) {
        SCOPED_TRACE(delay);
        const int before = Service().Count("LoadRewardedVideo");
        // Stops half a second short of the delay, then goes the rest. For the first delay there is
        // no load at 4.5 s and exactly one at 5 s.
        Wait(delay - 0.5);
        EXPECT_EQ(Service().Count("LoadRewardedVideo"), before) << "too early";
        Wait(0.5);
        EXPECT_EQ(Service().Count("LoadRewardedVideo"), before + 1);
        EXPECT_EQ(Ads().GetRVStatus(), Status::LOADING);
        // Failing this load as well starts the next, longer delay, which the next pass measures.
        Service().FailLoad(AdFormat::RewardedVideo);
    }

    // A press while it is unloaded asks for it at once; the press itself does nothing.
    bool called = false;
    const int before = Service().Count("LoadRewardedVideo");
    Ads().ShowRV([&](bool) { called = true; });
    EXPECT_EQ(Service().Count("LoadRewardedVideo"), before + 1);
    EXPECT_EQ(Service().Count("ShowRewardedVideo"), 0);
    // Finishing this load does not show a video for the earlier press; a new ShowRV is needed.
    Service().FinishLoad(AdFormat::RewardedVideo);
    Ads().ShowRV([&](bool _Rewarded) { called = _Rewarded; });
    Service().FinishRewardedVideo(true);
    EXPECT_TRUE(called) << "the next press works";

    // The interstitial's failure has its own line.
    Service().FailLoad(AdFormat::Interstitial, "timeout");
    EXPECT_TRUE(log.Contains("AdManager - OnFSLoadedFailed fs, timeout"));
}

TEST_F(AdManagerTest, OneManagerLivesThroughSceneReloads) {
    LoadGame();
    engine::Ref<AdManager> first = AdManager::Instance();
    Service().FinishAllLoads();
    // Gets past the spacing, so that ShowFS really shows one and sets the time compared after the
    // reload.
    Wait(31.0);
    Ads().ShowFS();
    const float lastFS = Ads().GetLastFSTime();
    // Starts after the first waking, so an Initialize line in it could only come from the reload.
    engine::LogCapture log;
    engine::SceneManager::LoadScene("Game");
    RunFrames(2);
    ASSERT_TRUE(first);
    EXPECT_EQ(AdManager::Instance(), first.Get());
    EXPECT_EQ(engine::FindObjectsOfType<AdManager>().size(), 1u);
    EXPECT_FALSE(log.Contains("AdManager - Initialize"));
    // A manager made anew by the reload would have lost this time, and the spacing with it.
    EXPECT_EQ(Ads().GetLastFSTime(), lastFS);
    EXPECT_EQ(Ads().GetFSStatus(), Status::LOADING);
}

TEST_F(AdManagerTest, WithoutItsConfigurationNothingIsAskedOfTheService) {
    // Has to go before LoadGame, since the manager looks for its configuration while waking.
    std::filesystem::remove(engine::Assets::Resolve("Resources/AdManager/AdData.json"));
    engine::LogCapture log;
    LoadGame();
    EXPECT_TRUE(log.Contains("AdManager: no advertising configuration"));
    EXPECT_TRUE(log.Contains("AdManager/AdData"));
    bool called = false;
    Ads().ShowRV([&](bool) { called = true; });
    Ads().ShowFS();
    Ads().ShowBanner();
    // Not even the initialisation reaches the service, and the three requests above pass without
    // any effect.
    EXPECT_TRUE(Service().Calls().empty());
    EXPECT_FALSE(called);
}

} // namespace
} // namespace crepe::test
