// Pours into the star of the shipped star picture from many spots, with the real batter template and
// stencil walls: the batter keeps up with its outline near the star's sharp tips.
#include "engine/assets/Assets.h"
#include "engine/assets/Blueprint.h"
#include "engine/assets/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/flow/LevelData.h"
#include "game/surface/SpreadOutMesh.h"
#include "tests/support/EngineFixture.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace crepe::test {
namespace {

class SpreadOutMeshStarTest : public engine::test::EngineFixture {};

TEST_F(SpreadOutMeshStarTest, Explore) {
    ASSERT_EQ(engine::Content::LoadSettings(), "");
    engine::LogCapture quiet;
    auto shapes = engine::Resources::Load<LevelPouringData>("PouringShapes/Star");
    const auto& star = shapes->m_PouringShapes[0];
    engine::Instantiate(engine::TemplateRef<engine::GameObject>::Load("Templates/StarStencil0"));
    engine::Instantiate(engine::TemplateRef<engine::GameObject>::Load("Templates/StarStencil0Hole0"));
    auto batterTemplate = engine::TemplateRef<SpreadOutMesh>::Load("Templates/SpreadOutMesh");
    engine::RandomGenerator random(11);
    int worst = 0;
    const char* env = std::getenv("STAR_POURS");
    const int pours = env ? std::atoi(env) : 40;
    const bool hold = std::getenv("STAR_NOHOLD") == nullptr;
    const double step = std::getenv("STAR_DT") ? std::atof(std::getenv("STAR_DT")) : 1.0 / 60.0;
    for (int pour = 0; pour < pours; ++pour) {
        glm::vec2 p;
        const glm::vec2 tip = star.m_Shape[static_cast<std::size_t>(pour) % star.m_Shape.size()];
        const float reach = std::getenv("STAR_REACH") ? std::atof(std::getenv("STAR_REACH")) : 0.35f;
        do {
            p = tip + glm::vec2(random.Range(-reach, reach), random.Range(-reach, reach));
        } while (!star.IsInside(p) || star.IsInsideAnyHole(p));
        SpreadOutMesh* batter = engine::Instantiate(batterTemplate);
        batter->SetSpreadOrigin({p.x, 0.0f, p.y});
        batter->Play(0, engine::Color::White, false, engine::Color::White, [] {});
        batter->SetHold(hold);
        int run = 0, longest = 0, frames = 0;
        while (batter->IsPlaying() && frames < 2000) {
            RunFrames(1, step);
            ++frames;
            run = batter->IsMeshFailing() ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        static int total = 0;
        if (longest > 0) {
            ++total;
            std::printf("origin (%.3f, %.3f): %d frames failing, %d frames\n", p.x, p.y, longest, frames);
        }
        worst = std::max(worst, longest);
        engine::Object::Destroy(batter->GetGameObject());
        RunFrames(1);
    }
    std::printf("worst %d\n", worst);
}

} // namespace
} // namespace crepe::test
