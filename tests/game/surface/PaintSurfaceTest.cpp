// The dirt layer: colour hashes, the disc laid down by Play, what a pixel accepts, the strict edges of
// a painted rectangle, the pixel axes of the plane and the clean share.
#include "engine/core/GameObject.h"
#include "engine/math/Rotation.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/PrimitiveMesh.h"
#include "game/surface/PaintSurface_Plane.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>
#include <string>

namespace crepe {
namespace {

// The number of pixels whose distance from the centre (128, 128) is strictly below 128; a change
// to the disc's edge rule changes this number and the share computed from it.
constexpr int c_DiscPixels = 51429;
constexpr int c_Sponge = 50505; // hash of (0.5, 0.5, 0.5)
const engine::Color c_SpongeColor{0.5f, 0.5f, 0.5f, 0.0f};

class PaintSurfaceTest : public engine::test::EngineFixture {
protected:
    // Null until MakeSurface has run, and points at the newest surface afterwards.
    PaintSurface_Plane* surface = nullptr;

    // A plane as the scene lays it over the pan (a quad turned face up, its texture against x and z),
    // _Size wide; a size of 256 makes one unit one pixel.
    void MakeSurface(float _Size = 256.0f) {
        engine::GameObject* object = engine::GameObject::Create("Dirt");
        object->GetTransform()->SetRotation(engine::Rotation::Euler(90.0f, 180.0f, 0.0f));
        object->AddComponent<engine::MeshFilter>()->SetMesh(
            engine::PrimitiveMesh::CreateQuad(engine::Vector2(_Size, _Size)));
        object->AddComponent<engine::MeshRenderer>();
        // Added last, when the mesh filter and the renderer are already on the object.
        surface = object->AddComponent<PaintSurface_Plane>();
    }

    // Paints _Count disc pixels in the sponge's colour, in matrix order.
    void PaintDiscPixels(int _Count) {
        for (int x = 0; x < PaintSurface::c_Size && _Count > 0; ++x) {
            for (int y = 0; y < PaintSurface::c_Size && _Count > 0; ++y) {
                // Taking only pixels that still hold the dirt hash skips those outside the disc
                // and those painted before, so a second call goes on where the first stopped.
                if (surface->GetHash(x, y) == PaintSurface::c_DirtHash) {
                    surface->UpdatePixel(x, y, c_Sponge, c_SpongeColor);
                    --_Count;
                }
            }
        }
    }
};

struct HashCase {
    const char* name;
    engine::Color color;
    int hash;
};

class ColorHashTable : public ::testing::TestWithParam<HashCase> {};

TEST_P(ColorHashTable, BucketsByTenthsOfEachChannel) {
    EXPECT_EQ(PaintSurface::GetColorHash(GetParam().color), GetParam().hash);
}

// The hash is red + 100 · green + 10000 · blue, with each channel multiplied by ten and cut to a
// whole number: (0.19, 0.5, 0.99) gives 1, 5 and 9, hence 1 + 500 + 90000 = 90501. A full channel
// gives 10, which still fits its two digits.
INSTANTIATE_TEST_SUITE_P(
    Colors, ColorHashTable,
    ::testing::Values(HashCase{"OpaqueRedIsDirt", engine::Color::Red, 10},
                      HashCase{"TransparentBlackIsOutside", engine::Color::Clear, 0},
                      HashCase{"AlphaIsIgnored", engine::Color(1.0f, 0.0f, 0.0f, 0.2f), 10},
                      HashCase{"TenthsTruncate", engine::Color(0.19f, 0.5f, 0.99f), 90501},
                      HashCase{"WhiteFillsEveryBucket", engine::Color::White, 101010},
                      HashCase{"TheScenesSponge", engine::Color(0.85f, 0.92f, 1.0f, 0.07f), 100908}),
    [](const ::testing::TestParamInfo<HashCase>& _Info) { return std::string(_Info.param.name); });

TEST_F(PaintSurfaceTest, PlayLaysTheDirtPictureOverTheDiscOnly) {
    MakeSurface();
    // A 2 × 2 picture: each disc pixel takes the picture's pixel at round(x / 256 · 2), clamped.
    auto picture = std::make_shared<engine::Texture>(
        std::string(), 2, 2,
        std::vector<std::uint8_t>{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255});
    surface->SetDefaultTexture(picture);
    surface->Play();

    EXPECT_TRUE(surface->IsPlaying());
    EXPECT_TRUE(surface->GetRenderer()->IsEnabled());
    EXPECT_EQ(surface->GetRenderer()->GetMaterial()->GetTexture("_MainTex"), surface->GetTexture());
    EXPECT_EQ(surface->GetPixCount(), c_DiscPixels);
    EXPECT_FLOAT_EQ(surface->GetPlaneSize(), 256.0f);
    EXPECT_EQ(surface->GetHash(128, 128), PaintSurface::c_DirtHash);
    EXPECT_EQ(surface->GetHash(0, 0), 0) << "outside the disc";
    // Pixel (128, 0) lies 128 pixels from the centre, so its length is 128 / 128 = 1; (128, 1) has
    // 127 / 128 and is the first dirt pixel of that column.
    EXPECT_EQ(surface->GetHash(128, 0), 0) << "the disc's edge is strict: length 1 is outside";
    EXPECT_EQ(surface->GetHash(128, 1), PaintSurface::c_DirtHash);
    const engine::Texture& texture = *surface->GetTexture();
    EXPECT_EQ(texture.GetPixel(0, 0), engine::Color::Clear);
    // 60 / 256 · 2 is 0.47 and rounds to 0, while 128 / 256 · 2 is exactly 1. In the next probe
    // 200 / 256 · 2 is 1.56, which rounds to 2 and is held to the last column.
    EXPECT_EQ(texture.GetPixel(60, 128), engine::Color::Blue) << "x 60 → column 0, y 128 → row 1";
    EXPECT_EQ(texture.GetPixel(200, 60), engine::Color::Green) << "x 200 → column 2, clamped to 1";
    // The disc is full of the dirt hash here, so GetCount cannot tell how much dirt is left;
    // counts grow only as pixels are painted.
    EXPECT_EQ(surface->GetCount(PaintSurface::c_DirtHash), 0) << "dirt is not counted";

    surface->Stop();
    EXPECT_FALSE(surface->IsPlaying());
    EXPECT_FALSE(surface->GetRenderer()->IsEnabled());
}

TEST_F(PaintSurfaceTest, APixelTakesANewHashOnceAndNeverOutsideTheDisc) {
    MakeSurface();
    surface->Play();
    surface->UpdatePixel(128, 128, c_Sponge, c_SpongeColor);
    EXPECT_EQ(surface->GetHash(128, 128), c_Sponge);
    EXPECT_EQ(surface->GetCount(c_Sponge), 1) << "the first stroke over dirt takes nothing away";
    const engine::Color written = surface->GetTexture()->GetPixel(128, 128);
    // One half has no exact 8-bit value: 127 / 255 and 128 / 255 are both about 0.002 away, hence
    // the tolerance. Alpha 0 is stored exactly.
    EXPECT_NEAR(written.r, 0.5f, 0.003f) << "written in the sponge's colour, to 8 bits";
    EXPECT_EQ(written.a, 0.0f);

    // Black arrives under the sponge's hash: the hash passed in decides whether the pixel changes,
    // not the colour, so the texture must stay as it was too.
    surface->UpdatePixel(128, 128, c_Sponge, engine::Color::Black);
    EXPECT_EQ(surface->GetCount(c_Sponge), 1) << "the same hash again changes nothing";
    EXPECT_NE(surface->GetTexture()->GetPixel(128, 128), engine::Color::Black);

    surface->UpdatePixel(128, 128, 77, engine::Color::Black);
    EXPECT_EQ(surface->GetCount(c_Sponge), 0) << "another colour takes the pixel from the sponge";
    EXPECT_EQ(surface->GetCount(77), 1);

    surface->UpdatePixel(-40, 300, c_Sponge, c_SpongeColor); // clamped onto the corner (0, 255)
    surface->UpdatePixel(3, 3, c_Sponge, c_SpongeColor);
    EXPECT_EQ(surface->GetHash(0, 255), 0);
    EXPECT_EQ(surface->GetHash(3, 3), 0);
    EXPECT_EQ(surface->GetCount(c_Sponge), 0) << "pixels outside the disc are inert";
}

TEST_F(PaintSurfaceTest, ARectanglePaintsOnlyPixelsStrictlyInside) {
    MakeSurface();
    surface->Play();
    // 10 wide, 6 long, heading +z, centred on the middle: corners at pixels A (133, 125), B (123, 125),
    // D (133, 131); strictly inside are x 124..132 and y 126..130.
    surface->DrawRectangle(engine::Vector3(0.0f), engine::Vector3(0.0f, 0.0f, 1.0f), 10.0f, 6.0f, c_Sponge,
                           c_SpongeColor);
    // Between edges 10 pixels apart lie 9 whole positions, and between edges 6 apart lie 5;
    // counting the border in would give 11 · 7.
    EXPECT_EQ(surface->GetCount(c_Sponge), 9 * 5);
    struct Probe {
        int x;
        int y;
        bool painted;
    };
    // The two painted probes are opposite corners of the inside, and the other four lie on one
    // edge each, so a border let in on a single side is caught.
    for (const Probe& probe : {Probe{124, 126, true}, Probe{132, 130, true}, Probe{123, 128, false},
                               Probe{133, 128, false}, Probe{128, 125, false}, Probe{128, 131, false}}) {
        EXPECT_EQ(surface->GetHash(probe.x, probe.y) == c_Sponge, probe.painted)
            << probe.x << ", " << probe.y;
    }

    // Turned a quarter (the heading's height is ignored): heading +x, the footprint 6 across z and 10
    // along x. Centred half a pixel off so that no corner sits on a pixel boundary: corners A (124,
    // 122), B (124, 132), D (130, 122); inside are x 125..129 and y 123..131.
    MakeSurface();
    surface->Play();
    surface->DrawRectangle(engine::Vector3(0.5f, 0.0f, 0.5f), engine::Vector3(1.0f, 0.5f, 0.0f), 10.0f, 6.0f,
                           c_Sponge, c_SpongeColor);
    // With the heading along x, the length of 6 spans x 124 to 130 and the width of 10 spans y 122
    // to 132, so the two factors change places.
    EXPECT_EQ(surface->GetCount(c_Sponge), 5 * 9);
    EXPECT_EQ(surface->GetHash(127, 123), c_Sponge);
    EXPECT_NE(surface->GetHash(124, 127), c_Sponge) << "on the edge AB";
    EXPECT_NE(surface->GetHash(127, 122), c_Sponge) << "on the edge AD";
}

struct AxisCase {
    const char* name;
    engine::Vector3 position;
    int x;
    int y;
};

// EngineFixture already brings in the gtest base class, so only the parameter interface is added;
// TestWithParam would bring in a second one.
class PlaneAxesTable : public engine::test::EngineFixture, public ::testing::WithParamInterface<AxisCase> {};

TEST_P(PlaneAxesTable, PixelsRunAgainstTheWorldAxes) {
    PaintSurface_Plane plane;
    plane.SetPlaneSize(2.0f);
    // No case expects -1, so an output that is never written fails the test.
    int x = -1;
    int y = -1;
    plane.PosToMatrix(GetParam().position, x, y);
    EXPECT_EQ(x, GetParam().x);
    EXPECT_EQ(y, GetParam().y);
}

// At a plane size of 2, one unit is 128 pixels and a pixel is 128 − 128 · position, cut to a whole
// number: 0.99 gives 1.28 and so 1, −0.99 gives 254.72 and so 254. The last case gives 320, past
// the 256 columns, because PosToMatrix does not clamp.
INSTANTIATE_TEST_SUITE_P(
    Positions, PlaneAxesTable,
    ::testing::Values(AxisCase{"Centre", {0.0f, 0.0f, 0.0f}, 128, 128},
                      AxisCase{"PlusXIsPixelZero", {0.99f, 0.0f, 0.0f}, 1, 128},
                      AxisCase{"MinusXIsTheLastColumn", {-0.99f, 0.0f, 0.0f}, 254, 128},
                      AxisCase{"PlusZIsRowZero", {0.0f, 0.0f, 0.99f}, 128, 1},
                      AxisCase{"HeightIsIgnored", {0.0f, 5.0f, -0.5f}, 128, 192},
                      AxisCase{"BeyondTheEdgeLeavesTheTexture", {-1.5f, 0.0f, 0.0f}, 320, 128}),
    [](const ::testing::TestParamInfo<AxisCase>& _Info) { return std::string(_Info.param.name); });

TEST_F(PaintSurfaceTest, TheCleanShareIsThePaintedPixelsOverTheDisc) {
    MakeSurface();
    surface->Play();
    EXPECT_FLOAT_EQ(surface->GetColorPercent(c_Sponge), 0.0f) << "never painted";
    // The threshold falls between two whole counts: 0.995 · 51429 is about 51171.9, so 51171
    // pixels fall just short and the single pixel painted next passes it.
    PaintDiscPixels(51171);
    EXPECT_FALSE(surface->GetColorPercent(c_Sponge) > 0.995f) << "51 171 of 51 429 is not yet clean";
    PaintDiscPixels(1);
    EXPECT_TRUE(surface->GetColorPercent(c_Sponge) > 0.995f) << "51 172 is";
}

} // namespace
} // namespace crepe
