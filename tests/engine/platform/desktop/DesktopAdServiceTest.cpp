// The desktop advertising stand-in: loads end after a short while (filled, not filled, or failing the
// first time), full-screen placeholders count down and report a watched video honestly, and the banner
// is laid out in the rectangle it was given.
#include "engine/platform/desktop/DesktopAdService.h"

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace engine {
namespace {

// Runs the ad service on simulated frames. A load only starts inside its call and ends during
// later RunFrames calls, when an event reports it, and only then can the placement be shown.
// Listen turns each event into one line of text in events, so a test compares whole lists and also
// notices events that should not have come. The order is to listen, initialize, load, run frames,
// then show.
class DesktopAdServiceTest : public test::EngineFixture {
protected:
    std::vector<std::string> events;
    std::vector<Subscription> subscriptions;

    // A line is the event's name and the placement, then an error if there is one, such as
    // "rv-failed r1 No fill". Reward lines end in the outcome instead, as in "reward r1 false".
    void Listen(AdService& _Service) {
        // Builds one handler per event. The handler keeps the name as a bare pointer, which is
        // fine for the literals passed below.
        const auto record = [this](const char* _Name) {
            return [this, _Name](const AdEventData& _Data) {
                events.push_back(
                    std::string(_Name) + " " + _Data.placementId +
                    (_Data.error.empty() ? "" : " " + _Data.error) +
                    (std::string(_Name) == "reward" ? (_Data.rewarded ? " true" : " false") : ""));
            };
        };
        subscriptions.push_back(_Service.onBannerLoaded.Subscribe(record("banner")));
        subscriptions.push_back(_Service.onBannerLoadFailed.Subscribe(record("banner-failed")));
        subscriptions.push_back(_Service.onInterstitialLoaded.Subscribe(record("fs")));
        subscriptions.push_back(_Service.onInterstitialLoadFailed.Subscribe(record("fs-failed")));
        subscriptions.push_back(_Service.onRewardedVideoLoaded.Subscribe(record("rv")));
        subscriptions.push_back(_Service.onRewardedVideoLoadFailed.Subscribe(record("rv-failed")));
        subscriptions.push_back(_Service.onRewardedVideoReward.Subscribe(record("reward")));
    }

    // Counts 60 frames to a second, plus one, so that truncation or rounding cannot stop just
    // short of the end: 1.5 seconds give 91 frames.
    static int Frames(float _Seconds) { return static_cast<int>(_Seconds * 60.0f) + 1; }
};

TEST_F(DesktopAdServiceTest, LoadsEndAfterAWhileAsTheFillModeSays) {
    struct Case {
        const char* name;
        DesktopAdFill fill;
        std::vector<std::string> first;
        std::vector<std::string> second;
    };
    // The second load is what tells a lasting failure from FailFirst, which fails once and then
    // fills.
    const Case cases[] = {
        {"fill", DesktopAdFill::Fill, {"rv r1"}, {"rv r1"}},
        {"nofill", DesktopAdFill::NoFill, {"rv-failed r1 No fill"}, {"rv-failed r1 No fill"}},
        {"fail", DesktopAdFill::FailFirst, {"rv-failed r1 Load failed: network error"}, {"rv r1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DesktopAdService::ParseFill(c.name), c.fill);
        // A new service for each case, so a failure counted in one case cannot affect the next.
        DesktopAdService service(c.fill);
        events.clear();
        // Dropped before Listen adds the handlers for this round's service, so the list does not
        // grow from case to case.
        subscriptions.clear();
        Listen(service);
        service.Initialize("app", "key");
        service.LoadRewardedVideo("r1", {});
        EXPECT_TRUE(events.empty()) << "nothing is reported from inside the call";
        RunFrames(Frames(DesktopAdService::c_LoadSeconds));
        EXPECT_EQ(events, c.first);
        events.clear();
        service.LoadRewardedVideo("r1", {});
        RunFrames(Frames(DesktopAdService::c_LoadSeconds));
        EXPECT_EQ(events, c.second);
    }
}

TEST_F(DesktopAdServiceTest, RewardedVideoIsWatchedWhenItsCountdownEndsAndNotWhenClosedEarly) {
    DesktopAdService service;
    Listen(service);
    service.Initialize("app", "key");
    // Both rounds use the same service, so the second also shows that a new load and showing work
    // after a finished one.
    for (const bool closeEarly : {false, true}) {
        events.clear();
        service.LoadRewardedVideo("r1", {});
        RunFrames(Frames(DesktopAdService::c_LoadSeconds));
        service.ShowRewardedVideo("r1");
        ASSERT_TRUE(service.IsShowingFullScreen());
        EXPECT_EQ(service.GetFullScreenFormat(), AdFormat::RewardedVideo);
        // One second passes, less than the video's length, so the placeholder must still be up.
        RunFrames(60);
        EXPECT_TRUE(service.IsShowingFullScreen()) << "still counting down";
        if (closeEarly) {
            service.GetCloseButton()->Click();
        } else {
            // The rest of the countdown: a length of 5 seconds would give 60 + 241 = 301 frames,
            // one more than needed.
            RunFrames(Frames(DesktopAdService::c_RewardedVideoSeconds - 1.0f));
        }
        EXPECT_FALSE(service.IsShowingFullScreen());
        // Closing early still reports an outcome, only a false one, and each showing reports
        // exactly once.
        EXPECT_EQ(events,
                  (std::vector<std::string>{"rv r1", closeEarly ? "reward r1 false" : "reward r1 true"}));
    }
    // A video is shown once per load.
    events.clear();
    // The load was used up by the last showing, so this call has nothing to show.
    service.ShowRewardedVideo("r1");
    EXPECT_FALSE(service.IsShowingFullScreen());
}

TEST_F(DesktopAdServiceTest, InterstitialClosesByItselfWithoutAReward) {
    DesktopAdService service;
    Listen(service);
    service.Initialize("app", "key");
    service.LoadInterstitial("f1", {});
    RunFrames(Frames(DesktopAdService::c_LoadSeconds));
    service.ShowInterstitial("f1");
    EXPECT_EQ(service.GetFullScreenFormat(), AdFormat::Interstitial);
    RunFrames(Frames(DesktopAdService::c_InterstitialSeconds));
    EXPECT_FALSE(service.IsShowingFullScreen());
    // The reward event is subscribed too, so a list holding only the load proves that none was
    // sent.
    EXPECT_EQ(events, std::vector<std::string>{"fs f1"});
}

TEST_F(DesktopAdServiceTest, BannerStripFillsTheRectangleCountedFromTheTop) {
    Screen::SetSize(540, 960); // half the reference size: half a pixel per canvas unit
    DesktopAdService service;
    service.Initialize("app", "key");
    // The rectangle's y is counted down from the top: 885 + 75 = 960, so it ends at the bottom
    // edge of the screen.
    service.ShowBanner("b1", AdRect{0, 885, 540, 75});
    EXPECT_FALSE(service.IsShowingBanner()) << "nothing loaded yet";
    service.LoadBanner("b1", {});
    RunFrames(Frames(DesktopAdService::c_LoadSeconds));
    service.ShowBanner("b1", AdRect{0, 885, 540, 75});
    ASSERT_TRUE(service.IsShowingBanner());
    RunFrames(1);
    // The screen rectangle is in pixels with y counted up from the bottom, so y is 960 - 885 - 75
    // = 0. At half a pixel per canvas unit the strip must be 150 units high to give 75 pixels.
    // Pixels taken for units would give 37.5.
    const Rect strip = service.GetBanner()
                           ->GetTransform()
                           ->Find("Strip")
                           ->GetGameObject()
                           ->GetComponent<RectTransform>()
                           ->GetScreenRect();
    EXPECT_NEAR(strip.x, 0.0f, 0.01f);
    EXPECT_NEAR(strip.y, 0.0f, 0.01f) << "the bottom of the screen";
    EXPECT_NEAR(strip.width, 540.0f, 0.01f);
    EXPECT_NEAR(strip.height, 75.0f, 0.01f);
}

} // namespace
} // namespace engine
