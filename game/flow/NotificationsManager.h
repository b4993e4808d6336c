// The reminder notifications: registers the app's notification channel once and schedules and cancels
// local notifications through the platform. It survives scene reloads.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/platform/NotificationService.h"

#include <string>

namespace crepe {

class NotificationsManager : public engine::Behaviour {
public:
    static constexpr const char* c_AndroidChannelId = "Android_channel";
    static constexpr const char* c_SmallIcon = "small_icon";
    static constexpr const char* c_LargeIcon = "large_icon";

    // The manager that woke first and survives reloads; empty when there is none.
    static inline engine::Ref<NotificationsManager> instance;

    // Schedules a notification _HourCount hours and _MinCount minutes from now (local time) with
    // _Title and _Desc as its text; _Subtitle is not shown.
    void SendNotification(const std::string& _Title, const std::string& _Subtitle, const std::string& _Desc,
                          int _HourCount, int _MinCount);
    // Cancels every notification of the app, scheduled or shown.
    void CancelNotifications();

    [[nodiscard]] const engine::NotificationChannel& GetChannel() const { return m_AndroidNotifChannel; }

protected:
    void Awake() override;

private:
    engine::NotificationChannel m_AndroidNotifChannel;
};

} // namespace crepe
