// Desktop notifications: nothing pops up on a desktop, so each request is logged and the channels and
// the schedule are kept in the key-value store, where they survive restarts and tests can read them.
#pragma once

#include "engine/platform/KeyValueStore.h"
#include "engine/platform/NotificationService.h"

#include <vector>

namespace engine {

class StoredNotificationService final : public NotificationService {
public:
    // Store keys; the values are JSON text.
    static constexpr const char* c_ChannelsKey = "Notifications.Channels";
    static constexpr const char* c_ScheduleKey = "Notifications.Schedule";

    void RegisterChannel(const NotificationChannel& _Channel) override;
    void Schedule(const Notification& _Notification) override;
    void CancelAll() override;

    // What the store holds, in registration and scheduling order. Unreadable text reads as empty, with
    // a warning naming the key, and is replaced by the next write.
    [[nodiscard]] static std::vector<NotificationChannel> ReadChannels(const KeyValueStore& _Store);
    [[nodiscard]] static std::vector<Notification> ReadSchedule(const KeyValueStore& _Store);
};

} // namespace engine
