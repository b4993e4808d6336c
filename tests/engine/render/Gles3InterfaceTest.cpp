// The interface drawn over the scene with real pixels: colour images, fills, sprites and texts.
#include "engine/core/GameObject.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/render/OffscreenFixture.h"

namespace engine {
namespace {

// Builds small interfaces under one canvas, draws them offscreen and compares single pixels or
// counts of coloured pixels. The fixture supplies a camera, which clears to a known dark blue, and
// a canvas whose units are pixels, so positions in the tests are picture coordinates with y going
// up. Capture draws the current state each time, which lets a test change a component and capture
// again to see the effect. Pixels are chosen well inside or outside a shape, away from its edges.
constexpr Color c_Background{0.0f, 0.0f, 0.5f, 1.0f};
// Three steps of an 8-bit channel, which leaves room for rounding in blending and read-back.
constexpr float c_Tolerance = 3.0f / 255.0f;

// Its own canvas and camera are made anew for each test, after the base class has prepared the
// drawing.
class Gles3InterfaceTest : public test::OffscreenFixture {
protected:
    void SetUp() override {
        OffscreenFixture::SetUp();
        GameObject::Create("Camera")->AddComponent<Camera>()->SetBackgroundColor(c_Background);
        GameObject* object = GameObject::Create("Canvas");
        object->AddComponent<RectTransform>();
        m_Canvas = object->AddComponent<Canvas>();
        // Canvas units are pixels.
        m_Canvas->SetReferenceResolution(glm::vec2(c_Width, c_Height));
    }

    // A box given by its bottom-left corner and size in pixels.
    GameObject* Box(const char* _Name, Rect _Box) {
        // Boxes are siblings under the canvas and are drawn in the order they are made, so a later
        // box covers an earlier one.
        GameObject* object = GameObject::Create(_Name, m_Canvas->GetTransform());
        auto* rect = object->AddComponent<RectTransform>();
        // With both anchors on the same point the size delta is the whole size, and with the pivot
        // at the bottom left too, the anchored position is that corner. Moving an anchor or the
        // pivot would change what the two values below mean.
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({0, 0});
        rect->SetPivot({0, 0});
        rect->SetAnchoredPosition(_Box.GetMin());
        rect->SetSizeDelta(_Box.GetSize());
        return object;
    }

    // Pixels of the picture within _Box that _IsInk accepts.
    template <class F> static int Count(const Texture& _Image, Rect _Box, F&& _IsInk) {
        int count = 0;
        // The upper bounds are left out, so neighbouring boxes share no pixel: Rect{0, 16, 32, 32}
        // covers x 0 to 31 and y 16 to 47.
        for (int y = static_cast<int>(_Box.y); y < static_cast<int>(_Box.y + _Box.height); ++y) {
            for (int x = static_cast<int>(_Box.x); x < static_cast<int>(_Box.x + _Box.width); ++x) {
                count += _IsInk(PixelAt(_Image, static_cast<float>(x), static_cast<float>(y))) ? 1 : 0;
            }
        }
        return count;
    }
    // The background has no red or green, so a smoothed edge pixel of white text counts only when
    // the letter covers more than half of it.
    static bool IsWhiteInk(const Color& _Color) { return _Color.r > 0.5f && _Color.g > 0.5f; }
    // The low green limit keeps white letters out of the count.
    static bool IsRedInk(const Color& _Color) { return _Color.r > 0.5f && _Color.g < 0.25f; }

    Canvas* m_Canvas = nullptr;
};

TEST_F(Gles3InterfaceTest, ImagesCoverTheirRectanglesOverTheSceneInDrawingOrder) {
    Box("Back", Rect{8, 8, 32, 32})->AddComponent<Image>()->SetColor(Color::Red);
    Box("Front", Rect{24, 24, 32, 32})->AddComponent<Image>()->SetColor(Color::Green);
    GameObject* faded = Box("Faded", Rect{0, 48, 16, 16});
    // Half of white over the background (0, 0, 0.5) gives (0.5, 0.5, 0.75), the colour expected
    // below.
    faded->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    faded->AddComponent<Image>()->SetColor(Color::White);

    const Texture image = Capture();
    ExpectColorNear(PixelAt(image, 10, 10), Color::Red, c_Tolerance, "back only");
    // Back spans 8 to 40 and Front 24 to 56 on both axes, so (30, 30) lies in both and shows the
    // one drawn last.
    ExpectColorNear(PixelAt(image, 30, 30), Color::Green, c_Tolerance, "the later image is on top");
    ExpectColorNear(PixelAt(image, 60, 4), c_Background, c_Tolerance, "outside every image");
    ExpectColorNear(PixelAt(image, 4, 60), Color(0.5f, 0.5f, 0.75f), c_Tolerance, "half see-through");
}

TEST_F(Gles3InterfaceTest, FillsShowTheRightPartOfTheImage) {
    Image* horizontal = Box("Bar", Rect{0, 0, 64, 16})->AddComponent<Image>();
    horizontal->SetColor(Color::White);
    horizontal->SetFillMethod(ImageFillMethod::Horizontal);
    horizontal->SetFillOrigin(Image::c_OriginRight);
    // A quarter of 64 pixels from the right covers x from 48 to 64: x = 60 is filled and x = 44 is
    // not.
    horizontal->SetFillAmount(0.25f);
    Image* radial = Box("Gauge", Rect{16, 24, 32, 32})->AddComponent<Image>();
    radial->SetColor(Color::White);
    radial->SetFillMethod(ImageFillMethod::Radial);
    radial->SetFillOrigin(Image::c_OriginTop);
    // The gauge spans x 16 to 48 and y 24 to 56, so it turns about (32, 40), and a quarter fills x
    // 32 to 48, y 40 to 56.
    radial->SetFillAmount(0.25f);

    const Texture image = Capture();
    ExpectColorNear(PixelAt(image, 60, 8), Color::White, c_Tolerance, "bar: the right quarter");
    ExpectColorNear(PixelAt(image, 44, 8), c_Background, c_Tolerance, "bar: not more");
    // A quarter turn clockwise from the top fills the top-right quarter.
    ExpectColorNear(PixelAt(image, 44, 52), Color::White, c_Tolerance, "gauge: top right");
    ExpectColorNear(PixelAt(image, 20, 52), c_Background, c_Tolerance, "gauge: top left");
    ExpectColorNear(PixelAt(image, 44, 28), c_Background, c_Tolerance, "gauge: bottom right");

    // Only the direction changes; the top origin and the amount stay, so the filled quarter moves
    // to the mirrored side.
    radial->SetFillClockwise(false);
    const Texture turned = Capture();
    ExpectColorNear(PixelAt(turned, 20, 52), Color::White, c_Tolerance, "counter-clockwise: top left");
    ExpectColorNear(PixelAt(turned, 44, 52), c_Background, c_Tolerance, "counter-clockwise: top right");
}

TEST_F(Gles3InterfaceTest, ASpriteShowsItsRegionOfTheTexture) {
    // An 8x2 texture, red on its left half and green on its right half; the sprite is the right half.
    std::vector<std::uint8_t> pixels;
    // Columns 0 to 3 of each row are red and 4 to 7 green. Both rows are alike, so the test does
    // not depend on which row comes first.
    for (int i = 0; i < 16; ++i) {
        const bool right = i % 8 >= 4;
        pixels.insert(pixels.end(), {static_cast<std::uint8_t>(right ? 0 : 255),
                                     static_cast<std::uint8_t>(right ? 255 : 0), 0, 255});
    }
    auto texture = std::make_shared<Texture>(std::string(), 8, 2, pixels);
    Image* image = Box("Icon", Rect{0, 0, 64, 64})->AddComponent<Image>();
    // The region is given in texels: it starts at column 4 and is 4 by 2 in size. Were the whole
    // texture shown, x = 10 would fall on column 1 and be red.
    image->SetSprite(std::make_shared<Sprite>(texture, glm::vec2(4.0f, 0.0f), glm::vec2(4.0f, 2.0f)));
    const Texture picture = Capture();
    ExpectColorNear(PixelAt(picture, 10, 10), Color::Green, c_Tolerance, "near the left edge of the sprite");
    ExpectColorNear(PixelAt(picture, 60, 60), Color::Green, c_Tolerance, "near the right edge of the sprite");
}

TEST_F(Gles3InterfaceTest, TextsAreDrawnInsideTheirRectangleWhereTheyAreAligned) {
    GameObject* label = Box("Label", Rect{0, 16, 64, 32});
    Text* text = label->AddComponent<Text>();
    text->SetText("II");
    text->SetFontSize(32.0f);
    text->SetColor(Color::White);
    text->SetAlignment(TextAlignment::MiddleLeft);
    const Texture left = Capture();
    // The amount of ink is kept as the measure for the right-aligned picture, so no exact letter
    // shapes are fixed here.
    const int leftInk = Count(left, Rect{0, 16, 32, 32}, IsWhiteInk);
    EXPECT_GT(leftInk, 20) << "the letters are drawn";
    EXPECT_EQ(Count(left, Rect{32, 0, 32, 64}, IsWhiteInk), 0) << "nothing on the right half";
    EXPECT_EQ(Count(left, Rect{0, 0, 64, 16}, IsWhiteInk) + Count(left, Rect{0, 48, 64, 16}, IsWhiteInk), 0)
        << "nothing above or below the rectangle";

    text->SetAlignment(TextAlignment::MiddleRight);
    const Texture right = Capture();
    EXPECT_EQ(Count(right, Rect{0, 0, 32, 64}, IsWhiteInk), 0) << "moved to the right";
    // The letters may land differently on the pixel grid after the move, so a quarter more or less
    // ink is accepted.
    EXPECT_NEAR(Count(right, Rect{32, 16, 32, 32}, IsWhiteInk), leftInk, leftInk / 4) << "the same letters";

    text->SetText("I <color=#FF0000>I</color>");
    // The tags must be read as markup for this to hold: the text's own colour is white, so red ink
    // can only come from the run.
    EXPECT_GT(Count(Capture(), Rect{0, 0, 64, 64}, IsRedInk), 10) << "a rich-text run has its own colour";
}

TEST_F(Gles3InterfaceTest, ATurnedObjectIsDrawnTurnedAboutItsPivotWithItsChildren) {
    // A thin upright bar whose pivot is its bottom middle, turned a quarter clockwise: it lies flat,
    // reaching right from the pivot; its child marks the tip.
    GameObject* bar = Box("Bar", Rect{28, 8, 8, 24});
    bar->GetComponent<RectTransform>()->SetPivot({0.5f, 0.0f});
    // The pivot has moved from the corner to the bottom middle, so the position moves by half the
    // width, 28 + 4 = 32, to keep the bar over x 28 to 36 and y 8 to 32.
    bar->GetComponent<RectTransform>()->SetAnchoredPosition({32, 8});
    bar->AddComponent<Image>()->SetColor(Color::White);
    GameObject* tip = GameObject::Create("Tip", bar->GetTransform());
    auto* tipRect = tip->AddComponent<RectTransform>();
    tipRect->SetAnchorMin({0.5f, 1.0f});
    tipRect->SetAnchorMax({0.5f, 1.0f});
    // The tip sits 4 below the bar's top edge, 20 above the pivot. After the turn that is 20 to
    // the right of it, at (52, 8).
    tipRect->SetAnchoredPosition({0, -4});
    tipRect->SetSizeDelta({8, 8});
    tip->AddComponent<Image>()->SetColor(Color::Red);
    ExpectColorNear(PixelAt(Capture(), 32, 20), Color::White, c_Tolerance, "upright before the turn");

    // A negative angle about z turns clockwise on screen, so the bar then covers x 32 to 56 and y
    // 4 to 12.
    bar->GetTransform()->SetLocalRotation(Rotation::Euler(0.0f, 0.0f, -90.0f));
    const Texture turned = Capture();
    ExpectColorNear(PixelAt(turned, 32, 20), c_Background, c_Tolerance, "no longer upright");
    ExpectColorNear(PixelAt(turned, 40, 8), Color::White, c_Tolerance, "flat, to the right of the pivot");
    ExpectColorNear(PixelAt(turned, 20, 8), c_Background, c_Tolerance, "nothing left of the pivot");
    ExpectColorNear(PixelAt(turned, 52, 8), Color::Red, c_Tolerance, "the child (its tip) turned along");
}

TEST_F(Gles3InterfaceTest, NestedMasksShowOnlyTheirCommonPart) {
    // Two radial masks over the whole box, from the bottom: the outer one counter-clockwise over the
    // right half and the top-left quarter, the inner one clockwise over the left half and the top-right
    // quarter; together they leave the top half.
    GameObject* outer = Box("Outer", Rect{0, 0, 64, 64});
    Image* outerImage = outer->AddComponent<Image>();
    outerImage->SetFillMethod(ImageFillMethod::Radial);
    outerImage->SetFillClockwise(false);
    outerImage->SetFillAmount(0.75f);
    // The masks cut by their filled shape without being drawn themselves, so any colour in the
    // picture comes from the zone.
    outer->AddComponent<Mask>()->SetShowMaskGraphic(false);
    // Neither this object nor the zone is given a size; the expected pixels rely on both covering
    // the whole outer box.
    GameObject* inner = GameObject::Create("Inner", outer->GetTransform());
    Image* innerImage = inner->AddComponent<Image>();
    innerImage->SetFillMethod(ImageFillMethod::Radial);
    innerImage->SetFillAmount(0.75f);
    inner->AddComponent<Mask>()->SetShowMaskGraphic(false);
    GameObject* zone = GameObject::Create("Zone", inner->GetTransform());
    zone->AddComponent<Image>()->SetColor(Color::Green);

    const Texture both = Capture();
    ExpectColorNear(PixelAt(both, 16, 48), Color::Green, c_Tolerance, "top left");
    ExpectColorNear(PixelAt(both, 48, 48), Color::Green, c_Tolerance, "top right");
    ExpectColorNear(PixelAt(both, 16, 16), c_Background, c_Tolerance, "bottom left: outside the outer mask");
    ExpectColorNear(PixelAt(both, 48, 16), c_Background, c_Tolerance, "bottom right: outside the inner mask");

    // 0.375 of a turn is 135° clockwise from the bottom. Seen from the centre (32, 32), the pixel
    // (8, 48) lies at about 124° and is kept, while (24, 60) lies at about 164° and is cut.
    innerImage->SetFillAmount(0.375f); // now up to the top-left diagonal
    const Texture narrow = Capture();
    ExpectColorNear(PixelAt(narrow, 8, 48), Color::Green, c_Tolerance, "top left, below the diagonal");
    ExpectColorNear(PixelAt(narrow, 24, 60), c_Background, c_Tolerance, "top left, past the diagonal");

    // The bottom right lies inside the outer mask but outside the inner one, so the zone does not
    // cover it and the outer image shows its own red there.
    outer->GetComponent<Mask>()->SetShowMaskGraphic(true);
    outerImage->SetColor(Color::Red);
    ExpectColorNear(PixelAt(Capture(), 48, 16), Color::Red, c_Tolerance, "a shown mask graphic is drawn");
}

} // namespace
} // namespace engine
