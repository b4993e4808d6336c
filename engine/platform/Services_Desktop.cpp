// The desktop's services (the web build installs its own set in app/web).
#include "engine/platform/Services.h"
#include "engine/platform/desktop/DataDirectory.h"
#include "engine/platform/desktop/DesktopAdService.h"
#include "engine/platform/desktop/LogAnalytics.h"
#include "engine/platform/desktop/LogHapticService.h"
#include "engine/platform/desktop/SqliteKeyValueStore.h"
#include "engine/platform/desktop/StoredNotificationService.h"
#include "engine/platform/desktop/SystemClock.h"
#include "engine/platform/desktop/SystemNetworkReachability.h"

namespace engine {

void Services::InstallDefaults(const std::filesystem::path& _DataDirectory) {
    // Close the earlier store before opening the new one, which may use the same file.
    Install(std::unique_ptr<KeyValueStore>{});
    Install(std::make_unique<SqliteKeyValueStore>(_DataDirectory / c_StoreFileName));
    Install(std::make_unique<SystemClock>());
    Install(std::make_unique<SystemNetworkReachability>());
    Install(std::make_unique<LogHapticService>());
    Install(std::make_unique<LogAnalytics>());
    Install(std::make_unique<DesktopAdService>());
    Install(std::make_unique<StoredNotificationService>());
}

} // namespace engine
