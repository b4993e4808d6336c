// Gradient evaluation in blend and fixed modes, with colour and alpha keys read independently.
#include "engine/math/Gradient.h"

#include "tests/engine/math/MathTestHelpers.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using test::VectorsNear;

class GradientTest : public testing::Test {
protected:
    // Keys given out of order on purpose: the gradient sorts them.
    const std::vector<GradientColorKey> m_ColorKeys = {
        {1.0f, Color::Blue}, {0.2f, Color::Red}, {0.6f, Color::Green}};
    const std::vector<GradientAlphaKey> m_AlphaKeys = {{0.0f, 0.0f}, {0.5f, 1.0f}};
};

TEST_F(GradientTest, BlendAndFixedModes) {
    struct Case {
        float time;
        Color blend, fixed;
    };
    const Case cases[] = {
        {-1.0f, Color(1, 0, 0, 0), Color(1, 0, 0, 0)},
        {0.2f, Color(1, 0, 0, 0.4f), Color(1, 0, 0, 1)},
        {0.4f, Color(0.5f, 0.5f, 0, 0.8f), Color(0, 1, 0, 1)},
        {0.6f, Color(0, 1, 0, 1), Color(0, 1, 0, 1)},
        {0.9f, Color(0, 0.25f, 0.75f, 1), Color(0, 0, 1, 1)},
        {2.0f, Color(0, 0, 1, 1), Color(0, 0, 1, 1)},
    };
    Gradient blend(m_ColorKeys, m_AlphaKeys);
    Gradient fixed(m_ColorKeys, m_AlphaKeys, GradientMode::Fixed);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        EXPECT_TRUE(VectorsNear(blend.Evaluate(c.time).ToVector4(), c.blend.ToVector4(), 1e-5f));
        EXPECT_TRUE(VectorsNear(fixed.Evaluate(c.time).ToVector4(), c.fixed.ToVector4(), 1e-5f));
    }
    EXPECT_EQ(blend.GetColorKeys().front().time, 0.2f);
    blend.SetMode(GradientMode::Fixed);
    EXPECT_EQ(blend.Evaluate(0.4f), fixed.Evaluate(0.4f));
}

TEST_F(GradientTest, MissingKeysDefaultToOpaqueWhite) {
    EXPECT_EQ(Gradient().Evaluate(0.3f), Color::White);
    // The colour keys' own alpha never leaks into the result.
    const Gradient colorOnly({{0.0f, Color(1, 0, 0, 0.1f)}}, {});
    EXPECT_EQ(colorOnly.Evaluate(0.5f), Color::Red);
    const Gradient alphaOnly({}, m_AlphaKeys);
    EXPECT_EQ(alphaOnly.Evaluate(0.25f), Color(1, 1, 1, 0.5f));
}

} // namespace
} // namespace engine
