// Materials, meshes, shaders and textures loaded from asset files, and PNG encoding.
#include "engine/render/RenderAssets.h"

#include "engine/assets/Assets.h"
#include "engine/assets/LoadError.h"
#include "engine/render/Png.h"
#include "engine/render/Shader.h"
#include "tests/support/TempAssets.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace engine {
namespace {

// A shader description that sets most of its render state and one default each for a colour, a
// number and a texture. It leaves out the depth test, so the shader test can see what an absent
// field gives.
constexpr const char* c_ShaderJson =
    R"({ "source": "Flat.glsl", "queue": 3000, "blend": "Alpha", "cull": "Off",
    "depthWrite": false, "properties": { "_Color": [1, 0.5, 0, 1], "_Gloss": 0.25, "_Detail": "gray" } })";
// The include stands after the version line and names a file in the same folder, so the loader has
// to expand it there and keep the version line first.
constexpr const char* c_ShaderSource = "#version 300 es\n#include \"Part.glsl\"\nvoid main() {}\n";

class RenderAssetsTest : public ::testing::Test {
protected:
    // Written before every test, because both the shader tests and the materials that name "Flat"
    // need these three files. Shaders are looked up by name in the Shaders folder.
    void SetUp() override {
        m_Assets.Write("Shaders/Flat.json", c_ShaderJson);
        m_Assets.Write("Shaders/Flat.glsl", c_ShaderSource);
        m_Assets.Write("Shaders/Part.glsl", "float Part() { return 1.0; }\n");
    }

    // A 2x2 picture: red and green on the bottom row, blue and white on the top row.
    static Texture Checker() {
        // Four bytes per pixel in the order red, green, blue, alpha, left to right and bottom row
        // first. The four pixels differ, so a flipped row, a mirrored column or a swapped channel
        // shows up.
        return Texture({}, 2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255});
    }

    // Each test gets a new fixture object and with it its own temporary assets, so files written
    // by one test are not seen by the next.
    test::TempAssets m_Assets;
};

TEST_F(RenderAssetsTest, AMaterialFileSetsEveryKindOfParameter) {
    // The picture has to exist before the material is loaded, since loading resolves the texture
    // the material refers to. The reference leaves out the .png ending.
    m_Assets.Write("Textures/Checker.png", Png::Encode(Checker()));
    m_Assets.Write("Materials/Line.json", R"({ "shader": "Flat",
        "floats": { "_Speed": 2.5 }, "colors": { "_Color": "#FF000080", "_Tint": [0.1, 0.2, 0.3] },
        "textures": { "_MainTex": { "asset": "Textures/Checker" } },
        "textureOffsets": { "_MainTex": [0, 0.5] }, "textureScales": { "_MainTex": [1, 4] } })");

    const std::shared_ptr<Material> material = Assets::Load<Material>("Materials/Line");
    // The file has no name field; the name comes from the file name without folder and ending.
    EXPECT_EQ(material->GetName(), "Line");
    EXPECT_EQ(material->GetShaderName(), "Flat");
    EXPECT_FLOAT_EQ(material->GetFloat("_Speed"), 2.5f);
    // The last two hex digits are the alpha: 80 is 128, so 128 / 255. GetColor without a name
    // reads "_Color".
    EXPECT_EQ(material->GetColor(), Color(1.0f, 0.0f, 0.0f, 128.0f / 255.0f));
    // A colour with three numbers gets an alpha of 1.
    EXPECT_EQ(material->GetColor("_Tint"), Color(0.1f, 0.2f, 0.3f, 1.0f));
    EXPECT_EQ(material->GetTextureOffset("_MainTex"), Vector2(0.0f, 0.5f));
    EXPECT_EQ(material->GetTextureScale("_MainTex"), Vector2(1.0f, 4.0f));
    ASSERT_NE(material->GetTexture("_MainTex"), nullptr);
    EXPECT_EQ(material->GetTexture("_MainTex")->GetWidth(), 2);
    // Comparing pointers shows that the second load returns the same object and not an equal copy.
    EXPECT_EQ(Assets::Load<Material>("Materials/Line"), material) << "loaded once, then cached";
}

TEST_F(RenderAssetsTest, BadMaterialFilesNameTheFileAndTheField) {
    struct Case {
        const char* json;
        const char* message;
    };
    // A message names the file first, then the path to the field, then the reason, so a content
    // author can find the spot. The rows without a shader still get as far as the faulty field.
    const Case cases[] = {
        {R"({ "shader": "Missing" })", "Materials/Bad.json: shader: no shader named 'Missing' in Shaders"},
        {R"({ "shader": "Flat", "floats": { "_Speed": "fast" } })",
         "Materials/Bad.json: floats._Speed: expected a number"},
        {R"({ "colors": { "_Color": [1, 2] } })", "Materials/Bad.json: colors._Color: expected a colour"},
        {R"({ "textures": { "_MainTex": { "asset": "Textures/None" } } })",
         "Materials/Bad.json: textures._MainTex: asset 'Textures/None' not found"},
        {R"({ "shine": 1 })", "Materials/Bad.json: shine: unknown field"},
        {R"([1, 2])", "Materials/Bad.json: expected an object"},
    };
    for (const Case& c : cases) {
        m_Assets.Write("Materials/Bad.json", c.json);
        // The same file name is reused for each row, so the cache is emptied to make the load read
        // the text just written.
        Assets::ClearCache();
        try {
            (void)Assets::Load<Material>("Materials/Bad");
            // Reached when the load did not throw. An exception of another type is not caught here
            // and fails the test as well.
            ADD_FAILURE() << "loaded " << c.json;
        } catch (const LoadError& e) {
            // Only the start is compared, which leaves room for more detail after the reason.
            EXPECT_TRUE(std::string(e.what()).starts_with(c.message)) << e.what();
        }
    }
}

TEST_F(RenderAssetsTest, AMeshFileGivesVerticesTrianglesAndNamedBlendShapes) {
    // The numbers are flat lists: three per vertex, two per UV, three indices per triangle. Blend
    // shapes hold an offset for every vertex, not a new position.
    m_Assets.Write("Meshes/Brow.json", R"({ "vertices": [0, 0, 0, 1, 0, 0, 0, 1, 0],
        "uvs": [0, 0, 1, 0, 0, 1], "triangles": [0, 2, 1],
        "blendShapes": [ { "name": "Sad", "vertices": [0, 0.5, 0, 0, 0, 0, 0, 0, 0] },
                         { "name": "Angry", "vertices": [0, 0, 0, 0, -0.5, 0, 0, 0, 0] } ] })");

    const std::shared_ptr<Mesh> mesh = Assets::Load<Mesh>("Meshes/Brow");
    EXPECT_EQ(mesh->GetVertexCount(), 3u);
    EXPECT_EQ(mesh->GetTriangles(), (std::vector<std::uint32_t>{0, 2, 1}));
    EXPECT_EQ(mesh->GetUVs()[1], Vector2(1.0f, 0.0f));
    // The winding 0, 2, 1 gives the cross product of (0, 1, 0) and (1, 0, 0), which is (0, 0, -1).
    EXPECT_EQ(mesh->GetNormals()[0], Vector3(0.0f, 0.0f, -1.0f)) << "computed when the file has none";
    EXPECT_EQ(mesh->GetTangents().size(), 3u);
    EXPECT_EQ(mesh->GetBounds().GetMax(), Vector3(1.0f, 1.0f, 0.0f));
    ASSERT_EQ(mesh->GetBlendShapeCount(), 2);
    // Indices follow the order in the file, so "Sad" is 0 and "Angry" is 1.
    EXPECT_EQ(mesh->GetBlendShapeIndex("Angry"), 1);
    EXPECT_EQ(mesh->GetBlendShapes()[0].deltaVertices[0], Vector3(0.0f, 0.5f, 0.0f));
    EXPECT_EQ(Assets::Load<Mesh>("Meshes/Brow"), mesh) << "loaded once, then cached";
}

TEST_F(RenderAssetsTest, BadMeshFilesNameTheFileAndTheField) {
    struct Case {
        const char* json;
        const char* message;
    };
    // The rows cover a missing field, list lengths, index ranges, doubled names and bad numbers.
    // Lengths are reported in entries, not numbers: two UV numbers are 1 entry. The index -1 has
    // to be caught while still signed, as in an unsigned 32-bit index it would become 4294967295.
    // And 1e39 is a valid double, but beyond the largest float.
    const Case cases[] = {
        {R"({ "triangles": [] })", "Meshes/Bad.json: missing field 'vertices'"},
        {R"({ "vertices": [0, 0, 0, 1], "triangles": [] })",
         "Meshes/Bad.json: vertices: 4 numbers are not a multiple of 3"},
        {R"({ "vertices": [0, 0, 0, 1, 0, 0, 0, 1, 0], "triangles": [0, 1, 3] })",
         "Meshes/Bad.json: triangles: index 3 (entry 2) is out of range for 3 vertices"},
        {R"({ "vertices": [0, 0, 0, 1, 0, 0, 0, 1, 0], "triangles": [0, -1, 2] })",
         "Meshes/Bad.json: triangles: index -1 (entry 1) is out of range"},
        {R"({ "vertices": [0, 0, 0, 1, 0, 0, 0, 1, 0], "triangles": [0, 1, 2], "uvs": [0, 0] })",
         "Meshes/Bad.json: uvs: 1 entries for 3 vertices"},
        {R"({ "vertices": [0, 0, 0, 1, 0, 0, 0, 1, 0], "triangles": [0, 1, 2],
              "blendShapes": [ { "name": "Up", "vertices": [0, 1, 0] } ] })",
         "Meshes/Bad.json: blendShapes[0].vertices: 1 entries for 3 vertices"},
        {R"({ "vertices": [0, 0, 0, 1, 0, 0, 0, 1, 0], "triangles": [0, 1, 2], "blendShapes": [
              { "name": "Up", "vertices": [0, 0, 0, 0, 0, 0, 0, 0, 0] },
              { "name": "Up", "vertices": [0, 0, 0, 0, 0, 0, 0, 0, 0] } ] })",
         "Meshes/Bad.json: blendShapes[1].name: a second blend shape named 'Up'"},
        {R"({ "vertices": [0, 0, 0, 1, 0, "x", 0, 1, 0], "triangles": [0, 1, 2] })",
         "Meshes/Bad.json: vertices[5]: expected a number, found the text \"x\""},
        {R"({ "vertices": [0, 0, 0, 1, 0, 0, 0, 1e39, 0], "triangles": [0, 1, 2] })",
         "Meshes/Bad.json: vertices[7]: expected a number between -3.40282347e+38 and 3.40282347e+38, found "
         "the "
         "number 1e+39"},
        {R"({ "vertices": [], "triangles": [], "faces": [] })", "Meshes/Bad.json: faces: unknown field"},
    };
    for (const Case& c : cases) {
        m_Assets.Write("Meshes/Bad.json", c.json);
        // As with the materials, the cache must not answer for a file that has just been
        // rewritten.
        Assets::ClearCache();
        try {
            (void)Assets::Load<Mesh>("Meshes/Bad");
            ADD_FAILURE() << "loaded " << c.json;
        } catch (const LoadError& e) {
            EXPECT_TRUE(std::string(e.what()).starts_with(c.message)) << e.what();
        }
    }
}

TEST_F(RenderAssetsTest, AShaderFileGivesRenderStateDefaultsAndBothStagesWithIncludes) {
    const std::shared_ptr<const Shader> shader = Shader::Find("Flat");
    EXPECT_EQ(shader->GetName(), "Flat");
    EXPECT_TRUE(shader->IsTransparent());
    EXPECT_EQ(shader->GetBlendMode(), BlendMode::Alpha);
    EXPECT_EQ(shader->GetCullMode(), CullMode::Off);
    EXPECT_FALSE(shader->IsDepthWrite());
    // The file says nothing about the depth test, so this is the default.
    EXPECT_TRUE(shader->IsDepthTest());
    EXPECT_EQ(shader->GetDefaultColor("_Color"), Color(1.0f, 0.5f, 0.0f, 1.0f));
    EXPECT_EQ(shader->GetDefaultFloat("_Gloss"), 0.25f);
    // A number the shader does not declare gives no value, whereas an undeclared texture, checked
    // below, falls back to white.
    EXPECT_EQ(shader->GetDefaultFloat("_Other"), std::nullopt);
    EXPECT_EQ(shader->GetDefaultTexture("_Detail"), DefaultTexture::Gray);
    EXPECT_EQ(shader->GetDefaultTexture("_MainTex"), DefaultTexture::White);
    // Both stages are built from one source file. GLSL wants the version line before any other
    // code, so the define that tells the stages apart has to be inserted after it.
    for (const std::string& source : {shader->GetVertexSource(), shader->GetFragmentSource()}) {
        EXPECT_TRUE(source.starts_with("#version 300 es\n")) << source;
        EXPECT_NE(source.find("float Part() { return 1.0; }"), std::string::npos) << "include expanded";
        EXPECT_EQ(source.find("#include"), std::string::npos);
    }
    EXPECT_NE(shader->GetVertexSource().find("#define VERTEX 1"), std::string::npos);
    EXPECT_NE(shader->GetFragmentSource().find("#define FRAGMENT 1"), std::string::npos);
    // A second lookup returns the same shader object.
    EXPECT_EQ(Shader::Find("Flat"), shader);
}

TEST_F(RenderAssetsTest, BadShaderFilesAreRefusedWithTheReason) {
    struct Case {
        const char* json;
        const char* source;
        const char* message;
    };
    // A row pairs a description with a GLSL source and a part of the expected message. The file
    // that includes itself would expand without end if the nesting depth had no limit.
    const Case cases[] = {
        {R"({ "source": "Broken.glsl", "blend": "Multiply" })", c_ShaderSource,
         "blend: expected one of Off, Alpha"},
        {R"({ "source": "Broken.glsl", "depth": true })", c_ShaderSource, "depth: unknown field"},
        {R"({ "queue": 2000 })", c_ShaderSource, "no \"source\" file given"},
        {R"({ "source": "Broken.glsl" })", "void main() {}\n",
         "Broken.glsl must start with its #version line"},
        {R"({ "source": "Broken.glsl" })", "#version 300 es\n#include \"Gone.glsl\"\n",
         "line 1: included file 'Gone.glsl' not found"},
        {R"({ "source": "Broken.glsl" })", "#version 300 es\n#include \"Broken.glsl\"\n",
         "includes nest deeper than"},
        // A folder where a file should be: found, but it cannot be read.
        {R"({ "source": "Folder.glsl" })", c_ShaderSource,
         "source: shader source Folder.glsl: cannot read the file: Is a directory"},
        {R"({ "source": "Broken.glsl" })", "#version 300 es\n#include \"Folder.glsl\"\n",
         "line 1: included file Folder.glsl: cannot read the file: Is a directory"},
    };
    // A directory with a .glsl name exists on disk, so a check for existence passes and the
    // failure comes from reading it. It must be made before the loop, where two rows refer to it.
    std::filesystem::create_directories(Assets::Resolve("Shaders/Folder.glsl"));
    for (const Case& c : cases) {
        // Both files are rewritten for each row, also where the description points to the folder
        // and the source goes unread.
        m_Assets.Write("Shaders/Broken.json", c.json);
        m_Assets.Write("Shaders/Broken.glsl", c.source);
        Assets::ClearCache();
        try {
            (void)Shader::Find("Broken");
            ADD_FAILURE() << "loaded " << c.json;
        } catch (const LoadError& e) {
            // The reason may stand anywhere in the message, because other text can come between
            // the file and the reason. The start is checked separately and names the JSON file
            // even when the fault lies in the GLSL source.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_TRUE(std::string(e.what()).starts_with("Shaders/Broken.json")) << e.what();
        }
    }
}

// The bytes are given with their length, 74, because they contain zeros: built from a plain C
// string, the file would end at the first one.
TEST_F(RenderAssetsTest, PngFilesKeepTheBottomRowFirstInMemory) {
    // A 1x2 file made by another tool: red on the top row, blue on the bottom row.
    const std::string file(
        "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00\x02\x08"
        "\x06\x00\x00\x00\x99\x81\xb6\x27\x00\x00\x00\x11\x49\x44\x41\x54\x78\xda\x63\xf8\xcf\xc0\x00\x44\x0c"
        "\xff\xff\x03\x00\x11\xf8\x03\xfd\x08\xed\xb1\x56\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
        74);
    m_Assets.Write("Textures/Stripes.png", file);
    const std::shared_ptr<Texture> texture = Assets::Load<Texture>("Textures/Stripes");
    // The path includes the ending that the load call left out.
    EXPECT_EQ(texture->GetPath(), "Textures/Stripes.png");
    ASSERT_EQ(texture->GetWidth(), 1);
    ASSERT_EQ(texture->GetHeight(), 2);
    EXPECT_EQ(texture->GetPixels(), (std::vector<std::uint8_t>{0, 0, 255, 255, 255, 0, 0, 255}))
        << "blue (the bottom row) comes first";

    // Encoding is the inverse, so a written screenshot is not upside down.
    const std::optional<Texture> back = Png::Decode(Png::Encode(Checker()));
    ASSERT_TRUE(back);
    // A round trip alone would not notice a flip made by both encoder and decoder. The file from
    // another tool above fixes the row order, and this check then ties the encoder to it.
    EXPECT_EQ(back->GetPixels(), Checker().GetPixels());

    // The decoder reports failure with an empty result; the asset loader turns that into a
    // LoadError for the caller.
    EXPECT_FALSE(Png::Decode("not a picture"));
    m_Assets.Write("Textures/Text.png", "not a picture");
    EXPECT_THROW((void)Assets::Load<Texture>("Textures/Text"), LoadError);
}

TEST_F(RenderAssetsTest, OnlyPngImagesWithinTheLargestTextureAreDecoded) {
    // One pixel wider than the limit and a single row high, which keeps the test small: four bytes
    // for each pixel.
    const Texture wide("Wide", Png::c_MaxDimension + 1, 1,
                       std::vector<std::uint8_t>(static_cast<std::size_t>(Png::c_MaxDimension + 1) * 4, 128));
    EXPECT_FALSE(Png::Decode(Png::Encode(wide)));
    const Texture widest("Widest", Png::c_MaxDimension, 1,
                         std::vector<std::uint8_t>(static_cast<std::size_t>(Png::c_MaxDimension) * 4, 128));
    // The limit itself is still allowed, so the check must refuse only what lies above it.
    EXPECT_TRUE(Png::Decode(Png::Encode(widest)));
    // 24 bytes that claim an image of a gigabyte (found by fuzzing).
    const std::string claim("\x7a\x00\x02\x02\x5d\x02\x00\x00\x00\x10\x10\x10\x10\x10\xd4\xee\x10\x1c\x20\xc0"
                            "\xc4\x02\xed\x82",
                            24);
    EXPECT_FALSE(Png::Decode(claim));
    // A JPEG header whose Huffman table would overrun the decoder's (found by fuzzing): only PNG is read.
    const std::string jpeg("\xff\xd8\xff\xff\xc4\x7a\x00\x02\x02\x82\x10\x10\x21\x5b\xff\x10\xfd\x01\xfd\x04"
                           "\x00\x01\x10\x20\xc4\x0c\xfd",
                           27);
    EXPECT_FALSE(Png::Decode(jpeg));
    // A valid image whose data chunk claims two gigabytes (found by fuzzing): refused before the
    // decoder sizes a buffer by it.
    std::string huge = Png::Encode(Checker());
    // A PNG chunk starts with a four-byte length followed by its four-letter type, so the length
    // of the data chunk lies just before "IDAT".
    const std::size_t data = huge.find("IDAT") - 4;
    // PNG lengths are big-endian, so these bytes read as 0x80000000, which is 2147483648. The
    // length 4 is passed along because the zero bytes would otherwise end the string.
    huge.replace(data, 4, std::string("\x80\x00\x00\x00", 4));
    EXPECT_FALSE(Png::Decode(huge));
    // The signature takes 8 bytes and the header chunk 25, which leaves 27. The data and end
    // chunks need 24 for their framing alone, plus the compressed picture, so the file stops
    // before its end.
    EXPECT_FALSE(Png::Decode(Png::Encode(Checker()).substr(0, 60))) << "cut short";
}

TEST_F(RenderAssetsTest, APngThatCannotBeWrittenSaysWhy) {
    std::string error;
    // The parent folder does not exist and Write does not create it, so opening the file fails
    // with the system's own reason.
    const std::filesystem::path missing = Assets::Resolve("NoSuchFolder/Shot.png");
    EXPECT_FALSE(Png::Write(missing, Checker(), error));
    EXPECT_EQ(error, "cannot write " + missing.string() + ": No such file or directory");
    const std::filesystem::path folder = Assets::Resolve("Shots");
    // The target path itself is now a directory, which gives a different system error from the
    // missing folder.
    std::filesystem::create_directories(folder);
    EXPECT_FALSE(Png::Write(folder, Checker(), error)) << "a folder is in the way";
    EXPECT_EQ(error, "cannot write " + folder.string() + ": Is a directory");
    // Writing into that same folder works, so the refusals above came from the paths and not from
    // the picture.
    EXPECT_TRUE(Png::Write(folder / "Shot.png", Checker(), error)) << error;
}

} // namespace
} // namespace engine
