// Service slots and the lazy installation of test doubles.
#include "engine/platform/Services.h"

#include "engine/core/Log.h"
#include "engine/platform/MemoryKeyValueStore.h"
#include "engine/platform/testing/FixedNetworkReachability.h"
#include "engine/platform/testing/ManualClock.h"
#include "engine/platform/testing/RecordingAdService.h"
#include "engine/platform/testing/RecordingAnalytics.h"
#include "engine/platform/testing/RecordingHapticService.h"
#include "engine/platform/testing/RecordingNotificationService.h"

namespace engine {

namespace {

constexpr DateTime c_TestStartTime{2026, 1, 1, 12, 0, 0};

// One owning pointer per service. A null slot means nothing is installed, and that is the state
// GetOrInstall looks for.
struct ServiceSlots {
    std::unique_ptr<KeyValueStore> store;
    std::unique_ptr<Clock> clock;
    std::unique_ptr<NetworkReachability> network;
    std::unique_ptr<HapticService> haptics;
    std::unique_ptr<Analytics> analytics;
    std::unique_ptr<AdService> ads;
    std::unique_ptr<NotificationService> notifications;
};

// The function-local static is built on the first call, so the slots are ready even when a service
// is requested during another file's static initialization.
ServiceSlots& Slots() {
    static ServiceSlots s_Slots;
    return s_Slots;
}

// This and the following makers return the interface pointer, not the concrete one, so that their
// addresses match the function pointer type GetOrInstall takes.
std::unique_ptr<KeyValueStore> MakeTestStore() {
    return std::make_unique<MemoryKeyValueStore>();
}
std::unique_ptr<Clock> MakeTestClock() {
    return std::make_unique<ManualClock>(c_TestStartTime);
}
std::unique_ptr<NetworkReachability> MakeTestNetwork() {
    return std::make_unique<FixedNetworkReachability>(true);
}
std::unique_ptr<HapticService> MakeTestHaptics() {
    return std::make_unique<RecordingHapticService>();
}
std::unique_ptr<Analytics> MakeTestAnalytics() {
    return std::make_unique<RecordingAnalytics>();
}
std::unique_ptr<AdService> MakeTestAds() {
    return std::make_unique<RecordingAdService>();
}
std::unique_ptr<NotificationService> MakeTestNotifications() {
    return std::make_unique<RecordingNotificationService>();
}

// The slot is taken by reference, so the double made on the first request stays there and later
// requests return the same object. T is deduced from both the slot and the maker, and a mismatched
// pair does not compile.
template <class T>
T& GetOrInstall(std::unique_ptr<T>& _Slot, std::unique_ptr<T> (*_MakeDouble)(), const char* _Name) {
    // Also true after a null pointer was installed, not just before the first Install.
    if (!_Slot) {
        // Info, not warning: in unit tests of other modules this is the expected path.
        Log::Info("Services: no ", _Name, " installed; using its test double");
        _Slot = _MakeDouble();
    }
    return *_Slot;
}

} // namespace

KeyValueStore& Services::Store() {
    return GetOrInstall(Slots().store, &MakeTestStore, "key-value store");
}

Clock& Services::Clock() {
    return GetOrInstall(Slots().clock, &MakeTestClock, "clock");
}

NetworkReachability& Services::Network() {
    return GetOrInstall(Slots().network, &MakeTestNetwork, "network reachability");
}

HapticService& Services::Haptics() {
    return GetOrInstall(Slots().haptics, &MakeTestHaptics, "haptic service");
}

Analytics& Services::Analytics() {
    return GetOrInstall(Slots().analytics, &MakeTestAnalytics, "analytics");
}

AdService& Services::Ads() {
    return GetOrInstall(Slots().ads, &MakeTestAds, "advertising service");
}

NotificationService& Services::Notifications() {
    return GetOrInstall(Slots().notifications, &MakeTestNotifications, "notification service");
}

// The Install overloads are told apart by the interface in the pointer type, so a bare nullptr
// would be ambiguous. A typed null pointer is accepted and empties the slot.
void Services::Install(std::unique_ptr<AdService> _Ads) {
    Slots().ads = std::move(_Ads);
}

void Services::Install(std::unique_ptr<NotificationService> _Notifications) {
    Slots().notifications = std::move(_Notifications);
}

// The type is written with its namespace because inside the class the plain name means the static
// method Analytics.
void Services::Install(std::unique_ptr<engine::Analytics> _Analytics) {
    Slots().analytics = std::move(_Analytics);
}

// The new store already exists when the old one is destroyed here. If both use the same file,
// install a null store first, as InstallDefaults does.
void Services::Install(std::unique_ptr<KeyValueStore> _Store) {
    Slots().store = std::move(_Store);
}

void Services::Install(std::unique_ptr<engine::Clock> _Clock) {
    Slots().clock = std::move(_Clock);
}

void Services::Install(std::unique_ptr<NetworkReachability> _Network) {
    Slots().network = std::move(_Network);
}

void Services::Install(std::unique_ptr<HapticService> _Haptics) {
    Slots().haptics = std::move(_Haptics);
}

void Services::InstallTestDoubles() {
    // Slots already filled are replaced too, so whatever earlier doubles held is dropped.
    Install(MakeTestStore());
    Install(MakeTestClock());
    Install(MakeTestNetwork());
    Install(MakeTestHaptics());
    Install(MakeTestAnalytics());
    Install(MakeTestAds());
    Install(MakeTestNotifications());
}

void Services::Reset() {
    // The assignment moves a null into each slot in declaration order, so the store is destroyed
    // first and the notification service last.
    Slots() = ServiceSlots{};
}

} // namespace engine
