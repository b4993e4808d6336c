// The service locator: test doubles on first use, installed services replace them, desktop defaults.
#include "engine/platform/Services.h"

#include "engine/core/Log.h"
#include "engine/platform/MemoryKeyValueStore.h"
#include "engine/platform/desktop/DataDirectory.h"
#include "engine/platform/desktop/SqliteKeyValueStore.h"
#include "engine/platform/desktop/SystemClock.h"
#include "engine/platform/desktop/SystemNetworkReachability.h"
#include "engine/platform/testing/ManualClock.h"
#include "engine/platform/testing/RecordingHapticService.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Checks which implementation the static Services calls hand out: doubles when nothing was
// installed, then whatever was installed last. Tests read the concrete type with dynamic_cast on
// the address of the returned reference, which gives null for another type.
class ServicesTest : public test::EngineFixture {};

TEST_F(ServicesTest, FirstUseInstallsTestDoubles) {
    EXPECT_NE(dynamic_cast<MemoryKeyValueStore*>(&Services::Store()), nullptr);
    EXPECT_EQ(Services::Clock().Now(), (DateTime{2026, 1, 1, 12, 0, 0}));
    EXPECT_TRUE(Services::Network().IsReachable());

    Services::Haptics().Play(HapticKind::HeavyImpact);
    const auto* haptics = dynamic_cast<RecordingHapticService*>(&Services::Haptics());
    // An ASSERT, because the next line dereferences the pointer.
    ASSERT_NE(haptics, nullptr);
    EXPECT_EQ(haptics->Played(), std::vector<HapticKind>{HapticKind::HeavyImpact});

    // The same instance stays installed, so state carries between calls.
    Services::Store().SetInt("coins", 3);
    EXPECT_EQ(Services::Store().GetInt("coins"), 3);
}

TEST_F(ServicesTest, InstalledServicesReplaceEarlierOnes) {
    Services::Store().SetInt("coins", 3);
    Services::InstallTestDoubles();
    // Installing the doubles again brings a new, empty store, so the 3 coins are gone.
    EXPECT_FALSE(Services::Store().HasKey("coins"));

    auto clock = std::make_unique<ManualClock>(DateTime{2030, 5, 6, 7, 8, 9});
    // Taken before the move, which empties the unique_ptr but leaves the clock at its address. The
    // reference holds as long as this clock stays installed.
    ManualClock& installed = *clock;
    Services::Install(std::move(clock));
    installed.Advance(1);
    // One second was added through the reference, 9 to 10, which shows that the installed clock is
    // that very object.
    EXPECT_EQ(Services::Clock().Now(), (DateTime{2030, 5, 6, 7, 8, 10}));
}

TEST_F(ServicesTest, DefaultsUseTheDesktopServicesAndTheStoreFileInTheDataDirectory) {
    const test::TempDirectory directory;
    const std::filesystem::path dataDirectory = directory.Path() / "data";
    // The "data" folder is not created here, so a persistent store also means that it was made on
    // the way.
    Services::InstallDefaults(dataDirectory);

    const auto* store = dynamic_cast<SqliteKeyValueStore*>(&Services::Store());
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_EQ(store->Path(), dataDirectory / c_StoreFileName);
    EXPECT_NE(dynamic_cast<SystemClock*>(&Services::Clock()), nullptr);
    EXPECT_NE(dynamic_cast<SystemNetworkReachability*>(&Services::Network()), nullptr);

    // The capture has to exist before Play, whose only visible effect here is the log line.
    const LogCapture log;
    Services::Haptics().Play(HapticKind::LightImpact);
    EXPECT_TRUE(log.Contains("Haptic: LightImpact"));
}

} // namespace
} // namespace engine
