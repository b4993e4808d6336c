// The reminder notifications. Scheduling through the platform arrives with the upgrades issue; until
// then no manager exists and no reminder is scheduled.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>

namespace crepe {

class NotificationsManager : public engine::Behaviour {
public:
    static constexpr const char* c_AndroidChannelId = "Android_channel";

    // The last manager that woke; it survives scene reloads. Empty when there is none.
    static inline engine::Ref<NotificationsManager> instance;

    void SendNotification(const std::string& _Title, const std::string& _Subtitle, const std::string& _Desc,
                          int _HourCount, int _MinCount);
    void CancelNotifications();
};

} // namespace crepe
