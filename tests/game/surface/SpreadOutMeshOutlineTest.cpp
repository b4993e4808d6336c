// The outline's whole evolution, pinned: for a few pours (walls, a pillar that becomes a hole, the
// limit circle, fine spacing, the test scene) every frame's point counts, positions and states fold
// into one checksum. The values were recorded from the plain quadratic overlap test, so any change to
// how the outline is computed that moves one point by one bit shows here.
#include "engine/assets/Content.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "game/surface/SpreadOutMeshDemo.h"
#include "tests/game/surface/SpreadOutMeshTestFixture.h"

#include <bit>
#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>

namespace crepe::test {
namespace {

// FNV-1a over the outline of every frame.
class OutlineChecksum {
public:
    void Add(const SpreadOutMesh& _Batter) {
        AddContour(_Batter.GetPoints());
        Mix(_Batter.GetHoles().size());
        for (const SpreadOutMesh::Contour& hole : _Batter.GetHoles()) {
            AddContour(hole);
        }
    }
    [[nodiscard]] std::uint64_t Value() const { return m_Hash; }

private:
    void AddContour(const SpreadOutMesh::Contour& _Contour) {
        Mix(_Contour.size());
        for (const SpreadOutMesh::ShapePoint* point : _Contour) {
            Mix(std::bit_cast<std::uint32_t>(point->m_Position.x));
            Mix(std::bit_cast<std::uint32_t>(point->m_Position.y));
            Mix(std::bit_cast<std::uint32_t>(point->m_Position.z));
            Mix(static_cast<std::uint64_t>(point->m_PointState));
        }
    }
    void Mix(std::uint64_t _Value) {
        for (int byte = 0; byte < 8; ++byte) {
            m_Hash ^= (_Value >> (8 * byte)) & 0xFF;
            m_Hash *= 0x100000001B3ull;
        }
    }
    std::uint64_t m_Hash = 0xCBF29CE484222325ull;
};

struct Evolution {
    int frames = 0;
    std::size_t outerPoints = 0;
    std::size_t holes = 0;
    std::size_t mostPoints = 0; // outer and holes together, over the whole pour
    std::uint64_t checksum = 0;

    bool operator==(const Evolution&) const = default;
};

std::ostream& operator<<(std::ostream& _Out, const Evolution& _Evolution) {
    return _Out << "{" << _Evolution.frames << ", " << _Evolution.outerPoints << ", " << _Evolution.holes
                << ", " << _Evolution.mostPoints << ", 0x" << std::hex << _Evolution.checksum << std::dec
                << "ull}";
}

// Frames until the pour ends, folding each frame's outline in.
Evolution Follow(const SpreadOutMesh& _Batter, const std::function<bool()>& _IsRunning,
                 const std::function<void()>& _Frame) {
    Evolution evolution;
    OutlineChecksum checksum;
    while (_IsRunning() && evolution.frames < 3000) {
        _Frame();
        ++evolution.frames;
        checksum.Add(_Batter);
        std::size_t points = _Batter.GetPoints().size();
        for (const SpreadOutMesh::Contour& hole : _Batter.GetHoles()) {
            points += hole.size();
        }
        evolution.mostPoints = std::max(evolution.mostPoints, points);
    }
    evolution.outerPoints = _Batter.GetPoints().size();
    evolution.holes = _Batter.GetHoles().size();
    evolution.checksum = checksum.Value();
    return evolution;
}

struct PourCase {
    const char* name;
    float stencilHalf;  // half side of the square wall around the origin
    bool hasPillar;     // a round pillar off centre, which the batter wraps into a hole
    float pointSpacing; // point offset; the insert offset is one and a half times it
    bool isHeld;        // held pours run faster
    Vector3 origin;
    Evolution expected;
};

void PrintTo(const PourCase& _Case, std::ostream* _Out) {
    *_Out << _Case.name;
}

class SpreadOutMeshOutlineTest : public SpreadOutMeshFixture,
                                 public ::testing::WithParamInterface<PourCase> {};

TEST_P(SpreadOutMeshOutlineTest, EvolvesExactlyAsRecorded) {
    const PourCase& c = GetParam();
    auto* stencil = Place<engine::OutlineWallCollider>("Stencil", Vector3(0.0f), c_PouringObstacle);
    stencil->SetPoints({{-c.stencilHalf, -c.stencilHalf},
                        {c.stencilHalf, -c.stencilHalf},
                        {c.stencilHalf, c.stencilHalf},
                        {-c.stencilHalf, c.stencilHalf}});
    if (c.hasPillar) {
        PlaceRingWall("Pillar", Vector3(0.45f, 0.0f, 0.35f), 0.15f, 8);
    }
    BatterValues values;
    values.pointOffset = c.pointSpacing;
    values.insertOffset = c.pointSpacing * 1.5f;
    SpreadOutMesh* batter = Spawn(values);
    ASSERT_NE(batter, nullptr);
    Pour(*batter, c.origin);
    batter->SetHold(c.isHeld);
    const Evolution evolution = Follow(
        *batter, [&] { return batter->IsPlaying(); }, [] { RunFrames(1); });
    EXPECT_EQ(m_Ended, 1);
    EXPECT_EQ(evolution, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Pours, SpreadOutMeshOutlineTest,
    ::testing::Values(
        PourCase{"SquareWithPillar",
                 1.0f,
                 true,
                 0.04f,
                 true,
                 Vector3(0.0f),
                 {38, 173, 1, 186, 0xafb89b660939a875ull}},
        PourCase{"SquareWithPillarNotHeld",
                 1.0f,
                 true,
                 0.05f,
                 false,
                 Vector3(-0.2f, 0.0f, 0.1f),
                 {63, 142, 1, 155, 0x9fa403a4a4325b87ull}},
        PourCase{"ReachesTheLimitCircle",
                 1.45f,
                 true,
                 0.04f,
                 true,
                 Vector3(0.0f),
                 {41, 213, 1, 226, 0x2c736868dbe69158ull}},
        PourCase{
            "FineSpacing", 1.45f, true, 0.02f, true, Vector3(0.0f), {40, 433, 1, 462, 0x74b866cb91d548a1ull}},
        PourCase{"OpenSquareOffCentre",
                 0.8f,
                 false,
                 0.03f,
                 true,
                 Vector3(0.5f, 0.0f, -0.4f),
                 {44, 180, 0, 180, 0xfdeb3ac511c160abull}},
        PourCase{"FineSpacingNotHeld",
                 1.2f,
                 true,
                 0.025f,
                 false,
                 Vector3(0.1f, 0.0f, 0.6f),
                 {90, 323, 1, 346, 0x388a1960ee51554bull}}),
    [](const ::testing::TestParamInfo<PourCase>& _Info) { return std::string(_Info.param.name); });

class SpreadOutMeshOutlineSceneTest : public engine::test::EngineFixture {};

TEST_F(SpreadOutMeshOutlineSceneTest, TheTestScenePourEvolvesExactlyAsRecorded) {
    ASSERT_EQ(engine::Content::LoadSettings().GetMessage(), "");
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("PourTest"));
    RunFrames(1);
    auto* demo = engine::FindObjectOfType<SpreadOutMeshDemo>();
    ASSERT_NE(demo, nullptr);
    ASSERT_NE(demo->GetSpread(), nullptr);
    const Evolution evolution = Follow(
        *demo->GetSpread(), [&] { return !demo->IsEnded(); }, [] { RunFrames(1); });
    EXPECT_EQ(evolution, (Evolution{176, 183, 1, 202, 0x49da6439a9189db4ull}));
}

} // namespace
} // namespace crepe::test
