// Colour arithmetic, clamped interpolation, hex text and HSV conversion.
#include "engine/math/Color.h"

#include "tests/engine/math/MathTestHelpers.h"

#include <gtest/gtest.h>
#include <string>

namespace engine {
namespace {

using test::VectorsNear;

TEST(ColorTest, ArithmeticAndVectorConversion) {
    const Color a(0.2f, 0.4f, 0.6f, 0.8f);
    // A default colour is opaque black, not transparent.
    EXPECT_EQ(Color().ToVector4(), Vector4(0, 0, 0, 1));
    EXPECT_EQ(Color(Vector4(0.2f, 0.4f, 0.6f, 0.8f)), a);
    // Arithmetic doesn't clamp: blue gives 0.6 + 0.6 = 1.2. Alpha is treated like the other
    // channels.
    EXPECT_TRUE(VectorsNear((a + a).ToVector4(), Vector4(0.4f, 0.8f, 1.2f, 1.6f), 1e-6f));
    EXPECT_TRUE(VectorsNear((a - a).ToVector4(), Vector4(0.0f), 0.0f));
    EXPECT_TRUE(VectorsNear((a * 0.5f).ToVector4(), Vector4(0.1f, 0.2f, 0.3f, 0.4f), 1e-6f));
    EXPECT_TRUE(VectorsNear((a * Color(0.5f, 0, 1, 0.5f)).ToVector4(), Vector4(0.1f, 0, 0.6f, 0.4f), 1e-6f));
    EXPECT_EQ(Color::Clear.a, 0.0f);
    EXPECT_EQ(Color::White, Color(1, 1, 1));
}

TEST(ColorTest, LerpClampsAndLerpUnclampedExtrapolates) {
    EXPECT_EQ(Color::Lerp(Color::Black, Color::White, 0.5f), Color(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(Color::Lerp(Color::Black, Color::White, 3.0f), Color::White);
    EXPECT_EQ(Color::Lerp(Color::Black, Color::White, -1.0f), Color::Black);
    // Gray is 0.5, so going twice the way from black gives 0 + 2 · 0.5 = 1; alpha is 1 at both
    // ends and stays 1.
    EXPECT_EQ(Color::LerpUnclamped(Color::Black, Color::Gray, 2.0f), Color::White);
}

TEST(ColorTest, ParseHex) {
    struct Case {
        std::string text;
        bool valid;
        Color color;
    };
    // The "#" is optional, letter case doesn't matter, and six digits mean alpha 1. Hex 80 is 128,
    // hence 128/255 rather than 0.5. Short forms, odd lengths and trailing spaces are refused.
    const Case cases[] = {
        {"#FF0000", true, Color::Red},
        {"#00ff0080", true, Color(0, 1, 0, 128.0f / 255.0f)},
        {"0000FF", true, Color::Blue},
        {"#FFFFFF00", true, Color(1, 1, 1, 0)},
        {"", false, {}},
        {"#", false, {}},
        {"#FFF", false, {}},
        {"#FF00000", false, {}},
        {"#GG0000", false, {}},
        {"##FF0000", false, {}},
        {"#FF0000 ", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<Color> parsed = Color::ParseHex(c.text);
        // Stops the test on a mismatch, so the dereference below never meets an empty optional.
        ASSERT_EQ(parsed.has_value(), c.valid);
        if (c.valid) {
            EXPECT_TRUE(VectorsNear(parsed->ToVector4(), c.color.ToVector4(), 1e-6f));
        }
    }
}

TEST(ColorTest, ToHexClampsRoundsAndRoundTrips) {
    // 0.5 · 255 = 127.5 rounds up to 128, which is 80.
    EXPECT_EQ(Color(1, 0.5f, 0).ToHex(), "#FF8000FF");
    // 2 clamps to FF, -1 to 00, and 0.2 · 255 = 51 is 33; passing false leaves out alpha.
    EXPECT_EQ(Color(2, -1, 0.2f, 0.5f).ToHex(false), "#FF0033");
    const Color original(0.1f, 0.7f, 0.33f, 0.9f);
    const std::optional<Color> back = Color::ParseHex(original.ToHex());
    ASSERT_TRUE(back.has_value());
    // Rounding to 255 steps moves a channel by at most half a step, 1/510; the extra 1e-6 covers
    // float error.
    EXPECT_TRUE(VectorsNear(back->ToVector4(), original.ToVector4(), 1.0f / 510.0f + 1e-6f));
}

TEST(ColorTest, HsvConversions) {
    struct Case {
        Color rgb;
        Vector3 hsv;
    };
    // Hue is a fraction of a full turn, so magenta at 300 degrees is 5/6. Greys have no hue and
    // use 0. For (0.5, 0.25, 0) the value is 0.5, the saturation 1, and the hue (0.25 / 0.5) / 6 =
    // 1/12.
    const Case cases[] = {
        {Color::Red, {0, 1, 1}},
        {Color::Green, {1.0f / 3, 1, 1}},
        {Color::Blue, {2.0f / 3, 1, 1}},
        {Color::Black, {0, 0, 0}},
        {Color::Gray, {0, 0, 0.5f}},
        {Color(1, 0, 1), {5.0f / 6, 1, 1}},
        {Color(0.5f, 0.25f, 0), {1.0f / 12, 1, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rgb.ToHex());
        EXPECT_TRUE(VectorsNear(Color::RGBToHSV(c.rgb), c.hsv, 1e-6f));
        EXPECT_TRUE(
            VectorsNear(Color::HSVToRGB(c.hsv.x, c.hsv.y, c.hsv.z).ToVector4(), c.rgb.ToVector4(), 1e-6f));
    }
    // Hue wraps in both directions: 4/3 becomes 1/3, green, and -1/3 becomes 2/3, blue.
    EXPECT_TRUE(
        VectorsNear(Color::HSVToRGB(1.0f + 1.0f / 3, 1, 1).ToVector4(), Color::Green.ToVector4(), 1e-5f));
    EXPECT_TRUE(VectorsNear(Color::HSVToRGB(-1.0f / 3, 1, 1).ToVector4(), Color::Blue.ToVector4(), 1e-5f));
}

} // namespace
} // namespace engine
