// Canvas scaling to the screen, rectangle layout from anchors, pivot, position, size and scale, and the
// draw list: order, what is left out, and the canvas groups' combined values.
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

namespace engine::test {

namespace {

// Compares with a small tolerance because scaling leaves rounding errors. A failure is reported at
// these lines, which is why the table tests add a trace naming the case.
void ExpectRect(const Rect& _Actual, const Rect& _Expected) {
    EXPECT_NEAR(_Actual.x, _Expected.x, 1e-3f);
    EXPECT_NEAR(_Actual.y, _Expected.y, 1e-3f);
    EXPECT_NEAR(_Actual.width, _Expected.width, 1e-3f);
    EXPECT_NEAR(_Actual.height, _Expected.height, 1e-3f);
}

// The names come in drawing order, so the first lies furthest back and the last on top.
std::vector<std::string> DrawnNames() {
    std::vector<std::string> names;
    for (const CanvasDrawItem& item : Canvas::CollectAllDrawItems()) {
        names.push_back(item.graphic->GetGameObject()->GetName());
    }
    return names;
}

} // namespace

// The expected numbers in these tests assume a reference size of 1080 x 1920, with the origin at
// the bottom left and y pointing up.
class CanvasLayoutTest : public UiFixture {};

TEST_F(CanvasLayoutTest, ScaleFollowsWidthHeightOrTheirLogBlend) {
    struct Case {
        int width;
        int height;
        float match;
        float scale;
    };
    // The scale is (width / 1080) to the power (1 - match) times (height / 1920) to the power
    // match. For 720 x 1600 at 0.5 that is the square root of 0.6667 x 0.8333, or 0.745356, where
    // a plain average would give 0.75. For 1920 x 1080 the two ratios cancel to exactly 1, while
    // an average would give about 1.17.
    const std::vector<Case> cases = {
        {1080, 1920, 0.0f, 1.0f},     {540, 960, 0.0f, 0.5f},       {1080, 2340, 0.0f, 1.0f},
        {1080, 2340, 1.0f, 1.21875f}, {720, 1600, 0.5f, 0.745356f}, {1920, 1080, 0.5f, 1.0f},
    };
    Canvas* canvas = MakeCanvas();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " match " << c.match);
        Screen::SetSize(c.width, c.height);
        canvas->SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(canvas->GetScaleFactor(), c.scale, 1e-5f);
        // Whatever the scale, the canvas size times the scale must fill the screen: 540 x 960 at
        // 0.5 still gives a canvas of 1080 x 1920.
        EXPECT_NEAR(canvas->GetSize().x * c.scale, static_cast<float>(c.width), 1e-2f);
        EXPECT_NEAR(canvas->GetSize().y * c.scale, static_cast<float>(c.height), 1e-2f);
        ExpectRect(canvas->GetComponent<RectTransform>()->GetScreenRect(),
                   Rect{0, 0, static_cast<float>(c.width), static_cast<float>(c.height)});
    }
}

TEST_F(CanvasLayoutTest, AnchorsPivotPositionAndSizeDeltaPlaceTheRectangle) {
    struct Case {
        const char* name;
        glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        Rect expected;
    };
    // The size is the distance between the anchors plus sizeDelta. The pivot sits at the same
    // fraction between the anchors, moved by the position, and the corner is the pivot point minus
    // pivot times size. For "middle half, raised" the width is 0.5 x 1080 = 540 and the height
    // 200; the pivot point is (540, 960 + 100), so the corner is (540 - 270, 1060 - 100) = (270,
    // 960).
    const std::vector<Case> cases = {
        {"centred fixed size",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {200, 100},
         {440, 910, 200, 100}},
        {"stretched with a 20 inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {20, 20, 1040, 1880}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {970, 1860, 100, 50}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 120}, {0, 30, 1080, 120}},
        {"middle half, raised",
         {0.25f, 0.5f},
         {0.75f, 0.5f},
         {0.5f, 0.5f},
         {0, 100},
         {0, 200},
         {270, 960, 540, 200}},
    };
    Canvas* canvas = MakeCanvas();
    auto* rect = GameObject::Create("Box", canvas->GetTransform())->AddComponent<RectTransform>();
    // One rectangle serves all cases, so each sets all five values and nothing carries over from
    // the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rect->SetAnchorMin(c.anchorMin);
        rect->SetAnchorMax(c.anchorMax);
        rect->SetPivot(c.pivot);
        rect->SetAnchoredPosition(c.position);
        rect->SetSizeDelta(c.sizeDelta);
        ExpectRect(rect->GetCanvasRect(), c.expected);
        EXPECT_EQ(rect->GetSize(), c.expected.GetSize());
    }
}

TEST_F(CanvasLayoutTest, ChildrenFollowAScaledParentAndObjectsWithoutRectCoverTheirParent) {
    Canvas* canvas = MakeCanvas();
    GameObject* panel = MakeBox("Panel", canvas, {100, 200, 400, 400});
    panel->GetTransform()->SetLocalScale({0.5f, 0.5f, 1.0f}); // about its pivot, the bottom-left corner
    auto* centred = GameObject::Create("Centred", panel->GetTransform())->AddComponent<RectTransform>();
    centred->SetSizeDelta({100, 100});
    // Has no RectTransform, so FrameOf gives it the panel's area, including the panel's scale.
    GameObject* plain = GameObject::Create("Plain", panel->GetTransform());

    ExpectRect(panel->GetComponent<RectTransform>()->GetCanvasRect(), {100, 200, 200, 200});
    // The panel's centre is 200 units from its corner, which the scale halves to 100: the point
    // (200, 300). The box of 100 shrinks to 50 around it, so its corner is (175, 275).
    ExpectRect(centred->GetCanvasRect(), {175, 275, 50, 50});
    EXPECT_EQ(centred->GetSize(), glm::vec2(100, 100)) << "its own size is unscaled";
    ExpectRect(RectTransform::FrameOf(*plain).ToCanvas(), {100, 200, 200, 200});
    EXPECT_EQ(centred->GetCanvas(), canvas);
    centred->GetTransform()->SetLocalPosition({20, 40, 0}); // moves it on screen, by the parent's scale
    // The offset (20, 40) is halved by the panel's scale, moving the corner by (10, 20).
    ExpectRect(centred->GetCanvasRect(), {185, 295, 50, 50});

    // A screen of half the reference size halves every screen rectangle.
    Screen::SetSize(540, 960);
    ExpectRect(centred->GetScreenRect(), {92.5f, 147.5f, 25, 25});
    // The top of a taller phone is still the top of the canvas.
    Screen::SetSize(1080, 2340);
    // The width is still 1080, so the scale stays 1 and the canvas grows to 2340 units high. The
    // strip hangs from the top edge: 2340 - 150 = 2190.
    auto* top = GameObject::Create("Top", canvas->GetTransform())->AddComponent<RectTransform>();
    top->SetAnchorMin({0, 1});
    top->SetAnchorMax({1, 1});
    top->SetPivot({0.5f, 1});
    top->SetSizeDelta({0, 150});
    ExpectRect(top->GetScreenRect(), {0, 2190, 1080, 150});
}

TEST_F(CanvasLayoutTest, DrawListIsBackToFrontAndLeavesOutWhatIsHidden) {
    // Created in the opposite order to their sorting orders, so creation order alone could not put
    // "Behind" first.
    Canvas* front = MakeCanvas("Front", 1);
    Canvas* back = MakeCanvas("Back", 0);
    Image* parent = MakeImage("Parent", front, {0, 0, 500, 500});
    MakeImage("Child", parent, {0, 0, 100, 100});
    MakeImage("Sibling", front, {0, 0, 100, 100});
    // Two separate ways to hide a graphic: this one switches off the whole object, the next only
    // the Image component.
    MakeImage("Hidden", front, {0, 0, 100, 100})->GetGameObject()->SetActive(false);
    MakeImage("Disabled", front, {0, 0, 100, 100})->SetEnabled(false);
    GameObject* nested = MakeBox("Nested", front, {0, 0, 100, 100});
    // A canvas inside another canvas draws at its place in the tree and must not be listed a
    // second time as a canvas of its own. Its Text is listed even though no text was set.
    nested->AddComponent<Canvas>();
    nested->AddComponent<Text>();
    MakeImage("Behind", back, {0, 0, 100, 100});

    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"Behind", "Parent", "Child", "Sibling", "Nested"}));
    // The child count includes the hidden and disabled objects, so this index is the true last
    // place. Child moves along with Parent and is still drawn right after it.
    parent->GetTransform()->SetSiblingIndex(front->GetTransform()->GetChildCount() - 1);
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"Behind", "Sibling", "Nested", "Parent", "Child"}));
    // The last item is Child; Parent's rectangle would be 500 wide.
    ExpectRect(Canvas::CollectAllDrawItems().back().screenRect, {0, 0, 100, 100});
    // Disabling a canvas removes everything under it from the list.
    back->SetEnabled(false);
    EXPECT_EQ(DrawnNames().front(), "Sibling");
}

TEST_F(CanvasLayoutTest, GroupsMultiplyAlphaAndAndTheirFlagsDownTheHierarchy) {
    Canvas* canvas = MakeCanvas();
    GameObject* outer = MakeBox("Outer", canvas, {0, 0, 1080, 1920});
    auto* outerGroup = outer->AddComponent<CanvasGroup>();
    outerGroup->SetAlpha(0.5f);
    GameObject* inner = MakeBox("Inner", outer->GetComponent<RectTransform>(), {0, 0, 500, 500});
    auto* innerGroup = inner->AddComponent<CanvasGroup>();
    innerGroup->SetAlpha(0.5f);
    innerGroup->SetInteractable(false);
    Image* leaf = MakeImage("Leaf", inner->GetComponent<RectTransform>(), {0, 0, 10, 10});
    leaf->SetColor(Color(1, 0, 0, 0.8f));
    leaf->SetTint(Color(0.5f, 0.5f, 0.5f, 1));
    GameObject* apart = MakeBox("Apart", outer->GetComponent<RectTransform>(), {0, 0, 10, 10});
    auto* apartGroup = apart->AddComponent<CanvasGroup>();
    // Apart lies under Outer, whose alpha is 0.5. With this flag only Apart's own values count, so
    // its leaf keeps alpha 1.
    apartGroup->SetIgnoreParentGroups(true);
    apartGroup->SetBlocksRaycasts(false);
    MakeImage("ApartLeaf", apart->GetComponent<RectTransform>(), {0, 0, 10, 10});

    struct Case {
        const char* name;
        float alpha;
        bool interactable;
        bool blocks;
    };
    // Checks each item of the draw list against EffectiveOf for the same object, so the two ways
    // of combining groups cannot drift apart. The size is asserted first because the loop indexes
    // both lists; that assertion leaves only the lambda, not the test.
    auto check = [](const std::vector<Case>& _Cases) {
        const auto items = Canvas::CollectAllDrawItems();
        ASSERT_EQ(items.size(), _Cases.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            SCOPED_TRACE(_Cases[i].name);
            EXPECT_EQ(items[i].graphic->GetGameObject()->GetName(), _Cases[i].name);
            EXPECT_FLOAT_EQ(items[i].groupAlpha, _Cases[i].alpha);
            EXPECT_EQ(items[i].interactable, _Cases[i].interactable);
            EXPECT_EQ(items[i].blocksRaycasts, _Cases[i].blocks);
            const CanvasGroupState state = CanvasGroup::EffectiveOf(*items[i].graphic->GetGameObject());
            EXPECT_FLOAT_EQ(state.alpha, _Cases[i].alpha) << "the walk up agrees with the walk down";
            EXPECT_EQ(state.interactable, _Cases[i].interactable);
            EXPECT_EQ(state.blocksRaycasts, _Cases[i].blocks);
        }
    };
    // Leaf gets 0.5 x 0.5 = 0.25 and loses interaction because one group in its chain forbids it.
    // The boxes have no graphic and so do not appear.
    check({{"Leaf", 0.25f, false, true}, {"ApartLeaf", 1.0f, true, false}});
    const CanvasDrawItem item = Canvas::CollectAllDrawItems().front();
    EXPECT_FLOAT_EQ(item.color.r, 0.5f) << "colour times tint";
    // 0.8 from the colour times 1 from the tint times 0.25 from the groups gives 0.2.
    EXPECT_FLOAT_EQ(item.color.a, 0.2f) << "alpha times the groups' alpha";

    // A disabled group no longer counts, so Leaf is interactable again. The negative alpha is held
    // at 0, and a fully transparent Leaf still stays in the list.
    innerGroup->SetEnabled(false);
    outerGroup->SetAlpha(-1.0f);
    check({{"Leaf", 0.0f, true, true}, {"ApartLeaf", 1.0f, true, false}});
}

} // namespace engine::test
