// The blinking text: fade in, pause, fade out, fade in again, for as long as the object is active.
#include "game/widgets/BlinkText.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>
#include <vector>

namespace crepe::test {
namespace {

class BlinkTextTest : public engine::test::EngineFixture {
protected:
    engine::GameObject* object = nullptr;
    engine::Text* text = nullptr;
    BlinkText* blink = nullptr;

    // Defaults: 0.5 s fades with a 0.25 s pause; 0.125 s frames make quarter steps.
    void SetUp() override {
        EngineFixture::SetUp();
        object = engine::GameObject::Create("Label");
        text = object->AddComponent<engine::Text>();
        text->SetColor({0.2f, 0.6f, 1.0f, 1.0f});
        blink = object->AddComponent<BlinkText>();
    }

    std::vector<float> Alphas(int _Frames) const {
        std::vector<float> alphas;
        for (int i = 0; i < _Frames; ++i) {
            engine::Engine::Frame(0.125);
            alphas.push_back(text->GetColor().a);
        }
        return alphas;
    }
};

TEST_F(BlinkTextTest, FadesInPausesFadesOutAndFadesInAgainWithoutAPause) {
    EXPECT_FLOAT_EQ(text->GetColor().a, 0.0f) << "starts transparent";
    // in: .25 .5 .75 1; held 1 until the pause ends; out: .75 .5 .25 0; then straight back in.
    const std::vector<float> expected{0.25f, 0.5f, 0.75f, 1.0f, 1.0f,  1.0f,
                                      0.75f, 0.5f, 0.25f, 0.0f, 0.25f, 0.5f};
    EXPECT_EQ(Alphas(12), expected);
    const engine::Color color = text->GetColor();
    EXPECT_FLOAT_EQ(color.r, 0.2f);
    EXPECT_FLOAT_EQ(color.g, 0.6f);
    EXPECT_FLOAT_EQ(color.b, 1.0f);
}

TEST_F(BlinkTextTest, StopsWhenInactiveAndStartsOverWhenActiveAgain) {
    (void)Alphas(2);
    object->SetActive(false);
    EXPECT_FALSE(blink->IsBlinking());
    EXPECT_EQ(Alphas(3), std::vector<float>(3, 0.5f));
    object->SetActive(true);
    EXPECT_TRUE(blink->IsBlinking());
    EXPECT_FLOAT_EQ(text->GetColor().a, 0.25f) << "a fresh fade in, its first step at once";
    EXPECT_EQ(Alphas(2), (std::vector<float>{0.5f, 0.75f}));
}

} // namespace
} // namespace crepe::test
