// The toppings step on a small scene (a flat plate, the dispenser, the recipe strip and the managers
// it calls): a line ends 0.25 before its path does, pieces come at once on every hold and then at the
// topping's rate, decals are left where pieces land, an obstacle hit wipes only the block being
// played and costs the penalty once, a restarted drop brings a new spot, a drop that lands moves on,
// a lost piece goes and still ends its block, and obstacles only come from the third level on.
#include "game/garnish/ToppingsManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Services.h"
#include "engine/render/SpriteRenderer.h"
#include "game/flow/FSMManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/RuntimeLevel.h"
#include "game/flow/ToppingData.h"
#include "game/garnish/Obstacle.h"
#include "game/garnish/PathLine.h"
#include "game/garnish/ServiceContainer.h"
#include "game/garnish/ToppingEmitter.h"
#include "game/garnish/ToppingEmitter_Model.h"
#include "game/garnish/ToppingRecipeView.h"
#include "game/garnish/ToppingSpot.h"
#include "game/garnish/Topping_Decal.h"
#include "game/garnish/Topping_Particle.h"
#include "game/garnish/Topping_Physic.h"
#include "game/garnish/ToppingsView.h"
#include "tests/game/widgets/WidgetFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace crepe::test {
namespace {

using Block = LevelData::ToppingBlock;
using Type = LevelData::ToppingType;

// Has to match m_ObstaclePenalty of the ToppingsManager in the scene below.
constexpr float c_Penalty = 0.25f;
constexpr float c_PopRate = 0.11f; // more than this after 7 frames of 1/60 s, not after 6

class ToppingsManagerTest : public WidgetFixture {
protected:
    // Sugar falls as light pieces that leave decals and is used for lines; berry is a single body
    // and is used for drops.
    std::shared_ptr<ToppingData> sugar;
    std::shared_ptr<ToppingData> berry;
    std::shared_ptr<RuntimeLevel> level;

    void SetUp() override {
        WidgetFixture::SetUp();
        // The Bug template names this layer, so the layer must exist before the template is
        // loaded.
        engine::Layers::Define(11, "PathObstacle");
        // Light pieces fall 2 units a second; the dispenser's source is 1 over the path, 0.95 over the
        // ground, so a piece lands 29 frames after its release.
        assets.Write("Templates/Sugar.json", R"({"name": "Sugar", "components": [{"type": "Topping_Particle",
            "m_BaseSpeed": 2, "m_Gravity": 0, "m_DecalPrefab": {"template": "Templates/Dust"}}]})");
        assets.Write("Templates/Dust.json", R"({"name": "Dust", "components": [{"type": "Topping_Decal"}]})");
        assets.Write("Templates/Berry.json", R"({"name": "Berry", "components": [
            {"type": "Rigidbody", "m_IsKinematic": true}, {"type": "SphereCollider", "m_Radius": 0.05},
            {"type": "Topping_Physic", "m_Rigidbody": {"ref": "."}}]})");
        assets.Write("Templates/Shaker.json",
                     R"({"name": "Shaker", "components": [{"type": "ToppingEmitter_Model",
            "m_ModelTr": {"ref": "Model"}, "m_IsShaking": true, "m_ShakingDuration": 0.2, "m_ShakingAmplitude": 0.1,
            "m_ShakingCurve": {"keys": [[0, 0, 0, 0], [0.5, 1, 0, 0], [1, 0, 0, 0]]}}],
            "children": [{"name": "Model"}]})");
        assets.Write("Templates/Bowl.json",
                     R"({"name": "Bowl", "components": [{"type": "ToppingEmitter_Model"}]})");
        // The spot lies at x 0.5, which is where the landed berry is looked for later.
        assets.Write("Templates/Spot.json", R"({"name": "Spot", "components": [{"type": "ToppingSpot",
            "m_Spot": {"ref": "Spot"}, "m_Marker": {"ref": "Spot/Marker"}}],
            "children": [{"name": "Spot", "transform": {"position": [0.5, 0.1, 0]}, "children": [{"name": "Marker"}]}]})");
        // Over nothing: a drop there never lands.
        assets.Write("Templates/FarSpot.json", R"({"name": "FarSpot", "components": [{"type": "ToppingSpot",
            "m_Spot": {"ref": "Spot"}}], "children": [{"name": "Spot", "transform": {"position": [40, 0.1, 0]}}]})");
        assets.Write("Templates/Guide.json", R"({"name": "Guide", "components": [{"type": "MeshFilter"},
            {"type": "MeshRenderer"}, {"type": "LineRendererPlus", "m_MeshFilter": {"ref": "."}, "m_MeshRenderer": {"ref": "."}}]})");
        // Two units along x at 1 unit a second.
        assets.Write("Templates/Line.json",
                     R"({"name": "Line", "components": [{"type": "PathLine", "m_Speed": 1,
            "m_Line": {"template": "Templates/Guide"}, "m_LineOffset": 0.1,
            "m_Path": {"m_Points": [[-1, 0, 0], [-0.33, 0, 0], [0.33, 0, 0], [1, 0, 0]]}}]})");
        // With a radius of 0.2 the bug catches what falls close to its place on the path and lets
        // the rest of the line pass.
        assets.Write("Templates/Bug.json", R"({"name": "Bug", "layer": "PathObstacle", "components": [
            {"type": "SphereCollider", "m_Radius": 0.2}, {"type": "Obstacle", "m_Collider": {"ref": "."}}]})");
        assets.Write("Templates/Entry.json", R"({"name": "Entry", "components": [{"type": "RectTransform"},
            {"type": "ToppingRecipeView", "m_ToppingIcon": {"ref": "Icon"}, "m_Checkmark": {"ref": "Check"},
             "m_Selection": {"ref": "Frame"}}], "children": [
            {"name": "Icon", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
            {"name": "Check", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
            {"name": "Frame", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]})");
        // The ground is 10 wide and 0.1 thick around the origin, so its top is at y 0.05 and its
        // edges at ±5, which leaves the far spot at x 40 over nothing. The dispenser needs only
        // 0.1 s to move, which keeps the waits short.
        LoadScene(R"([
            {"name": "FSMManager", "components": [{"type": "FSMManager"}]},
            {"name": "SaveManager", "components": [{"type": "SaveManager"}]},
            {"name": "GameManager", "components": [{"type": "GameManager"}]},
            {"name": "Plate", "components": [{"type": "ServiceContainer", "m_ContainerTr": {"ref": "Plate/Container"}}],
             "children": [{"name": "Container"},
                {"name": "Ground", "components": [{"type": "BoxCollider", "m_Center": [0, 0, 0], "m_Size": [10, 0.1, 10]}]}]},
            {"name": "Emitter", "transform": {"position": [0, 5, 0]}, "components": [{"type": "ToppingEmitter",
                "m_EmitterSource": {"ref": "Emitter/Source"}, "m_Projection": {"ref": "Emitter/Projection"},
                "m_NormalColor": [1, 1, 1, 1], "m_ObstacleColor": [1, 0, 0, 1]}],
             "children": [{"name": "Source", "transform": {"position": [0, 1, 0]}},
                {"name": "Projection", "components": [{"type": "SpriteRenderer"}]}]},
            {"name": "Strip", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup"},
                {"type": "ToppingsView", "m_ToppingRecipeView": {"template": "Templates/Entry"}}]},
            {"name": "Toppings", "components": [{"type": "ToppingsManager", "m_EmitterHeight": 5,
                "m_EmitterDuration": 0.1, "m_PathHeight": 0.1, "m_ObstaclePenalty": 0.25}]}])");
        sugar = Topping("Sugar", "Shaker");
        berry = Topping("Berry", "Bowl");
        RunFrames(1); // the main menu
    }

    std::shared_ptr<ToppingData> Topping(const std::string& _Piece, const std::string& _Dispenser) const {
        auto data = std::make_shared<ToppingData>();
        data->m_Topping = engine::TemplateRef<crepe::Topping>::Load("Templates/" + _Piece);
        data->m_ToppingEmitter = engine::TemplateRef<ToppingEmitter_Model>::Load("Templates/" + _Dispenser);
        // Both ends of the range are the same, so the rate is fixed and pieces can be counted by
        // frames.
        data->m_PopRateRange = {c_PopRate, c_PopRate};
        return data;
    }

    // The first argument places the bug along the path from 0 to 1. Without a move offset it stays
    // there, so a test knows which pieces will meet it.
    static ObstacleData Bug(float _PathPercent, float _MoveOffset = 0.0f) {
        ObstacleData data;
        data.m_ObstaclePrefab = engine::TemplateRef<Obstacle>::Load("Templates/Bug");
        data.m_MoveCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
        data.m_MoveOffset = _MoveOffset;
        data.m_PathPercent = _PathPercent;
        return data;
    }

    Block Line(std::vector<ObstacleData> _Obstacles = {}) const {
        Block block;
        block.m_ToppingType = Type::LINE;
        block.m_ToppingData = sugar;
        block.m_ToppingLine = engine::TemplateRef<PathLine>::Load("Templates/Line");
        block.m_Obstacles = std::move(_Obstacles);
        return block;
    }

    Block Drop(const char* _Spot = "Templates/Spot", std::vector<ObstacleData> _Obstacles = {}) const {
        Block block;
        block.m_ToppingType = Type::OBJECT_DROP;
        block.m_ToppingData = berry;
        block.m_ToppingSpot = engine::TemplateRef<ToppingSpot>::Load(_Spot);
        block.m_Obstacles = std::move(_Obstacles);
        return block;
    }

    // Starts the toppings step of a level with these blocks, at saved level _SavedLevel, and waits for
    // the dispenser to come over the first block.
    void Start(std::vector<Block> _Blocks, int _SavedLevel = 5) {
        // The saved level decides whether obstacles come, so it is stored before the phase change
        // that starts the step. The default of 5 lies above that limit, so tests get their
        // obstacles unless they ask for a low level.
        engine::Services::Store().SetInt("Level", _SavedLevel);
        level = std::make_shared<RuntimeLevel>();
        level->m_LevelData = std::make_shared<LevelData>();
        level->m_HasTopping = true;
        level->m_Toppings = std::move(_Blocks);
        // The level has to be set before the phase changes, as the toppings step plays the blocks
        // of the current level.
        GameManager::Instance()->SetLevel(level);
        FSMManager::Instance()->ChangePhase(GamePhase::TOPPINGS);
        WaitForDispenser();
    }

    static ToppingsManager& Manager() { return *ToppingsManager::Instance(); }
    static ToppingEmitter& Emitter() { return *ToppingEmitter::Instance(); }
    static GamePhase Phase() { return FSMManager::Instance()->CurrentPhase; }

    static void WaitForDispenser() {
        // Gives up after 120 frames, about two seconds, so a dispenser that never comes fails the
        // test and does not hang it.
        for (int i = 0; i < 120 && !Emitter().IsPlaying(); ++i) {
            RunFrames(1);
        }
        // A fatal check inside a helper leaves only the helper. The test is marked as failed but
        // runs on from the call.
        ASSERT_TRUE(Emitter().IsPlaying()) << "the dispenser came over the block";
    }

    // The finger stays down when this returns, so frames run afterwards still count as held until
    // Release.
    static void Hold(int _Frames) {
        engine::Input::QueuePointerDown({10, 10});
        RunFrames(_Frames);
    }
    static void Release() {
        // The event is only queued; the frame after it lets the game see the finger go up.
        engine::Input::QueuePointerUp({10, 10});
        RunFrames(1);
    }
    // The press gets a frame of its own before the release, so the game sees both and not just the
    // end state.
    static void Tap() {
        engine::Input::QueuePointerDown({10, 10});
        RunFrames(1);
        Release();
    }

    // Counts the objects in the scene at this moment, so a rise and fall between two calls goes
    // unseen.
    template <class T> static std::size_t Count() { return engine::FindObjectsOfType<T>().size(); }
};

TEST_F(ToppingsManagerTest, ALineEndsAQuarterBeforeItsPathAndLeavesItsPiecesOnThePlate) {
    Start({Line()});
    const PathLine* line = Manager().GetCurrentLine();
    ASSERT_NE(line, nullptr);
    // The path runs from x −1 to 1, which is 2 units. At 1 unit a second elapsed time and distance
    // have the same number, so the checks below read as either.
    EXPECT_NEAR(Manager().GetLineDistance(), 2.0f, 1e-3f);
    EXPECT_NE(Emitter().GetModel(), nullptr) << "the topping's dispenser hangs under the source";
    EXPECT_TRUE(Emitter().GetProjection()->IsEnabled());

    Hold(60); // one unit of the path
    EXPECT_NEAR(Manager().GetLineElapsed(), 1.0f, 1e-3f);
    EXPECT_TRUE(Manager().IsPlaying());
    // 60 + 46 = 106 held frames, one more than the 105 that make up 1.75 s, so rounding in the sum
    // of steps cannot leave the line unfinished.
    Hold(46); // the line is done at 1.75, after 105 held frames
    EXPECT_FALSE(Manager().IsPlaying());
    // Stops at exactly 2 − 0.25 = 1.75, although the last frame went further.
    EXPECT_FLOAT_EQ(Manager().GetLineElapsed(), 2.0f - ToppingsManager::c_PathDistanceOffset);
    // The finger stays down past the end, as a player's would; the finished line must take no
    // notice.
    Hold(10);
    Release();
    RunFrames(60); // the dispenser leaves, the last pieces land
    EXPECT_EQ(Count<PathLine>(), 0u) << "the guide goes when the line is done";
    EXPECT_EQ(Phase(), GamePhase::SERVICE) << "the only block is done";
    EXPECT_FLOAT_EQ(GameManager::Instance()->GetToppingRating(), 1.0f);
    // No piece is left in the air, so all that was released has landed and the decals below stand
    // for the whole line.
    EXPECT_EQ(Count<Topping_Particle>(), 0u);
    // A piece every 7 frames over 105 frames makes about 15, so 10 is a loose lower limit and not
    // the exact count.
    EXPECT_GT(Count<Topping_Decal>(), 10u) << "every piece left its decal";
    for (const Topping_Decal* decal : engine::FindObjectsOfType<Topping_Decal>()) {
        // Decals hang under the plate's container, so they travel with the plate when it is
        // served.
        EXPECT_EQ(decal->GetTransform()->GetParent(), ServiceContainer::Instance()->GetContainer());
        // The ground's top is at 0.05, half its thickness of 0.1, and the decal lies slightly
        // above it.
        EXPECT_NEAR(decal->GetTransform()->GetPosition().y, 0.05f + Topping_Particle::c_DecalHeight, 1e-3f);
    }
    const auto& entries = ToppingsView::Instance()->GetEntries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_TRUE(entries[0]->IsValidated()) << "the finished block's entry shows its check";
}

TEST_F(ToppingsManagerTest, EveryHoldReleasesAPieceAtOnceAndThenOneEachTimeMoreThanThePopRateHasPassed) {
    Start({Line()});
    // A piece that lands is replaced by its decal, so adding the two kinds gives the number
    // released no matter how many have come down by now.
    const auto released = [] { return Count<Topping_Particle>() + Count<Topping_Decal>(); };
    Hold(1);
    EXPECT_EQ(released(), 1u) << "at once";
    RunFrames(6);
    EXPECT_EQ(released(), 1u) << "0.1 s is not more than the rate";
    RunFrames(1);
    EXPECT_EQ(released(), 2u) << "7 frames later";
    // Two more intervals of 7 frames. Pieces came on held frames 1, 8, 15 and 22, which makes 4.
    RunFrames(14);
    EXPECT_EQ(released(), 4u);
    Release();
    // 30 frames would be enough for four more pieces if the rate ran on without the finger.
    RunFrames(30);
    EXPECT_EQ(released(), 4u) << "nothing comes while the finger is up";
    Hold(1);
    EXPECT_EQ(released(), 5u) << "a new hold releases at once";
    EXPECT_TRUE(Emitter().GetModel()->IsPlaying()) << "the shaker shakes while held";
    Release();
    EXPECT_FALSE(Emitter().GetModel()->IsPlaying());
}

TEST_F(ToppingsManagerTest, AnObstacleHitWipesOnlyTheCurrentBlockAndCostsThePenaltyOnce) {
    // The second line has a bug sitting on its start: the first pieces fall on it.
    Start({Line(), Line({Bug(0.0f)})});
    // More than the 106 frames that finish the first line; the frames after the release let its
    // last pieces land, so the number of decals has settled before it is noted.
    Hold(110);
    Release();
    RunFrames(60);
    const std::size_t firstDecals = Count<Topping_Decal>();
    ASSERT_GT(firstDecals, 10u);
    ASSERT_EQ(Manager().GetCurrentIndex(), 1);
    WaitForDispenser();
    ASSERT_EQ(Manager().GetObstacles().size(), 1u);
    EXPECT_EQ(Emitter().GetProjection()->GetColor(), Emitter().GetObstacleColor())
        << "the projection warns of the bug under the dispenser";
    // Kept only to compare addresses after the restart and never followed, since the obstacle
    // itself may be gone by then.
    const Obstacle* bug = Manager().GetObstacles()[0].Get();

    // Several pieces are falling onto the bug when the first one hits it.
    Hold(1);
    // Runs just until the score changes, so the state is read right after the hit. A piece comes
    // every 7 frames and falls for more than 20, so several are in the air at that moment.
    for (int i = 0; i < 60 && Manager().GetScore() == 1.0f; ++i) {
        RunFrames(1);
    }
    Release();
    // 1 − 0.25 = 0.75. If each falling piece counted, the score would be 0.5 or less.
    EXPECT_FLOAT_EQ(Manager().GetScore(), 1.0f - c_Penalty) << "once, however many pieces fell on it";
    EXPECT_EQ(Count<Topping_Decal>(), firstDecals) << "the first block's decals stay";
    EXPECT_EQ(Count<Topping_Particle>(), 0u) << "the second block's pieces are wiped";
    EXPECT_EQ(Manager().GetCurrentIndex(), 1) << "the same block starts over";
    ASSERT_EQ(Manager().GetObstacles().size(), 1u);
    // A different address shows that the obstacle was made anew with the block and not merely
    // moved back.
    EXPECT_NE(Manager().GetObstacles()[0].Get(), bug) << "with a new obstacle";
    EXPECT_EQ(Count<PathLine>(), 1u) << "and a new guide";
    const auto& entries = ToppingsView::Instance()->GetEntries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_TRUE(entries[0]->IsValidated() && !entries[0]->IsSelected()) << "the first block is checked";
    EXPECT_TRUE(!entries[1]->IsValidated() && entries[1]->IsSelected()) << "the second is still played";
}

TEST_F(ToppingsManagerTest, APieceThatLandsOnAnObstacleAfterTheLineEndedDoesNotCount) {
    // The bug sits where the line ends: the pieces released last fall on it once the line is done.
    Start({Line({Bug(0.875f)}), Drop()});
    Hold(1);
    // The limit of 200 frames is well above the 105 the line needs and only keeps a line that
    // never ends from hanging the test.
    for (int i = 0; i < 200 && Manager().IsPlaying(); ++i) {
        RunFrames(1);
    }
    ASSERT_FALSE(Manager().IsPlaying()) << "the line is done";
    Release();
    RunFrames(60);
    // The hit comes after the line was done, so there is no penalty and no restart.
    EXPECT_FLOAT_EQ(Manager().GetScore(), 1.0f);
    EXPECT_EQ(Manager().GetCurrentIndex(), 1) << "the step went on";
}

TEST_F(ToppingsManagerTest, ADropThatLandsMovesOnAndARestartedDropBringsANewSpot) {
    Start({Drop("Templates/Spot", {Bug(0.0f)}), Drop()});
    ASSERT_EQ(Manager().GetObstacles().size(), 1u);
    // Still used after the restart, which is fine because a failed spot stays in the scene and
    // only its marker goes.
    ToppingSpot* first = Manager().GetCurrentSpot();
    EXPECT_TRUE(first->IsMarkerShown());
    Tap(); // onto the bug sitting on the spot
    EXPECT_FALSE(Emitter().IsPlaying());
    EXPECT_EQ(Emitter().GetModel(), nullptr) << "the dispenser's model goes with the drop";
    // Time for the berry to fall, hit the bug and have the block set up again.
    RunFrames(40);
    EXPECT_FLOAT_EQ(Manager().GetScore(), 1.0f - c_Penalty);
    EXPECT_EQ(Manager().GetCurrentIndex(), 0);
    EXPECT_EQ(Count<ToppingSpot>(), 2u) << "a new spot, the failed one stays";
    EXPECT_NE(Manager().GetCurrentSpot(), first);
    EXPECT_FALSE(first->IsMarkerShown()) << "the failed spot's marker went";

    WaitForDispenser();
    // The restart brought a new bug onto the new spot. With it stopped, the second berry can reach
    // the plate.
    Manager().GetObstacles()[0]->Stop(); // the bug is out of the way
    Tap();
    RunFrames(40);
    EXPECT_EQ(Manager().GetCurrentIndex(), 1) << "the landing ends the block";
    // Still the one penalty from the first try: the landing neither costs nor gives back anything.
    EXPECT_FLOAT_EQ(Manager().GetScore(), 1.0f - c_Penalty);
    const std::vector<Topping_Physic*> berries = engine::FindObjectsOfType<Topping_Physic>();
    // Two berries were dropped. The one that hit the bug was wiped with its try, so only the
    // landed one is left.
    ASSERT_EQ(berries.size(), 1u);
    EXPECT_TRUE(berries[0]->GetRigidbody()->IsKinematic()) << "it stopped dead where it landed";
    EXPECT_NEAR(berries[0]->GetTransform()->GetPosition().x, 0.5f, 1e-3f);
}

TEST_F(ToppingsManagerTest, ALostPieceIsRemovedAndItsDropStillEnds) {
    Start({Drop("Templates/FarSpot")});
    Tap();
    // Ends a few frames before the delay runs out, and the 10 frames further down carry it past.
    // The margin on both sides takes up the two frames of the tap and any rounding.
    RunFrames(static_cast<int>(Topping::c_LostDelay * 60.0f) - 5);
    ASSERT_EQ(Count<Topping_Physic>(), 1u) << "still in the air";
    EXPECT_EQ(Phase(), GamePhase::TOPPINGS);
    RunFrames(10);
    EXPECT_EQ(Count<Topping_Physic>(), 0u) << "it went";
    // This was the only block, so counting the lost piece as landed is what ends the step;
    // otherwise the level would wait forever for a landing.
    EXPECT_EQ(Phase(), GamePhase::SERVICE) << "counted as landed: the level goes on";
    EXPECT_FLOAT_EQ(GameManager::Instance()->GetToppingRating(), 1.0f);
}

TEST_F(ToppingsManagerTest, ObstaclesComeOnlyFromTheThirdLevelOn) {
    for (const int saved : {1, 2, 3}) {
        // Puts the saved level into failure messages, as the same checks run three times.
        SCOPED_TRACE(saved);
        // Each round starts from a fresh scene, so obstacles and managers of the round before
        // cannot be counted. The load does not happen inside the call, hence the frames after it.
        engine::SceneManager::LoadScene("WidgetTest");
        RunFrames(2);
        Start({Line({Bug(0.5f)}), Drop("Templates/Spot", {Bug(0.0f), Bug(0.0f)})}, saved);
        EXPECT_EQ(Manager().GetObstacles().size(), saved > 2 ? 1u : 0u);
        // The second block lists two bugs of its own, yet only one obstacle exists at level 3:
        // obstacles are made for the block being played and not for the whole level in advance.
        EXPECT_EQ(Count<Obstacle>(), saved > 2 ? 1u : 0u);
    }
}

} // namespace
} // namespace crepe::test
