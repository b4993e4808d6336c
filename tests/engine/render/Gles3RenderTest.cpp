// Real pixels from the GLES 3 backend: a lit plate and a round crepe seen from above, browning, and
// the uploads the backend saves.
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "tests/engine/render/OffscreenFixture.h"
#include "tests/support/TempAssets.h"

#include <glm/gtc/constants.hpp>
#include <gmock/gmock.h>

namespace engine {
namespace {

// Renders small scenes offscreen and compares the captured pixels and the backend's upload
// counters with values worked out from the constants below. The fixture puts a camera above the
// origin looking down and a light shining the same way; tests add renderers, call Capture, and
// turn world points into pixels with PixelOf. Statistics describe the latest captured frame, so
// they must be read before the next Capture. BuildPlateAndCrepe has to run before a test touches
// m_Crepe. The last tests prepare shaders and fonts instead of checking pixels.
constexpr Color c_Background{0.1f, 0.2f, 0.3f, 1.0f};
constexpr Color c_PlateColor{0.8f, 0.8f, 0.8f, 1.0f};
constexpr Color c_BatterColor{0.9f, 0.7f, 0.3f, 1.0f};
constexpr float c_CrepeRadius = 1.0f;
// Light from straight above at 0.6 plus 0.3 ambient: an upward face shows 0.9 of its colour.
constexpr float c_LightIntensity = 0.6f;
constexpr Color c_Ambient{0.3f, 0.3f, 0.3f, 1.0f};
// Must stay the sum of c_LightIntensity and the ambient level. The plate, for example, is expected
// at 0.8 * 0.9 = 0.72 in each colour channel.
constexpr float c_Lit = 0.9f;
// The batter shader takes this share of the light, so that pale batter never clips to white.
constexpr float c_BatterLight = 0.82f;
// Three steps of an 8-bit channel, about 0.012, which leaves room for rounding in the shader and
// in the stored image.
constexpr float c_Tolerance = 3.0f / 255.0f;

// The round crepe as a disc of batter: an upward fan of rim points around the centre with UVs at the
// vertices' (x, z), and the same face turned down underneath.
std::shared_ptr<Mesh> RoundCrepe(float _Radius, float _Thickness, int _Segments) {
    // Vertex 0 is the centre, so the rim points take indices 1 to _Segments.
    std::vector<Vector3> vertices{Vector3(0.0f)};
    for (int i = 0; i < _Segments; ++i) {
        // The angle starts at +z and turns toward +x: with 64 segments, i = 0 lies on +z and i =
        // 16 on +x. The winding of the triangles below depends on this direction.
        const float angle = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(_Segments);
        vertices.emplace_back(std::sin(angle) * _Radius, 0.0f, std::cos(angle) * _Radius);
    }
    // Vertex count of the upper face, 65 for 64 segments. It is also the offset from an upper
    // vertex to its copy underneath.
    const std::uint32_t top = static_cast<std::uint32_t>(vertices.size());
    // The bound is the count taken before the loop; testing vertices.size() here would never end,
    // as each pass adds a vertex.
    for (std::uint32_t k = 0; k < top; ++k) {
        vertices.push_back(vertices[k] - Vector3(0.0f, _Thickness, 0.0f));
    }
    std::vector<std::uint32_t> triangles;
    for (std::uint32_t i = 1; i < top; ++i) {
        // The last rim point joins back to rim point 1, not to 0, which is the centre. With 64
        // segments, i = 64 gives next = 1.
        const std::uint32_t next = i + 1 < top ? i + 1 : 1;
        // Centre, rim, next rim winds so that the face normal points to +y. The underside swaps
        // its first two indices to point to -y.
        triangles.insert(triangles.end(), {0, i, next});
        triangles.insert(triangles.end(), {top + i, top, top + next});
    }
    // UVs are read from the vertices, so this loop must come before the vertices are moved into
    // the mesh. Both faces get the same UVs, since they differ only in y.
    std::vector<Vector2> uvs;
    for (const Vector3& vertex : vertices) {
        uvs.emplace_back(vertex.x, vertex.z);
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(std::move(vertices));
    mesh->SetUVs(std::move(uvs));
    mesh->SetTriangles(std::move(triangles));
    // Needs the vertices and triangles set first. The two faces share no vertices, so their
    // opposite normals do not cancel out at the rim.
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

// The material is set as the shared one, so a test that keeps its own pointer to it can change it
// later and see the effect in the next capture.
MeshRenderer& AddRenderer(const char* _Name, const Vector3& _Position, std::shared_ptr<Mesh> _Mesh,
                          std::shared_ptr<Material> _Material) {
    GameObject* object = GameObject::Create(_Name);
    object->GetTransform()->SetPosition(_Position);
    object->AddComponent<MeshFilter>()->SetMesh(std::move(_Mesh));
    auto* renderer = object->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(std::move(_Material));
    return *renderer;
}

class Gles3RenderTest : public test::OffscreenFixture {
protected:
    void SetUp() override {
        OffscreenFixture::SetUp();
        GameObject* cameraObject = GameObject::Create("Camera");
        cameraObject->GetTransform()->SetPosition(Vector3(0.0f, 4.0f, 0.0f));
        // Pitching by 90 degrees turns the view from +z to straight down and the camera's up
        // direction to +z, so in the image +x is right and +z is up.
        cameraObject->GetTransform()->SetRotation(Rotation::Euler(90.0f, 0.0f, 0.0f));
        m_Camera = cameraObject->AddComponent<Camera>();
        m_Camera->SetBackgroundColor(c_Background);
        GameObject* sun = GameObject::Create("Sun");
        sun->GetTransform()->SetRotation(Rotation::Euler(90.0f, 0.0f, 0.0f));
        Light* light = sun->AddComponent<Light>();
        light->SetIntensity(c_LightIntensity);
        light->SetAmbientColor(c_Ambient);
    }

    // A plate of radius 1.8 with its top at y = 0 and the crepe lying on it, raw and matte so that
    // their colours are plain diffuse lighting.
    void BuildPlateAndCrepe() {
        auto plate = std::make_shared<Material>("Standard");
        plate->SetColor(c_PlateColor);
        plate->SetFloat("_Specular", 0.0f);
        // The cylinder is 0.1 high around y = -0.05, so it spans -0.1 to 0.
        AddRenderer("Plate", Vector3(0.0f, -0.05f, 0.0f),
                    PrimitiveMesh::CreateCylinder(Vector3(3.6f, 0.1f, 3.6f), 48), plate);
        // The crepe's top lies at y = 0.03 and its underside at 0.01, just clear of the plate, so
        // the two surfaces do not compete in the depth test. Tests sample the crepe at 0.03 for
        // this reason.
        m_Crepe = &AddRenderer("Crepe", Vector3(0.0f, 0.03f, 0.0f), RoundCrepe(c_CrepeRadius, 0.02f, 64),
                               Assets::Load<Material>("Materials/Batter"));
        // GetMaterial gives this renderer its own instance, so the settings below do not alter the
        // loaded asset that other tests may share.
        Material& batter = *m_Crepe->GetMaterial();
        batter.SetColor(c_BatterColor);
        batter.SetFloat("_Shinyness", 0.0f);
        // With the minimum at the crepe's own radius no part of it lies beyond, so the batter
        // stays raw until a test shrinks the radii.
        batter.SetFloat("_HeatMinRadius", c_CrepeRadius);
        batter.SetFloat("_HeatMaxRadius", c_CrepeRadius + 0.25f);
    }

    // Uses the camera as it stands now, so it matches the image only if the camera has not moved
    // since the capture. Pass the height of the surface that should be seen there.
    [[nodiscard]] Color PixelOf(const Texture& _Image, const Vector3& _World) const {
        const Vector3 screen = m_Camera->WorldToScreenPoint(_World);
        return PixelAt(_Image, screen.x, screen.y);
    }

    Camera* m_Camera = nullptr;
    // Null until BuildPlateAndCrepe runs.
    MeshRenderer* m_Crepe = nullptr;
};

TEST_F(Gles3RenderTest, ALitPlateAndARoundCrepeSeenFromAbove) {
    BuildPlateAndCrepe();
    // An unlit red marker off the axes shows that left, right, up and down are not mirrored.
    auto marker = std::make_shared<Material>("Unlit");
    marker->SetColor(Color::Red);
    // The box's top is at 0.1 + 0.15 = 0.25, the height sampled below.
    AddRenderer("Marker", Vector3(1.4f, 0.1f, 1.0f), PrimitiveMesh::CreateBox(Vector3(0.3f)), marker);

    const Texture image = Capture();
    ASSERT_EQ(image.GetWidth(), c_Width);
    ASSERT_EQ(image.GetHeight(), c_Height);
    // The origin lies on the camera's axis, so its height makes no difference to the pixel. Red,
    // for example, should be 0.9 * 0.9 * 0.82 = 0.664.
    ExpectColorNear(PixelOf(image, Vector3(0.0f)), c_BatterColor * (c_Lit * c_BatterLight), c_Tolerance,
                    "crepe centre");
    ExpectColorNear(PixelOf(image, Vector3(-0.6f, 0.03f, 0.4f)), c_BatterColor * (c_Lit * c_BatterLight),
                    c_Tolerance, "crepe");
    // This point is about 1.41 from the centre: outside the crepe's radius of 1 and inside the
    // plate's 1.8.
    ExpectColorNear(PixelOf(image, Vector3(-1.4f, 0.0f, -0.2f)), c_PlateColor * c_Lit, c_Tolerance,
                    "plate rim");
    ExpectColorNear(PixelAt(image, 0.0f, 0.0f), c_Background, c_Tolerance, "corner");
    ExpectColorNear(PixelAt(image, c_Width - 1.0f, c_Height - 1.0f), c_Background, c_Tolerance, "corner");
    ExpectColorNear(PixelOf(image, Vector3(1.4f, 0.25f, 1.0f)), Color::Red, c_Tolerance, "marker");
    // Mirrored in x here and in z below, both points are about 1.72 from the centre, still on the
    // plate. An image flipped either way would show red at one of them.
    ExpectColorNear(PixelOf(image, Vector3(-1.4f, 0.0f, 1.0f)), c_PlateColor * c_Lit, c_Tolerance,
                    "mirror of marker");
    ExpectColorNear(PixelOf(image, Vector3(1.4f, 0.0f, -1.0f)), c_PlateColor * c_Lit, c_Tolerance,
                    "mirror of marker");
}

TEST_F(Gles3RenderTest, ShrinkingTheHeatRadiiBrownsTheRimBeforeTheCentre) {
    BuildPlateAndCrepe();
    Material& batter = *m_Crepe->GetMaterial();
    batter.SetFloat("_HeatMinRadius", 0.3f);
    batter.SetFloat("_HeatMaxRadius", 6.0f);
    // Radius 0.9 is on the crepe, just beyond the minimum of 0.3 and far short of the first
    // maximum of 6, but past the second maximum of 0.6.
    const Vector3 rim(0.0f, 0.03f, -0.9f);
    const Texture before = Capture();
    batter.SetFloat("_HeatMaxRadius", 0.6f);
    const Texture after = Capture();

    EXPECT_LT(Luminance(PixelOf(after, rim)), Luminance(PixelOf(before, rim)) * 0.85f) << "the rim darkens";
    ExpectColorNear(PixelOf(after, Vector3(0.0f)), PixelOf(before, Vector3(0.0f)), c_Tolerance,
                    "inside the minimum radius the batter stays raw");
    const Color browned = PixelOf(after, rim);
    // Raw batter has three times as much red as blue, while grey would have equal amounts.
    EXPECT_GT(browned.r, browned.b * 1.5f) << "darker toward brown, not grey";

    // Radius 0.1 was inside the minimum in the first capture, so that image serves as the raw
    // reference here.
    batter.SetFloat("_HeatMinRadius", 0.0f);
    batter.SetFloat("_HeatMaxRadius", 0.0f);
    EXPECT_LT(Luminance(PixelOf(Capture(), Vector3(0.1f, 0.03f, 0.0f))),
              Luminance(PixelOf(before, Vector3(0.1f, 0.03f, 0.0f))) * 0.85f)
        << "both radii at zero: done everywhere";
}

TEST_F(Gles3RenderTest, OnlyChangedMaterialsMeshesAndTexturesAreUploadedAgain) {
    BuildPlateAndCrepe();
    (void)Capture();
    EXPECT_EQ(Backend().GetStatistics().drawCalls, 2);
    EXPECT_EQ(Backend().GetStatistics().materialUploads, 2) << "first frame: each material once";
    EXPECT_EQ(Backend().GetStatistics().meshUploads, 2);

    (void)Capture();
    // The counters start again with each frame, so an unchanged scene reports zero rather than the
    // earlier two.
    EXPECT_EQ(Backend().GetStatistics().materialUploads, 0);
    EXPECT_EQ(Backend().GetStatistics().meshUploads, 0);

    Material& batter = *m_Crepe->GetMaterial();
    batter.SetFloat("_Shinyness", 0.0f); // the value it already has
    (void)Capture();
    EXPECT_EQ(Backend().GetStatistics().materialUploads, 0) << "setting the same value changes nothing";
    batter.SetFloat("_Ondulation", 0.5f);
    (void)Capture();
    // Only the batter changed, so the plate's material is not sent again.
    EXPECT_EQ(Backend().GetStatistics().materialUploads, 1);

    // A texture painted pixel by pixel is uploaded again after SetPixels, and shows the new pixels.
    auto paint = std::make_shared<Texture>(std::string(), 1, 1, std::vector<std::uint8_t>{255, 0, 0, 255});
    auto unlit = std::make_shared<Material>("Unlit");
    unlit->SetTexture("_MainTex", paint);
    // The box's top is at 0.5 + 0.25 = 0.75, above the crepe's centre, and that is the point
    // sampled below.
    AddRenderer("Canvas", Vector3(0.0f, 0.5f, 0.0f), PrimitiveMesh::CreateBox(Vector3(0.5f)), unlit);
    ExpectColorNear(PixelOf(Capture(), Vector3(0.0f, 0.75f, 0.0f)), Color::Red, c_Tolerance, "painted red");
    EXPECT_EQ(Backend().GetStatistics().textureUploads, 1);
    (void)Capture();
    EXPECT_EQ(Backend().GetStatistics().textureUploads, 0);
    paint->SetPixels({0, 255, 0, 255});
    ExpectColorNear(PixelOf(Capture(), Vector3(0.0f, 0.75f, 0.0f)), Color::Green, c_Tolerance,
                    "repainted green");
    EXPECT_EQ(Backend().GetStatistics().textureUploads, 1);

    // Single pixels written with SetPixel stay unseen until Apply uploads them.
    paint->SetPixel(0, 0, Color::Blue);
    ExpectColorNear(PixelOf(Capture(), Vector3(0.0f, 0.75f, 0.0f)), Color::Green, c_Tolerance,
                    "not applied yet");
    EXPECT_EQ(Backend().GetStatistics().textureUploads, 0);
    paint->Apply();
    ExpectColorNear(PixelOf(Capture(), Vector3(0.0f, 0.75f, 0.0f)), Color::Blue, c_Tolerance, "applied blue");
    EXPECT_EQ(Backend().GetStatistics().textureUploads, 1);
}

TEST_F(Gles3RenderTest, DottedLinesCrawlWithTheirTextureOffset) {
    // A ribbon along z, u across it and v along it in half-widths (0.2), as guide lines are built.
    auto ribbon = std::make_shared<Mesh>();
    // The ribbon is 2.4 long, or 12 half-widths of 0.2, hence v runs from 0 to 12.
    const std::vector<Vector3> vertices{Vector3(-0.2f, 0.0f, -1.2f), Vector3(0.2f, 0.0f, -1.2f),
                                        Vector3(-0.2f, 0.0f, 1.2f), Vector3(0.2f, 0.0f, 1.2f)};
    const std::vector<Vector2> uvs{Vector2(0.0f, 0.0f), Vector2(1.0f, 0.0f), Vector2(0.0f, 12.0f),
                                   Vector2(1.0f, 12.0f)};
    ribbon->SetVertices(vertices);
    ribbon->SetUVs(uvs);
    // Both triangles wind so that they face +y, toward the camera.
    ribbon->SetTriangles(std::vector<std::uint32_t>{0, 2, 1, 1, 2, 3});
    ribbon->RecalculateBounds();
    auto dots = std::make_shared<Material>("DottedLine");
    dots->SetFloat("_DotSpacing", 3.0f);
    dots->SetFloat("_DotRadius", 0.8f);
    AddRenderer("Guide", Vector3(0.0f), ribbon, dots);
    // Dots are centred every 3 half-widths from v = 1.5: z = -0.9, -0.3, 0.3...; gaps in between.
    const Vector3 dot(0.0f, 0.0f, -0.9f);
    // Here v = (-0.6 + 1.2) / 0.2 = 3, midway between the dot centres at 1.5 and 4.5.
    const Vector3 gap(0.0f, 0.0f, -0.6f);
    const Texture before = Capture();
    ExpectColorNear(PixelOf(before, dot), Color::White, c_Tolerance, "a dot");
    ExpectColorNear(PixelOf(before, gap), c_Background, c_Tolerance, "between dots");

    // Half the spacing of 3, so dots and gaps trade places. A shift in either direction would give
    // the same picture.
    dots->SetTextureOffset("_MainTex", Vector2(0.0f, 1.5f));
    const Texture after = Capture();
    ExpectColorNear(PixelOf(after, dot), c_Background, c_Tolerance, "the dot moved on");
    ExpectColorNear(PixelOf(after, gap), Color::White, c_Tolerance, "the next dot arrived");
}

TEST_F(Gles3RenderTest, EveryShippedShaderCompilesAndDraws) {
    // Created before the materials, so that errors logged while they are made or drawn are
    // counted.
    LogCapture log;
    const std::vector<std::string> shaders = Assets::ListFolder("Shaders");
    // With an empty list the loop would add nothing and the checks below would pass without
    // testing a shader.
    ASSERT_FALSE(shaders.empty());
    for (const std::string& name : shaders) {
        AddRenderer(name.c_str(), Vector3(0.0f), PrimitiveMesh::CreateQuad(Vector2(1.0f)),
                    std::make_shared<Material>(name));
    }
    (void)Capture();
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << (log.Entries().empty() ? "" : log.Entries().front().message);
    EXPECT_EQ(Backend().GetStatistics().drawCalls, static_cast<int>(shaders.size()));
}

TEST_F(Gles3RenderTest, PreparingTheShippedAssetsCompilesEveryShaderAndLoadsEveryFont) {
    const LoadResult<> prepared = s_Renderer->PrepareAssets();
    EXPECT_TRUE(prepared) << prepared.GetMessage();
}

TEST_F(Gles3RenderTest, PreparingStopsAtAShaderThatDoesNotCompileOrAFontThatCannotBeUsed) {
    test::TempAssets assets;
    // Ends in the middle of the assignment to o_Color, so each variant below supplies the
    // expression, the closing brace and the #endif.
    const std::string body = R"(
#ifdef VERTEX
in vec3 a_Position;
void main() { gl_Position = vec4(a_Position, 1.0); }
#endif
#ifdef FRAGMENT
precision mediump float;
out vec4 o_Color;
void main() { o_Color = )";
    assets.Write("Shaders/Flat.json", R"({"source": "Flat.glsl"})");
    // GLSL ES wants the version directive on the very first line; the newline that opens body ends
    // that line.
    assets.Write("Shaders/Flat.glsl", "#version 300 es" + body + "vec4(1.0); }\n#endif\n");
    EXPECT_TRUE(s_Renderer->PrepareAssets()) << "a shader that compiles, no fonts";

    assets.Write("Shaders/Flat.glsl", "#version 300 es" + body + "undeclared; }\n#endif\n");
    // Drops what the previous call loaded, so that the rewritten file is read.
    Assets::ClearCache();
    const LoadResult<> broken = s_Renderer->PrepareAssets();
    // Only the prefix is fixed text. The rest comes from the driver's compiler and varies, so the
    // next check looks just for the offending name.
    EXPECT_THAT(broken.GetMessage(),
                ::testing::StartsWith("Shaders/Flat.json: Flat.glsl: the fragment part does not compile:"));
    EXPECT_THAT(broken.GetMessage(), ::testing::HasSubstr("undeclared"));

    // The shader is made valid again so that the font is the only thing left to fail.
    assets.Write("Shaders/Flat.glsl", "#version 300 es" + body + "vec4(1.0); }\n#endif\n");
    assets.Write("Fonts/Broken.ttf", "not a font");
    Assets::ClearCache();
    EXPECT_EQ(s_Renderer->PrepareAssets().GetMessage(), "Fonts/Broken.ttf: not a TrueType font");
}

} // namespace
} // namespace engine
