// Spreading batter in motion: first-frame ends, the hold speed, walls, pillars and holes, the single
// stages on hand-made outlines, the debug freeze, and contours that become too small.
#include "engine/input/Input.h"
#include "engine/physics/MeshCollider.h"
#include "game/surface/Geometry.h"
#include "tests/game/surface/SpreadOutMeshTestFixture.h"

#include <gtest/gtest.h>

namespace crepe::test {
namespace {

// Pours batter blobs from the fixture's throw-away template and checks their outline, links, holes
// and mesh while they spread. Some tests start a round pour and step whole frames until points
// stop on walls or on the limit circle. Others load a hand-made outline with PlayFromContours, set
// point states and move offsets themselves, and call one stage such as SearchHole, MovePoints,
// RemoveSpikes or RefreshMesh directly. The fixture's m_Ended counts end callbacks, so a test can
// tell a reported end from a spread that merely stopped playing. Outlines lie in the XZ plane,
// with outer rings counterclockwise and finished holes clockwise.
class SpreadOutMeshSpreadTest : public SpreadOutMeshFixture {};

// Every list follows its links: list[k]'s next is list[k + 1]; a closed ring also wraps.
void ExpectLinksFollowList(const SpreadOutMesh::Contour& _Contour, bool _IsClosed) {
    // The loop compares k + 1 with the count instead of k with count - 1, because the size is
    // unsigned and an empty contour would wrap round to a huge bound.
    const std::size_t count = _Contour.size();
    for (std::size_t k = 0; k + 1 < count; ++k) {
        EXPECT_EQ(_Contour[k]->m_NextPoint, _Contour[k + 1]) << "at " << k;
        EXPECT_EQ(_Contour[k + 1]->m_PreviousPoint, _Contour[k]) << "at " << k;
    }
    // An open contour leaves its two outer links unchecked, since they may point at something
    // outside the list. A closed ring of one point would have to link to itself.
    if (_IsClosed && count > 0) {
        EXPECT_EQ(_Contour.back()->m_NextPoint, _Contour.front());
        EXPECT_EQ(_Contour.front()->m_PreviousPoint, _Contour.back());
    }
}

// One way for a ring to have no room at the start. Both cases expect radius 0.05, which is below
// the fixture's default minRadius of 0.1, so the points must be pulled in when the pour begins and
// not after a step.
struct StoppedStartCase {
    const char* name;
    bool tightWall;
    float limitRadius;
    PointState state;
    float radius;
};
// GoogleTest finds this overload through the argument's namespace and prints the case name in
// failure output instead of the raw bytes of the struct.
void PrintTo(const StoppedStartCase& _Case, std::ostream* _Out) {
    *_Out << _Case.name;
}

class StoppedStartTable : public SpreadOutMeshSpreadTest,
                          public ::testing::WithParamInterface<StoppedStartCase> {};

TEST_P(StoppedStartTable, ARingThatStartsStoppedEndsOnTheFirstFrame) {
    const StoppedStartCase& c = GetParam();
    engine::LogCapture log;
    if (c.tightWall) {
        // With 64 sides the middle of an edge lies at 0.05 * cos(pi / 64), about 0.04994. The flat
        // edges therefore stay well within the 1e-3 tolerance of the radius check below.
        PlaceRingWall("Stencil", Vector3(0.0f), 0.05f, 64);
    }
    SpreadOutMesh* batter = Spawn({.limitRadius = c.limitRadius});
    Pour(*batter);
    // No frame has run yet, so the states and positions checked here come from Play alone. The
    // count is the same in both cases.
    ASSERT_EQ(batter->GetPoints().size(), 12u);
    for (const auto* point : batter->GetPoints()) {
        EXPECT_EQ(point->m_PointState, c.state);
        EXPECT_NEAR(glm::length(point->m_Position), c.radius, 1e-3f);
        EXPECT_NEAR(glm::length(point->m_Direction), 1.0f, 1e-5f);
    }
    // Copied by value, because the comparison at the end must see the position from before the
    // frames ran.
    const Vector3 first = batter->GetPoints().front()->m_Position;

    RunFrames(1);
    EXPECT_FALSE(batter->IsPlaying());
    EXPECT_EQ(m_Ended, 1);
    EXPECT_EQ(log.Count("Spread out done"), 1);
    // The lock collider has to exist after the very first frame, even though no point ever moved.
    ASSERT_NE(batter->GetColliderTransform(), nullptr);
    EXPECT_NE(batter->GetColliderTransform()->GetGameObject()->GetComponent<engine::MeshCollider>(), nullptr);
    EXPECT_EQ(FilterMesh(*batter), nullptr) << "the ending frame does not rebuild";

    RunFrames(10);
    EXPECT_EQ(m_Ended, 1) << "the end is reported once";
    EXPECT_EQ(batter->GetPoints().front()->m_Position, first);
}

INSTANTIATE_TEST_SUITE_P(
    Stops, StoppedStartTable,
    ::testing::Values(StoppedStartCase{"BeyondTheLimitCircle", false, 0.05f, PointState::ON_SIDE, 0.05f},
                      StoppedStartCase{"InsideATightStencilWall", true, 1.5f, PointState::ON_OBSTACLE,
                                       0.05f}),
    [](const ::testing::TestParamInfo<StoppedStartCase>& _Info) { return std::string(_Info.param.name); });

// Each frame moves the speed by 2 / 30, about 0.067: frame 1 gives 1.067, frame 15 gives 2 and
// frame 30 gives 3. The limit radius of 50 keeps the outline from reaching the circle and ending
// the spread while the blend is measured.
TEST_F(SpreadOutMeshSpreadTest, HoldingBlendsTheSpeedOverTheHoldDuration) {
    // Flat curves: 1 unit/s not held, 3 held; the blend takes 0.5 s = 30 frames.
    SpreadOutMesh* batter = Spawn({.limitRadius = 50.0f});
    Pour(*batter);
    batter->SetHold(true);
    RunFrames(1);
    EXPECT_NEAR(batter->GetSpeed(), 1.0f + 2.0f / 30.0f, 1e-3f) << "starts from the not-held speed";
    RunFrames(14);
    EXPECT_NEAR(batter->GetSpeed(), 2.0f, 1e-3f) << "half way";
    RunFrames(15);
    EXPECT_NEAR(batter->GetSpeed(), 3.0f, 1e-4f);
    // Ten frames past the end of the blend show that it is clamped: unclamped, the speed would
    // have gone on to about 3.67.
    RunFrames(10);
    EXPECT_NEAR(batter->GetSpeed(), 3.0f, 1e-4f) << "stays held";

    batter->SetHold(false);
    RunFrames(1);
    EXPECT_NEAR(batter->GetSpeed(), 3.0f - 2.0f / 30.0f, 1e-3f) << "a release blends back the same way";
    RunFrames(29);
    EXPECT_NEAR(batter->GetSpeed(), 1.0f, 1e-4f);
    EXPECT_TRUE(batter->IsPlaying());
}

// The wall is a straight line that runs from z = -3 to 3, far past the limit circle of 0.8, so
// batter cannot flow round its ends. Points heading for it stop at x = 0.3, and the others run on
// to the circle, which gives a mix of both stopped states at the end.
TEST_F(SpreadOutMeshSpreadTest, PointsStopExactlyOnAWallAndNeverCrossIt) {
    constexpr float c_WallX = 0.3f;
    auto* wall = Place<engine::OutlineWallCollider>("Wall", Vector3(c_WallX, 0.0f, 0.0f), c_PouringObstacle);
    wall->SetPoints({{0.0f, -3.0f}, {0.0f, 3.0f}});
    wall->SetClosed(false);
    SpreadOutMesh* batter = Spawn({.limitRadius = 0.8f});
    Pour(*batter);
    batter->SetHold(true);

    int frames = 0;
    int onWall = 0;
    // The frame cap keeps a spread that never ends from hanging the run; the IsPlaying check after
    // the loop then reports it.
    while (batter->IsPlaying() && frames < 600) {
        RunFrames(1);
        ++frames;
        // Reset every frame, so after the loop it holds the number of points on the wall in the
        // last frame, not a running total.
        onWall = 0;
        for (const auto* point : batter->GetPoints()) {
            ASSERT_NE(point->m_PointState, PointState::RUNNING_TO_OBSTACLE) << "settled within the frame";
            ASSERT_NE(point->m_PointState, PointState::RUNNING_TO_SIDE) << "settled within the frame";
            ASSERT_LE(point->m_Position.x, c_WallX + 1e-4f) << "frame " << frames;
            if (point->m_PointState == PointState::ON_OBSTACLE) {
                ++onWall;
                ASSERT_NEAR(point->m_Position.x, c_WallX, 1e-4f) << "stopped on the hit point";
            }
        }
    }
    EXPECT_FALSE(batter->IsPlaying());
    EXPECT_EQ(m_Ended, 1);
    EXPECT_GE(onWall, 5);
    for (const auto* point : batter->GetPoints()) {
        EXPECT_TRUE(point->m_PointState == PointState::ON_OBSTACLE ||
                    point->m_PointState == PointState::ON_SIDE);
    }
    const auto& mesh = FilterMesh(*batter);
    ASSERT_NE(mesh, nullptr);
    // The rim may stick out by the fixture's borderExtents of 0.01, and 0.001 is left for
    // rounding: 0.3 + 0.011 = 0.311.
    for (const Vector3& vertex : mesh->GetVertices()) {
        ASSERT_LE(vertex.x, c_WallX + 0.011f) << "only the rim's bulge passes the wall line";
    }
}

// The parameter says whether the pillar is placed. The run without it shows that the stencil wall
// alone does not produce a hole.
class PillarTable : public SpreadOutMeshSpreadTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PillarTable, BatterFlowingRoundAPillarLeavesAHoleAroundIt) {
    const bool withPillar = GetParam();
    const Vector3 pillar(0.3f, 0.0f, 0.1f);
    constexpr float c_PillarRadius = 0.15f;
    // The pillar's centre is about 0.316 from the origin, so it covers distances from 0.166 to
    // 0.466. That is outside the starting ring of 0.1 and inside this wall of 0.7, so the batter
    // has to meet it and close up behind it.
    PlaceRingWall("Stencil", Vector3(0.0f), 0.7f, 32);
    if (withPillar) {
        PlaceRingWall("Pillar", pillar, c_PillarRadius, 8);
    }
    SpreadOutMesh* batter = Spawn();
    Pour(*batter);
    batter->SetHold(true);
    RunUntilEnded(*batter);
    // RunUntilEnded also returns when it runs out of frames, so the callback count is what proves
    // a real end.
    ASSERT_EQ(m_Ended, 1);
    ExpectLinksFollowList(batter->GetPoints(), true);
    EXPECT_FALSE(SpreadOutMesh::IsPolygonClockwise(batter->GetPoints()));
    if (!withPillar) {
        EXPECT_TRUE(batter->GetHoles().empty());
        return;
    }
    ASSERT_EQ(batter->GetHoles().size(), 1u);
    const SpreadOutMesh::Contour& hole = batter->GetHoles().front();
    ASSERT_GE(hole.size(), 3u);
    EXPECT_TRUE(SpreadOutMesh::IsPolygonClockwise(hole));
    // Checked as an open list, because the ends of a cut hole keep links to the two vanished
    // points of the outer ring and not to each other.
    ExpectLinksFollowList(hole, false);
    for (const auto* point : hole) {
        EXPECT_EQ(point->m_PointState, PointState::ON_OBSTACLE);
        // Only an upper bound fits here: the pillar is an octagon whose corners lie on the radius,
        // while its edges come as near as 0.15 * cos(22.5 degrees), about 0.139.
        EXPECT_LE(glm::distance(point->m_Position, pillar), c_PillarRadius + 1e-3f);
    }

    // The top face leaves the pillar uncovered.
    const auto& mesh = FilterMesh(*batter);
    ASSERT_NE(mesh, nullptr);
    const auto& v = mesh->GetVertices();
    const auto& t = mesh->GetTriangles();
    const Vector2 centre(pillar.x, pillar.z);
    // Height is dropped and every triangle of the mesh is tested, so a rim triangle reaching over
    // the pillar's centre would fail as well.
    for (std::size_t i = 0; i < t.size(); i += 3) {
        const Vector2 triangle[] = {
            {v[t[i]].x, v[t[i]].z}, {v[t[i + 1]].x, v[t[i + 1]].z}, {v[t[i + 2]].x, v[t[i + 2]].z}};
        ASSERT_FALSE(Geometry::IsPointInPolygon(centre, triangle)) << "triangle " << i / 3;
    }
}

INSTANTIATE_TEST_SUITE_P(Stencil, PillarTable, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& _Info) {
                             return _Info.param ? "WithAPillar" : "Without";
                         });

// A ring of 12 points: the chain 1..5 forward from point 0 and the chain 11..7 backward from it,
// meeting at point 6. One chain is a small loop lying inside the other.
struct HoleCase {
    // The obstacle numbers are indices into the 12-point ring. Index 3 on a small forward chain
    // and index 9 on a small backward chain are the same place, (-0.1, 0.2).
    const char* label;
    bool isForwardSmall;
    std::vector<int> obstacles;
    bool cuts;
};

// Points 0 and 6 lie only 0.05 apart and form the neck where the ring nearly touches itself. The
// forward chain fills indices 1 to 5 and the backward chain fills 11 down to 7, so swapping the
// two chains also reverses the direction in which the ring runs round the small loop.
std::vector<Vector3> LoopRing(bool _IsForwardSmall) {
    const std::vector<Vector3> small = {
        {0.2f, 0, 0}, {0.1f, 0, 0.2f}, {-0.1f, 0, 0.2f}, {-0.2f, 0, 0}, {0, 0, -0.2f}};
    const std::vector<Vector3> big = {{1, 0, -1}, {1, 0, 1}, {0, 0, 1.5f}, {-1, 0, 1}, {-1, 0, -1}};
    const std::vector<Vector3>& forward = _IsForwardSmall ? small : big;
    const std::vector<Vector3>& backward = _IsForwardSmall ? big : small;
    std::vector<Vector3> ring(12);
    ring[0] = {0.0f, 0.0f, -0.9f};
    ring[6] = {0.05f, 0.0f, -0.9f};
    for (int k = 0; k < 5; ++k) {
        ring[1 + k] = forward[k];
        ring[11 - k] = backward[k];
    }
    return ring;
}

TEST_F(SpreadOutMeshSpreadTest, AnEnclosedLoopBecomesAHoleOnlyAroundAnObstaclePoint) {
    const HoleCase cases[] = {
        {"forward loop with an obstacle point", true, {3}, true},
        {"backward loop with an obstacle point", false, {9}, true},
        {"enclosed loop without obstacle points", true, {}, false},
        {"obstacle only on the enclosing side", true, {9}, false},
    };
    for (const HoleCase& c : cases) {
        SCOPED_TRACE(c.label);
        SpreadOutMesh* batter = Spawn();
        batter->PlayFromContours({LoopRing(c.isForwardSmall)}, PointState::RUNNING);
        // A copy of the pointers, not a reference: it keeps the original numbering after
        // SearchHole has taken points out of the live list.
        const SpreadOutMesh::Contour ring = batter->GetPoints();
        for (const int index : c.obstacles) {
            ring[index]->m_PointState = PointState::ON_OBSTACLE;
        }
        SpreadOutMesh::Contour& outer = batter->GetPoints();
        // The decision rests on the enclosed loop. In the last case the obstacle is index 9, which
        // is (0, 1.5) on the big chain, so nothing may be cut.
        ASSERT_EQ(batter->SearchHole(ring[0], ring[6], outer), c.cuts);
        if (!c.cuts) {
            EXPECT_EQ(batter->GetPoints().size(), 12u);
            EXPECT_TRUE(batter->GetHoles().empty());
            EXPECT_EQ(ring[0]->m_PointState, PointState::RUNNING);
            continue;
        }
        ASSERT_EQ(batter->GetHoles().size(), 1u);
        const SpreadOutMesh::Contour& hole = batter->GetHoles().front();
        EXPECT_EQ(hole.size(), 5u);
        // The small loop is listed in opposite directions in the two cutting cases, yet the hole
        // must be clockwise in both. One of them therefore has to be turned round, links included.
        EXPECT_TRUE(SpreadOutMesh::IsPolygonClockwise(hole));
        ExpectLinksFollowList(hole, false);
        // Twelve points less the five of the loop leave seven: the five of the big chain and the
        // two vanished neck points, which are still in the list at this stage.
        EXPECT_EQ(batter->GetPoints().size(), 7u);
        EXPECT_EQ(ring[0]->m_PointState, PointState::VANISHED);
        EXPECT_EQ(ring[6]->m_PointState, PointState::VANISHED);
        // The outer ring skips the loop; the hole's ends keep the two vanished points as neighbours.
        if (c.isForwardSmall) {
            EXPECT_EQ(ring[0]->m_NextPoint, ring[6]);
        } else {
            EXPECT_EQ(ring[6]->m_NextPoint, ring[0]);
        }
        // Either neck point is accepted at either end, because the direction of the finished hole
        // decides which of them comes first.
        const auto isEnd = [&](const SpreadOutMesh::ShapePoint* _Point) {
            return _Point == ring[0] || _Point == ring[6];
        };
        EXPECT_TRUE(isEnd(hole.front()->m_PreviousPoint));
        EXPECT_TRUE(isEnd(hole.back()->m_NextPoint));
    }
}

TEST_F(SpreadOutMeshSpreadTest, AMovingPointWhoseDoubledPathCrossesANeighboursIsRemoved) {
    for (const bool crossing : {true, false}) {
        SCOPED_TRACE(crossing ? "crossing paths" : "parallel paths");
        SpreadOutMesh* batter = Spawn();
        batter->PlayFromContours({{{-0.1f, 0, -0.5f}, {0, 0, 0}, {0.1f, 0, 0}, {0.2f, 0, -0.5f}}},
                                 PointState::RUNNING);
        // Keeps the points reachable by their first index, since the live list shrinks when point
        // 1 is removed.
        const SpreadOutMesh::Contour ring = batter->GetPoints();
        // Point 1 heads up-right, point 2 up-left (or straight up): doubled, the paths cross at (0.05, 0.05).
        ring[1]->m_MoveOffset = {0.05f, 0.0f, 0.05f};
        ring[2]->m_MoveOffset = crossing ? Vector3(-0.05f, 0.0f, 0.05f) : Vector3(0.0f, 0.0f, 0.05f);
        SpreadOutMesh::Contour& outer = batter->GetPoints();
        // Doubled, point 1 runs from (0, 0) to (0.1, 0.1) and point 2 from (0.1, 0) to (0, 0.1),
        // so they cross half way. When point 2 goes straight up, the two doubled paths only meet
        // at their ends, (0.1, 0.1), and both points must stay.
        batter->MovePoints(outer);
        if (crossing) {
            ASSERT_EQ(outer.size(), 3u);
            EXPECT_EQ(ring[0]->m_NextPoint, ring[2]);
            EXPECT_EQ(ring[2]->m_PreviousPoint, ring[0]);
            EXPECT_EQ(ring[2]->m_Position, Vector3(0.05f, 0.0f, 0.05f)) << "the other one moves on";
        } else {
            ASSERT_EQ(outer.size(), 4u);
            EXPECT_EQ(ring[1]->m_Position, Vector3(0.05f, 0.0f, 0.05f));
        }
    }
}

// Checks that stopping clears the planned move. The other points start as ON_SIDE, so only points
// 1 and 2 take part.
TEST_F(SpreadOutMeshSpreadTest, APointThatStopsPlansNoMoreMoves) {
    SpreadOutMesh* batter = Spawn();
    batter->PlayFromContours({{{-0.2f, 0, -0.3f}, {0, 0, 0}, {0.15f, 0, 0.05f}, {0.3f, 0, -0.3f}}},
                             PointState::ON_SIDE);
    const SpreadOutMesh::Contour ring = batter->GetPoints();
    ring[1]->m_PointState = PointState::RUNNING_TO_OBSTACLE;
    ring[1]->m_MoveOffset = {0.05f, 0.0f, 0.05f};
    ring[2]->m_PointState = PointState::RUNNING;
    batter->MovePoints(batter->GetPoints());
    ASSERT_EQ(ring[1]->m_PointState, PointState::ON_OBSTACLE);
    // Point 1 now stands at (0.05, 0.05). Had it kept its offset, its doubled path to (0.15, 0.15)
    // would cross point 2's path from (0.15, 0.05) to (0.05, 0.15) at (0.1, 0.1), and a point
    // would be removed in the next step.
    EXPECT_EQ(ring[1]->m_MoveOffset, Vector3(0.0f));

    // Next frame the neighbour heads across the path the stopped point no longer takes.
    ring[2]->m_MoveOffset = {-0.05f, 0.0f, 0.05f};
    batter->MovePoints(batter->GetPoints());
    ASSERT_EQ(batter->GetPoints().size(), 4u);
    EXPECT_LT(glm::distance(ring[2]->m_Position, Vector3(0.1f, 0.0f, 0.1f)), 1e-6f);
}

TEST_F(SpreadOutMeshSpreadTest, TheMeshIsRebuiltOnlyOnFramesThatChangeTheOutline) {
    // Standing batter: nothing moves until the pour is held, and then the held speed comes at once.
    BatterValues values;
    values.speed = 0.0f;
    values.holdSpeed = 1.0f;
    // Much shorter than one frame, so the blend is complete within the first held frame.
    values.holdSpeedDuration = 0.001f;
    SpreadOutMesh* batter = Spawn(values);
    Pour(*batter);
    RunFrames(2); // the first frames turn the points to face along their neighbours' normal
    // Held by value on purpose. While this pointer keeps the old mesh alive, a new mesh cannot get
    // the same address, so comparing pointers reliably shows a rebuild.
    const std::shared_ptr<engine::Mesh> standing = FilterMesh(*batter);
    ASSERT_NE(standing, nullptr);
    RunFrames(3);
    EXPECT_EQ(FilterMesh(*batter), standing) << "the same outline keeps its mesh";

    batter->SetHold(true);
    RunFrames(1);
    const std::shared_ptr<engine::Mesh> moved = FilterMesh(*batter);
    EXPECT_NE(moved, standing);
    EXPECT_GT(moved->GetBounds().GetSize().x, standing->GetBounds().GetSize().x) << "it grew";

    // A point that only turns changes the rim, so that rebuilds too.
    batter->SetHold(false);
    // Lets the speed fall back to zero and the directions settle, so that the edit below is the
    // only change left to cause a rebuild.
    RunFrames(2);
    const std::shared_ptr<engine::Mesh> stopped = FilterMesh(*batter);
    batter->GetPoints().front()->m_PointState = PointState::ON_SIDE;
    batter->GetPoints().front()->m_Direction = Vector3(0.0f, 0.0f, 1.0f);
    RunFrames(1);
    EXPECT_NE(FilterMesh(*batter), stopped);
}

TEST_F(SpreadOutMeshSpreadTest, ASpikeIsRemovedWithAWarningNamingItsIndex) {
    engine::LogCapture log;
    SpreadOutMesh* batter = Spawn();
    // Seen from point 3 its neighbours lie about 8 degrees apart.
    batter->PlayFromContours({{{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0.5f, 0, 8}, {0, 0, 1}}},
                             PointState::ON_SIDE);
    // Keeps the old numbering, so the links around the removed point 3 can be checked after the
    // live list has closed up.
    const SpreadOutMesh::Contour ring = batter->GetPoints();
    SpreadOutMesh::Contour& outer = batter->GetPoints();
    batter->RemoveSpikes(outer);
    EXPECT_EQ(log.Count("Remove spike on 3"), 1);
    // The shorter text matches a warning for any index, so a count of one shows that no other
    // point was taken for a spike.
    EXPECT_EQ(log.Count("Remove spike on"), 1);
    ASSERT_EQ(outer.size(), 4u);
    EXPECT_EQ(ring[2]->m_NextPoint, ring[4]);
    ExpectLinksFollowList(outer, true);
}

TEST_F(SpreadOutMeshSpreadTest, TheSKeyFreezesTheBlobWithoutAnEnd) {
    engine::LogCapture log;
    SpreadOutMesh* batter = Spawn();
    Pour(*batter);
    RunFrames(5);
    ASSERT_TRUE(batter->IsPlaying());
    engine::Input::QueueKeyDown(engine::KeyCode::S);
    RunFrames(1);
    EXPECT_FALSE(batter->IsPlaying());
    // Positions are copied out, because the point pointers would show any later movement on both
    // sides of the comparison.
    std::vector<Vector3> frozen;
    for (const auto* point : batter->GetPoints()) {
        frozen.push_back(point->m_Position);
    }
    const auto mesh = FilterMesh(*batter);
    RunFrames(30);
    ASSERT_EQ(batter->GetPoints().size(), frozen.size());
    for (std::size_t k = 0; k < frozen.size(); ++k) {
        EXPECT_EQ(batter->GetPoints()[k]->m_Position, frozen[k]);
    }
    EXPECT_EQ(FilterMesh(*batter), mesh);
    // The freeze must not go through the normal ending: no callback, no log line and no lock
    // collider, unlike a spread whose points have all stopped.
    EXPECT_EQ(m_Ended, 0);
    EXPECT_FALSE(log.Contains("Spread out done"));
    EXPECT_EQ(batter->GetColliderTransform(), nullptr);
}

// The parameter chooses whether the needle is a hole inside a square or the outer contour itself.
class SmallContourTable : public SpreadOutMeshSpreadTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SmallContourTable, ContoursBelowThreePointsAreDroppedOrEndTheSpread) {
    const bool isHole = GetParam();
    // A needle: its tip is a spike, and removing it leaves two points. Only one base point moves.
    const std::vector<Vector3> needle = {{0, 0, 0}, {1, 0, 0.002f}, {1, 0, -0.002f}};
    // Wide enough to enclose the needle, which reaches x = 1. Its longest side is 2.4, below the
    // insert offset of 5 used here, so it gains no points either.
    const std::vector<Vector3> square = {{-1.2f, 0, -1}, {1.2f, 0, -1}, {1.2f, 0, 1}, {-1.2f, 0, 1}};
    engine::LogCapture log;
    // Slow, and no insertions, so that only spike removal changes the needle.
    SpreadOutMesh* batter =
        Spawn({.limitRadius = 5.0f, .insertOffset = 5.0f, .speed = 0.001f, .holdSpeed = 0.001f});
    if (isHole) {
        batter->PlayFromContours({square, needle}, PointState::ON_SIDE, [this] { ++m_Ended; });
    } else {
        batter->PlayFromContours({needle}, PointState::ON_SIDE, [this] { ++m_Ended; });
    }
    (isHole ? batter->GetHoles().front() : batter->GetPoints())[1]->m_PointState = PointState::RUNNING;
    // One point was set running because a contour that is stopped all round ends on its first
    // frame. At 0.001 units per second it moves less than 0.00002 in this frame, so the needle
    // keeps its shape until the spike check.
    RunFrames(1);
    EXPECT_EQ(log.Count("Remove spike on 0"), 1);
    // Losing a hole only drops that hole and the pour goes on, while an outer contour with two
    // points left has no area to fill and finishes the spread with the usual callback.
    if (isHole) {
        EXPECT_TRUE(batter->GetHoles().empty());
        EXPECT_TRUE(batter->IsPlaying());
        EXPECT_NE(FilterMesh(*batter), nullptr);
        EXPECT_FALSE(log.Contains("cannot be triangulated"));
    } else {
        EXPECT_FALSE(batter->IsPlaying());
        EXPECT_EQ(m_Ended, 1);
        EXPECT_EQ(log.Count("Spread out done"), 1);
        RunFrames(3);
        EXPECT_EQ(m_Ended, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Contour, SmallContourTable, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& _Info) {
                             return _Info.param ? "AHole" : "TheOuterContour";
                         });

TEST_F(SpreadOutMeshSpreadTest, AnOutlineThatCannotBeTriangulatedKeepsThePreviousMesh) {
    engine::LogCapture log;
    SpreadOutMesh* batter = Spawn();
    // No frame is run in this test. RefreshMesh is called directly, so the result does not depend
    // on movement or on the spread ending.
    batter->PlayFromContours({{{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}}}, PointState::ON_SIDE);
    batter->RefreshMesh();
    const auto good = FilterMesh(*batter);
    ASSERT_NE(good, nullptr);

    // A bow tie: its edges cross.
    batter->PlayFromContours({{{-1, 0, -1}, {1, 0, 1}, {1, 0, -1}, {-1, 0, 1}}}, PointState::ON_SIDE);
    batter->RefreshMesh();
    batter->RefreshMesh();
    // Starting again from new contours must not clear the filter either, or there would be no
    // earlier mesh to keep. The bow tie's first and third edges cross at the origin.
    EXPECT_EQ(FilterMesh(*batter), good);
    EXPECT_EQ(log.Count("cannot be triangulated"), 1) << "one warning for the failing stretch";
}

} // namespace
} // namespace crepe::test
