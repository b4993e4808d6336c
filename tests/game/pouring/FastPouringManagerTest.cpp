// The fast pouring step on a small scene: the ladle arrives, the pitcher fills it and leaves, and only
// then do circles count; only clockwise movement around the press point counts, a new press recentres
// and keeps the angle, the crepe never shows more than a full turn and the step ends only once the
// smoothed angle passes 360. The hint hand circles clockwise from the top.
#include "game/pouring/FastPouringManager.h"

#include "engine/assets/Blueprint.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/math/Rotation.h"
#include "game/flow/FSMManager.h"
#include "game/flow/GameManager.h"
#include "game/pouring/FastPouringView.h"
#include "game/surface/CookingContainer.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempAssets.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace crepe {
namespace {

const glm::vec2 c_Centre{540.0f, 960.0f};
constexpr float c_Radius = 200.0f;

class FastPouringTest : public engine::test::EngineFixture {
protected:
    engine::test::TempAssets assets;

    void SetUp() override {
        EngineFixture::SetUp();
        assets.Write("Resources/PouringShapes/Round.json", R"({"m_PouringShapes": [{"m_ColorIndex": 0,
            "m_Shape": [[-1, -1], [1, -1], [1, 1], [-1, 1]]}]})");
        assets.Write("Resources/Levels/Round.json", R"({"m_Order": 1, "m_Cost": 30, "m_PouringType": "FAST",
            "m_Variants": [{"m_Colors": [[0.9, 0.7, 0.4, 1]],
                            "m_PouringData": {"asset": "Resources/PouringShapes/Round"}}]})");
        assets.Write("Templates/Pitcher.json", R"({"name": "Pitcher", "components": [
            {"type": "MeshFilter"}, {"type": "MeshRenderer"}, {"type": "PouringDrop", "m_Duration": 0.1}]})");
        assets.Write("Templates/Ladle.json", R"({"name": "Ladle", "components": [
            {"type": "FastPouringEmitter", "m_ContentTr": {"ref": "Content"}, "m_ContentRenderer": {"ref": "Content"},
             "m_ContentStartHeightRange": [0, 0.3], "m_ContentEndHeightRange": [0.3, 0.1]}],
            "children": [{"name": "Content", "components": [{"type": "MeshFilter"}, {"type": "MeshRenderer"}]}]})");
        assets.Write("Templates/Round.json", R"({"name": "Round", "components": [{"type": "MeshFilter"},
            {"type": "MeshRenderer"}, {"type": "RoundMesh", "m_LimitRadius": 1.5, "m_AngleOffset": 10,
             "m_BorderPrecision": 2}]})");
        assets.Write("Scenes/FastTest.json", R"({"objects": [
            {"name": "FSMManager", "components": [{"type": "FSMManager"}]},
            {"name": "SaveManager", "components": [{"type": "SaveManager"}]},
            {"name": "GameManager", "components": [{"type": "GameManager"}]},
            {"name": "Camera", "transform": {"position": [0, 10, 0], "rotation": [90, 0, 0]},
             "components": [{"type": "Camera"}]},
            {"name": "Pan", "components": [{"type": "CookingContainer", "m_SpreadContainer": {"ref": "Pan/Spread"}}],
             "children": [{"name": "Spread"}]},
            {"name": "FastPouringManager", "components": [{"type": "FastPouringManager",
                "m_PouringDrop": {"template": "Templates/Pitcher"}, "m_Emitter": {"template": "Templates/Ladle"},
                "m_RoundMesh": {"template": "Templates/Round"}, "m_DropZOffset": 0.1,
                "m_DropHeightRange": [1, 3], "m_EmitterHeight": 2, "m_Duration": 0.1}]},
            {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}, {"type": "UIManager"}],
             "children": [{"name": "FastPouring", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup"},
                 {"type": "FastPouringView", "m_FadeInDuration": 0, "m_HandTr": {"ref": "Canvas/FastPouring/Hand"},
                  "m_MoveRadius": 100, "m_MoveDuration": 1}],
                 "children": [{"name": "Hand", "components": [{"type": "RectTransform"}]}]}]}]})");
        engine::SceneManager::SetBuildList({"FastTest"});
        engine::SceneLoader::Install();
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("FastTest"));
        RunFrames(1);
        Game().SetLevel(
            Game().CreateRuntimeLevel(engine::Resources::Load<LevelData>("Levels/Round"), 0, false));
        ASSERT_EQ(FSMManager::Instance()->CurrentPhase, GamePhase::FAST_POURING);
    }

    static GameManager& Game() { return *GameManager::Instance(); }
    static FastPouringManager& Step() { return *FastPouringManager::Instance(); }

    // Runs frames until the pitcher has gone and circles count.
    static void WaitForCircles() {
        for (int i = 0; i < 300 && !Step().IsPlaying(); ++i) {
            RunFrames(1);
        }
        ASSERT_TRUE(Step().IsPlaying());
    }

    // The point at _Degrees clockwise from the top of a circle round _Centre (screen y is up).
    static glm::vec2 OnCircle(glm::vec2 _Centre, float _Degrees) {
        const float a = _Degrees * std::numbers::pi_v<float> / 180.0f;
        return _Centre + c_Radius * glm::vec2(std::sin(a), std::cos(a));
    }
    // Presses at _Centre, then slides out to the top of the circle round it.
    static void Press(glm::vec2 _Centre) {
        engine::Input::QueuePointerDown(_Centre);
        RunFrames(1);
        engine::Input::QueuePointerMove(OnCircle(_Centre, 0.0f));
        RunFrames(1);
    }
    // Slides the held finger along the circle from _From to _To degrees (clockwise positive), 5° a frame.
    static void Slide(glm::vec2 _Centre, float _From, float _To) {
        const int steps = static_cast<int>(std::ceil(std::abs(_To - _From) / 5.0f));
        for (int i = 1; i <= steps; ++i) {
            engine::Input::QueuePointerMove(OnCircle(_Centre, _From + (_To - _From) * i / steps));
            RunFrames(1);
        }
    }
    static void Release() {
        engine::Input::QueuePointerUp(engine::Input::GetMousePosition());
        RunFrames(1);
    }
};

TEST_F(FastPouringTest, CirclesMadeBeforeThePitcherHasLeftAreIgnored) {
    const RoundMesh* crepe = Step().GetRoundMesh();
    ASSERT_NE(crepe, nullptr);
    EXPECT_EQ(CookingContainer::Instance()->GetCrepeMeshes().size(), 1u) << "the crepe lies in the pan";
    EXPECT_EQ(crepe->GetColor(), engine::Color(0.9f, 0.7f, 0.4f, 1.0f)) << "the variant's first colour";
    ASSERT_NE(Step().GetEmitter(), nullptr);
    EXPECT_FLOAT_EQ(Step().GetEmitter()->GetTransform()->GetPosition().y, 2.0f) << "the ladle starts high";

    // A clockwise quarter while the ladle arrives and the pitcher pours.
    Press(c_Centre);
    Slide(c_Centre, 0.0f, 90.0f);
    EXPECT_NE(Step().GetPouringDrop(), nullptr) << "the pitcher is still there";
    EXPECT_FLOAT_EQ(Step().GetAngle(), 0.0f);
    WaitForCircles();
    EXPECT_EQ(Step().GetPouringDrop(), nullptr);
    EXPECT_TRUE(Step().GetEmitter()->IsContentEnabled()) << "the ladle is full";
    EXPECT_FLOAT_EQ(Step().GetEmitter()->GetTransform()->GetPosition().y, 0.0f);
    // The finger still down from before is no press: turning it counts for nothing.
    Slide(c_Centre, 0.0f, 180.0f);
    EXPECT_FLOAT_EQ(Step().GetAngle(), 0.0f);
    EXPECT_FALSE(Step().IsInputing());
    Release();
    Press(c_Centre);
    Slide(c_Centre, 0.0f, 90.0f);
    EXPECT_NEAR(Step().GetAngle(), 90.0f, 1e-3f) << "a new press after the pitcher left counts";
}

TEST_F(FastPouringTest, OnlyTheClockwisePartsOfTheCirclesCount) {
    WaitForCircles();
    Press(c_Centre);
    Slide(c_Centre, 0.0f, -90.0f);
    EXPECT_NEAR(Step().GetAngle(), 0.0f, 1e-4f) << "counter-clockwise does nothing";
    Slide(c_Centre, -90.0f, 0.0f);
    EXPECT_NEAR(Step().GetAngle(), 90.0f, 1e-3f);
    Slide(c_Centre, 0.0f, -45.0f);
    Slide(c_Centre, -45.0f, 0.0f);
    EXPECT_NEAR(Step().GetAngle(), 135.0f, 1e-3f) << "back and forth: only the clockwise way";
}

TEST_F(FastPouringTest, ANewPressMakesANewCentreAndKeepsTheAngle) {
    WaitForCircles();
    Press(c_Centre);
    Slide(c_Centre, 0.0f, 90.0f);
    Release();
    EXPECT_FALSE(Step().IsInputing());
    const glm::vec2 elsewhere = c_Centre + glm::vec2(-300.0f, 400.0f);
    Press(elsewhere);
    EXPECT_EQ(Step().GetCenterInputPosition(), elsewhere);
    EXPECT_NEAR(Step().GetAngle(), 90.0f, 1e-3f) << "the angle drawn so far stays";
    Slide(elsewhere, 0.0f, 90.0f);
    EXPECT_NEAR(Step().GetAngle(), 180.0f, 1e-3f) << "turning round the new point counts";
    Release();

    // A tap pressed and lifted within one frame still ends its press: the next one recentres.
    const glm::vec2 tap = c_Centre + glm::vec2(100.0f, -500.0f);
    engine::Input::QueuePointerDown(tap);
    engine::Input::QueuePointerUp(tap);
    RunFrames(2);
    EXPECT_FALSE(Step().IsInputing());
    Press(c_Centre);
    EXPECT_EQ(Step().GetCenterInputPosition(), c_Centre);
}

TEST_F(FastPouringTest, TheStepEndsOnlyOnceTheSmoothedAnglePassesAFullTurn) {
    WaitForCircles();
    Press(c_Centre);
    Slide(c_Centre, 0.0f, 355.0f);
    RunFrames(240);
    EXPECT_NEAR(Step().GetLerpedAngle(), 355.0f, 1e-2f) << "the shown angle has caught up";
    EXPECT_TRUE(Step().IsPlaying());
    EXPECT_FALSE(Step().GetRoundMesh()->IsDone());
    EXPECT_LE(Step().GetRoundMesh()->GetLastAngle(), 355.0f);
    const engine::Quaternion turn = engine::Rotation::AngleAxis(Step().GetLerpedAngle(), engine::c_Up);
    EXPECT_LT(engine::Rotation::Angle(Step().GetEmitter()->GetTransform()->GetRotation(), turn), 0.01f)
        << "the ladle turns with the crepe";

    // The finger passes the full turn; the smoothed angle follows a little later.
    Slide(c_Centre, 355.0f, 365.0f);
    EXPECT_GT(Step().GetAngle(), 360.0f);
    EXPECT_TRUE(Step().IsPlaying()) << "not until the smoothed angle passes 360";
    for (int i = 0; i < 120 && Step().IsPlaying(); ++i) {
        RunFrames(1);
    }
    EXPECT_FALSE(Step().IsPlaying());
    EXPECT_TRUE(Step().GetRoundMesh()->IsDone());
    EXPECT_FLOAT_EQ(Step().GetLerpedAngle(), 360.0f) << "never more than a full turn shown";
    EXPECT_LT(Step().GetRoundMesh()->GetLastAngle(), 360.0f - 5.0f);
    ASSERT_NE(Step().GetEmitter(), nullptr) << "the ladle rises";
    EXPECT_FALSE(Step().GetEmitter()->IsContentEnabled()) << "empty";
    RunFrames(10);
    EXPECT_EQ(FSMManager::Instance()->CurrentPhase, GamePhase::COOKING);
    EXPECT_FALSE(Game().HasPouringRating()) << "fast pouring gives no rating";
    EXPECT_EQ(CookingContainer::Instance()->GetCrepeMeshes().size(), 1u) << "the crepe stays for cooking";
}

TEST_F(FastPouringTest, TheHintHandCirclesClockwiseFromTheTop) {
    const FastPouringView& view = *FastPouringView::Instance();
    EXPECT_TRUE(view.IsMoving());
    const auto hand = [&] { return view.GetHand()->GetAnchoredPosition(); };
    RunFrames(1); // back to the start of a turn is a frame behind: look a quarter later
    const glm::vec2 start = hand();
    RunFrames(15); // a quarter of a second later
    const glm::vec2 quarter = hand();
    EXPECT_GT(quarter.x, start.x) << "from the top toward the right: clockwise on the screen";
    EXPECT_LT(quarter.y, start.y);
    EXPECT_NEAR(glm::length(quarter), 100.0f, 1e-3f);
    FSMManager::Instance()->ChangePhase(GamePhase::COOKING);
    EXPECT_FALSE(view.IsMoving());
}

} // namespace
} // namespace crepe
