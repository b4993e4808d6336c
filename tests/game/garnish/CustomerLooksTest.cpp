// The authored customers: every look builds, its animator finds every object its clips move, its
// face has the four eyebrow shapes in the order the code uses, and its reactions are all there.
#include "engine/assets/Blueprint.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/garnish/Character.h"
#include "game/garnish/Mouth.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>
#include <string>

namespace crepe::test {
namespace {

// The parameter is a look's name, used both as the file name under Templates/Customers and as the
// test's suffix. The looks are loaded from the project's own assets, not from temporary ones.
class CustomerLooksTest : public engine::test::EngineFixture,
                          public ::testing::WithParamInterface<const char*> {};

TEST_P(CustomerLooksTest, TheLookIsCompleteAndEveryClipFindsItsObjects) {
    // Has to exist before the template is loaded, so that messages from loading, building and the
    // later animation are all caught.
    engine::LogCapture log;
    const auto look = engine::TemplateRef<Character>::Load(std::string("Templates/Customers/") + GetParam());
    Character* character = engine::Instantiate(look);
    ASSERT_NE(character, nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0)
        << (log.Entries().empty() ? "" : log.Entries()[0].message);

    engine::Animator* animator = character->GetAnimator();
    ASSERT_NE(animator, nullptr);
    const engine::AnimatorController& controller = *animator->GetController();
    // The states are looked up in layer 0; a negative index means the state is not there.
    for (const char* state : {"Idle", "Walk", "Talk", "Claim", "Celebration_1", "Celebration_2"}) {
        EXPECT_GE(controller.FindState(0, state), 0) << state;
    }
    for (const char* trigger : {"Walk", "Idle", "Talk", "Claim", "Celebration_1", "Celebration_2"}) {
        EXPECT_TRUE(controller.HasTrigger(trigger)) << trigger;
    }

    const engine::SkinnedMeshRenderer* brows = character->GetEyeBrowsRenderer();
    ASSERT_NE(brows, nullptr);
    const auto& mesh = brows->GetSharedMesh();
    ASSERT_NE(mesh, nullptr);
    // The shapes are checked by index, since a mesh with the right names in another order would
    // show the wrong expression.
    ASSERT_EQ(mesh->GetBlendShapeCount(), 4);
    EXPECT_EQ(mesh->GetBlendShapeIndex("Sad"), Character::c_SadShape);
    EXPECT_EQ(mesh->GetBlendShapeIndex("Angry"), Character::c_AngryShape);
    EXPECT_EQ(mesh->GetBlendShapeIndex("Surprise"), Character::c_SurpriseShape);
    EXPECT_EQ(mesh->GetBlendShapeIndex("Happy"), Character::c_HappyShape);

    ASSERT_NE(character->GetMouth(), nullptr);
    ASSERT_NE(character->GetRecipeSpot(), nullptr);
    // Each reaction shows its emoji; spoken lines move the mouth; a talk ends back in idle.
    character->PlayHappy(true);
    character->PlayAngry(true);
    character->PlaySurprise(true);
    character->PlaySad(true);
    character->PlaySpeak(0.5f);
    RunFrames(3);
    // The path is the same for every look, so a renamed or moved object in one of them fails here.
    // The four children are the emojis of the four reactions played above.
    EXPECT_EQ(character->GetTransform()->Find("Body/Head/EmotionContainer")->GetChildCount(), 4);
    EXPECT_EQ(animator->GetCurrentStateName(), "Talk");
    // 240 frames are four seconds, well past the half second of speech, so the talk has time to
    // end.
    RunFrames(240);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
    // Counts warnings over the whole run, including those given while the clips were playing.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0)
        << (log.Entries().empty() ? "" : log.Entries()[0].message);
}

// A new look is covered only once its name is added here. The name may hold only letters, digits
// and underscores, as it becomes part of the test's name.
INSTANTIATE_TEST_SUITE_P(Looks, CustomerLooksTest,
                         ::testing::Values("Poppy", "Theo", "Kenji", "Rosa", "Queen", "Baron"),
                         [](const ::testing::TestParamInfo<const char*>& _Info) {
                             return std::string(_Info.param);
                         });

} // namespace
} // namespace crepe::test
