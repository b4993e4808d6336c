// The delayed removal of its object.
#include "game/widgets/SelfDestroy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace crepe::test {
namespace {

class SelfDestroyTest : public engine::test::EngineFixture {};

TEST_F(SelfDestroyTest, TheObjectGoesOnceMoreThanTheDelayHasPassed) {
    RunFrames(2, 0.25); // woken at 0.5 s, not at the start of time
    engine::GameObject* object = engine::GameObject::Create("Puff");
    engine::GameObject::Create("Child", object->GetTransform());
    object->AddComponent<SelfDestroy>(); // default delay: 1 s
    const engine::Ref<engine::GameObject> ref(object);
    RunFrames(4, 0.25); // 1.5 s: exactly the delay, not more
    EXPECT_TRUE(ref);
    RunFrames(1, 0.25);
    EXPECT_FALSE(ref);
}

} // namespace
} // namespace crepe::test
