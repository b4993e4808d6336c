// Glitter sparkles: one pop at a time at fresh random pauses within the authored range, placed on a
// point of the batter's list and raised above it; with no points the timing runs but nothing shows.
#include "game/pouring/GlitterPopFX.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempAssets.h"

#include <gtest/gtest.h>
#include <set>

namespace crepe::test {
namespace {

class GlitterPopFXTest : public engine::test::EngineFixture {
protected:
    GlitterPopFX* Spawn() {
        m_Assets.Write("Templates/Sparkle.json", R"({"name": "Sparkle"})");
        m_Assets.Write("Templates/Glitter.json",
                       R"({"name": "Glitter", "components": [{"type": "GlitterPopFX",
            "m_GlitterFX": {"template": "Templates/Sparkle"}, "m_GlitterFXPopRange": [0.1, 0.3]}]})");
        return engine::Instantiate(engine::TemplateRef<GlitterPopFX>::Load("Templates/Glitter"));
    }
    engine::test::TempAssets m_Assets;
};

TEST_F(GlitterPopFXTest, SparklesPopOneAtATimeOnTheBattersPoints) {
    engine::Random::InitState(11);
    GlitterPopFX* glitter = Spawn();
    ASSERT_NE(glitter, nullptr);
    glitter->GetTransform()->SetLocalPosition({1.0f, 0.0f, 0.0f});
    auto positions = std::make_shared<std::vector<engine::Vector3>>(
        std::vector<engine::Vector3>{{0.1f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.2f}, {-0.3f, 0.0f, 0.0f}});
    glitter->Play(positions, engine::Color(1.0f, 0.9f, 0.2f, 1.0f));
    EXPECT_GE(glitter->GetPopDelay(), 0.1f);
    EXPECT_LE(glitter->GetPopDelay(), 0.3f);

    int previous = 0;
    for (int frame = 0; frame < 600; ++frame) { // ten seconds
        RunFrames(1);
        ASSERT_LE(glitter->GetPopCount() - previous, 1) << "one pop per frame at most";
        previous = glitter->GetPopCount();
    }
    // Pauses of 0.1 to 0.3 s (rounded up to whole frames) over ten seconds.
    EXPECT_GE(glitter->GetPopCount(), 30);
    EXPECT_LE(glitter->GetPopCount(), 100);

    const auto& children = glitter->GetTransform()->GetChildren();
    ASSERT_EQ(static_cast<int>(children.size()), glitter->GetPopCount());
    std::set<float> used;
    for (const engine::Transform* child : children) {
        const engine::Vector3 local = child->GetLocalPosition() - engine::Vector3(0.0f, 0.5f, 0.0f);
        const bool onAPoint =
            std::any_of(positions->begin(), positions->end(),
                        [&](const engine::Vector3& _P) { return glm::distance(_P, local) < 1e-5f; });
        ASSERT_TRUE(onAPoint) << "raised half a unit above one of the points";
        used.insert(local.x + local.z);
    }
    EXPECT_EQ(used.size(), 3u) << "every point gets its turn";
}

TEST_F(GlitterPopFXTest, WithoutPointsNothingShowsButTheTimingGoesOn) {
    engine::Random::InitState(3);
    GlitterPopFX* glitter = Spawn();
    auto positions = std::make_shared<std::vector<engine::Vector3>>();
    glitter->Play(positions, engine::Color::White);
    std::set<float> delays{glitter->GetPopDelay()};
    for (int frame = 0; frame < 120; ++frame) {
        RunFrames(1);
        delays.insert(glitter->GetPopDelay());
    }
    EXPECT_EQ(glitter->GetPopCount(), 0);
    EXPECT_TRUE(glitter->GetTransform()->GetChildren().empty());
    EXPECT_GE(delays.size(), 4u) << "a new pause after each empty pop";

    // The batter fills the same list later: pops start at once.
    positions->push_back({0.0f, 0.0f, 0.0f});
    RunFrames(30);
    EXPECT_GT(glitter->GetPopCount(), 0);
}

} // namespace
} // namespace crepe::test
