// Local notification seam: the game registers a channel, schedules notifications at a local time and
// cancels all of them. Desktop: StoredNotificationService (logs, keeps the schedule in the store); test
// double: RecordingNotificationService.
#pragma once

#include "engine/platform/Clock.h"

#include <string>
#include <string_view>

namespace engine {

// Importance levels on the scale of mobile notification channels.
enum class NotificationImportance { None = 0, Low = 2, Default = 3, High = 4 };

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    NotificationImportance importance = NotificationImportance::Default;

    [[nodiscard]] bool operator==(const NotificationChannel&) const = default;
};

struct Notification {
    std::string channelId;
    std::string title;
    std::string text;
    std::string smallIcon; // name of an icon shipped with the app
    std::string largeIcon;
    DateTime fireTime; // local time

    [[nodiscard]] bool operator==(const Notification&) const = default;
};

class NotificationService {
public:
    NotificationService() = default;
    virtual ~NotificationService() = default;
    NotificationService(const NotificationService&) = delete;
    NotificationService& operator=(const NotificationService&) = delete;

    // Registering a channel again with the same id replaces it.
    virtual void RegisterChannel(const NotificationChannel& _Channel) = 0;
    // Schedules _Notification on its channel at its fire time.
    virtual void Schedule(const Notification& _Notification) = 0;
    // Cancels every scheduled and shown notification of the app.
    virtual void CancelAll() = 0;
};

} // namespace engine
