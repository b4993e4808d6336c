// Crossing contours: a ring that folds over itself, or a hole that crosses the outer contour, is drawn
// untangled instead of leaving the previous mesh on screen; and a pour into the shipped star whose
// outline once crossed itself near a tip for the rest of the spread keeps its mesh in step with the
// batter on every frame.
#include "engine/assets/Assets.h"
#include "engine/assets/Blueprint.h"
#include "engine/assets/Content.h"
#include "engine/core/Log.h"
#include "game/flow/LevelData.h"
#include "tests/game/surface/SpreadOutMeshTestFixture.h"

#include <gtest/gtest.h>

namespace crepe::test {
namespace {

class SpreadOutMeshUntangleTest : public SpreadOutMeshFixture {
protected:
    static std::vector<Vector3> Ring(std::initializer_list<Vector2> _Points) {
        std::vector<Vector3> ring;
        for (const Vector2& p : _Points) {
            ring.emplace_back(p.x, 0.0f, p.y);
        }
        return ring;
    }
};

TEST_F(SpreadOutMeshUntangleTest, AFoldedRingLosesItsSmallerLoopAndACrossingHoleIsLeftOut) {
    SpreadOutMesh* batter = Spawn();
    // The outer ring's left side twists into a small figure of eight; the second hole pokes out.
    batter->PlayFromContours({Ring({{-2, -2},
                                    {2, -2},
                                    {2, 2},
                                    {-2, 2},
                                    {-2.3f, 0.3f},
                                    {-1.7f, -0.3f},
                                    {-1.7f, 0.3f},
                                    {-2.3f, -0.3f}}),
                              Ring({{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}}),
                              Ring({{1.5f, 1.5f}, {1.5f, 3.0f}, {1.8f, 3.0f}, {1.8f, 1.5f}})},
                             PointState::ON_SIDE);
    SpreadOutMesh::Contour outer;
    std::vector<SpreadOutMesh::Contour> holes;
    ASSERT_TRUE(SpreadOutMesh::UntangleContours(batter->GetPoints(), batter->GetHoles(), outer, holes));
    EXPECT_EQ(outer.size(), 6u) << "the twist's small loop is cut off";
    ASSERT_EQ(holes.size(), 1u) << "the hole across the outer ring is left out";
    EXPECT_EQ(holes[0].size(), 4u);
    EXPECT_EQ(batter->GetPoints().size(), 8u) << "the simulated contour is untouched";

    batter->RefreshMesh();
    EXPECT_FALSE(batter->IsMeshFailing());
    ASSERT_TRUE(FilterMesh(*batter));
    EXPECT_GT(FilterMesh(*batter)->GetTriangleCount(), 0u);

    SpreadOutMesh::Contour same;
    std::vector<SpreadOutMesh::Contour> sameHoles;
    EXPECT_FALSE(SpreadOutMesh::UntangleContours(outer, holes, same, sameHoles)) << "nothing left to cut";
}

class SpreadOutMeshStarTest : public engine::test::EngineFixture {};

TEST_F(SpreadOutMeshStarTest, APourNearTheStarsTipNeverFreezesItsMesh) {
    ASSERT_EQ(engine::Content::LoadSettings().GetMessage(), "");
    engine::LogCapture log;
    auto level = engine::Resources::Load<LevelData>("Levels/Crepe06");
    const LevelData::Variant& variant = level->m_Variants.at(0);
    ASSERT_EQ(variant.m_PouringData->GetName(), "Star");
    (void)engine::Instantiate(variant.m_StencilColliders.at(0).m_ShapeCollider);
    for (const auto& hole : variant.m_StencilColliders.at(0).m_HoleColliders) {
        (void)engine::Instantiate(hole);
    }
    SpreadOutMesh* batter =
        engine::Instantiate(engine::TemplateRef<SpreadOutMesh>::Load("Templates/SpreadOutMesh"));
    ASSERT_NE(batter, nullptr);
    // Long frames (a slow device) let points near a tip run past edges that are not their neighbours'.
    batter->SetSpreadOrigin({0.216494203f, 0.0f, 0.375596225f});
    batter->Play(0, engine::Color::White, false, engine::Color::White, [] {});
    batter->SetHold(true);
    int frames = 0;
    int frozen = 0;
    int longest = 0;
    while (batter->IsPlaying() && frames < 300) {
        RunFrames(1, 0.25);
        ++frames;
        frozen = batter->IsMeshFailing() ? frozen + 1 : 0;
        longest = std::max(longest, frozen);
    }
    EXPECT_FALSE(batter->IsPlaying());
    EXPECT_EQ(longest, 0) << "frames drawn with a stale mesh";
    EXPECT_FALSE(log.Contains("cannot be triangulated"));
}

} // namespace
} // namespace crepe::test
