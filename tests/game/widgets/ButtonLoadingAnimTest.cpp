// The loading ring: dot placement, the tail-to-head colours and sizes, stepping, Stop, and one dot.
#include "game/widgets/ButtonLoadingAnim.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "tests/game/widgets/WidgetFixture.h"

#include <cmath>
#include <gtest/gtest.h>

namespace crepe::test {
namespace {

// Loads a ring with a chosen number of dots from JSON, then checks dot positions, colours and
// scales after Play, after timed frames and after Stop. Load has to come first, because ring is
// null until then.
class ButtonLoadingAnimTest : public WidgetFixture {
protected:
    ButtonLoadingAnim* ring = nullptr;

    // Grey levels run 0 → 1 along the gradient, scales 0.5 → 2; a step lasts 0.25 s.
    void Load(int _RoundCount) {
        // The scene refers to this template by path, so it is written before the scene is loaded.
        assets.Write("Templates/Dot.json", R"({"name": "Dot", "components": [{"type": "Image"}]})");
        LoadScene(R"([{"name": "Ring", "components": [{"type": "ButtonLoadingAnim", "m_RoundCount": )" +
                  std::to_string(_RoundCount) + R"(, "m_RoundRadiusRange": [0.5, 2], "m_AnimDuration": 0.25,
            "m_Radius": 10, "m_RoundPrefab": {"template": "Templates/Dot"},
            "m_Gradient": {"colors": [[0, 0, 0, 0], [1, 1, 1, 1]], "alphas": [[0, 1]]}}]}])");
        ring = Find("Ring")->GetComponent<ButtonLoadingAnim>();
        ASSERT_NE(ring, nullptr);
    }

    // The checked at() throws on an index beyond the ring, so a ring that came out too short
    // cannot lead to a read past its end.
    engine::Image& Dot(int _Index) const {
        return *ring->GetRounds().at(static_cast<std::size_t>(_Index)).Get();
    }

    // Dot i is the k-th visited from the start index: grey and scale at k / (count - 1).
    void ExpectWalkFrom(int _Start) const {
        // Needs at least two dots, since the step is divided by count - 1. With four dots and
        // start 1 the walk is 1, 2, 3, 0, with greys 0, 1/3, 2/3, 1 and scales 0.5, 1, 1.5, 2.
        const int count = static_cast<int>(ring->GetRounds().size());
        for (int k = 0; k < count; ++k) {
            const int i = (_Start + k) % count;
            const float t = static_cast<float>(k) / static_cast<float>(count - 1);
            EXPECT_NEAR(Dot(i).GetColor().r, t, 1e-5f) << "dot " << i;
            EXPECT_NEAR(Dot(i).GetTransform()->GetLocalScale().x, 0.5f + 1.5f * t, 1e-5f) << "dot " << i;
        }
    }
};

TEST_F(ButtonLoadingAnimTest, PlayPlacesTheDotsRoundTheRingAndStepsTheHeadRound) {
    Load(4);
    ring->Play();
    ASSERT_EQ(ring->GetRounds().size(), 4u);
    EXPECT_EQ(Find("Ring")->GetTransform()->GetChildCount(), 4);
    // Four dots stand 90 degrees apart at radius 10, beginning on the positive x axis.
    const glm::vec3 places[] = {{10, 0, 0}, {0, 10, 0}, {-10, 0, 0}, {0, -10, 0}};
    for (int i = 0; i < 4; ++i) {
        const glm::vec3 p = Dot(i).GetTransform()->GetLocalPosition();
        EXPECT_NEAR(glm::distance(p, places[i]), 0.0f, 1e-4f) << "dot " << i;
    }
    ExpectWalkFrom(0);
    // Two frames of 0.125 s make exactly one 0.25 s step. Five steps on four dots carry the start
    // index past the end: 1, 2, 3, 0, 1.
    for (int step = 1; step <= 5; ++step) {
        RunFrames(2, 0.125);
        EXPECT_EQ(ring->GetStartIndex(), step % 4);
        ExpectWalkFrom(step % 4);
    }
}

TEST_F(ButtonLoadingAnimTest, StopRemovesTheDotsAndPlayAgainMakesOneFreshRing) {
    Load(3);
    ring->Play();
    ring->Play(); // a second Play replaces the ring rather than adding to it
    EXPECT_EQ(ring->GetRounds().size(), 3u);
    // The replaced dots are still to be removed when Play returns, so the children are counted
    // after a frame.
    RunFrames(1);
    EXPECT_EQ(Find("Ring")->GetTransform()->GetChildCount(), 3);

    ring->Stop();
    EXPECT_TRUE(ring->GetRounds().empty());
    RunFrames(1);
    EXPECT_EQ(Find("Ring")->GetTransform()->GetChildCount(), 0);
    const int start = ring->GetStartIndex();
    // These 1.25 s would be five steps if the ring were still running.
    RunFrames(10, 0.125);
    EXPECT_EQ(ring->GetStartIndex(), start) << "no stepping after Stop";
}

TEST_F(ButtonLoadingAnimTest, ASingleDotIsTheTailInsteadOfDividingByZero) {
    Load(1);
    ring->Play();
    ASSERT_EQ(ring->GetRounds().size(), 1u);
    // The lone dot takes the lower end of both ranges, grey 0 and scale 0.5.
    EXPECT_FLOAT_EQ(Dot(0).GetColor().r, 0.0f);
    EXPECT_FLOAT_EQ(Dot(0).GetTransform()->GetLocalScale().x, 0.5f);
    // Two steps pass, and the index wraps to 0 each time as there is one dot.
    RunFrames(4, 0.125);
    EXPECT_EQ(ring->GetStartIndex(), 0);
    EXPECT_FALSE(std::isnan(Dot(0).GetTransform()->GetLocalScale().x));
}

} // namespace
} // namespace crepe::test
