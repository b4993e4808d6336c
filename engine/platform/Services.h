// The locator the game reaches the platform through: one installed implementation per service.
// A service asked for before anything was installed gets its test double, so unit tests of other
// modules never need to set the platform up. Main thread only.
#pragma once

#include "engine/platform/AdService.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Clock.h"
#include "engine/platform/HapticService.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/NetworkReachability.h"
#include "engine/platform/NotificationService.h"

#include <filesystem>
#include <memory>

namespace engine {

class Services {
public:
    Services() = delete;

    [[nodiscard]] static KeyValueStore& Store();
    [[nodiscard]] static engine::Clock& Clock();
    [[nodiscard]] static NetworkReachability& Network();
    [[nodiscard]] static HapticService& Haptics();
    [[nodiscard]] static engine::Analytics& Analytics();
    [[nodiscard]] static AdService& Ads();
    [[nodiscard]] static NotificationService& Notifications();

    // Each replaces (and destroys) the service installed before; references taken earlier dangle.
    static void Install(std::unique_ptr<KeyValueStore> _Store);
    static void Install(std::unique_ptr<engine::Clock> _Clock);
    static void Install(std::unique_ptr<NetworkReachability> _Network);
    static void Install(std::unique_ptr<HapticService> _Haptics);
    static void Install(std::unique_ptr<engine::Analytics> _Analytics);
    static void Install(std::unique_ptr<AdService> _Ads);
    static void Install(std::unique_ptr<NotificationService> _Notifications);

    // Desktop services (Services_Desktop.cpp; the web build installs its own): the SQLite store at
    // _DataDirectory / c_StoreFileName, the system clock, the system network, logged haptics, local-only
    // analytics, the drawn advertising stand-in (always filled) and notifications logged and kept in the
    // store.
    static void InstallDefaults(const std::filesystem::path& _DataDirectory);
    // Memory store, manual clock at 2026-01-01 12:00:00, reachable network, and recording haptics,
    // analytics, advertising and notifications.
    static void InstallTestDoubles();
    // Destroys every service (closing the store file); the next request installs a test double.
    static void Reset();
};

} // namespace engine
