// Coins earned while away, their popup and coin burst, and the reminder notification kept 12 hours
// ahead by the notification manager that outlives the scene.
#include "engine/platform/testing/ManualClock.h"
#include "engine/platform/testing/RecordingNotificationService.h"
#include "game/flow/CurrencyView.h"
#include "game/flow/IncrementalManager.h"
#include "game/flow/NotificationsManager.h"
#include "game/flow/PopupView.h"
#include "tests/game/flow/FlowFixture.h"

#include <gtest/gtest.h>

namespace crepe::test {
namespace {

// Drives the passing of time with a manual clock: a test loads the game, advances the clock and
// reloads the scene, and the new scene pays for the hours since the stored last visit. The payment
// shows in the save, the popup and the currency view, while the reminder is read from the
// recording notification service. Starting at 8:00 puts the reminder twelve hours ahead on the
// same day, at 20:00.
constexpr engine::DateTime c_Start{2026, 5, 1, 8, 0, 0};

class OfflineEarningsTest : public FlowFixture {
protected:
    // Not owned: the installed service holds the clock, so the pointer is good only as long as
    // that clock stays installed.
    engine::ManualClock* clock = nullptr;

    void SetUp() override {
        FlowFixture::SetUp();
        auto manual = std::make_unique<engine::ManualClock>(c_Start);
        // Taken before the move below, which leaves manual null.
        clock = manual.get();
        engine::Services::Install(std::move(manual));
    }
    void Reload() {
        engine::SceneManager::LoadScene("Game");
        // The frames let the scene change happen and the new scene start before a test looks at
        // it.
        RunFrames(2);
    }
    static engine::RecordingNotificationService& Notifications() {
        return dynamic_cast<engine::RecordingNotificationService&>(engine::Services::Notifications());
    }
    static PopupView& Popup() { return *PopupView::Instance(); }
};

TEST_F(OfflineEarningsTest, WholeHoursUpToTwelveArePaidAndAnnounced) {
    LoadGame();
    EXPECT_FALSE(Popup().IsShown()) << "first visit: nothing";
    struct Away {
        const char* name;
        std::int64_t seconds;
        int coins;
    };
    // The rate is 7 coins for each full hour: 12 * 7 = 84 and 3 * 7 = 21, with the odd 5 seconds
    // dropped. The order matters, because each case starts from the time that the one before it
    // stored.
    const Away cases[] = {
        {"59 minutes", 59 * 60, 0},
        {"30 hours, clamped to 12", 30 * 3600, 84},
        {"clock set back 5 hours", -5 * 3600, 0},
        {"3 hours and a bit", 3 * 3600 + 5, 21},
    };
    int total = 0;
    for (const Away& away : cases) {
        SCOPED_TRACE(away.name);
        clock->Advance(away.seconds);
        Reload();
        total += away.coins;
        EXPECT_EQ(Save().GetCurrency(), total);
        EXPECT_EQ(Popup().IsShown(), away.coins > 0);
        if (away.coins > 0) {
            EXPECT_EQ(Popup().GetTitle(), "While you were away, you earned");
            EXPECT_EQ(Popup().GetRewardText(), "+" + std::to_string(away.coins));
            EXPECT_EQ(CurrencyView::Instance()->GetShownCurrency(), total) << "banked and shown at once";
        }
        // The visit is stored even when it pays nothing or the clock went backwards. Had the
        // earlier time been kept after the 5 hours back, the next 3 hours would still lie 2 hours
        // before it and pay 0, not 21.
        EXPECT_EQ(Save().GetLastDateTime(), clock->Now());
    }
}

TEST_F(OfflineEarningsTest, ClaimingStartsTheCoinBurstWhichShowsTheCoinsAgain) {
    LoadGame();
    clock->Advance(2 * 3600);
    Reload();
    ASSERT_TRUE(Popup().IsShown());
    // The 14 coins are already banked and shown, so the display is zeroed to prove that the burst
    // brings them back.
    CurrencyView::Instance()->SetCurrency(0);
    Popup().OnClaimButton();
    EXPECT_FALSE(Popup().IsShown());
    RunFrames(120); // the burst (without coins in this scene) runs its course
    EXPECT_EQ(CurrencyView::Instance()->GetShownCurrency(), 14);
}

TEST_F(OfflineEarningsTest, OneReminderIsKeptTwelveHoursAhead) {
    LoadGame();
    const auto expectReminder = [](const std::string& _Text, const engine::DateTime& _At) {
        const std::vector<engine::Notification>& scheduled = Notifications().Scheduled();
        // The size is asserted before the first element is read. A failed ASSERT leaves only this
        // lambda, and the test goes on.
        ASSERT_EQ(scheduled.size(), 1u);
        EXPECT_EQ(scheduled[0], (engine::Notification{"Android_channel", "ZIMBOLA", _Text, "small_icon",
                                                      "large_icon", _At}));
    };
    const engine::DateTime inTwelveHours{2026, 5, 1, 20, 0, 0};
    // 84 is the most an absence can pay: 12 hours at 7 coins.
    expectReminder("84 coins are waiting for you, claim them NOW!", inTwelveHours);

    // Buying an offline-earnings step schedules it again with the new amount.
    clock->Advance(600);
    Save().SetCurrency(1000);
    IncrementalManager& shop = *IncrementalManager::Instance();
    // Calls the manager directly, without the button. The step raises the rate from 7 to 8 coins,
    // and 12 * 8 = 96.
    shop.OnButtonTap(std::shared_ptr<const IncrementalData>(shop.GetIncrementals()[2]));
    expectReminder("96 coins are waiting for you, claim them NOW!", engine::DateTime{2026, 5, 1, 20, 10, 0});
}

TEST_F(OfflineEarningsTest, NoOfflineEarningsMeansTheOtherReminder) {
    // A value of 0 at step 0 pays nothing for any absence, so there is no amount to announce. It
    // is written before LoadGame so that the scene starts with it.
    WriteUpgrade("OfflineEarnings", 2, 0);
    LoadGame();
    ASSERT_EQ(Notifications().Scheduled().size(), 1u);
    EXPECT_EQ(Notifications().Scheduled()[0].text, "Customers are waiting for you, don't make them wait!");
}

TEST_F(OfflineEarningsTest, NotificationManagerOutlivesTheSceneAndRegistersItsChannelOnce) {
    LoadGame();
    engine::Ref<NotificationsManager> first = NotificationsManager::instance;
    ASSERT_TRUE(first);
    Reload();
    Reload();
    // Three loads of the scene must leave the first manager in place, with no second one beside
    // it. A duplicate that stayed alive could register the channel or schedule the reminder again.
    EXPECT_EQ(NotificationsManager::instance.Get(), first.Get());
    EXPECT_EQ(engine::FindObjectsOfType<NotificationsManager>().size(), 1u);
    EXPECT_EQ(Notifications().Channels(),
              (std::vector<engine::NotificationChannel>{{"Android_channel", "Default android channel",
                                                         "Generic notifications",
                                                         engine::NotificationImportance::High}}));
    EXPECT_EQ(Notifications().Scheduled().size(), 1u);
}

} // namespace
} // namespace crepe::test
