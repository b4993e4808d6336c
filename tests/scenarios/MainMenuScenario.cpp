// The real game scene's interface: the main menu shows level and coins, PLAY plays its sound and
// starts the choice, settings survive a reload, a touch on a button is not a touch of the game, and
// the no-network screen locks the game when the network goes away.
#include "engine/assets/Content.h"
#include "engine/audio/Audio.h"
#include "engine/audio/backends/null/NullAudioBackend.h"
#include "engine/core/SceneManager.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Services.h"
#include "engine/platform/testing/FixedNetworkReachability.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/AirplaneFightView.h"
#include "game/flow/FSMManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/MainMenuView.h"
#include "game/flow/SaveManager.h"
#include "game/flow/SettingsView.h"
#include "game/flow/UIManager.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace crepe::test {
namespace {

// Each test puts its store values or network in place, calls Start to load the game scene, then
// drives it by tapping objects found by path and reads the result from the singletons, the texts
// and the audio history.
class MainMenuScenario : public engine::test::EngineFixture {
protected:
    // Null until Start installs the backend. The fixture doesn't own it, and its history carries
    // on across a scene reload.
    engine::NullAudioBackend* audio = nullptr;

    // Called by each test rather than from SetUp, so that a test can fill the store or install a
    // network first.
    void Start() {
        audio = &engine::Audio::InstallNull();
        ASSERT_EQ(engine::Content::LoadSettings().GetMessage(), "");
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Game"));
        RunFrames(30); // main menu faded in
    }

    // The game's own canvas (the advertising front has one of its own).
    static engine::Transform* GameCanvas() { return engine::FindObjectOfType<UIManager>()->GetTransform(); }

    // The canvas is looked up on every call, so paths still resolve after a reload. A path that
    // isn't found fails the test by name and gives (0, 0) instead of dereferencing null.
    static glm::vec2 CentreOf(const std::string& _Path) {
        engine::Transform* canvas = GameCanvas();
        engine::Transform* target = canvas->Find(_Path);
        EXPECT_NE(target, nullptr) << _Path;
        return target ? target->GetGameObject()
                            ->GetComponent<engine::RectTransform>()
                            ->GetScreenRect()
                            .GetCenter()
                      : glm::vec2(0.0f);
    }

    // The press is due 0.01 s from now and lasts 0.05 s, so it is over after 0.06 s; six frames at
    // 60 per second cover 0.1 s. They run here, while the local script is still alive.
    void Tap(const std::string& _Path) {
        engine::ScriptedInput script;
        script.TapAt(engine::Time::GetTimeAsDouble() + 0.01, CentreOf(_Path), 0.05);
        RunFrames(6);
    }

    // The path must lead to an object with a Text, as both lookups are dereferenced at once.
    static std::string TextAt(const std::string& _Path) {
        engine::Transform* canvas = GameCanvas();
        return canvas->Find(_Path)->GetGameObject()->GetComponent<engine::Text>()->GetText();
    }
};

TEST_F(MainMenuScenario, PlayButtonPlopsAndStartsTheChoice) {
    engine::Services::Store().SetInt("Tutorial", 1);
    engine::Services::Store().SetInt("Level", 3);
    engine::Services::Store().SetInt("Currency", 250);
    Start();
    EXPECT_EQ(TextAt("MainMenu/LevelText"), "LEVEL 3");
    EXPECT_EQ(TextAt("Currency/Pill/Amount"), "250");

    bool overInterface = false;
    // The button counts as down only on the frame of the press, so the hook looks during each
    // frame and latches what it sees; after Tap returns it would be too late.
    const int hook = engine::Engine::AddHook(engine::FrameStage::Physics, [&] {
        overInterface =
            overInterface || (engine::Input::GetMouseButtonDown(0) && engine::EventSystem::IsPointerOverUI());
    });
    Tap("MainMenu/PlayButton");
    // The hook holds a reference to a local of this test, so it must not outlive it.
    engine::Engine::RemoveHook(hook);
    EXPECT_TRUE(overInterface) << "the game's touch listeners see the press as over the interface";
    EXPECT_EQ(FSMManager::Instance()->CurrentPhase, GamePhase::CHOICE);
    ASSERT_FALSE(audio->GetHistory().empty());
    EXPECT_EQ(audio->GetHistory().back().clip, "SimplePlop");
}

TEST_F(MainMenuScenario, SettingsTogglesAreSavedAndSurviveAReload) {
    Start();
    // The toggles sit in the drop-down, which has to be open before they can be tapped.
    Tap("Settings/SettingsButton");
    ASSERT_TRUE(SettingsView::Instance()->IsMenuOpened());
    Tap("Settings/Menu/VibrationButton");
    Tap("Settings/Menu/SoundButton");
    EXPECT_FALSE(SaveManager::Instance()->IsVibrationEnabled());
    EXPECT_FALSE(SaveManager::Instance()->IsSoundEnabled());

    engine::SceneManager::LoadScene("Game");
    RunFrames(30);
    EXPECT_FALSE(SaveManager::Instance()->IsSoundEnabled());
    EXPECT_FALSE(SettingsView::Instance()->IsMenuOpened()) << "the drop-down starts closed";
    // Counted after the reload, so only the next tap can add to it. The phase check below shows
    // that the tap did land.
    const std::size_t before = audio->GetHistory().size();
    Tap("MainMenu/PlayButton");
    EXPECT_EQ(audio->GetHistory().size(), before) << "no sound with sound off";
    EXPECT_EQ(FSMManager::Instance()->CurrentPhase, GamePhase::CHOICE);
}

TEST_F(MainMenuScenario, NoNetworkScreenLocksTheGameUntilTheNetworkIsBack) {
    auto network = std::make_unique<engine::FixedNetworkReachability>(true);
    // Taken before the move: Install takes over the pointer, but the object stays where it is and
    // can still be switched.
    engine::FixedNetworkReachability& reach = *network;
    engine::Services::Install(std::move(network));
    Start();
    // About five seconds online, to show that the screen stays away while the network is there.
    RunFrames(300);
    EXPECT_FALSE(AirplaneFightView::Instance()->IsShown());
    reach.SetReachable(false);
    RunFrames(30);
    ASSERT_TRUE(AirplaneFightView::Instance()->IsShown());
    EXPECT_TRUE(GameManager::Instance()->InputLocked());

    Tap("MainMenu/PlayButton");
    EXPECT_EQ(FSMManager::Instance()->CurrentPhase, GamePhase::MAIN_MENU) << "the screen covers the menu";
    Tap("NoNetwork/Panel/TryAgainButton");
    EXPECT_TRUE(AirplaneFightView::Instance()->IsShown()) << "still offline";
    reach.SetReachable(true);
    Tap("NoNetwork/Panel/TryAgainButton");
    EXPECT_FALSE(AirplaneFightView::Instance()->IsShown());
    EXPECT_FALSE(GameManager::Instance()->InputLocked());
}

} // namespace
} // namespace crepe::test
