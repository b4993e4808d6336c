// What the scripted player works out along a cream line: where a watched obstacle will be, going back
// and forth between the ends it has been seen at, and where the bag will be along the guide ahead.
#include "app/autoplay/CreamsPlayer.h"

#include "tests/engine/math/MathTestHelpers.h"

#include <gtest/gtest.h>

namespace crepe::autoplay::test {
namespace {

using engine::Vector3;

TEST(CreamsPlayerTest, AWatchedSweepIsFollowedLinearlyThenBackAndForthOnceBothEndsAreSeen) {
    CreamsPlayer::Sweep sweep;
    sweep.origin = sweep.last = Vector3(0, 0, 0);
    const float frame = 0.1f;
    // One unit a second along z: up to 0.5, back to -0.5, and up again.
    float z = 0.0f;
    float way = 1.0f;
    for (int i = 0; i < 25; ++i) {
        z += way * 0.1f;
        if (z >= 0.5f - 1e-4f || z <= -0.5f + 1e-4f) {
            way = -way;
        }
        sweep.Observe(Vector3(0, 0, z), frame);
        if (i == 2) {
            EXPECT_FALSE(sweep.KnowsBothEnds());
            EXPECT_TRUE(engine::test::VectorsNear(sweep.Predict(1.0f), Vector3(0, 0, 1.3f), 1e-4f))
                << "before it turns, straight on";
        }
    }
    ASSERT_TRUE(sweep.KnowsBothEnds());
    EXPECT_NEAR(sweep.speed, 1.0f, 1e-3f);
    EXPECT_NEAR(sweep.last.z, 0.5f, 1e-4f); // at the far end, about to turn
    EXPECT_TRUE(engine::test::VectorsNear(sweep.Predict(0.0f), sweep.last, 1e-6f));
    EXPECT_NEAR(sweep.Predict(0.3f).z, 0.2f, 1e-3f) << "back from the end";
    EXPECT_NEAR(sweep.Predict(1.3f).z, -0.2f, 1e-3f) << "turned at the other end";

    CreamsPlayer::Sweep still;
    still.origin = still.last = Vector3(1, 0, 1);
    still.Observe(Vector3(1, 0, 1), frame);
    EXPECT_TRUE(still.KnowsBothEnds()) << "an obstacle that does not move is fully known";
    EXPECT_EQ(still.Predict(5.0f), Vector3(1, 0, 1));
}

TEST(CreamsPlayerTest, TheWayAheadFollowsTheGuideFromTheBagAndStopsAtItsEnd) {
    // An L: one unit along x, then one along z.
    const std::vector<Vector3> guide{{0, 0, 0}, {0.5f, 0, 0}, {1, 0, 0}, {1, 0, 0.5f}, {1, 0, 1}};
    const std::vector<Vector3> ahead = CreamsPlayer::WalkAhead(guide, Vector3(0.3f, 0.2f, 0.05f), 0.25f, 8);
    ASSERT_EQ(ahead.size(), 9u);
    EXPECT_TRUE(engine::test::VectorsNear(ahead[0], Vector3(0.3f, 0, 0), 1e-5f)) << "from the nearest point";
    EXPECT_TRUE(engine::test::VectorsNear(ahead[2], Vector3(0.8f, 0, 0), 1e-5f));
    EXPECT_TRUE(engine::test::VectorsNear(ahead[3], Vector3(1, 0, 0.05f), 1e-5f)) << "round the corner";
    EXPECT_TRUE(engine::test::VectorsNear(ahead[8], Vector3(1, 0, 1), 1e-5f)) << "the end holds";
    EXPECT_TRUE(CreamsPlayer::WalkAhead({}, Vector3(0), 0.1f, 3).empty());
}

} // namespace
} // namespace crepe::autoplay::test
