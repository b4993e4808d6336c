#include "game/flow/NotificationsManager.h"

namespace crepe {

void NotificationsManager::SendNotification(const std::string&, const std::string&, const std::string&, int,
                                            int) {}

void NotificationsManager::CancelNotifications() {}

} // namespace crepe
