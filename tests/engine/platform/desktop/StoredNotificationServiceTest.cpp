// Desktop notifications: channels and the schedule are kept in the store, cancel-all empties the
// schedule, and unreadable stored text reads as empty instead of failing.
#include "engine/platform/desktop/StoredNotificationService.h"

#include "engine/core/Log.h"
#include "engine/platform/MemoryKeyValueStore.h"
#include "engine/platform/Services.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Drives the service through its public calls and then reads the result straight from the store
// with the static ReadSchedule and ReadChannels, so an answer remembered only inside the service
// object would not pass. The store is the shared state: a fresh in-memory one is installed for
// each test and removed afterwards, which keeps tests independent of each other.
class StoredNotificationServiceTest : public testing::Test {
protected:
    StoredNotificationServiceTest() {
        // The service member is built before this body runs, so its constructor cannot count on
        // this test's store; it is first needed by the calls in the tests.
        Services::Reset();
        Services::Install(std::make_unique<MemoryKeyValueStore>());
    }
    ~StoredNotificationServiceTest() override { Services::Reset(); }

    StoredNotificationService service;
    const Notification reminder{
        "Android_channel", "ZIMBOLA",    "84 coins are waiting for you, claim them NOW!",
        "small_icon",      "large_icon", DateTime{2026, 1, 2, 0, 30, 0}};
};

TEST_F(StoredNotificationServiceTest, ScheduleIsKeptInTheStoreUntilCancelled) {
    service.Schedule(reminder);
    Notification second = reminder;
    second.fireTime = DateTime{2026, 1, 3, 8, 0, 0};
    service.Schedule(second);
    EXPECT_EQ(StoredNotificationService::ReadSchedule(Services::Store()),
              (std::vector<Notification>{reminder, second}));

    // A new service over the same store (a restart) sees the same schedule.
    StoredNotificationService restarted;
    // This instance has scheduled nothing itself, so an empty schedule afterwards shows that
    // cancelling works on the stored entries.
    restarted.CancelAll();
    EXPECT_TRUE(StoredNotificationService::ReadSchedule(Services::Store()).empty());
    restarted.Schedule(second);
    EXPECT_EQ(StoredNotificationService::ReadSchedule(Services::Store()), std::vector<Notification>{second});
}

TEST_F(StoredNotificationServiceTest, ChannelRegisteredAgainReplacesTheEarlierOne) {
    NotificationChannel channel{"Android_channel", "Default android channel", "Generic notifications",
                                NotificationImportance::High};
    service.RegisterChannel(channel);
    service.RegisterChannel(NotificationChannel{"other", "Other", "", NotificationImportance::Low});
    // The id stays the same and only the description differs, so the id alone decides what is
    // replaced. The new entry goes to the end, which is why "other" is now first.
    channel.description = "Reminders";
    service.RegisterChannel(channel);
    const std::vector<NotificationChannel> channels =
        StoredNotificationService::ReadChannels(Services::Store());
    ASSERT_EQ(channels.size(), 2u);
    EXPECT_EQ(channels[0].id, "other");
    EXPECT_EQ(channels[1], channel);
}

TEST_F(StoredNotificationServiceTest, UnreadableStoredTextCountsAsEmptyAndIsReplaced) {
    LogCapture log;
    Services::Store().SetString(StoredNotificationService::c_ScheduleKey, "{broken");
    EXPECT_TRUE(StoredNotificationService::ReadSchedule(Services::Store()).empty());
    EXPECT_TRUE(log.Contains("Notifications.Schedule"));
    // Adding to unreadable text starts from an empty schedule, so exactly one entry is stored.
    service.Schedule(reminder);
    EXPECT_EQ(StoredNotificationService::ReadSchedule(Services::Store()),
              std::vector<Notification>{reminder});
}

} // namespace
} // namespace engine
