// Pour positions checked against the shapes and their holes, and the scoring of pours.
#include "game/pouring/LevelPouringData.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace crepe::test {
namespace {

// Builds a small set of nested and separate squares and checks which shape a point selects, then
// pours colours on those points and follows the record that is kept. IsValidPosition only asks and
// changes no progress, while SpreadColor makes the pour: it moves the step on and, when a shape is
// found, adds its index and a score of 1 or -1. OnTrash takes back the latest pour, and Init
// clears the progress but keeps the shapes. The tests share only the fixture's layout, since
// GoogleTest builds a new fixture for each one.
std::vector<glm::vec2> Square(float _MinX, float _MinY, float _MaxX, float _MaxY) {
    return {{_MinX, _MinY}, {_MaxX, _MinY}, {_MaxX, _MaxY}, {_MinX, _MaxY}}; // counter-clockwise
}

// Takes the outline by value, so the caller's own points keep their order.
std::vector<glm::vec2> Reversed(std::vector<glm::vec2> _Outline) {
    std::reverse(_Outline.begin(), _Outline.end());
    return _Outline;
}

// Shape 0: a ring (a square with a square hole) of colour 0; shape 1: a square inside that hole, colour
// 1; shape 2: a square off to the side, outlined clockwise, colour 2.
class LevelPouringDataTest : public ::testing::Test {
protected:
    LevelPouringData data;

    void SetUp() override {
        LevelPouringData::PouringShape ring;
        ring.m_ColorIndex = 0;
        ring.m_Shape = Square(-2, -2, 2, 2);
        ring.m_Holes.push_back({Square(-1, -1, 1, 1), {}});
        LevelPouringData::PouringShape centre;
        centre.m_ColorIndex = 1;
        centre.m_Shape = Square(-0.5f, -0.5f, 0.5f, 0.5f);
        LevelPouringData::PouringShape side;
        side.m_ColorIndex = 2;
        side.m_Shape = Reversed(Square(3, -1, 5, 1));
        data.m_PouringShapes = {ring, centre, side};
        // Comes after the shapes are in place, and starts the data with no steps, done indexes or
        // scores.
        data.Init();
    }

    // Within the outer square, which reaches 2, but past the hole, which ends at 1.
    static constexpr glm::vec2 c_InRing{1.5f, 0.0f};
    static constexpr glm::vec2 c_InCentre{0.0f, 0.0f};
    static constexpr glm::vec2 c_HoleOnly{0.8f, 0.8f}; // in the ring's hole, outside the centre shape
    static constexpr glm::vec2 c_InSide{4.0f, 0.0f};
    static constexpr glm::vec2 c_Outside{10.0f, 10.0f};
};

TEST_F(LevelPouringDataTest, AValidPositionIsTheFirstUnpouredShapeHoldingThePointOutsideItsHoles) {
    struct Case {
        glm::vec2 point;
        bool valid;
        int index;
    };
    const Case cases[] = {
        {c_InRing, true, 0},     {c_InCentre, true, 1}, // the hole of the ring selects the shape inside it
        {c_HoleOnly, false, -1}, {c_InSide, true, 2},   {c_Outside, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y);
        // Starts at -1, which is no shape's index, so a write on a refused point would show.
        int index = -1;
        EXPECT_EQ(data.IsValidPosition(c.point, index), c.valid);
        EXPECT_EQ(index, c.index) << "untouched when not valid";
    }
}

TEST_F(LevelPouringDataTest, InsideTestsDoNotDependOnTheOutlineOrientation) {
    LevelPouringData::PouringShape ccw;
    ccw.m_Shape = {{0, 0}, {4, 0}, {4, 3}, {2, 1}, {0, 3}}; // concave: a notch from the top
    LevelPouringData::PouringShape cw;
    cw.m_Shape = Reversed(ccw.m_Shape);
    // The hole takes the clockwise outline and is compared with the counter-clockwise shape, so
    // the two types are checked against each other across both directions.
    const LevelPouringData::PouringHole hole{cw.m_Shape, {}};
    for (const glm::vec2 p :
         {glm::vec2(1, 1), glm::vec2(3.5f, 2), glm::vec2(2, 2), glm::vec2(5, 1), glm::vec2(2, 0.5f)}) {
        SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
        EXPECT_EQ(ccw.IsInside(p), cw.IsInside(p));
        EXPECT_EQ(hole.IsInside(p), ccw.IsInside(p));
    }
    // The comparisons above would also pass if every test gave the same answer, so these two fix
    // the actual results. At x = 2 the notch brings the top edge down to y = 1, which leaves (2,
    // 2) outside.
    EXPECT_TRUE(ccw.IsInside({1, 1}));
    EXPECT_FALSE(ccw.IsInside({2, 2})) << "inside the notch";
}

TEST_F(LevelPouringDataTest, PoursAreScoredByColourAndPouredShapesAreNoLongerValid) {
    int shape = -1;
    EXPECT_TRUE(data.SpreadColor(0, c_InRing, shape));
    EXPECT_EQ(shape, 0);
    // A wrong colour still uses up the shape: index 1 joins the done list with a score of -1.
    EXPECT_FALSE(data.SpreadColor(2, c_InCentre, shape)) << "wrong colour";
    EXPECT_EQ(shape, 1);
    EXPECT_EQ(data.m_DoneIndexes, (std::vector<int>{0, 1}));
    EXPECT_EQ(data.m_Scores, (std::vector<int>{1, -1}));
    EXPECT_EQ(data.GetStepIndex(), 2);
    EXPECT_FALSE(data.IsDone());
    int index = -1;
    EXPECT_FALSE(data.IsValidPosition(c_InRing, index));
    EXPECT_FALSE(data.IsValidPosition(c_InCentre, index));

    EXPECT_TRUE(data.SpreadColor(2, c_InSide, shape));
    EXPECT_TRUE(data.IsDone());
    for (const glm::vec2 p : {c_InRing, c_InCentre, c_HoleOnly, c_InSide, c_Outside}) {
        EXPECT_FALSE(data.IsValidPosition(p, index));
    }
    // One wrong pour among three: 1 - 1 + 1 = 1.
    EXPECT_EQ(data.GetScore(), 1);

    data.Init();
    EXPECT_EQ(data.GetStepIndex(), 0);
    EXPECT_TRUE(data.m_DoneIndexes.empty());
    EXPECT_TRUE(data.m_Scores.empty());
    EXPECT_TRUE(data.IsValidPosition(c_InRing, index));
}

TEST_F(LevelPouringDataTest, TheScoreIsTheSumOfThePoursFlooredAtZero) {
    struct Case {
        std::vector<bool> rightColours;
        int score;
    };
    // One right and two wrong pours sum to 1 - 2 = -1, which is raised to 0; three right and one
    // wrong give 3 - 1 = 2.
    const Case cases[] = {
        {{}, 0},
        {{true, false, false}, 0},
        {{true, true, true, false}, 2},
        {{false, false}, 0},
    };
    for (const Case& c : cases) {
        data.Init();
        int shape = -1;
        for (bool right : c.rightColours) {
            // The side shape has colour 2, so pouring 2 is right and 0 is wrong.
            data.SpreadColor(right ? 2 : 0, c_InSide, shape); // the same shape may be poured again
        }
        EXPECT_EQ(data.GetScore(), c.score) << c.rightColours.size() << " pours";
    }
}

TEST_F(LevelPouringDataTest, APourThatFindsNoShapeCountsAsAStepAndLeavesNoRecord) {
    engine::LogCapture log;
    int shape = -1;
    EXPECT_FALSE(data.SpreadColor(0, c_HoleOnly, shape));
    // The point is inside the ring's outline but in its hole, so the index is written even though
    // the pour fails. A caller must go by the return value, not by the index.
    EXPECT_EQ(shape, 0) << "the last shape whose outline held the point";
    EXPECT_EQ(log.Count("Not found at all"), 1);
    EXPECT_FALSE(data.SpreadColor(0, c_Outside, shape));
    // No outline holds this point, and the variable still has the 0 from the pour before.
    EXPECT_EQ(shape, 0);
    EXPECT_EQ(data.GetStepIndex(), 2);
    EXPECT_TRUE(data.m_DoneIndexes.empty());
    EXPECT_TRUE(data.m_Scores.empty());
    EXPECT_EQ(data.GetScore(), 0);
}

TEST_F(LevelPouringDataTest, TrashForgetsTheLastPourAndItsShapeBecomesValidAgain) {
    int shape = -1;
    data.SpreadColor(0, c_InRing, shape);
    data.SpreadColor(1, c_InCentre, shape);
    data.OnTrash();
    EXPECT_EQ(data.GetStepIndex(), 1);
    EXPECT_EQ(data.m_DoneIndexes, (std::vector<int>{0}));
    EXPECT_EQ(data.m_Scores, (std::vector<int>{1}));
    int index = -1;
    EXPECT_TRUE(data.IsValidPosition(c_InCentre, index));
    EXPECT_EQ(index, 1);

    data.OnTrash();
    // The third call for two pours: the step must stop at 0 and not go negative.
    data.OnTrash(); // nothing left: no change
    EXPECT_EQ(data.GetStepIndex(), 0);
    EXPECT_TRUE(data.m_DoneIndexes.empty());
    EXPECT_TRUE(data.m_Scores.empty());
}

TEST_F(LevelPouringDataTest, TrashingAPourThatFoundNoShapeLeavesTheOtherPoursRecorded) {
    engine::LogCapture log; // the lost pour is logged
    int shape = -1;
    data.SpreadColor(0, c_InRing, shape);   // recorded
    data.SpreadColor(0, c_HoleOnly, shape); // found nothing
    data.SpreadColor(2, c_InSide, shape);   // recorded

    // Three steps stand against two records, {0, 2}, so a step and a record cannot be taken off
    // together each time. Dropping a record for the lost pour would remove the ring's index and
    // make its shape valid again.
    data.OnTrash(); // the side pour
    EXPECT_EQ(data.GetStepIndex(), 2);
    EXPECT_EQ(data.m_DoneIndexes, (std::vector<int>{0}));
    EXPECT_EQ(data.m_Scores, (std::vector<int>{1}));

    data.OnTrash(); // the lost pour: only the step goes
    EXPECT_EQ(data.GetStepIndex(), 1);
    EXPECT_EQ(data.m_DoneIndexes, (std::vector<int>{0})) << "the ring pour is still there";
    EXPECT_EQ(data.m_Scores, (std::vector<int>{1}));
    int index = -1;
    EXPECT_FALSE(data.IsValidPosition(c_InRing, index));

    data.OnTrash(); // the ring pour
    EXPECT_EQ(data.GetStepIndex(), 0);
    EXPECT_TRUE(data.m_DoneIndexes.empty());
    EXPECT_TRUE(data.m_Scores.empty());
}

} // namespace
} // namespace crepe::test
