// What the renderer hands to its backend: the view, the light and the draw list, read from the null
// backend.
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/backends/null/NullRenderBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class RendererTest : public test::EngineFixture {
protected:
    // The null backend is installed and the renderer attached before any object exists, so that
    // running a frame also draws one. The backend keeps that frame, and the tests read it through
    // m_Backend, which the fixture borrows and does not own.
    void SetUp() override {
        EngineFixture::SetUp();
        m_Backend = &Renderer::InstallNull();
        Renderer::AttachToFrameLoop();
        GameObject* camera = GameObject::Create("Camera");
        // The camera looks along +z from ten units before the origin, so an object's depth is its
        // z plus 10.
        camera->GetTransform()->SetPosition(Vector3(0.0f, 0.0f, -10.0f));
        m_Camera = camera->AddComponent<Camera>();
    }

    // Makes an object with a unit box and a material of its own, so changing one object's material
    // leaves the others alone. The shader is given by name and need not exist: a wrong name shows
    // up when the frame is drawn.
    MeshRenderer* AddMesh(const char* _Name, const Vector3& _Position, const char* _Shader = "Standard") {
        GameObject* object = GameObject::Create(_Name);
        object->GetTransform()->SetPosition(_Position);
        object->AddComponent<MeshFilter>()->SetMesh(PrimitiveMesh::CreateBox(Vector3(1.0f)));
        auto* renderer = object->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(std::make_shared<Material>(_Shader));
        return renderer;
    }

    [[nodiscard]] std::vector<int> DrawnIds() const {
        std::vector<int> ids;
        for (const DrawCommand& draw : m_Backend->GetLastFrame().draws) {
            // These are the ids of the renderer components, not of their game objects, in the
            // order they are drawn.
            ids.push_back(draw.objectId);
        }
        return ids;
    }

    NullRenderBackend* m_Backend = nullptr;
    Camera* m_Camera = nullptr;
};

TEST_F(RendererTest, EachFrameHandsTheViewAndTheLightToTheBackend) {
    GameObject* sun = GameObject::Create("Sun");
    // Turning 90 degrees about x points the light's forward straight down, which is the -1 in y
    // checked below.
    sun->GetTransform()->SetRotation(Rotation::Euler(90.0f, 0.0f, 0.0f));
    Light* light = sun->AddComponent<Light>();
    light->SetColor(Color(1.0f, 0.5f, 0.25f));
    light->SetIntensity(2.0f);
    light->SetAmbientColor(Color(0.1f, 0.2f, 0.3f));
    m_Camera->SetBackgroundColor(Color::Red);

    RunFrames(3);
    ASSERT_EQ(m_Backend->GetFrameCount(), 3) << "one frame drawn per frame run";
    const RenderFrame& frame = m_Backend->GetLastFrame();
    EXPECT_TRUE(frame.hasCamera);
    EXPECT_EQ(frame.width, Screen::GetWidth());
    EXPECT_EQ(frame.view.position, Vector3(0.0f, 0.0f, -10.0f));
    EXPECT_EQ(frame.view.background, Color::Red);
    EXPECT_EQ(frame.view.view, m_Camera->GetWorldToCameraMatrix());
    EXPECT_NEAR(frame.light.direction.y, -1.0f, 1e-6f) << "the light shines along its forward";
    // The colour is doubled by the intensity, but the alpha stays 1. The ambient colour below is
    // not scaled.
    EXPECT_EQ(frame.light.color, Color(2.0f, 1.0f, 0.5f, 1.0f)) << "colour times intensity";
    EXPECT_EQ(frame.light.ambient, Color(0.1f, 0.2f, 0.3f));
    EXPECT_FLOAT_EQ(frame.time, Time::GetTime());

    // With the light gone and the camera off, the backend still gets a frame, but one without a
    // view or draws.
    Object::Destroy(sun);
    m_Camera->SetEnabled(false);
    RunFrames(1);
    EXPECT_FALSE(m_Backend->GetLastFrame().hasCamera);
    EXPECT_TRUE(m_Backend->GetLastFrame().draws.empty());
    EXPECT_EQ(m_Backend->GetLastFrame().light.ambient, Light::c_DefaultAmbient)
        << "no light: default ambient";
}

// Each object but the first departs from the plain case in one way, so the list of drawn ids tells
// which condition was missed.
TEST_F(RendererTest, OnlyEnabledRenderersOfActiveObjectsWithAMeshAreDrawn) {
    MeshRenderer* shown = AddMesh("Shown", Vector3(0.0f));
    MeshRenderer* disabled = AddMesh("Disabled", Vector3(0.0f));
    disabled->SetEnabled(false);
    MeshRenderer* hidden = AddMesh("Hidden", Vector3(0.0f));
    hidden->GetGameObject()->SetActive(false);
    MeshRenderer* empty = AddMesh("Empty", Vector3(0.0f));
    // The filter holds a mesh, but one without vertices; that has to be skipped too.
    empty->GetComponent<MeshFilter>()->SetMesh(std::make_shared<Mesh>());
    MeshRenderer* noMaterial = AddMesh("NoMaterial", Vector3(0.0f));
    noMaterial->SetSharedMaterial(nullptr);
    MeshRenderer* destroyed = AddMesh("Destroyed", Vector3(0.0f));
    // The object is drawn for one frame before it is destroyed, so the next frame shows that the
    // renderer has let go of it.
    RunFrames(1);
    Object::Destroy(destroyed->GetGameObject());
    RunFrames(1);

    std::vector<int> drawn = DrawnIds();
    // The order among opaque draws does not matter here. The expected list relies on ids that grow
    // as objects are created, since "Shown" is made before "NoMaterial".
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, (std::vector<int>{shown->GetInstanceID(), noMaterial->GetInstanceID()}));
    const auto& draws = m_Backend->GetLastFrame().draws;
    // The draw is picked by its id, as either of the two may come first. With an empty list, at()
    // throws instead of reading past the end.
    const DrawCommand& fallback = draws.at(draws.at(0).objectId == noMaterial->GetInstanceID() ? 0 : 1);
    EXPECT_EQ(fallback.shader->GetName(), Shader::c_DefaultShaderName) << "no material: the default one";
    EXPECT_EQ(fallback.model, noMaterial->GetTransform()->GetLocalToWorldMatrix());
}

TEST_F(RendererTest, AnInstanceIsDrawnInsteadOfTheSharedMaterial) {
    MeshRenderer* renderer = AddMesh("Crepe", Vector3(0.0f), "Batter");
    RunFrames(1);
    EXPECT_EQ(m_Backend->GetLastFrame().draws.at(0).material, renderer->GetSharedMaterial());
    // Asking for the material gives the renderer an instance of its own. Until this call the frame
    // uses the shared one; afterwards it must use the instance.
    const std::shared_ptr<Material> own = renderer->GetMaterial();
    RunFrames(1);
    EXPECT_EQ(m_Backend->GetLastFrame().draws.at(0).material, own);
}

TEST_F(RendererTest, OpaqueDrawsComeFirstThenTransparentOnesBackToFront) {
    // The glass lies at depths 5, 30 and 15 in order of creation, so neither that order nor its
    // reverse gives the expected result of 30, 15, 5.
    MeshRenderer* nearGlass = AddMesh("NearGlass", Vector3(0.0f, 0.0f, -5.0f), "Sprite");
    MeshRenderer* farGlass = AddMesh("FarGlass", Vector3(0.0f, 0.0f, 20.0f), "Sprite");
    MeshRenderer* batter = AddMesh("Batter", Vector3(0.0f, 0.0f, 3.0f), "Batter");
    MeshRenderer* midGlass = AddMesh("MidGlass", Vector3(0.0f, 0.0f, 5.0f), "Sprite");
    MeshRenderer* pan = AddMesh("Pan", Vector3(0.0f), "Standard");
    MeshRenderer* plate = AddMesh("Plate", Vector3(1.0f), "Standard");
    RunFrames(1);

    const std::vector<int> ids = DrawnIds();
    ASSERT_EQ(ids.size(), 6u);
    const std::vector<int> opaque(ids.begin(), ids.begin() + 3);
    EXPECT_NE(std::find(opaque.begin(), opaque.end(), batter->GetInstanceID()), opaque.end());
    // Opaque draws of one shader stay together, whatever their distance.
    const auto pans = std::find(opaque.begin(), opaque.end(), pan->GetInstanceID());
    const auto plates = std::find(opaque.begin(), opaque.end(), plate->GetInstanceID());
    ASSERT_NE(pans, opaque.end());
    ASSERT_NE(plates, opaque.end());
    // Pan and plate use the same shader, so they must be neighbours among the three opaque draws.
    // Where the batter goes, before or after them, is left open.
    EXPECT_EQ(std::abs(pans - plates), 1);
    EXPECT_EQ(
        std::vector<int>(ids.begin() + 3, ids.end()),
        (std::vector<int>{farGlass->GetInstanceID(), midGlass->GetInstanceID(), nearGlass->GetInstanceID()}));
}

TEST_F(RendererTest, AMissingShaderIsReportedOnceAndItsObjectsAreSkipped) {
    LogCapture log;
    AddMesh("Odd", Vector3(0.0f), "NoSuchShader");
    MeshRenderer* fine = AddMesh("Fine", Vector3(0.0f));
    // Three frames try to draw the odd object, so a report per frame would be counted three times.
    RunFrames(3);
    EXPECT_EQ(DrawnIds(), (std::vector<int>{fine->GetInstanceID()}));
    EXPECT_EQ(log.Count("shader 'NoSuchShader' cannot be used"), 1);
}

TEST_F(RendererTest, ASpriteIsAQuadOfItsRectangleAroundItsPivotTintedByItsColour) {
    auto texture =
        std::make_shared<Texture>(std::string(), 200, 100, std::vector<std::uint8_t>(200 * 100 * 4, 255));
    // The sprite covers a part of the texture: it starts at pixel (100, 0), is 100 by 50 pixels
    // large and has its pivot at its lower left corner.
    auto sprite =
        std::make_shared<Sprite>(texture, glm::vec2(100.0f, 0.0f), glm::vec2(100.0f, 50.0f), glm::vec2(0.0f));
    auto* renderer = GameObject::Create("Sign")->AddComponent<SpriteRenderer>();
    renderer->SetSprite(sprite);
    renderer->SetColor(Color(1.0f, 1.0f, 1.0f, 0.5f));
    RunFrames(1);

    ASSERT_EQ(m_Backend->GetLastFrame().draws.size(), 1u);
    const DrawCommand& draw = m_Backend->GetLastFrame().draws[0];
    EXPECT_EQ(draw.shader->GetName(), SpriteRenderer::c_DefaultShaderName);
    EXPECT_EQ(draw.material->GetColor(), Color(1.0f, 1.0f, 1.0f, 0.5f));
    EXPECT_EQ(draw.material->GetTexture(Material::c_MainTextureName), texture);
    const Bounds& bounds = draw.mesh->GetBounds();
    EXPECT_EQ(bounds.GetMin(), Vector3(0.0f)) << "pivot at the bottom-left corner";
    EXPECT_EQ(bounds.GetMax(), Vector3(1.0f, 0.5f, 0.0f)) << "100 pixels per unit";
    // In u the sprite runs from 100 / 200 = 0.5 to 200 / 200 = 1, in v from 0 to 50 / 100 = 0.5.
    // Vertex 2 is the corner opposite vertex 0.
    EXPECT_EQ(draw.mesh->GetUVs()[0], Vector2(0.5f, 0.0f)) << "the right half of the texture";
    EXPECT_EQ(draw.mesh->GetUVs()[2], Vector2(1.0f, 0.5f));

    // Holding the first quad keeps it alive, so a later mesh cannot land at the same address and
    // pass for it.
    const std::shared_ptr<const Mesh> quad = draw.mesh;
    RunFrames(1);
    EXPECT_EQ(m_Backend->GetLastFrame().draws[0].mesh, quad) << "the quad is kept while the sprite stays";
    renderer->SetFlipX(true);
    RunFrames(1);
    EXPECT_NE(m_Backend->GetLastFrame().draws[0].mesh, quad);
    // Flipping swaps the left and right u, so vertex 0 goes from 0.5 to 1. The quad has to be
    // rebuilt for this, as the UVs are stored in it.
    EXPECT_EQ(m_Backend->GetLastFrame().draws[0].mesh->GetUVs()[0], Vector2(1.0f, 0.0f));
}

TEST_F(RendererTest, BoldRunsUseTheFontsBoldFaceOrASecondPassWithoutOne) {
    const auto regular = Font::Load(Font::c_DefaultFontPath);
    ASSERT_EQ(regular->GetBoldFacePath(), std::string(Font::c_DefaultFontPath) + "-Bold");
    const auto bold = Font::Load(regular->GetBoldFacePath());
    EXPECT_EQ(bold->GetBoldFacePath(), "") << "no bold face of the bold face";

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    GameObject* label = GameObject::Create("Label", canvas->GetTransform());
    label->AddComponent<RectTransform>()->SetSizeDelta({400.0f, 100.0f});
    Text* text = label->AddComponent<Text>();
    // Sets a text, draws one frame and lists its interface batches as texture and number of quads.
    // A quad has six indices, two triangles, hence the division.
    const auto batches = [&](const std::string& _Text) {
        text->SetText(_Text);
        Engine::Frame(Time::c_DefaultFixedStep);
        std::vector<std::pair<const Texture*, std::uint32_t>> drawn;
        for (const InterfaceBatch& batch : m_Backend->GetLastFrame().interfaceBatches) {
            drawn.emplace_back(batch.texture.get(), batch.indexCount / 6);
        }
        return drawn;
    };
    using Quads = std::vector<std::pair<const Texture*, std::uint32_t>>;
    // The two letters come from different atlases, and a batch has one texture, so they end up in
    // two batches of one quad.
    EXPECT_EQ(batches("<b>I</b>I"), (Quads{{bold->GetAtlas().get(), 1}, {regular->GetAtlas().get(), 1}}));
    // The bold face now serves as the normal font and has no bolder one to turn to. The single
    // letter therefore gives two quads in one batch.
    text->SetFont(regular->GetBoldFacePath());
    EXPECT_EQ(batches("<b>I</b>"), (Quads{{bold->GetAtlas().get(), 2}})) << "drawn twice, a little apart";
}

// Greedy wrapping as the interface does it, written plainly: after each character that is not a space
// the line is measured again from its start, and a line too wide moves its last word (or, for a word
// wider than the line, its last character) to a new line. Gives the visible glyphs of each line.
std::vector<int> GlyphsPerLine(const std::string& _Text, const Font& _Font, float _Scale, float _MaxWidth) {
    // Starts with one empty line, so lines.back() is valid from the first character on.
    std::vector<std::string> lines(1);
    const auto width = [&](const std::string& _Line) {
        // Spaces at the end of a line take no room, so they are cut off before measuring.
        std::size_t end = _Line.size();
        while (end > 0 && _Line[end - 1] == ' ') {
            --end;
        }
        float sum = 0.0f;
        for (std::size_t i = 0; i < end; ++i) {
            float advance = _Font.GetGlyph(static_cast<unsigned char>(_Line[i])).advance;
            // The test uses the full length and not the trimmed one: the last visible character is
            // still kerned against a space that follows it.
            if (i + 1 < _Line.size()) {
                advance += _Font.GetKerning(static_cast<unsigned char>(_Line[i]),
                                            static_cast<unsigned char>(_Line[i + 1]));
            }
            sum += advance * _Scale;
        }
        return sum;
    };
    for (const char c : _Text) {
        if (c == '\n') {
            // A line break opens a new line whatever the width, so two in a row leave an empty
            // line between them.
            lines.emplace_back();
            continue;
        }
        std::string& line = lines.back();
        line.push_back(c);
        // A space never causes a wrap, since trailing spaces have no width. A line of one
        // character stays even if it is too wide, because moving that character would only leave
        // an empty line behind.
        if (c == ' ' || line.size() == 1 || width(line) <= _MaxWidth) {
            continue;
        }
        // The space itself stays on the old line: if "ab cd" is too wide, "ab " remains and "cd"
        // moves. Without a space, "abcd" splits into "abc" and "d". The character just added is
        // not a space, so the moved part is never empty.
        const std::size_t space = line.rfind(' ');
        std::string next = space != std::string::npos ? line.substr(space + 1) : line.substr(line.size() - 1);
        // The old line is shortened before the new one is added, because push_back may move the
        // strings and leave the reference invalid.
        line.erase(line.size() - next.size());
        lines.push_back(std::move(next));
    }
    std::vector<int> glyphs;
    for (const std::string& line : lines) {
        glyphs.push_back(static_cast<int>(std::count_if(line.begin(), line.end(), [&](char _C) {
            const Font::Glyph& glyph = _Font.GetGlyph(static_cast<unsigned char>(_C));
            // Glyphs without width, like spaces, give no quad on the screen and must not be
            // counted.
            return _C != ' ' && glyph.max.x > glyph.min.x;
        })));
    }
    return glyphs;
}

TEST_F(RendererTest, LongTextsWrapAtTheLastSpaceThatKeepsTheirLineInsideTheRectangle) {
    constexpr float c_FontSize = 40.0f;
    // Lies between the difference in height of glyphs on one line and the distance between lines,
    // in pixels, so it can tell a new line from a smaller letter.
    constexpr float c_LineHeightAtLeast = 30.0f;
    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<RectTransform>();
    canvasObject->AddComponent<Canvas>()->SetReferenceResolution(
        Screen::GetSize()); // canvas units are pixels
    GameObject* label = GameObject::Create("Label", canvasObject->GetTransform());
    auto* rect = label->AddComponent<RectTransform>();
    Text* text = label->AddComponent<Text>();
    text->SetFontSize(c_FontSize);
    text->SetAlignment(TextAlignment::UpperLeft);
    const auto font = Font::Load(Font::c_DefaultFontPath);

    // The texts cover plain words, letter pairs that are often kerned, a word wider than its line,
    // explicit line breaks with an empty line, and runs of spaces.
    const struct {
        const char* text;
        float width;
    } cases[] = {
        {"The quick brown fox jumps over the lazy dog, again and again and again.", 300.0f},
        {"AVAVAV WAVE To Ty Yo LT AW fly away, Tom.", 180.0f},
        {"Supercalifragilisticexpialidocious words", 150.0f},
        {"One\ntwo three four five\n\nsix", 200.0f},
        {"   spaces   between    words   ", 120.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The height is far more than these lines need, so the width alone decides the layout.
        rect->SetSizeDelta({c.width, 1000.0f});
        text->SetText(c.text);
        Engine::Frame(Time::c_DefaultFixedStep);
        // Quads in drawing order, grouped into lines by their height on the screen.
        const std::vector<InterfaceVertex>& vertices = m_Backend->GetLastFrame().interfaceVertices;
        std::vector<int> drawn;
        float lineTop = 0.0f;
        // Each glyph is a quad of four vertices. Writing the condition as q + 3 also handles an
        // empty list, where subtracting from the unsigned size would wrap around.
        for (std::size_t q = 0; q + 3 < vertices.size(); q += 4) {
            const float top = vertices[q + 2].position.y;
            // The height is compared with that of the line's first glyph, so small differences
            // between letters do not add up along a line.
            if (drawn.empty() || std::abs(top - lineTop) > c_LineHeightAtLeast) {
                drawn.push_back(0);
                lineTop = top;
            }
            ++drawn.back();
        }
        // The font's glyph measures belong to the size it was baked at, so they are scaled to the
        // size in use.
        std::vector<int> expected = GlyphsPerLine(c.text, *font, c_FontSize / Font::c_BakeSize, c.width);
        // For example, the empty line before "six" counts 0 glyphs here, but has no quads and so
        // no entry in the drawn list.
        std::erase(expected, 0); // empty lines draw nothing
        EXPECT_EQ(drawn, expected);
        // A text that fitted on one line would agree with the model without testing any wrapping.
        EXPECT_GT(drawn.size(), 1u) << "the text wraps";
    }
}

} // namespace
} // namespace engine
