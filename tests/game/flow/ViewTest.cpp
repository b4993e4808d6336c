// Screens: fades and their events, the phase-to-screen table, and the singleton lookup.
#include "engine/assets/Blueprint.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Services.h"
#include "engine/ui/CanvasGroup.h"
#include "game/flow/FSMManager.h"
#include "game/flow/IncrementalView.h"
#include "game/flow/MainMenuView.h"
#include "game/flow/SaveManager.h"
#include "game/flow/UIManager.h"
#include "game/pouring/PouringView.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempAssets.h"

#include <gtest/gtest.h>

namespace crepe::test {
namespace {

// It adds nothing to View, so the tests below exercise the base's own fade and events. Passing
// itself as the template argument gives it its own OnShow, OnHide and OnTransitionFinished, apart
// from those of the real screens.
class FadingView : public View<FadingView> {};

class ViewTest : public engine::test::EngineFixture {
protected:
    // The CanvasGroup goes on first, so it is already there when the view is added and can be read
    // through GetGroup straight away.
    template <class T> T* MakeView(const char* _Name) {
        engine::GameObject* object = engine::GameObject::Create(_Name);
        object->AddComponent<engine::CanvasGroup>();
        return object->AddComponent<T>();
    }
};

TEST_F(ViewTest, FadesInOverItsDurationThenTakesInput) {
    FadingView* view = MakeView<FadingView>("View");
    engine::CanvasGroup& group = *view->GetGroup();
    EXPECT_FLOAT_EQ(group.GetAlpha(), 0.0f) << "views start hidden";
    EXPECT_FALSE(group.GetBlocksRaycasts());

    int shown = 0, hidden = 0, finished = 0;
    // The three subscriptions are declared after the counters they write to, so they are destroyed
    // before them.
    auto a = FadingView::OnShow.Subscribe([&] { ++shown; });
    auto b = FadingView::OnHide.Subscribe([&] { ++hidden; });
    auto c = FadingView::OnTransitionFinished.Subscribe([&] { ++finished; });

    RunFrames(1);
    view->Show();
    EXPECT_EQ(shown, 1);
    RunFrames(9); // 0.15 s of 0.3
    EXPECT_NEAR(group.GetAlpha(), 0.5f, 1e-3f);
    EXPECT_FALSE(group.IsInteractable()) << "no input while fading";
    // This makes 19 frames, about 0.317 s at 60 frames a second; the eighteenth is the one that
    // lands on 0.3.
    RunFrames(10); // past 0.3 s (at exactly 0.3 float rounding may leave it a hair short)
    EXPECT_EQ(finished, 1) << "ends on the first frame past the duration";
    EXPECT_FLOAT_EQ(group.GetAlpha(), 1.0f);
    EXPECT_TRUE(group.IsInteractable());
    EXPECT_TRUE(group.GetBlocksRaycasts());

    view->Show(); // a visible view fades in again from transparent
    EXPECT_FLOAT_EQ(group.GetAlpha(), 0.0f);
    RunFrames(3);
    EXPECT_NEAR(group.GetAlpha(), 1.0f / 6.0f, 1e-3f); // 0.05 s of 0.3
    // With the three before, 23 frames outlast the 18 of the fade, so the second finish is counted
    // here and Hide starts from full alpha.
    RunFrames(20);

    view->Hide();
    RunFrames(6);
    EXPECT_NEAR(group.GetAlpha(), 2.0f / 3.0f, 1e-3f); // 0.1 s of 0.3, fading out
    RunFrames(20);
    EXPECT_FLOAT_EQ(group.GetAlpha(), 0.0f);
    EXPECT_FALSE(group.GetBlocksRaycasts());
    view->Hide(); // hiding a hidden view: no fade, but the event still comes
    EXPECT_FALSE(view->IsInTransition());
    EXPECT_EQ(hidden, 2);
    // Two shows and the one hide that faded make three; the hide of the hidden view raises OnHide
    // but adds no finish.
    EXPECT_EQ(finished, 3);
}

TEST_F(ViewTest, DuplicateSingletonIsReportedAndTheFirstIsUsed) {
    // Opened before either view is made, so a warning from the creations as well as from the
    // lookup would count toward the single one expected.
    engine::LogCapture capture;
    FadingView* first = MakeView<FadingView>("First");
    MakeView<FadingView>("Second");
    EXPECT_EQ(FadingView::Instance(), first);
    EXPECT_EQ(capture.Count("There is more than one manager of this type in this scene : "), 1);
    EXPECT_EQ(FadingView::Instance(), first) << "cached: no second lookup, no second warning";
    EXPECT_EQ(capture.Count("There is more than one manager"), 1);
}

// A main menu, the upgrade list and the pouring screen, laid out as the game scene does.
class UIManagerTest : public ViewTest {
protected:
    engine::test::TempAssets assets;
    // Event names in the order they came. The tests compare the whole list, so a missing, extra or
    // swapped event fails.
    std::vector<std::string> events;
    // Holds the subscriptions whose lambdas capture this, until TearDown drops them.
    std::vector<engine::Subscription> spies;

    // Stored values and spies are set before the scene loads, because the load and the first frame
    // already raise the events to be recorded.
    void Build(bool _Tutorial) {
        // A stored 1 means the tutorial is over; for the tutorial case the key is simply not
        // written.
        if (!_Tutorial) {
            engine::Services::Store().SetInt("Tutorial", 1);
        }
        engine::Services::Store().SetInt("Level", 4);
        // The menu's text is referenced by its path from the scene's root, while LevelText() below
        // looks it up from the menu's own transform.
        assets.Write("Scenes/Menu.json", R"({"objects": [
            {"name": "Save", "components": [{"type": "SaveManager"}]},
            {"name": "Fsm", "components": [{"type": "FSMManager"}]},
            {"name": "UI", "components": [{"type": "UIManager"}]},
            {"name": "Menu", "components": [{"type": "CanvasGroup"},
                {"type": "MainMenuView", "m_LevelText": {"ref": "Menu/LevelText"}}],
             "children": [{"name": "LevelText", "components": [{"type": "Text"}]}]},
            {"name": "Upgrades", "components": [{"type": "CanvasGroup"}, {"type": "IncrementalView"}]},
            {"name": "Pouring", "components": [{"type": "CanvasGroup"}, {"type": "PouringView"}]}]})");
        // The scene file, the build list and the loader are all in place before LoadSceneNow asks
        // for the scene by name.
        engine::SceneManager::SetBuildList({"Menu"});
        engine::SceneLoader::Install();
        spies.push_back(MainMenuView::OnHide.Subscribe([this] { events.push_back("menu hide"); }));
        spies.push_back(MainMenuView::OnShow.Subscribe([this] { events.push_back("menu show"); }));
        spies.push_back(IncrementalView::OnShow.Subscribe([this] { events.push_back("upgrades show"); }));
        // ASSERT_TRUE returns from the function it stands in, so Build has to return void.
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Menu"));
        RunFrames(1); // the phase machine enters the main menu
    }
    // The spies go before the base teardown, so nothing that happens there can still push into
    // events.
    void TearDown() override {
        spies.clear();
        ViewTest::TearDown();
    }
    // Each step of the lookup is dereferenced unchecked, so call this only once Build has loaded
    // the scene.
    static engine::Text& LevelText() {
        return *MainMenuView::Instance()
                    ->GetTransform()
                    ->Find("LevelText")
                    ->GetGameObject()
                    ->GetComponent<engine::Text>();
    }
};

TEST_F(UIManagerTest, FirstEventHidesTheMainMenuScreensThenShowsThem) {
    Build(false);
    // The hide comes first although nothing was on screen yet. The upgrades' own hide does not
    // appear because no spy listens to it.
    EXPECT_EQ(events, (std::vector<std::string>{"menu hide", "menu show", "upgrades show"}));
    EXPECT_TRUE(MainMenuView::Instance()->IsVisible());
    EXPECT_EQ(LevelText().GetText(), "LEVEL 4");
    EXPECT_TRUE(LevelText().GetGameObject()->IsActiveSelf());

    // No frame runs between the phase change and the checks, so IsVisible has to change with the
    // call and not at the end of a fade.
    FSMManager::Instance()->ChangePhase(GamePhase::CHOICE);
    EXPECT_FALSE(MainMenuView::Instance()->IsVisible());
    EXPECT_FALSE(IncrementalView::Instance()->IsVisible());
    FSMManager::Instance()->ChangePhase(GamePhase::POURING);
    EXPECT_TRUE(PouringView::Instance()->IsVisible());
}

TEST_F(UIManagerTest, TutorialShowsNeitherUpgradesNorLevelNorPouringScreen) {
    Build(true);
    EXPECT_EQ(events, (std::vector<std::string>{"menu hide", "menu show"}));
    EXPECT_FALSE(IncrementalView::Instance()->IsVisible());
    EXPECT_FALSE(LevelText().GetGameObject()->IsActiveSelf());
    FSMManager::Instance()->ChangePhase(GamePhase::POURING);
    // The same phase change shows this screen in the test above; only the missing Tutorial value
    // makes the difference.
    EXPECT_FALSE(PouringView::Instance()->IsVisible());
}

} // namespace
} // namespace crepe::test
