// The reminder notifications. No scene has a manager, and sending or cancelling schedules nothing.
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
