// The double flip in the game scene: the zone and the swinging needle, taps inside and outside the
// zone and the rating they make, the start-up delay, the camera shake on a miss, the two tosses, and
// the first-play toss that waits for the needle to reach the zone.
#include "game/pouring/DoubleFlipingManager.h"

#include "engine/core/World.h"
#include "engine/math/Rotation.h"
#include "game/garnish/ScreenShaker.h"
#include "game/pouring/DoubleFlipingView.h"
#include "tests/game/pouring/CookingSceneFixture.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace crepe::test {
namespace {

// Steps the scene frame by frame, taps at chosen moments, then reads the manager, the view, the
// pan and the phase to see what the tap did. IsPlaying is the signal for timing: it is false
// during the start-up, turns true while a tap can be taken and drops once one is. A hit or a miss
// depends on where the needle stands at that moment, so one fixed point serves for the taps. After
// the second toss the phase moves to PREPARATION, where the rating is read from the game.
constexpr glm::vec2 c_Anywhere{540.0f, 700.0f};

class DoubleFlipingManagerTest : public CookingSceneFixture {
protected:
    static DoubleFlipingManager& Manager() { return *DoubleFlipingManager::Instance(); }
    static DoubleFlipingView& View() { return *DoubleFlipingView::Instance(); }
    static bool Inside() {
        return DoubleFlipingManager::IsInZone(Manager().GetPercent(), Manager().GetGoal(),
                                              Manager().GetExtent());
    }
    static ScreenShaker& Shaker() { return *engine::FindObjectsOfType<ScreenShaker>().front(); }

    // Waits for the toss to take taps, then for the needle to be inside (or outside) the zone, and taps.
    void TapWhen(bool _Inside) {
        // A failed ASSERT leaves only this helper, so the calling test still runs on after it.
        ASSERT_TRUE(RunUntil([] { return Manager().IsPlaying(); }, 10.0));
        ASSERT_TRUE(RunUntil([_Inside] { return Inside() == _Inside; }, 10.0));
        Tap(c_Anywhere);
        EXPECT_FALSE(Manager().IsPlaying()) << "the tap was taken";
    }
};

TEST_F(DoubleFlipingManagerTest, TapsInsideTheZoneMakeTheCookingRating) {
    struct Case {
        const char* name;
        bool first;
        bool second;
        float rating;
    };
    // A hit is worth half the rating and a miss nothing, so the order does not matter: 0.5 + 0 and
    // 0 + 0.5 both give 0.5.
    const std::vector<Case> cases = {
        {"two hits", true, true, 1.0f},
        {"a hit then a miss", true, false, 0.5f},
        {"a miss then a hit", false, true, 0.5f},
        {"two misses", false, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is already set up when the body starts, so each case tears it down before
        // building a fresh scene. The last SetUp is matched by the TearDown that GoogleTest runs
        // after the body.
        TearDown();
        SetUp();
        StartLevel();
        Enter(GamePhase::DOUBLE_FLIP);
        TapWhen(c.first);
        EXPECT_EQ(Shaker().IsShaking(), !c.first) << "the camera shakes on a miss only";
        TapWhen(c.second);
        // For a miss then a hit this expects no shaking, so the shake of the first tap must have
        // ended by the time the second is taken.
        EXPECT_EQ(Shaker().IsShaking(), !c.second);
        ASSERT_TRUE(RunUntil([] { return Fsm().CurrentPhase == GamePhase::PREPARATION; }, 10.0));
        EXPECT_FLOAT_EQ(Game().GetCookingRating(), c.rating);
        EXPECT_EQ(recorder->flips, 2) << "two tosses";
    }
}

TEST_F(DoubleFlipingManagerTest, AShippedLevelIsCookedByTheDoubleFlip) {
    StartLevel();
    const auto& levels = Game().GetLevels();
    EXPECT_TRUE(std::any_of(levels.begin(), levels.end(), [](const auto& _Level) {
        return _Level->m_CookingStyle == LevelData::CookingStyle::DOUBLE_FLIP;
    }));
    EXPECT_TRUE(std::any_of(levels.begin(), levels.end(), [](const auto& _Level) {
        return _Level->m_CookingStyle == LevelData::CookingStyle::COOKING;
    })) << "and the others by the gauge";
}

TEST_F(DoubleFlipingManagerTest, ATapAtTheZonesEdgeCounts) {
    // 0.25, 0.5 and 0.75 are exact in binary, so these two points lie on the edge itself with no
    // rounding; 0.7501 and 0.2499 lie just past it.
    EXPECT_TRUE(DoubleFlipingManager::IsInZone(0.75f, 0.5f, 0.25f));
    EXPECT_TRUE(DoubleFlipingManager::IsInZone(0.25f, 0.5f, 0.25f));
    EXPECT_FALSE(DoubleFlipingManager::IsInZone(0.7501f, 0.5f, 0.25f));
    EXPECT_FALSE(DoubleFlipingManager::IsInZone(0.2499f, 0.5f, 0.25f));
}

TEST_F(DoubleFlipingManagerTest, TheTossesTurnTheCrepeOverTwiceWithThePanLoweredBetween) {
    StartLevel();
    Enter(GamePhase::DOUBLE_FLIP);
    EXPECT_TRUE(Pan().GetSmokeEffect()->IsPlaying()) << "it cooks too";
    RunSeconds(0.3);
    Tap(c_Anywhere);
    EXPECT_FALSE(Manager().IsPlaying()) << "still starting up";
    EXPECT_EQ(Pan().IsFlipping(), false);
    EXPECT_EQ(Manager().GetExtent(), 0.17f) << "the zone starts at its widest";
    ASSERT_TRUE(RunUntil([] { return Manager().IsPlaying(); }, 1.0));
    RunSeconds(0.6);
    EXPECT_LT(Manager().GetExtent(), 0.17f) << "and narrows";
    EXPECT_GT(View().GetZoneEnd() - View().GetZoneStart(), 0.0f);
    EXPECT_NEAR(View().GetZoneStart(), Manager().GetGoal() - Manager().GetExtent(), 1e-4f)
        << "the masks leave exactly the zone";
    EXPECT_NEAR(View().GetNeedlePercent(), Manager().GetPercent(), 1e-6f);
    WriteScreenshot("double_flip_midsweep.png");

    TapWhen(true);
    const float frozen = Manager().GetPercent();
    RunFrames(5);
    EXPECT_EQ(Manager().GetPercent(), frozen) << "the needle stops at the tap";
    ASSERT_TRUE(RunUntil([] { return Pan().IsFlipping(); }, 3.0));
    ASSERT_TRUE(RunUntil([] { return Manager().IsPlaying(); }, 5.0)) << "the second toss";
    const glm::quat half = engine::Rotation::Euler(180.0f, 0.0f, 0.0f);
    // q and -q are the same rotation, hence the abs. The dot is the cosine of half the angle
    // between the two, so 1 - 1e-4 allows about 1.6 degrees.
    EXPECT_GT(std::abs(glm::dot(Pan().GetSpreadContainer()->GetRotation(), half)), 1.0f - 1e-4f);
    EXPECT_NEAR(Pan().GetTransform()->GetPosition().y, 0.0f, 1e-4f) << "the pan is back down";
    EXPECT_TRUE(View().IsVisible());
    EXPECT_EQ(Fsm().CurrentPhase, GamePhase::DOUBLE_FLIP);

    TapWhen(false);
    ASSERT_TRUE(RunUntil([] { return Fsm().CurrentPhase == GamePhase::PREPARATION; }, 5.0));
    // A full turn made of two half turns can come out as w = -1 instead of 1, so here too only the
    // size of the dot counts.
    EXPECT_GT(std::abs(glm::dot(Pan().GetSpreadContainer()->GetRotation(), glm::quat(1, 0, 0, 0))),
              1.0f - 1e-4f)
        << "turned all the way round";
    EXPECT_FLOAT_EQ(Game().GetCookingRating(), 0.5f);
    EXPECT_FALSE(View().IsVisible());
}

TEST_F(DoubleFlipingManagerTest, TheTutorialTossWaitsForTheNeedleToReachTheZoneAndAlwaysHits) {
    StartLevel(true);
    Enter(GamePhase::DOUBLE_FLIP);
    ASSERT_TRUE(RunUntil([] { return Manager().IsPlaying(); }, 1.0));
    EXPECT_EQ(Manager().GetGoal(), DoubleFlipingManager::c_TutoGoal);
    RunFrames(2);
    Tap(c_Anywhere);
    EXPECT_TRUE(Manager().IsPlaying()) << "too early: ignored";
    // Long enough for the needle to reach the goal and stop there, so the next tap hits without
    // having to be timed.
    RunSeconds(3.0);
    EXPECT_FLOAT_EQ(Manager().GetPercent(), DoubleFlipingManager::c_TutoGoal) << "resting on the centre";
    Tap(c_Anywhere);
    EXPECT_FALSE(Manager().IsPlaying());
    ASSERT_TRUE(RunUntil([] { return Manager().IsPlaying(); }, 5.0));
    EXPECT_FALSE(Manager().IsFirst());
    EXPECT_FLOAT_EQ(Manager().GetRating(), 0.5f) << "the tutorial tap hit";
}

} // namespace
} // namespace crepe::test
