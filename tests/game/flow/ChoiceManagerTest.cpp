// The choice step on the stand: customers at the spots, the bubble of the one looked at, swipes and
// arrows with the move between customers, the tutorial's single customer, the choose sequence, video
// offers, and the two mends of the offers checked through a whole choice.
#include "game/flow/ToppingChoiceView.h"
#include "game/garnish/Character.h"
#include "tests/game/flow/ChoiceFixture.h"

#include <gtest/gtest.h>

namespace crepe::test {
namespace {

// Each test drives a loaded game scene through the fixture and reads the result from the outside:
// customers and spots, the view's widgets, the camera, the game phase and the saved lists. Store
// values and level records are written first, because the offers are drawn at the scene's first
// frame and then kept. After that a test enters the choice, sends input and runs frames until the
// move or the choose sequence has ended. Timings are counted in frames of 1/60 s, so the frame
// counts in the tests lie on either side of the durations they check.
class ChoiceManagerTest : public ChoiceFixture {
protected:
    // Takes an int so that loop counters and table values pass without a cast at each use. The
    // spots are 0 to 2 from left to right; a negative index would become a huge one in the cast.
    static engine::Transform* Spot(int _Index) { return Choice().GetSpot(static_cast<std::size_t>(_Index)); }
    // Null counts as hidden. The active state is read through the hierarchy, so a widget under an
    // inactive parent is hidden too, even when its own flag is on.
    static bool Shown(const engine::Component* _Component) {
        return _Component != nullptr && _Component->GetGameObject()->IsActiveInHierarchy();
    }
};

TEST_F(ChoiceManagerTest, CustomersWaitAtTheThreeSpotsWithTheirOffers) {
    LoadLevel(1);
    const auto& customers = Choice().GetCharacters();
    // Fatal on purpose: the loop below indexes three entries and would read past the end of a
    // shorter list.
    ASSERT_EQ(customers.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const Character* customer = customers[static_cast<std::size_t>(i)].Get();
        ASSERT_NE(customer, nullptr);
        EXPECT_EQ(customer->GetTransform()->GetParent(), Spot(i));
        // A zero local position together with the parent check means that the customer stands
        // exactly on its spot.
        EXPECT_EQ(customer->GetTransform()->GetLocalPosition(), glm::vec3(0.0f));
        EXPECT_EQ(Choice().GetChoices()[static_cast<std::size_t>(i)]->m_Character.Get(), customer);
        EXPECT_EQ(customer->GetGameObject()->GetName(), "Regular");
    }
    EXPECT_EQ(Choice().GetChoiceIndex(), 1) << "the middle spot is looked at first";
    // The entries are shared pointers, so equality means the very same RuntimeLevel objects. A
    // second draw would fail here even if it picked the same crepes.
    EXPECT_EQ(Choice().GetChoices(), Game().GetChoiceLevels())
        << "the offers are drawn once, at the first frame";
}

TEST_F(ChoiceManagerTest, AVIPOfferIsOrderedByAVIPCustomer) {
    // A freshly unlocked VIP crepe replaces the middle offer without a random draw, so the result
    // is fixed: only customer 1 is a VIP.
    engine::Services::Store().SetInt("VIPCrepeUnlocked", 1);
    engine::Services::Store().SetInt("VIPCrepeLevel", 3);
    LoadLevel(1);
    const auto& customers = Choice().GetCharacters();
    ASSERT_EQ(customers.size(), 3u);
    EXPECT_EQ(customers[0]->GetGameObject()->GetName(), "Regular");
    EXPECT_EQ(customers[1]->GetGameObject()->GetName(), "VIP");
    EXPECT_EQ(customers[2]->GetGameObject()->GetName(), "Regular");
}

TEST_F(ChoiceManagerTest, EnteringTheChoiceShowsTheMiddleOffer) {
    LoadLevel(1);
    EnterChoice();
    ASSERT_EQ(Fsm().CurrentPhase, GamePhase::CHOICE);
    const MainCamera& camera = *MainCamera::Instance();
    EXPECT_EQ(camera.GetTarget(), Spot(1));
    EXPECT_EQ(camera.GetTargetOffset(), glm::vec3(0.0f, 2.0f, 0.0f));

    // Index 1 is the middle offer, the one looked at on entering. The texts below must come from
    // it and not from the first entry.
    const RuntimeLevel& offer = *Choice().GetChoices()[1];
    EXPECT_EQ(View().GetCrepeNameText()->GetText(), offer.m_LevelData->m_CrepeName);
    EXPECT_EQ(View().GetCostText()->GetText(), "40");
    EXPECT_EQ(View().GetCostBonusText()->GetText(), "(+10)") << "the Enviro upgrade";
    EXPECT_TRUE(Shown(View().GetCostBonusText()));
    EXPECT_FALSE(Shown(View().GetVIPIcon()));
    EXPECT_EQ(View().GetChoiceButtonText()->GetText(), "CHOOSE");
    EXPECT_TRUE(Shown(View().GetChoiceButton()));
    EXPECT_FALSE(Shown(View().GetChoiceButtonRV()));
    EXPECT_TRUE(Shown(View().GetSentenceText()));
    EXPECT_TRUE(Shown(View().GetLeftArrow()) && Shown(View().GetRightArrow()));

    // Each customer has an order line of its own, and the "%s" in it is the crepe's name.
    std::vector<int> lines = Choice().GetSentenceIndexes();
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (std::vector<int>{0, 1, 2}));
    const std::string name = offer.m_LevelData->m_CrepeName;
    // Listed in the order of the line indexes, so the middle customer's index picks its text
    // directly. The third line holds the name twice, which checks that every placeholder is filled
    // and not just the first.
    const std::vector<std::string> expected{"One " + name + ", please!", "A " + name + " for me",
                                            name + "? Yes, " + name + "!"};
    EXPECT_EQ(View().GetSentenceText()->GetText(),
              expected[static_cast<std::size_t>(Choice().GetSentenceIndexes()[1])]);
}

// One swipe and the position it should lead to. A negative share is a swipe to the left, which
// moves to the customer on the right.
struct SwipeCase {
    const char* name;
    float widthShare; // release minus press, as a share of the screen's width
    int frames;       // from press to release, 1/60 s each
    int position;     // looked at afterwards, from the middle (1)
};

class SwipeTable : public ChoiceManagerTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(SwipeTable, AQuickLongEnoughSwipeMovesOneCustomer) {
    LoadLevel(1);
    EnterChoice();
    Swipe(GetParam().widthShare, GetParam().frames);
    // Run for the rejected swipes as well: a move started by mistake then has time to finish and
    // shows up as a changed position.
    SettleMove();
    EXPECT_EQ(Choice().GetChoiceIndex(), GetParam().position);
    EXPECT_EQ(MainCamera::Instance()->GetTarget(), Spot(GetParam().position));
}

INSTANTIATE_TEST_SUITE_P(Swipes, SwipeTable,
                         ::testing::Values(SwipeCase{"LeftBringsTheRightCustomer", -0.06f, 12, 2},
                                           SwipeCase{"RightBringsTheLeftCustomer", 0.06f, 12, 0},
                                           SwipeCase{"TooShortToTheLeft", -0.04f, 12, 1},
                                           SwipeCase{"TooShortToTheRight", 0.04f, 12, 1},
                                           SwipeCase{"JustInTime", -0.3f, 28, 2},
                                           SwipeCase{"TooSlow", -0.3f, 32, 1}),
                         [](const ::testing::TestParamInfo<SwipeCase>& _Info) {
                             // The name becomes part of the test's name, so googletest wants it
                             // unique within the table and made of letters, digits or underscores.
                             return std::string(_Info.param.name);
                         });

TEST_F(ChoiceManagerTest, AMoveFadesTheBubbleAndHidesTheArrowsUntilItEnds) {
    LoadLevel(1);
    EnterChoice();
    // Calls the handler directly, so the frames counted from here on belong to the move alone.
    Choice().OnRightArrow();
    EXPECT_TRUE(Choice().IsSwitching());
    // No frame has run yet: the arrows go as soon as the move starts, not with the fade.
    EXPECT_FALSE(Shown(View().GetLeftArrow()) || Shown(View().GetRightArrow()));
    RunFrames(6);
    EXPECT_LT(View().GetPhylactereCanvas()->GetAlpha(), 1.0f);
    // Sampled at 6 frames (0.1 s). The next sample comes at 11 frames (about 0.18 s), still before
    // the middle of the move, so it has to be lower.
    const float faded = View().GetPhylactereCanvas()->GetAlpha();
    RunFrames(5);
    EXPECT_LT(View().GetPhylactereCanvas()->GetAlpha(), faded) << "fading out";
    EXPECT_FALSE(View().GetPhylactereCanvas()->IsInteractable()) << "the old bubble takes no press";
    RunFrames(6); // past 0.25 s: the right customer's bubble fades in
    // At 17 frames (about 0.28 s) the text is already the new customer's while the move still
    // runs. The content changes between the two fades, so a visible bubble never swaps its text.
    EXPECT_EQ(View().GetCrepeNameText()->GetText(), Choice().GetChoices()[2]->m_LevelData->m_CrepeName);
    EXPECT_TRUE(Choice().IsSwitching());
    SettleMove();
    EXPECT_FALSE(Choice().IsSwitching());
    EXPECT_FLOAT_EQ(View().GetPhylactereCanvas()->GetAlpha(), 1.0f);
    EXPECT_TRUE(View().GetPhylactereCanvas()->IsInteractable());
    EXPECT_TRUE(Shown(View().GetLeftArrow()));
    EXPECT_FALSE(Shown(View().GetRightArrow())) << "the last spot has no right arrow";

    Choice().OnRightArrow(); // nothing further to the right
    // Checked without running a frame: at the last spot the handler starts no move at all, rather
    // than one that ends where it began.
    EXPECT_FALSE(Choice().IsSwitching());
    EXPECT_EQ(Choice().GetChoiceIndex(), 2);
}

TEST_F(ChoiceManagerTest, TheArrowButtonsMoveToo) {
    LoadLevel(1);
    EnterChoice();
    // Goes through the button itself and so covers its wiring to the handler, which the test above
    // skips. The path is 1 to 0 and back to 1, because the left arrow is gone at spot 0.
    Tap(*View().GetLeftArrow());
    SettleMove();
    EXPECT_EQ(Choice().GetChoiceIndex(), 0);
    EXPECT_FALSE(Shown(View().GetLeftArrow()));
    Tap(*View().GetRightArrow());
    SettleMove();
    EXPECT_EQ(Choice().GetChoiceIndex(), 1);
}

TEST_F(ChoiceManagerTest, TheTutorialHasOneCustomerNoArrowsNoSwipeAndPlay) {
    LoadGame(); // a fresh store: the tutorial
    // The lists hold a single entry at index 0 while the customer stands at spot 1 and the choice
    // index stays 1. List index and spot index therefore differ in the tutorial, unlike in a
    // normal level.
    ASSERT_EQ(Choice().GetCharacters().size(), 1u);
    EXPECT_EQ(Choice().GetCharacters()[0]->GetTransform()->GetParent(), Spot(1)) << "at the middle spot";
    EnterChoice();
    EXPECT_EQ(View().GetChoiceButtonText()->GetText(), "PLAY");
    EXPECT_FALSE(Shown(View().GetSentenceText())) << "no order line";
    EXPECT_FALSE(Shown(View().GetLeftArrow()) || Shown(View().GetRightArrow()));
    EXPECT_EQ(View().GetCrepeNameText()->GetText(), "Tutorial/Tuto");
    // Ten frames and a share of 0.3 would be accepted in a normal level, so it is the tutorial
    // that refuses this swipe and not its length or speed.
    Swipe(-0.3f, 10);
    SettleMove();
    EXPECT_EQ(Choice().GetChoiceIndex(), 1);
    EXPECT_FALSE(Choice().IsSwitching());

    Tap(*View().GetChoiceButton());
    // 70 frames are about 1.17 s, just past the second that the happy moment takes before the
    // level starts.
    RunFrames(70);
    EXPECT_EQ(Fsm().CurrentPhase, GamePhase::POURING);
    EXPECT_EQ(Game().GetLevel()->m_LevelData->GetName(), "Tuto");
    // The level must carry the customer who already stands there, not a newly made one.
    EXPECT_EQ(Game().GetLevel()->m_Character.Get(), Choice().GetCharacters()[0].Get());
}

TEST_F(ChoiceManagerTest, ChoosingSendsTheCustomerToTheCounterAndTheOthersAway) {
    LoadLevel(1);
    EnterChoice();
    Tap(*View().GetRightArrow());
    SettleMove();
    // Kept before the tap, so that the running level can be compared with this exact offer
    // afterwards.
    const auto chosen = Choice().GetChoices()[2];
    const engine::Ref<Character> customer = Choice().GetCharacters()[2];
    // Held as engine references, which turn false once their object is destroyed. That is how the
    // end of the test can tell that the two others are gone; a raw pointer could not show it.
    const engine::Ref<Character> left = Choice().GetCharacters()[0];
    const engine::Ref<Character> middle = Choice().GetCharacters()[1];
    Tap(*View().GetChoiceButton());
    EXPECT_TRUE(Choice().HasChosen());
    EXPECT_FALSE(View().IsVisible());
    RunFrames(50);
    EXPECT_EQ(Fsm().CurrentPhase, GamePhase::CHOICE) << "the happy moment lasts a second";
    // 50 frames are about 0.83 s: the customer has not left the spot yet.
    EXPECT_EQ(customer->GetTransform()->GetPosition(), Spot(2)->GetPosition());
    RunFrames(15);
    EXPECT_EQ(Fsm().CurrentPhase, GamePhase::POURING) << "the level starts while they walk";
    // 65 frames in all, about 1.08 s. Pouring begins with the offer itself as the level, while the
    // chosen customer is still on the way to the counter.
    EXPECT_EQ(Game().GetLevel(), chosen.get());
    EXPECT_EQ(MainCamera::Instance()->GetTarget(), nullptr) << "the camera leaves the spots for the pan";
    EXPECT_NE(customer->GetTransform()->GetPosition(), Spot(2)->GetPosition()) << "walking";
    // Two more seconds let the walks finish. The chosen customer must then stand exactly at the
    // main spot, while the two others have been destroyed.
    RunFrames(120);
    // Fatal, since the lines below go through this reference and the customer must have outlived
    // the other two.
    ASSERT_TRUE(customer);
    EXPECT_EQ(customer->GetTransform()->GetPosition(), Choice().GetMainSpot()->GetPosition());
    EXPECT_TRUE(customer->IsFollowingCamera());
    EXPECT_FALSE(left) << "walked off and gone";
    EXPECT_FALSE(middle);
    EXPECT_EQ(Game().GetLevel()->m_Character.Get(), customer.Get());
}

TEST_F(ChoiceManagerTest, ToppingIconsShowOncePerDistinctTopping) {
    // A second topping record beside the fixture's own, so that the level below can mix two
    // distinct toppings.
    assets.Write("Resources/Parts/Sprinkles.json", R"({"m_Topping": {"template": "Templates/Parts/Piece"},
        "m_ToppingEmitter": {"template": "Templates/Parts/Dispenser"}})");
    const std::string block = R"({"m_ToppingData": {"asset": "Resources/Parts/Topping"},
        "m_ToppingLine": {"template": "Templates/Path"}})";
    const std::string other = R"({"m_ToppingData": {"asset": "Resources/Parts/Sprinkles"},
        "m_ToppingLine": {"template": "Templates/Path"}})";
    // Order -1 puts this level first in the catalogue, so it becomes the left offer and L0 moves
    // to the middle. Its three blocks use the toppings A, B, A, which should give two icons. The
    // files have to be written before the level is loaded.
    assets.Write("Resources/Levels/Toppy.json",
                 R"({"m_Active": true, "m_Order": -1, "m_CrepeName": "Toppy", "m_Cost": 40, "m_Variants": [
            {"m_Colors": [[1, 1, 1, 1]], "m_PouringData": {"asset": "Resources/Shapes/Disc"},
             "m_StencilColliders": [{"m_ShapeCollider": {"template": "Templates/Wall"}}],
             "m_ToppingBlocks": [)" +
                     block + ", " + other + ", " + block + "]}]}");
    LoadLevel(1);
    EnterChoice();
    EXPECT_TRUE(View().GetToppingViews().empty()) << "L0 has no toppings";
    Choice().OnLeftArrow();
    SettleMove();
    ASSERT_EQ(View().GetCrepeNameText()->GetText(), "Toppy");
    // Fatal, because both entries are read just below.
    ASSERT_EQ(View().GetToppingViews().size(), 2u);
    const auto* first = View().GetToppingViews()[0]->GetComponent<engine::RectTransform>();
    const auto* second = View().GetToppingViews()[1]->GetComponent<engine::RectTransform>();
    // A step of 110 and a sum of 0 put the two icons at -55 and +55.
    EXPECT_FLOAT_EQ(second->GetAnchoredPosition().x - first->GetAnchoredPosition().x, 110.0f);
    EXPECT_FLOAT_EQ(first->GetAnchoredPosition().x + second->GetAnchoredPosition().x, 0.0f) << "centred";
    Choice().OnRightArrow();
    SettleMove();
    // Going back to L0 must clear the icons of the offer just left, or they would pile up with
    // each move.
    EXPECT_TRUE(View().GetToppingViews().empty());
}

// Starts every test in the choice with a VIP crepe at the middle spot that has to be paid for with
// a video.
class VideoOfferTest : public ChoiceManagerTest {
protected:
    // A drawn VIP crepe in the middle: it needs a rewarded video.
    void SetUp() override {
        ChoiceManagerTest::SetUp();
        engine::Services::Store().SetInt("VIPCrepeLevel", 2);
        // The chance of a draw is ten times this value, so 0.1 makes it certain. The fresh-unlock
        // flag stays unset, since a freshly unlocked crepe would be offered free of the video.
        engine::Services::Store().SetFloat("VIPCrepePopPercent", 0.1f);
        LoadLevel(1);
        // If this fails, googletest skips the test body, so no test runs against the wrong kind of
        // offer.
        ASSERT_TRUE(Choice().GetChoices()[1]->m_IsRV);
        EnterChoice();
    }
};

TEST_F(VideoOfferTest, TheVideoButtonReplacesTheChooseButton) {
    EXPECT_TRUE(View().IsRV());
    EXPECT_FALSE(Shown(View().GetChoiceButton()));
    EXPECT_TRUE(Shown(View().GetChoiceButtonRV()));
    EXPECT_TRUE(Shown(View().GetVIPIcon()));
}

TEST_F(VideoOfferTest, WithNoVideoReadyTheScreenStaysAndAnotherOfferCanBeChosen) {
    // FillAds has not been called, so there is no video to show. The 90 frames below are 1.5 s,
    // longer than the choose sequence, so a choice made by mistake would have reached POURING.
    Tap(*View().GetChoiceButtonRV());
    RunFrames(90);
    EXPECT_EQ(Fsm().CurrentPhase, GamePhase::CHOICE);
    EXPECT_EQ(AdService().Count("ShowRewardedVideo"), 0);
    EXPECT_FALSE(Choice().HasChosen());
    // The refused tap must not leave the step locked: moving and choosing the regular crepe on the
    // left still work.
    Tap(*View().GetLeftArrow());
    SettleMove();
    Tap(*View().GetChoiceButton());
    RunFrames(70);
    EXPECT_EQ(Fsm().CurrentPhase, GamePhase::POURING);
    EXPECT_EQ(Game().GetLevel(), Choice().GetChoices()[0].get());
}

TEST_F(VideoOfferTest, AVideoSkippedLeavesTheScreenAndOneWatchedChoosesTheCrepe) {
    FillAds();
    Tap(*View().GetChoiceButtonRV());
    ASSERT_EQ(AdService().Count("ShowRewardedVideo"), 1);
    // False means not watched to the end. The offer stays open, and the second tap below must ask
    // for a video again.
    AdService().FinishRewardedVideo(false);
    RunFrames(90);
    EXPECT_EQ(Fsm().CurrentPhase, GamePhase::CHOICE);
    EXPECT_FALSE(Choice().HasChosen());

    FillAds();
    Tap(*View().GetChoiceButtonRV());
    ASSERT_EQ(AdService().Count("ShowRewardedVideo"), 2);
    AdService().FinishRewardedVideo(true);
    // The choice is made in the video's callback itself, before another frame runs.
    EXPECT_TRUE(Choice().HasChosen());
    RunFrames(70);
    EXPECT_EQ(Fsm().CurrentPhase, GamePhase::POURING);
    EXPECT_TRUE(Game().GetLevel()->m_IsVIPLevel);
    EXPECT_TRUE(Game().GetLevel()->m_IsRV);
}

// The two mends of the offers, through a whole choice: offers, customers, the choice, the level and
// the lists written at its end.
TEST_F(ChoiceManagerTest, AVIPDrawWithoutCandidateGivesThreeRegularCustomersAndKeepsTheChance) {
    auto& store = engine::Services::Store();
    // Only V0 is unlocked, and it is also the last one played, which a draw leaves out. With the
    // chance at certain, the draw takes place and finds nobody to offer.
    store.SetInt("VIPCrepeLevel", 1);
    store.SetString("VIPLastPlayedCrepe", "V0");
    store.SetFloat("VIPCrepePopPercent", 0.1f);
    LoadLevel(1);
    for (const auto& customer : Choice().GetCharacters()) {
        EXPECT_EQ(customer->GetGameObject()->GetName(), "Regular");
    }
    EnterChoice();
    EXPECT_FALSE(View().IsRV());
    Tap(*View().GetChoiceButton());
    RunFrames(70);
    PlayToEnd();
    EXPECT_FLOAT_EQ(store.GetFloat("VIPCrepePopPercent"), 0.1f) << "neither spent nor raised";
    // A missing list is read as an empty one, so the comparison below fails with a readable
    // difference. Sorting drops the order, which is not checked here.
    std::vector<int> back = Save().GetBackList().value_or(std::vector<int>{});
    std::sort(back.begin(), back.end());
    // The middle crepe, index 1, was played, so the two passed over are 0 and 2.
    EXPECT_EQ(back, (std::vector<int>{0, 2})) << "no VIP displaced the middle";
}

TEST_F(ChoiceManagerTest, AStoredIndexBeyondTheCatalogueIsOfferedAndPassedOverAsAValidIndex) {
    LoadLevel(3);
    // Written after the offers of this scene: the next one reads it.
    engine::Services::Store().SetString("ElligibleCrepes", "20");
    engine::SceneManager::LoadScene("Game");
    // Two frames let the new scene start and draw its offers from the list written above.
    RunFrames(2);
    // 20 mod 9 regular levels is 2.
    EXPECT_EQ(Game().GetChoiceIndexes(), (std::array<int, 3>{6, 7, 2}));
    // The offer must point at the catalogue's own record for index 2, not just report that index.
    EXPECT_EQ(Choice().GetChoices()[2]->m_LevelData, Game().GetLevels()[2]);
    EnterChoice();
    Tap(*View().GetLeftArrow());
    SettleMove();
    Tap(*View().GetChoiceButton());
    RunFrames(70);
    PlayToEnd();
    std::vector<int> back = Save().GetBackList().value_or(std::vector<int>{});
    std::sort(back.begin(), back.end());
    // The left crepe, index 6, was played, so 7 and 2 go back to the list. The reduced 2 is stored
    // and not the 20 it came from, so later choices read an index that exists.
    EXPECT_EQ(back, (std::vector<int>{2, 7}));
}

} // namespace
} // namespace crepe::test
