// The slicer on the game's own crepe slabs (the round crepe and an authored batter blob with holes):
// vertical cuts as the folding makes them give two closed halves that add up to the crepe, with the
// crepe's (x, z) texture coordinates everywhere, the cut faces included.
#include "engine/assets/Assets.h"
#include "engine/geometry/MeshSlicer.h"
#include "game/pouring/LevelPouringData.h"
#include "game/surface/RoundMesh.h"
#include "tests/game/surface/SpreadOutMeshTestFixture.h"
#include "tests/support/MeshChecks.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace crepe::test {
namespace {

using engine::MeshSlicer::CapStatus;
using engine::test::MeshVolume;
using engine::test::OpenEdgeCount;

const Vector3 c_Centre{0.4f, 0.0f, -0.3f};

class CrepeSlabSliceTest : public SpreadOutMeshFixture {
protected:
    // A finished round crepe of about 1 900 triangles.
    std::shared_ptr<engine::Mesh> RoundCrepe() {
        const engine::Json round = {{"type", "RoundMesh"},
                                    {"m_MeshFilter", {{"ref", "."}}},
                                    {"m_MeshRenderer", {{"ref", "."}}},
                                    {"m_SpreadOrigin", {c_Centre.x, c_Centre.y, c_Centre.z}},
                                    {"m_LimitRadius", 1.6},
                                    {"m_AngleOffset", 3.0},
                                    {"m_BorderPrecision", 8},
                                    {"m_BorderHeight", 0.05}};
        m_Assets.Write(
            "Templates/Round.json",
            engine::Json{{"name", "Round"},
                         {"components", {{{"type", "MeshFilter"}}, {{"type", "MeshRenderer"}}, round}}}
                .dump());
        RoundMesh* crepe = engine::Instantiate(engine::TemplateRef<RoundMesh>::Load("Templates/Round"));
        crepe->Play(engine::Color::White);
        crepe->SetAngle(360.0f);
        crepe->SetDone();
        return crepe->GetComponent<engine::MeshFilter>()->GetMesh();
    }

    // A heart-like blob with two holes, as the pouring step leaves an authored shape.
    std::shared_ptr<engine::Mesh> BatterBlob(float _BorderCurveEnd) {
        BatterValues values;
        values.borderPrecision = 6;
        values.borderCurveEnd = _BorderCurveEnd;
        SpreadOutMesh* batter = Spawn(values);
        LevelPouringData::PouringShape shape;
        for (int i = 0; i < 80; ++i) {
            const float t = 6.2831855f * static_cast<float>(i) / 80.0f;
            const float r = 1.2f + 0.25f * std::cos(2.0f * t) - 0.15f * std::sin(t);
            shape.m_Shape.emplace_back(r * std::cos(t), r * std::sin(t));
        }
        for (const float x : {-0.5f, 0.5f}) {
            LevelPouringData::PouringHole hole;
            for (int i = 0; i < 16; ++i) {
                const float t = -6.2831855f * static_cast<float>(i) / 16.0f;
                hole.m_Shape.emplace_back(x + 0.2f * std::cos(t), 0.2f * std::sin(t));
            }
            shape.m_Holes.push_back(hole);
        }
        batter->Override(shape, engine::Color(0.9f, 0.8f, 0.6f, 1.0f), false, engine::Color::White);
        return FilterMesh(*batter);
    }

    static void ExpectCleanHalves(const engine::Mesh& _Crepe, const engine::MeshSlicer::Result& _Result,
                                  int _Loops) {
        ASSERT_TRUE(_Result.IsCut());
        EXPECT_EQ(_Result.capStatus, CapStatus::Closed);
        EXPECT_EQ(_Result.capLoops, _Loops);
        const double volume = MeshVolume(_Crepe);
        EXPECT_NEAR(MeshVolume(*_Result.negative) + MeshVolume(*_Result.positive), volume, 1e-4 * volume);
        for (const auto& half : {_Result.negative, _Result.positive}) {
            EXPECT_EQ(OpenEdgeCount(*half), 0);
            EXPECT_GT(MeshVolume(*half), 0.0);
            ASSERT_EQ(half->GetUVs().size(), half->GetVertexCount());
            // Cut points closer than the weld distance (a hundred-thousandth of the crepe) share one place.
            for (std::size_t i = 0; i < half->GetVertexCount(); ++i) {
                const Vector3& p = half->GetVertices()[i];
                ASSERT_NEAR(glm::distance(half->GetUVs()[i], engine::Vector2(p.x, p.z)), 0.0f, 1e-4f) << i;
            }
        }
    }
};

struct FoldCut {
    std::string name;
    Vector3 offset;    // of a point of the cut line from the crepe's centre
    Vector3 sliceAxis; // direction of the cut line; the plane's normal is cross(axis, up)
};

void PrintTo(const FoldCut& _Cut, std::ostream* _Out) {
    *_Out << _Cut.name;
}

class CrepeSlabCuts : public CrepeSlabSliceTest, public ::testing::WithParamInterface<FoldCut> {};

TEST_P(CrepeSlabCuts, TheRoundCrepeFallsIntoTwoClosedHalves) {
    const std::shared_ptr<engine::Mesh> crepe = RoundCrepe();
    ASSERT_EQ(OpenEdgeCount(*crepe), 0);
    EXPECT_NEAR(static_cast<double>(crepe->GetTriangleCount()), 1920.0, 100.0);
    const FoldCut& cut = GetParam();
    const engine::Plane plane =
        engine::Plane::FromNormalAndPoint(glm::cross(cut.sliceAxis, engine::c_Up), c_Centre + cut.offset);
    ExpectCleanHalves(*crepe, engine::MeshSlicer::Slice(*crepe, plane), 1);
}

INSTANTIATE_TEST_SUITE_P(Folds, CrepeSlabCuts,
                         ::testing::Values(FoldCut{"HalfThroughTheCentre", {0, 0, 0}, {0, 0, 1}},
                                           FoldCut{"OffCentre", {0.7f, 0, 0}, {0, 0, 1}},
                                           FoldCut{"Diagonal", {0.3f, 0, 0.3f}, {1, 0, -1}},
                                           FoldCut{"NearTheRim", {0, 0, 1.5f}, {1, 0, 0}}),
                         [](const ::testing::TestParamInfo<FoldCut>& _Info) { return _Info.param.name; });

TEST_F(CrepeSlabSliceTest, ABatterBlobCutThroughItsHolesKeepsTheHolesOpen) {
    const std::shared_ptr<engine::Mesh> blob = BatterBlob(0.0f);
    ASSERT_EQ(OpenEdgeCount(*blob), 0);
    // Along the line through both holes the section is three pieces of slab; across one hole, two.
    ExpectCleanHalves(*blob, engine::MeshSlicer::Slice(*blob, engine::Plane{engine::c_Back, 0.0f}), 3);
    ExpectCleanHalves(*blob, engine::MeshSlicer::Slice(*blob, engine::Plane{engine::c_Right, 0.5f}), 2);
}

TEST_F(CrepeSlabSliceTest, ARimThatMissesTheBottomFaceIsStillCapped) {
    // A rim whose last ring bulges out leaves a hairline seam along the bottom edge; the cut bridges it.
    const std::shared_ptr<engine::Mesh> blob = BatterBlob(0.2f);
    ASSERT_GT(OpenEdgeCount(*blob), 0);
    const engine::MeshSlicer::Result result =
        engine::MeshSlicer::Slice(*blob, engine::Plane{engine::c_Right, 0.1f});
    ASSERT_TRUE(result.IsCut());
    EXPECT_EQ(result.capStatus, CapStatus::Closed);
    EXPECT_EQ(result.capLoops, 1);
    EXPECT_EQ(result.bridgedGaps, 2);
    const double volume = MeshVolume(*blob);
    EXPECT_NEAR(MeshVolume(*result.negative) + MeshVolume(*result.positive), volume, 1e-3 * volume);

    engine::MeshSlicer::Options strict;
    strict.gapTolerance = 0.0f;
    EXPECT_EQ(engine::MeshSlicer::Slice(*blob, engine::Plane{engine::c_Right, 0.1f}, strict).capStatus,
              CapStatus::Open);
}

// The batter template the game pours with: every authored shape it makes is a closed slab, so the
// folding's cuts have no seam to bridge.
class ShippedBatterTest : public engine::test::PhysicsFixture {};

TEST_F(ShippedBatterTest, EveryPouredShapeIsAClosedSlabThatCutsWithoutBridging) {
    const auto shapes = engine::Resources::Load<LevelPouringData>("PouringShapes/Smiley");
    ASSERT_GT(shapes->m_PouringShapes.size(), 1u);
    for (const LevelPouringData::PouringShape& shape : shapes->m_PouringShapes) {
        SpreadOutMesh* batter =
            engine::Instantiate(engine::TemplateRef<SpreadOutMesh>::Load("Templates/SpreadOutMesh"));
        ASSERT_NE(batter, nullptr);
        batter->Override(shape, engine::Color(0.9f, 0.8f, 0.6f, 1.0f), false, engine::Color::White);
        const std::shared_ptr<engine::Mesh>& slab = batter->GetComponent<engine::MeshFilter>()->GetMesh();
        EXPECT_EQ(OpenEdgeCount(*slab), 0);
        const engine::Vector3 centre = slab->GetBounds().GetCenter();
        const engine::MeshSlicer::Result result =
            engine::MeshSlicer::Slice(*slab, engine::Plane::FromNormalAndPoint(engine::c_Forward, centre));
        ASSERT_TRUE(result.IsCut());
        EXPECT_EQ(result.capStatus, CapStatus::Closed);
        EXPECT_EQ(result.bridgedGaps, 0);
    }
}

} // namespace
} // namespace crepe::test
