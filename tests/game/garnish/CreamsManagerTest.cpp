// The creams step on a small scene: a plate at the origin and a straight guide of two units along x
// (from x = -1 to x = 1), a bag piping at 1.5 units a second (0.025 a frame). Holding completes a line,
// releasing pauses it exactly, the bag never passes the end; cream points are laid every point offset
// with a last one just short of the end; a touched obstacle costs the penalty and starts the same line
// over, never taking the score below 0; obstacles come only from the third level, retire half a unit
// behind the bag and go with their block even when some have vanished; a dollop ends when full; the
// light pulse comes at most every 0.2 s; the rating reaches the game manager.
#include "game/garnish/CreamsManager.h"

#include "engine/assets/Blueprint.h"
#include "engine/assets/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Services.h"
#include "engine/platform/testing/RecordingHapticService.h"
#include "game/flow/CreamData.h"
#include "game/flow/FSMManager.h"
#include "game/flow/GameManager.h"
#include "game/garnish/Cream.h"
#include "game/garnish/CreamEmitter.h"
#include "game/garnish/CreamObject.h"
#include "game/garnish/Obstacle.h"
#include "game/garnish/PathLine.h"
#include "tests/engine/math/MathTestHelpers.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempAssets.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace crepe::test {
namespace {

using engine::Vector3;

constexpr float c_Step = 1.5f / 60.0f; // path per held frame
// This and the constants around it repeat values from the JSON that SetUp writes: the length is
// the run of Straight's points from x = -1 to x = 1, the others are m_PathHeight, m_CreamHeight
// and m_ObstaclePenalty, and c_Step uses m_CreamSpeed. A change there must be made here too, or
// the expected positions and scores no longer fit.
constexpr float c_Length = 2.0f;
constexpr float c_PathHeight = 0.1f;
constexpr float c_CreamHeight = 0.05f;
constexpr float c_Penalty = 0.4f;

// Runs the real creams step in a small scene written to temporary assets. SetUp writes the
// templates, loads the scene and records every phase change; a test then builds blocks with Line
// or Dollop, hands them to Start, which saves the level number, sets the runtime level and enters
// the CREAMS phase, and drives the bag with Hold or queued pointer events. What happened is read
// back from the manager singletons, the haptics recorder and the phases list. Line and Dollop load
// templates by path, so they work only after SetUp has written them.
class CreamsManagerTest : public engine::test::EngineFixture {
protected:
    engine::test::TempAssets assets;
    std::shared_ptr<LevelData> levelData;
    // New phases in the order they were entered; Start adds CREAMS itself, so after it back() is
    // valid.
    std::vector<GamePhase> phases;
    engine::Subscription phaseSubscription;

    // All files must be written before LoadSettings and LoadSceneNow read them. Layers.json has to
    // be among them, because the Bee template names its layer PathObstacle.
    void SetUp() override {
        EngineFixture::SetUp();
        assets.Write("Layers.json", R"({"11": "PathObstacle"})");
        assets.Write("Templates/Line.json", R"({"name": "Line", "components": [
            {"type": "MeshFilter"}, {"type": "MeshRenderer"}, {"type": "LineRendererPlus", "m_Thickness": 0.05}]})");
        // The points are evenly spaced on a straight line, so a distance d along the path lies at
        // x = -1 + d, and a path fraction p at x = -1 + 2p. The expected positions in the tests
        // rest on this.
        assets.Write("Templates/Straight.json", R"({"name": "Straight", "components": [{"type": "PathLine",
            "m_LineOffset": 0.1, "m_Line": {"template": "Templates/Line"},
            "m_Path": {"m_Points": [[-1, 0, 0], [-0.3333333, 0, 0], [0.3333333, 0, 0], [1, 0, 0]]}}]})");
        assets.Write("Templates/Cream.json", R"({"name": "Cream", "components": [
            {"type": "MeshFilter"}, {"type": "MeshRenderer"}, {"type": "Cream"}]})");
        assets.Write("Templates/Bag.json", R"({"name": "Bag", "components": [
            {"type": "MeshFilter"}, {"type": "MeshRenderer"},
            {"type": "CreamEmitter", "m_Renderer": {"ref": "."}, "m_CheckRadius": 0.1}]})");
        // The Swirl child sits 0.5 along x from the dollop's root, so a test can tell whether the
        // bag goes to the swirl or to the root.
        assets.Write("Templates/Dollop.json", R"({"name": "Dollop", "components": [{"type": "CreamObject",
            "m_ScaleDuration": 0.5, "m_MaxEmitterHeight": 0.3, "m_CreamTr": {"ref": "Swirl"},
            "m_CreamRenderer": {"ref": "Swirl"}}],
            "children": [{"name": "Swirl", "transform": {"position": [0.5, 0, 0]},
                          "components": [{"type": "MeshFilter"}, {"type": "MeshRenderer"}]}]})");
        assets.Write("Templates/Bee.json", R"({"name": "Bee", "layer": "PathObstacle", "components": [
            {"type": "SphereCollider", "m_Radius": 0.1}, {"type": "MeshFilter"}, {"type": "MeshRenderer"},
            {"type": "Obstacle", "m_Collider": {"ref": "."}, "m_Renderer": {"ref": "."}}]})");
        assets.Write("Scenes/Game.json", R"({"objects": [
            {"name": "FSMManager", "components": [{"type": "FSMManager"}]},
            {"name": "SaveManager", "components": [{"type": "SaveManager"}]},
            {"name": "GameManager", "components": [{"type": "GameManager"}]},
            {"name": "Camera", "components": [{"type": "Camera"}, {"type": "ScreenShaker"}, {"type": "MainCamera"}]},
            {"name": "Plate", "components": [{"type": "ServiceContainer"}]},
            {"name": "CreamsManager", "components": [{"type": "CreamsManager",
                "m_CreamHeight": 0.05, "m_PathHeight": 0.1, "m_CreamSpeed": 1.5,
                "m_CreamPrefab": {"template": "Templates/Cream"}, "m_EmitterHeight": 2,
                "m_EmitterDuration": 0.25, "m_ObstaclePenalty": 0.4}]}]})");
        assets.Write("Scenes/BuildList.json", R"(["Game"])");
        ASSERT_EQ(engine::Content::LoadSettings().GetMessage(), "");
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Game"));
        RunFrames(1);
        levelData = std::make_shared<LevelData>();
        // Start fills m_Variants[0], so one variant has to exist by then.
        levelData->m_Variants.resize(1);
        // The event is static and outlives the fixture, while the callback writes to a member of
        // this fixture; TearDown therefore drops the subscription before the engine is taken down.
        phaseSubscription = FSMManager::onGamePhaseChanged.Subscribe(
            [this](GamePhase, GamePhase _New) { phases.push_back(_New); });
    }

    void TearDown() override {
        phaseSubscription.Reset();
        EngineFixture::TearDown();
    }

    static CreamsManager& Creams() { return *CreamsManager::Instance(); }
    static GameManager& Game() { return *GameManager::Instance(); }
    // The cast is to a reference, so it throws std::bad_cast if the running haptic service is not
    // the recording one.
    static engine::RecordingHapticService& Haptics() {
        return dynamic_cast<engine::RecordingHapticService&>(engine::Services::Haptics());
    }

    // The radius curve runs from 1 to 1, a constant, so the cream's radius plays no part in the
    // results; only the spacing of the points varies between tests.
    static std::shared_ptr<const CreamData> Data(float _PointOffset) {
        auto data = std::make_shared<CreamData>();
        data->m_CreamEmitter = engine::TemplateRef<CreamEmitter>::Load("Templates/Bag");
        data->m_PointOffset = _PointOffset;
        data->m_RadiusCurve = engine::AnimationCurve::Linear(0, 1, 1, 1);
        data->m_BorderDistance = 0.0f;
        return data;
    }

    // An obstacle at a fraction of the path; with an offset it starts that far off the path and
    // creeps, so the bag can pass it.
    static ObstacleData Bee(float _PathPercent, float _MoveOffset = 0.0f) {
        // The sweep is made so slow that it hardly counts: with an offset of 1 the obstacle has 2
        // units to cross in 1000 seconds, under 0.01 units in the 200 frames of the longest hold.
        // It stays about one unit beside the path, out of the bag's reach. With an offset of 0 it
        // sits on the path and is touched.
        ObstacleData entry;
        entry.m_ObstaclePrefab = engine::TemplateRef<Obstacle>::Load("Templates/Bee");
        entry.m_MoveDuration = 1000.0f;
        entry.m_MoveCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
        entry.m_MoveOffset = _MoveOffset;
        entry.m_PathPercent = _PathPercent;
        return entry;
    }

    // With the default spacing of 0.05 and 0.025 of path a frame, a cream point falls on every
    // second held frame.
    static LevelData::CreamBlock Line(float _PointOffset = 0.05f, std::vector<ObstacleData> _Obstacles = {}) {
        LevelData::CreamBlock block;
        block.m_CreamType = LevelData::CreamType::LINE;
        block.m_CreamData = Data(_PointOffset);
        block.m_CreamLine = engine::TemplateRef<PathLine>::Load("Templates/Straight");
        block.m_Obstacles = std::move(_Obstacles);
        return block;
    }

    static LevelData::CreamBlock Dollop() {
        LevelData::CreamBlock block;
        block.m_CreamType = LevelData::CreamType::OBJECT_SCALE;
        block.m_CreamData = Data(0.05f);
        block.m_CreamObject = engine::TemplateRef<CreamObject>::Load("Templates/Dollop");
        return block;
    }

    // Plays a level made of _Blocks from the creams step, with the saved level _SavedLevel, and waits
    // for the first bag to be ready.
    void Start(std::vector<LevelData::CreamBlock> _Blocks, int _SavedLevel = 1) {
        // The saved level decides whether obstacles appear, so it is stored before the phase
        // change starts the step. The blocks likewise have to be in the variant before
        // CreateRuntimeLevel is given the level data.
        engine::Services::Store().SetInt("Level", _SavedLevel);
        levelData->m_Variants[0].m_CreamBlocks = std::move(_Blocks);
        Game().SetLevel(Game().CreateRuntimeLevel(levelData, 0, false));
        FSMManager::Instance()->ChangePhase(GamePhase::CREAMS);
        WaitUntilPlaying();
    }

    // Waits up to 300 frames, five seconds, for the bag to be ready. The ASSERT ends only this
    // helper, so on a failure the calling test still runs on.
    static void WaitUntilPlaying() {
        for (int i = 0; i < 300 && !Creams().IsPlaying(); ++i) {
            RunFrames(1);
        }
        ASSERT_TRUE(Creams().IsPlaying());
    }

    // The finger goes down anywhere and stays for _Frames frames (or until the block stops playing).
    static int Hold(int _Frames) {
        // The position does not matter, only that a finger is down. The count returned leaves out
        // the release frame at the end, which is run so that the pointer-up is processed before
        // the caller looks; it adds no path. If the block stops early, as on a touch or at the end
        // of the line, that same frame runs before the caller's checks.
        engine::Input::QueuePointerDown({100, 100});
        int held = 0;
        while (held < _Frames && Creams().IsPlaying()) {
            RunFrames(1);
            ++held;
        }
        engine::Input::QueuePointerUp({100, 100});
        RunFrames(1);
        return held;
    }

    // Needs a bag in the scene, so call it only between the start of a block and the bag's
    // departure.
    static Vector3 BagPosition() { return Creams().GetEmitter()->GetTransform()->GetPosition(); }
};

TEST_F(CreamsManagerTest, HoldingCompletesALineReleasingPausesItExactlyAndTheBagNeverPassesTheEnd) {
    Start({Line()});
    EXPECT_TRUE(engine::test::VectorsNear(BagPosition(), Vector3(-1, c_PathHeight, 0), 1e-5f))
        << "the bag came down onto the start of the path";
    RunFrames(30);
    EXPECT_EQ(Creams().GetElapsedDistance(), 0.0f) << "nothing happens without a finger";

    Hold(20); // 20 held frames, then the release frame
    // 20 frames of 0.025 make 0.5 of path, which puts the bag at x = -0.5. A release frame that
    // still piped would give 0.525 and fail here.
    EXPECT_NEAR(Creams().GetElapsedDistance(), 20 * c_Step, 1e-5f);
    const Vector3 paused = BagPosition();
    EXPECT_TRUE(engine::test::VectorsNear(paused, Vector3(-1 + 20 * c_Step, c_PathHeight, 0), 1e-4f));
    EXPECT_FALSE(Creams().IsInputing());
    RunFrames(40);
    EXPECT_NEAR(Creams().GetElapsedDistance(), 20 * c_Step, 1e-5f) << "released: it waits where it is";
    EXPECT_EQ(BagPosition(), paused);

    // The guide and the bag are held by Ref because they are destroyed during the test, and the
    // Ref then tests false. The cream is a plain pointer since the finished cream stays on the
    // plate and is read to the end.
    engine::Ref<PathLine> guide(Creams().GetCurrentLine());
    engine::Ref<CreamEmitter> bag(Creams().GetEmitter());
    Cream* cream = Creams().GetCurrentCream();
    // Hold is not used here: the bag's position is needed on each frame, and the finger has to
    // stay down after the line is finished.
    engine::Input::QueuePointerDown({100, 100});
    int frames = 0;
    // Starts below any x on the path, so the first frame's position replaces it.
    float farthest = -10.0f;
    while (Creams().IsPlaying() && frames < 200) {
        RunFrames(1);
        ++frames;
        ASSERT_TRUE(bag);
        farthest = std::max(farthest, bag->GetTransform()->GetPosition().x);
    }
    // The elapsed distance may overshoot the length by less than one step, while the bag and the
    // last cream point are kept c_EndMargin short of the end. The two are checked apart for that
    // reason.
    EXPECT_GT(Creams().GetElapsedDistance(), c_Length) << "the line ends on the first frame past its length";
    EXPECT_LE(Creams().GetElapsedDistance() - c_Step, c_Length);
    EXPECT_LE(farthest, 1.0f - CreamsManager::c_EndMargin + 1e-5f) << "never past the end";
    EXPECT_FALSE(guide) << "the guide goes with the finished line";
    const std::vector<Cream::CreamPoint>& points = cream->GetPoints();
    ASSERT_GE(points.size(), 2u);
    // The height of a cream point is the path's height less the cream's, 0.1 - 0.05 = 0.05, not
    // the height at which the bag moves.
    EXPECT_TRUE(engine::test::VectorsNear(
        points.back().m_Position, Vector3(1 - CreamsManager::c_EndMargin, c_PathHeight - c_CreamHeight, 0),
        1e-4f));

    for (int i = 0; i < 120 && bag; ++i) {
        RunFrames(1); // still held: the bag leaves all the same
    }
    EXPECT_FALSE(bag) << "the bag rose and went";
    // The rating and the phase change come some time after the bag has gone, so these frames let
    // them arrive before the checks.
    RunFrames(40);
    engine::Input::QueuePointerUp({100, 100});
    RunFrames(1);
    EXPECT_TRUE(Game().HasCreamRating());
    EXPECT_FLOAT_EQ(Game().GetCreamRating(), 1.0f);
    ASSERT_FALSE(phases.empty());
    EXPECT_EQ(phases.back(), GamePhase::SERVICE) << "no toppings: serving comes next";
    EXPECT_NE(cream->GetMesh(), nullptr) << "the finished cream stays on the plate";
}

// One row of the spacing test. Rows that hold for 200 frames finish the line, which needs about
// 80; the shorter ones stop midway and so have no closing point.
struct PointCase {
    const char* name;
    float offset;
    int frames;         // held frames
    std::size_t points; // laid by then: the first, one every offset, and (once finished) the last
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PointCase. It makes a failure print the case's name instead of raw bytes.
void PrintTo(const PointCase& _Case, std::ostream* _Out) {
    *_Out << _Case.name;
}

class CreamPoints : public CreamsManagerTest, public ::testing::WithParamInterface<PointCase> {};

TEST_P(CreamPoints, PointsAreLaidEveryPointOffsetAndTheLastJustShortOfTheEnd) {
    const PointCase& c = GetParam();
    Start({Line(c.offset)});
    Cream* cream = Creams().GetCurrentCream();
    Hold(c.frames);
    const std::vector<Cream::CreamPoint>& points = cream->GetPoints();
    ASSERT_EQ(points.size(), c.points);
    // The last point is left out, because on a finished line it is placed at the end margin and
    // its gap may be shorter than the offset. With a single point the loop does not run.
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        EXPECT_NEAR(points[i].m_Position.x - points[i - 1].m_Position.x, c.offset, 1e-4f) << "point " << i;
    }
    if (!Creams().IsPlaying()) {
        EXPECT_NEAR(points.back().m_Position.x, 1.0f - CreamsManager::c_EndMargin, 1e-4f);
        // The point before the last must lie short of the margin, or the line would double back on
        // itself. Only finished rows get here, with at least three points, so the index is valid.
        EXPECT_LT(points[points.size() - 2].m_Position.x, 1.0f - CreamsManager::c_EndMargin)
            << "none beyond the end";
    }
}

// The counts follow from 0.025 of path a frame. 31 frames give 0.775: the first point and 15
// offsets of 0.05, so 16. 3 frames give 0.075, below the first offset, so 1; 10 frames give 0.25,
// so 1 + 2. The full two units hold 13 offsets of 0.15, so 1 + 13 + 1 = 15, and one offset of 1.5,
// so 1 + 1 + 1 = 3.
INSTANTIATE_TEST_SUITE_P(Offsets, CreamPoints,
                         ::testing::Values(PointCase{"every_other_frame_midway", 0.05f, 31, 16},
                                           PointCase{"sparse_before_the_first_offset", 0.1f, 3, 1},
                                           PointCase{"sparse_one_every_four_frames", 0.1f, 10, 3},
                                           PointCase{"sparse_to_the_end", 0.15f, 200, 15},
                                           PointCase{"wider_than_half_the_path", 1.5f, 200, 3}),
                         [](const ::testing::TestParamInfo<PointCase>& _Info) { return _Info.param.name; });

TEST_F(CreamsManagerTest, ATouchCostsThePenaltyAndStartsTheSameLineOverWithoutGoingBelowZero) {
    // Both obstacles sit on the path at its middle and do not move, so each hold runs into one.
    // Level 3 is the lowest at which they appear.
    Start({Line(0.05f, {Bee(0.5f)}), Line(0.05f, {Bee(0.5f)})}, 3);
    ASSERT_EQ(Creams().GetObstacles().size(), 1u);
    // Refs to the first try's objects, to tell a real restart with new objects from the old ones
    // being used again.
    engine::Ref<Obstacle> first(Creams().GetObstacles()[0].Get());
    engine::Ref<PathLine> firstGuide(Creams().GetCurrentLine());
    engine::Ref<Cream> firstCream(Creams().GetCurrentCream());

    // The touch ends this long before 200 frames; the release frame that follows is enough for the
    // block to have been set up again.
    Hold(200);
    EXPECT_NEAR(Creams().GetScore(), 1.0f - c_Penalty, 1e-6f);
    EXPECT_EQ(Creams().GetStepIndex(), 0) << "the same block";
    EXPECT_FALSE(first) << "the block's obstacles go";
    EXPECT_FALSE(firstGuide);
    EXPECT_FALSE(firstCream) << "the half-drawn cream goes";
    EXPECT_EQ(Creams().GetElapsedDistance(), 0.0f) << "from the start of the path";
    ASSERT_EQ(Creams().GetObstacles().size(), 1u) << "with new obstacles";
    EXPECT_TRUE(Creams().GetObstacles()[0]);
    EXPECT_NE(Creams().GetCurrentLine(), nullptr);
    EXPECT_EQ(Haptics().Played().back(), engine::HapticKind::HeavyImpact);

    // The obstacle out of the way, the first line is finished and the second starts.
    WaitUntilPlaying();
    // A stopped obstacle can no longer be touched, so the next hold reaches the end of the line.
    Creams().GetObstacles()[0]->Stop();
    Hold(200);
    for (int i = 0; i < 120 && Creams().GetStepIndex() == 0; ++i) {
        RunFrames(1);
    }
    ASSERT_EQ(Creams().GetStepIndex(), 1);
    EXPECT_NEAR(Creams().GetScore(), 1.0f - c_Penalty, 1e-6f) << "finishing a line keeps the score";

    // The second line starts with the 0.6 left from the first. Its touches give 0.2, then 0 where
    // a plain subtraction would give -0.2, then 0 again.
    const float expected[] = {1.0f - 2 * c_Penalty, 0.0f, 0.0f};
    for (const float score : expected) {
        WaitUntilPlaying();
        Hold(200);
        EXPECT_NEAR(Creams().GetScore(), score, 1e-6f) << "the same score, never below 0";
        EXPECT_EQ(Creams().GetStepIndex(), 1);
    }
    int heavy = 0;
    for (const engine::HapticKind kind : Haptics().Played()) {
        heavy += kind == engine::HapticKind::HeavyImpact ? 1 : 0;
    }
    // One touch on the first line and three on the second.
    EXPECT_EQ(heavy, 4) << "one heavy pulse per touch";
}

struct LevelCase {
    int savedLevel;
    std::size_t obstacles;
};

void PrintTo(const LevelCase& _Case, std::ostream* _Out) {
    *_Out << "level " << _Case.savedLevel;
}

// Runs the same block at different saved levels; only the level decides how many obstacles there
// are.
class ObstacleLevels : public CreamsManagerTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(ObstacleLevels, ObstaclesComeFromTheThirdLevelAndRetireHalfAUnitBehindTheBag) {
    const LevelCase& c = GetParam();
    // Half a unit behind 0.4125 of path is 0.9125: passed on the 37th frame (0.925), not the 36th.
    Start({Line(0.05f, {Bee(0.20625f, 1.0f)})}, c.savedLevel);
    ASSERT_EQ(Creams().GetObstacles().size(), c.obstacles);
    // Looks through the whole scene as well as the manager's list, so an obstacle that was created
    // but not listed would be found.
    EXPECT_EQ(engine::FindObjectsOfType<Obstacle>().size(), c.obstacles);
    if (c.obstacles == 0) {
        Hold(200);
        EXPECT_FALSE(Creams().IsPlaying()) << "the line is piped all the same";
        return;
    }
    Obstacle* bee = Creams().GetObstacles()[0].Get();
    // 0.20625 of a two-unit path is 0.4125, which is x = -0.5875. The retiring distance of 0.9125
    // then falls midway between frames 36 (0.9) and 37 (0.925), so rounding cannot move it to
    // another frame.
    EXPECT_NEAR(Creams().GetObstacleDistances()[0], 0.4125f, 1e-5f);
    EXPECT_TRUE(engine::test::VectorsNear(bee->GetFrom(), Vector3(-0.5875f, c_PathHeight, -1.0f), 1e-4f))
        << "the sweep runs across the path";
    Hold(36);
    EXPECT_FALSE(bee->IsStopped());
    // The release frame between the two holds adds no path, so this is the 37th step.
    Hold(1);
    EXPECT_TRUE(bee->IsStopped());
    EXPECT_EQ(Creams().GetObstacleIndex(), 1);
}

INSTANTIATE_TEST_SUITE_P(SavedLevels, ObstacleLevels,
                         ::testing::Values(LevelCase{1, 0}, LevelCase{2, 0}, LevelCase{3, 1}),
                         [](const ::testing::TestParamInfo<LevelCase>& _Info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so the readable "level 3" of PrintTo cannot be used.
                             return "level_" + std::to_string(_Info.param.savedLevel);
                         });

TEST_F(CreamsManagerTest, ABlocksObstaclesGoWithItEvenWhenSomeHaveAlreadyVanished) {
    // The first retires early and shrinks away; the second is never passed by half a unit.
    Start({Line(0.05f, {Bee(0.1f, 1.0f), Bee(0.9f, 1.0f)}), Dollop()}, 3);
    // The first obstacle lies at 0.2 and retires past 0.7, near frame 28, which leaves its shrink
    // time to finish before the line ends near frame 80. The second lies at 1.8 and would retire
    // only past 2.3, beyond the two-unit path, so it is still there when the line is done.
    engine::Ref<Obstacle> early(Creams().GetObstacles()[0].Get());
    engine::Ref<Obstacle> late(Creams().GetObstacles()[1].Get());
    Hold(200);
    EXPECT_FALSE(early) << "retired and gone during the line";
    EXPECT_TRUE(late);
    // The leftover obstacle goes when the block is replaced, not when its line is finished, so the
    // test waits for the next block.
    for (int i = 0; i < 120 && Creams().GetStepIndex() == 0; ++i) {
        RunFrames(1);
    }
    EXPECT_EQ(Creams().GetStepIndex(), 1) << "the next block started";
    EXPECT_FALSE(late);
    EXPECT_TRUE(engine::FindObjectsOfType<Obstacle>().empty());
    EXPECT_TRUE(Creams().GetObstacles().empty());
}

TEST_F(CreamsManagerTest, ADollopEndsWhenFullAndHoldingPulsesAtMostEveryFifthOfASecond) {
    Start({Dollop()});
    CreamObject* dollop = Creams().GetCurrentObject();
    ASSERT_NE(dollop, nullptr);
    EXPECT_TRUE(engine::test::VectorsNear(Creams().GetPosition(), Vector3(0.5f, c_CreamHeight, 0), 1e-5f))
        << "the bag works over the dollop's own spot";
    // Drops the pulses played so far, so that the count below covers only the holding.
    Haptics().Clear();
    // Hold would lift the finger, but the checks after the loop need it still down: the bag has to
    // stand at its full height, and IsInputing has to turn false because the dollop is full.
    engine::Input::QueuePointerDown({100, 100});
    int held = 0;
    for (; held < 100 && Creams().IsPlaying(); ++held) {
        RunFrames(1);
    }
    // m_ScaleDuration is 0.5 s, 30 frames. Pulses fall on frames 1, 14 and 27; the next would be
    // on frame 40, so three are expected.
    EXPECT_EQ(held, 30) << "half a second of holding";
    EXPECT_TRUE(engine::test::VectorsNear(BagPosition(), Vector3(0.5f, c_CreamHeight + 0.3f, 0), 1e-4f))
        << "the bag rose with the dollop";
    EXPECT_FALSE(Creams().IsInputing());
    engine::Input::QueuePointerUp({100, 100});
    // Pulses at the first held frame and then every 13 frames (0.2 s is not enough, more is).
    EXPECT_EQ(Haptics().Played(), std::vector<engine::HapticKind>(3, engine::HapticKind::LightImpact));
    for (int i = 0; i < 120 && phases.back() == GamePhase::CREAMS; ++i) {
        RunFrames(1);
    }
    EXPECT_EQ(phases.back(), GamePhase::SERVICE);
    EXPECT_FLOAT_EQ(Game().GetCreamRating(), 1.0f) << "a dollop never costs rating";
}

TEST_F(CreamsManagerTest, LeavingThePhaseEarlyStopsTheStep) {
    Start({Line()});
    // The finger is not lifted again in this test, so any piping left running would go on and show
    // up in the checks.
    engine::Input::QueuePointerDown({100, 100});
    RunFrames(10);
    engine::Ref<CreamEmitter> bag(Creams().GetEmitter());
    FSMManager::Instance()->ChangePhase(GamePhase::TOPPINGS); // as if a development key skipped on
    RunFrames(1);
    EXPECT_FALSE(Creams().IsPlaying());
    EXPECT_FALSE(Creams().IsInputing());
    EXPECT_FALSE(bag);
    // The line had about 70 frames to go, so 200 are enough for a step that was still running to
    // finish and report a rating.
    RunFrames(200);
    EXPECT_FALSE(Game().HasCreamRating()) << "nothing of the step reaches the next phases";
    EXPECT_EQ(phases.back(), GamePhase::TOPPINGS);
}

} // namespace
} // namespace crepe::test
