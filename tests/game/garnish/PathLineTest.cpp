// The guide path: sampling the dotted line, world queries through the path line's placement, the
// crawl of the dots, the guide shortening behind the work (but not in the last sampling step) and the
// check of the sampling step when loaded.
#include "game/garnish/PathLine.h"

#include "engine/assets/Blueprint.h"
#include "engine/assets/LoadError.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "tests/engine/math/MathTestHelpers.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempAssets.h"

#include <gtest/gtest.h>
#include <string>

namespace crepe::test {
namespace {

using engine::Vector3;

// Each test calls Load itself, because the path template depends on the sampling step under test;
// SetUp writes only the line template that the path refers to.
class PathLineTest : public engine::test::EngineFixture {
protected:
    engine::test::TempAssets assets;
    PathLine* path = nullptr;

    void SetUp() override {
        EngineFixture::SetUp();
        assets.Write("Templates/Line.json", R"({"name": "Line", "components": [
            {"type": "MeshFilter"}, {"type": "MeshRenderer"}, {"type": "LineRendererPlus", "m_Thickness": 0.05}]})");
    }

    // A straight path of one unit along +x, sampled every 0.1.
    void Load(const std::string& _LineOffset = "0.1") {
        // The step is pasted in as JSON text, so "0" gives a real zero and not a string. With any
        // valid step the path is placed at (4, 0.1, 0) without rotation, which lets the tests tell
        // its own space from world space: distance 0.25 is x = 0.25 in the first and 4.25 in the
        // second.
        assets.Write("Templates/Path.json", R"({"name": "Path", "components": [{"type": "PathLine",
            "m_Speed": 2, "m_LinePanSpeed": 3, "m_LineOffset": )" +
                                                _LineOffset + R"(, "m_Line": {"template": "Templates/Line"},
            "m_Path": {"m_Points": [[0, 0, 0], [0.3333333, 0, 0], [0.6666667, 0, 0], [1, 0, 0]]}}]})");
        const auto ref = engine::TemplateRef<PathLine>::Load("Templates/Path");
        path = engine::Instantiate(ref, Vector3(4, 0.1f, 0), engine::Quaternion(1, 0, 0, 0));
        ASSERT_NE(path, nullptr);
    }

    // Counts the points of the line as drawn, which shrinks as the work goes on, and not the
    // path's own samples from GetPositions.
    [[nodiscard]] std::size_t LinePoints() const { return path->GetLineInstance()->GetPositions().size(); }
};

TEST_F(PathLineTest, CreateLineSamplesThePathInItsOwnSpaceAndColoursTheLine) {
    Load();
    path->CreateLine(engine::Color(0.2f, 0.4f, 0.6f, 1));
    ASSERT_NE(path->GetLineInstance(), nullptr);
    EXPECT_EQ(path->GetLineInstance()->GetTransform()->GetParent(), path->GetTransform());
    ASSERT_EQ(path->GetPositions().size(), 10u) << "0, 0.1, ... 0.9: below the length only";
    // The samples are in the path's own space, so the fourth is at 0.3 and not at 4.3; the queries
    // further down answer in world space.
    EXPECT_TRUE(engine::test::VectorsNear(path->GetPositions()[3], Vector3(0.3f, 0, 0), 1e-4f));
    EXPECT_EQ(LinePoints(), 10u);
    // Two vertices for each of the ten points, one on either side of the line.
    EXPECT_EQ(path->GetLineInstance()->GetMesh()->GetVertexCount(), 20u);
    EXPECT_EQ(path->GetLineInstance()->GetMeshRenderer()->GetDrawnMaterial()->GetColor(),
              engine::Color(0.2f, 0.4f, 0.6f, 1));
    EXPECT_TRUE(path->IsPlaying());

    EXPECT_NEAR(path->GetPathLength(), 1.0f, 1e-4f);
    EXPECT_TRUE(engine::test::VectorsNear(path->GetPosition(0.25f), Vector3(4.25f, 0.1f, 0), 1e-4f));
    EXPECT_TRUE(engine::test::VectorsNear(path->GetDirection(0.25f), Vector3(1, 0, 0), 1e-5f));
    EXPECT_TRUE(engine::test::VectorsNear(path->GetPosition(1.25f), Vector3(4.25f, 0.1f, 0), 1e-4f))
        << "distances loop past the end";
    EXPECT_EQ(path->GetSpeed(), 2.0f);
}

TEST_F(PathLineTest, DotsCrawlByTheTextureOffset) {
    Load();
    path->CreateLine(engine::Color::White);
    RunFrames(2);
    const auto& material = path->GetLineInstance()->GetMeshRenderer()->GetDrawnMaterial();
    // The offset is set before it advances: after two frames it shows one frame's crawl.
    EXPECT_TRUE(engine::test::VectorsNear(material->GetTextureOffset("_MainTex"),
                                          engine::Vector2(0, 3.0f / 60.0f), 1e-5f));
    // The stored offset has moved on by both frames, 2 * 3 / 60 = 0.1, and so is one frame ahead
    // of the 0.05 that the material shows.
    EXPECT_NEAR(path->GetLinePanOffset(), 6.0f / 60.0f, 1e-5f);
}

TEST_F(PathLineTest, GuideShowsOnlyWhatIsAheadButNeverLessThanTheLastStep) {
    Load();
    path->CreateLine(engine::Color::White);
    struct Step {
        float distance;
        std::size_t points;
    };
    // The points left are 10 less the index of the sampling step reached: 0.25 is in step 2, so 8
    // remain, and 0.85 is in step 8, so 2. At 0.95 the rule would leave a single point, too few
    // for a line, so the two from 0.85 stay. The order matters, since the rows at 0.95 and 5.0
    // expect the shape left by the row before.
    const Step steps[] = {{0.0f, 10},
                          {0.25f, 8},
                          {0.85f, 2},
                          // In the last sampling step (index 9 of 10) the line keeps its last shape.
                          {0.95f, 2},
                          {5.0f, 2},
                          // Before the start the whole guide shows again.
                          {-0.5f, 10}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.distance);
        // Taken before the update, so that it can be compared with the mesh afterwards; equal
        // meshes mean that the line was not rebuilt.
        const auto mesh = path->GetLineInstance()->GetMesh();
        path->UpdateElapsedDistance(step.distance);
        EXPECT_EQ(LinePoints(), step.points);
        // Comparing floats exactly works here because both sides come from the same literals.
        if (step.distance == 0.95f || step.distance == 5.0f) {
            EXPECT_EQ(path->GetLineInstance()->GetMesh(), mesh) << "no new mesh in the last step";
        }
    }
    // The last row, at -0.5, must bring back the first sample itself and not just the right number
    // of points.
    EXPECT_TRUE(
        engine::test::VectorsNear(path->GetLineInstance()->GetPositions().front(), Vector3(0, 0, 0), 1e-4f));
}

TEST_F(PathLineTest, ASamplingStepOfZeroFailsToLoad) {
    // Stays empty if nothing is thrown, and then both searches below fail, so a load that wrongly
    // succeeds is caught too.
    std::string error;
    try {
        Load("0");
    } catch (const engine::LoadError& _Error) {
        error = _Error.what();
    }
    // The message has to name both the file and the field, so that whoever edits the asset can
    // find the wrong value.
    EXPECT_NE(error.find("Templates/Path.json"), std::string::npos) << error;
    EXPECT_NE(error.find("m_LineOffset: the guide line's sampling step must be above 0"), std::string::npos)
        << error;
}

} // namespace
} // namespace crepe::test
