// Raycasts and button clicks driven by scripted touches: click on release over the pressed button,
// topmost-first hits, what blocks and what lets touches through, tints, and a game listener that asks
// whether the pointer is over the interface.
#include "engine/ui/EventSystem.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/Rotation.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "tests/engine/ui/UiFixture.h"

#include <functional>
#include <gtest/gtest.h>

namespace engine::test {

namespace {
// Puts two buttons on one canvas, plays timed touches into them frame by frame, and checks clicks,
// hits and tints. A script must exist before the frames that play it, and an event at n * c_Frame
// shows its effect in the nth frame run. Two tables hold the press-and-release cases and the cases
// of what lies over the button; single tests cover hit order, tints, a destroyed button, a second
// event system, and turned or masked images. Results come from the click counters of the fixture
// and from static queries on EventSystem.
constexpr double c_Frame = 1.0 / 60.0;
// A spans x 100 to 300 and y 100 to 200, B spans x 500 to 700 at the same height, so these two
// points lie well inside one button each.
constexpr glm::vec2 c_OnA{150, 150};
constexpr glm::vec2 c_OnB{550, 150};
// Outside both buttons and also outside the 400 x 400 cover image, so a raycast here finds
// nothing.
constexpr glm::vec2 c_Nowhere{900, 1500};
} // namespace

// Each test starts with buttons A and B on one canvas and with counters at zero. Tests add further
// images after these, which places them above the buttons unless they are moved.
class EventSystemTest : public UiFixture {
public: // the table cases' setup functions reach in
    using UiFixture::MakeCanvas;
    using UiFixture::MakeImage;

    // The canvas has to exist before the buttons, because MakeButton uses the member as their
    // parent. A is made before B, so A is also drawn first.
    void SetUp() override {
        UiFixture::SetUp();
        canvas = MakeCanvas();
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        a = MakeButton("A", {100, 100, 200, 100});
        b = MakeButton("B", {500, 100, 200, 100});
    }
    // The Button goes on the same object as its Image: raycasts hit the Image, and the press is
    // then given to the Button. The counter is set to 0 at once, so a button that is never clicked
    // still has an entry.
    Button* MakeButton(const std::string& _Name, Rect _Box) {
        Button* button = MakeImage(_Name, canvas, _Box)->GetGameObject()->AddComponent<Button>();
        clicks[button] = 0;
        // The pointer serves only as a map key in the callback and is not followed, so counting
        // does not depend on the button's state.
        subscriptions.push_back(button->OnClick().Subscribe([this, button] { ++clicks[button]; }));
        return button;
    }

    Canvas* canvas = nullptr;
    Button* a = nullptr;
    Button* b = nullptr;
    std::map<Button*, int> clicks;
    // Declared after clicks and therefore destroyed before it, so the subscriptions go while the
    // map their callbacks write to still exists.
    std::vector<Subscription> subscriptions;
};

// One row of the click table: a function that fills the script, and the clicks expected on A and
// on B.
struct ClickCase {
    const char* name;
    std::function<void(ScriptedInput&)> script;
    int clicksA;
    int clicksB;
};
// GoogleTest finds this through the argument's namespace and prints the case's name instead of its
// raw bytes.
void PrintTo(const ClickCase& _Case, std::ostream* _Out) {
    *_Out << _Case.name;
}

// GoogleTest builds a new fixture for each row, so clicks from one case cannot leak into the next.
class ClickTable : public EventSystemTest, public ::testing::WithParamInterface<ClickCase> {};

// The latest release written out in the table is at 4 * c_Frame, so six frames play that script to
// its end with two to spare.
TEST_P(ClickTable, ClickNeedsPressAndReleaseOverTheSameButton) {
    ScriptedInput script;
    GetParam().script(script);
    RunFrames(6);
    EXPECT_EQ(clicks[a], GetParam().clicksA);
    EXPECT_EQ(clicks[b], GetParam().clicksB);
    // The press has to be forgotten on release in every case, also when the release gave no click.
    EXPECT_EQ(EventSystem::GetCurrent()->GetPressedButton(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Touches, ClickTable,
    ::testing::Values(
        ClickCase{"TapWithinOneFrame", [](ScriptedInput& _Script) { _Script.TapAt(c_Frame, c_OnA); }, 1, 0},
        ClickCase{"PressHoldRelease",
                  [](ScriptedInput& _Script) { _Script.TapAt(c_Frame, c_OnA, 3 * c_Frame); }, 1, 0},
        ClickCase{"DraggedOffBeforeRelease",
                  [](ScriptedInput& _Script) {
                      // The release in frame 3 is over nothing, so the press on A ends without a
                      // click.
                      _Script.PressAt(c_Frame, c_OnA)
                          .MoveAt(2 * c_Frame, c_Nowhere)
                          .ReleaseAt(3 * c_Frame, c_Nowhere);
                  },
                  0, 0},
        ClickCase{"DraggedOffAndBack",
                  [](ScriptedInput& _Script) {
                      // Leaving the button does not cancel the press; the place of the release
                      // decides. Pressed in frame 1, away in 2, back in 3 and released in 4 gives
                      // one click.
                      _Script.PressAt(c_Frame, c_OnA)
                          .MoveAt(2 * c_Frame, c_Nowhere)
                          .MoveAt(3 * c_Frame, c_OnA)
                          .ReleaseAt(4 * c_Frame, c_OnA);
                  },
                  1, 0},
        ClickCase{
            "PressedElsewhereReleasedOnIt",
            [](ScriptedInput& _Script) {
                // The pointer is over A at the release, but the press began on nothing, so there
                // is no button to click.
                _Script.PressAt(c_Frame, c_Nowhere).MoveAt(2 * c_Frame, c_OnA).ReleaseAt(3 * c_Frame, c_OnA);
            },
            0, 0},
        ClickCase{
            "PressedOnOneReleasedOnAnother",
            [](ScriptedInput& _Script) {
                // A was pressed but not released on, and B was released on but not pressed, so
                // neither counts.
                _Script.PressAt(c_Frame, c_OnA).MoveAt(2 * c_Frame, c_OnB).ReleaseAt(3 * c_Frame, c_OnB);
            },
            0, 0},
        ClickCase{"TwoTaps",
                  [](ScriptedInput& _Script) { _Script.TapAt(c_Frame, c_OnB).TapAt(3 * c_Frame, c_OnB); }, 0,
                  2}),
    [](const ::testing::TestParamInfo<ClickCase>& _Info) { return std::string(_Info.param.name); });

// Click and hit are expected separately, because a touch can land on the interface without
// clicking anything.
struct HitCase {
    const char* name;
    std::function<void(EventSystemTest&)> setup;
    bool clicked;
    bool overUi;
};
void PrintTo(const HitCase& _Case, std::ostream* _Out) {
    *_Out << _Case.name;
}

class HitTable : public EventSystemTest, public ::testing::WithParamInterface<HitCase> {};

// The setup runs after SetUp, so it can change the canvas and A or cover them before the tap. The
// pointer stays at c_OnA after the release, and IsPointerOverUI is asked about that position.
TEST_P(HitTable, TopmostHitDecidesAndOnlyRaycastBlockersStopTouches) {
    GetParam().setup(*this);
    ScriptedInput script;
    script.TapAt(c_Frame, c_OnA);
    RunFrames(2);
    EXPECT_EQ(clicks[a], GetParam().clicked ? 1 : 0);
    EXPECT_EQ(EventSystem::IsPointerOverUI(), GetParam().overUi);
}

namespace {
// Covers A completely but ends at x 400, short of B at 500. As the newest child of the canvas it
// is drawn above A until its sibling index is changed.
Image* Cover(EventSystemTest& _Test) {
    return _Test.MakeImage("Cover", _Test.canvas, {0, 0, 400, 400});
}
} // namespace

// There are three outcomes: A is clicked; something is hit but A is not clicked, which still
// counts as over the interface; or nothing is hit at all. Sibling index 0 puts the cover below A,
// so A is topmost again. The label has no Button of its own, so a hit on it has to reach the
// Button on its parent.
INSTANTIATE_TEST_SUITE_P(
    Blockers, HitTable,
    ::testing::Values(
        HitCase{"NothingInTheWay", [](EventSystemTest&) {}, true, true},
        HitCase{"AnImageDrawnAboveBlocks", [](EventSystemTest& _Test) { (void)Cover(_Test); }, false, true},
        HitCase{"OneThatIsNoRaycastTargetLetsThrough",
                [](EventSystemTest& _Test) { Cover(_Test)->SetRaycastTarget(false); }, true, true},
        HitCase{"AGroupThatDoesNotBlockLetsThrough",
                [](EventSystemTest& _Test) {
                    // The image itself stays a raycast target here; the group alone takes it out
                    // of the raycast.
                    Cover(_Test)->GetGameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
                },
                true, true},
        HitCase{"AnImageDrawnBelowDoesNotBlock",
                [](EventSystemTest& _Test) { Cover(_Test)->GetTransform()->SetSiblingIndex(0); }, true, true},
        HitCase{"ACanvasSortedAboveBlocks",
                [](EventSystemTest& _Test) {
                    // Sorting order 5 is above the default 0 of the first canvas, so this
                    // full-screen image wins although it is no sibling of A.
                    _Test.MakeImage("Overlay", _Test.MakeCanvas("Top", 5), {0, 0, 1080, 1920});
                },
                false, true},
        HitCase{"AGroupThatTakesNoInputIsHitNotClicked",
                [](EventSystemTest& _Test) {
                    // The group stops the click but leaves A's image in the raycast, so the
                    // pointer still counts as over the interface.
                    _Test.a->GetGameObject()->AddComponent<CanvasGroup>()->SetInteractable(false);
                },
                false, true},
        HitCase{"ANonInteractableButtonIsStillHit",
                [](EventSystemTest& _Test) { _Test.a->SetInteractable(false); }, false, true},
        HitCase{"AnInactiveButtonIsNotThere",
                [](EventSystemTest& _Test) { _Test.a->GetGameObject()->SetActive(false); }, false, false},
        HitCase{"ADisabledCanvasShowsNothing",
                [](EventSystemTest& _Test) { _Test.canvas->SetEnabled(false); }, false, false},
        HitCase{"AChildLabelOfTheButtonPressesIt",
                [](EventSystemTest& _Test) {
                    (void)_Test.MakeImage("Label", _Test.a, {0, 0, 200, 100});
                },
                true, true}),
    [](const ::testing::TestParamInfo<HitCase>& _Info) { return std::string(_Info.param.name); });

TEST_F(EventSystemTest, RaycastListsHitsTopmostFirst) {
    Image* cover = MakeImage("Cover", canvas, {0, 0, 400, 400});
    const std::vector<Graphic*> hits = EventSystem::RaycastAll(c_OnA);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0], cover);
    // Hits are graphics, so the entry for A is its Image and not its Button.
    EXPECT_EQ(hits[1], a->GetComponent<Image>());
    EXPECT_EQ(EventSystem::Raycast(c_Nowhere), nullptr);
    // A begins at x 100 and is 200 wide, so 300 is its first x outside. The cover reaches to 400
    // and is hit instead.
    EXPECT_EQ(EventSystem::Raycast({300, 150}), cover) << "the right edge of A is outside A";
    EXPECT_EQ(EventSystem::FindButtonAt(c_OnB), b);
}

TEST_F(EventSystemTest, PressedButtonIsTintedWhileThePointerIsOverIt) {
    Image* image = a->GetComponent<Image>();
    ScriptedInput script;
    // One event per frame, so each RunFrames(1) below shows the result of exactly one of them:
    // press, leave, return, release.
    script.PressAt(c_Frame, c_OnA)
        .MoveAt(2 * c_Frame, c_Nowhere)
        .MoveAt(3 * c_Frame, c_OnA)
        .ReleaseAt(4 * c_Frame, c_OnA);
    const Color pressed(0.78f, 0.78f, 0.78f, 1.0f);
    RunFrames(1);
    EXPECT_TRUE(a->IsPressed());
    EXPECT_EQ(image->GetTint(), pressed);
    // A is the first child of the only canvas, so its image is draw item 0.
    EXPECT_EQ(Canvas::CollectAllDrawItems()[0].color, pressed) << "the renderer sees the tint";
    RunFrames(1);
    EXPECT_FALSE(a->IsPressed());
    EXPECT_EQ(image->GetTint(), Color::White);
    RunFrames(1);
    EXPECT_EQ(image->GetTint(), pressed);
    RunFrames(1);
    EXPECT_EQ(image->GetTint(), Color::White);
    EXPECT_EQ(clicks[a], 1);

    a->SetInteractable(false);
    RunFrames(1);
    // The disabled tint has the same grey as the pressed one, but half the alpha. It appears
    // without any new touch.
    EXPECT_EQ(image->GetTint(), Color(0.78f, 0.78f, 0.78f, 0.5f));
}

TEST_F(EventSystemTest, GameListenersCanTellTouchesOnTheInterfaceApart) {
    // Stands for the game's touch input: it ignores a press that starts over the interface.
    class Listener : public Behaviour {
    public:
        void Update() override {
            // The answer must fit this frame's pointer. The third tap comes from c_Nowhere to B,
            // so an answer left over from the frame before would count it as a game press.
            if (Input::GetMouseButtonDown(0) && !EventSystem::IsPointerOverUI()) {
                ++presses;
            }
        }
        int presses = 0;
    };
    auto* listener = GameObject::Create("Game")->AddComponent<Listener>();
    ScriptedInput script;
    script.TapAt(c_Frame, c_OnA).TapAt(3 * c_Frame, c_Nowhere).TapAt(5 * c_Frame, c_OnB);
    RunFrames(6);
    // Only the middle tap, on c_Nowhere, reaches the game; the other two click A and B once each.
    EXPECT_EQ(listener->presses, 1);
    EXPECT_EQ(clicks[a] + clicks[b], 2);
}

TEST_F(EventSystemTest, ButtonDestroyedWhilePressedIsNeverClicked) {
    ScriptedInput script;
    script.TapAt(c_Frame, c_OnA, 3 * c_Frame);
    RunFrames(1);
    ASSERT_EQ(EventSystem::GetCurrent()->GetPressedButton(), a);
    Object::Destroy(a->GetGameObject());
    // The release falls in frame 4 and frames 2 to 5 run here, so it is played after the button is
    // gone. The event system must no longer hold the pointer by then.
    RunFrames(4);
    EXPECT_EQ(EventSystem::GetCurrent()->GetPressedButton(), nullptr);
}

TEST_F(EventSystemTest, OnlyOneEventSystemClicks) {
    // SetUp has already made one event system. If both handled the tap, the count would be 2.
    GameObject::Create("Second")->AddComponent<EventSystem>();
    ScriptedInput script;
    script.TapAt(c_Frame, c_OnA);
    RunFrames(2);
    EXPECT_EQ(clicks[a], 1);
}

TEST_F(EventSystemTest, HitsFollowTurnsAndMasks) {
    // A 200 x 100 image turned a quarter about its centre (200, 150) stands 100 wide and 200 high.
    Image* turned = MakeImage("Turned", canvas, {100, 600, 200, 100});
    turned->GetComponent<RectTransform>()->SetPivot({0.5f, 0.5f});
    // With the pivot at the centre, the position must name the centre as well: (200, 650) keeps
    // the box at x 100 to 300 and y 600 to 700. The quarter turn then makes it x 150 to 250 and y
    // 550 to 750, which holds (200, 730) but not (120, 650).
    turned->GetComponent<RectTransform>()->SetAnchoredPosition({200, 650});
    turned->GetTransform()->SetLocalRotation(Rotation::Euler(0.0f, 0.0f, 90.0f));
    EXPECT_EQ(EventSystem::Raycast({200, 730}), turned) << "inside once turned";
    EXPECT_EQ(EventSystem::Raycast({120, 650}), nullptr) << "inside only before the turn";

    // A mask showing the left half of its box: a child reaching past it is hit on the left only.
    Image* maskImage = MakeImage("Mask", canvas, {500, 600, 200, 200});
    maskImage->SetFillMethod(ImageFillMethod::Horizontal);
    maskImage->SetFillAmount(0.5f);
    // Keeps the mask's own image out of the raycast, so a null result at x 650 speaks for the
    // masked child alone.
    maskImage->SetRaycastTarget(false);
    maskImage->GetGameObject()->AddComponent<Mask>()->SetShowMaskGraphic(false);
    // The child fills the mask's box, x 500 to 700. Half of the horizontal fill leaves 500 to 600,
    // so 550 hits and 650 does not.
    Image* child = MakeImage("Child", maskImage, {0, 0, 200, 200});
    EXPECT_EQ(EventSystem::Raycast({550, 700}), child);
    EXPECT_EQ(EventSystem::Raycast({650, 700}), nullptr) << "masked away";
}

} // namespace engine::test
