/*
 * Keeps one manager alive across scene loads and turns its calls into requests to the platform's
 * notification service. Awake settles which copy stays and registers the channel; SendNotification
 * then posts under that same channel id, so the two must keep using the same constant.
 */
#include "game/flow/NotificationsManager.h"

#include "engine/assets/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/platform/Services.h"

namespace crepe {

ENGINE_COMPONENT(NotificationsManager);

void NotificationsManager::Awake() {
    // Every reload of the scene brings a new copy; the one already alive keeps the job.
    if (NotificationsManager* current = instance.Get(); current != nullptr && current != this) {
        engine::Object::Destroy(GetGameObject());
        // Leaves before the channel is registered again and before instance is changed.
        return;
    }
    instance.Reset(this);
    if (GetTransform()->GetParent() != nullptr) {
        GetTransform()->SetParent(nullptr); // only a root object can survive a scene load
    }
    GetGameObject()->SetDontDestroyOnLoad();
    m_AndroidNotifChannel =
        engine::NotificationChannel{c_AndroidChannelId, "Default android channel", "Generic notifications",
                                    engine::NotificationImportance::High};
    engine::Services::Notifications().RegisterChannel(m_AndroidNotifChannel);
}

void NotificationsManager::SendNotification(const std::string& _Title, const std::string&,
                                            const std::string& _Desc, int _HourCount, int _MinCount) {
    const engine::DateTime now = engine::Services::Clock().Now();
    // The delay is added as seconds: 1 hour 30 minutes is 3600 + 1800 = 5400. Widening to 64 bits
    // before multiplying keeps a large hour count from overflowing int.
    const std::int64_t fire = now.ToUnixSeconds() + static_cast<std::int64_t>(_HourCount) * 3600 +
                              static_cast<std::int64_t>(_MinCount) * 60;
    engine::Services::Notifications().Schedule(engine::Notification{c_AndroidChannelId, _Title, _Desc,
                                                                    c_SmallIcon, c_LargeIcon,
                                                                    engine::DateTime::FromUnixSeconds(fire)});
}

void NotificationsManager::CancelNotifications() {
    engine::Services::Notifications().CancelAll();
}

} // namespace crepe
