// The customer on a tiny rig: walking to a spot (with and without the final turn), emotions on the
// eyebrows and mouth (also two at once), emoji, speaking frames, the random idle start and turning to
// the camera.
#include "game/garnish/Character.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/render/Animator.h"
#include "engine/render/Png.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/garnish/Mouth.h"
#include "tests/game/widgets/WidgetFixture.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace crepe::test {
namespace {

// One triangle with four blend shapes, each moving just the first vertex. The tests read the
// shapes' weights and not the vertices, and the mouth's renderer borrows the same mesh.
constexpr const char* c_Brows = R"({ "vertices": [0, 0, 0, 1, 0, 0, 0, 1, 0], "triangles": [0, 2, 1],
    "blendShapes": [ { "name": "Sad", "vertices": [0, 1, 0, 0, 0, 0, 0, 0, 0] },
                     { "name": "Angry", "vertices": [0, -1, 0, 0, 0, 0, 0, 0, 0] },
                     { "name": "Surprise", "vertices": [0, 2, 0, 0, 0, 0, 0, 0, 0] },
                     { "name": "Happy", "vertices": [0, 0.5, 0, 0, 0, 0, 0, 0, 0] } ] })";
// A one second loop that holds Body at height 0, so no animation shifts the emotion container and
// the states differ by name alone.
constexpr const char* c_Clip = R"({ "m_Length": 1, "m_Loop": true, "m_Channels": [
    { "m_Path": "Body", "m_Property": "Position", "m_Y": { "keys": [[0, 0], [1, 0]] } } ] })";
// The transitions give a target and a trigger but no source state, so the claim test can go from
// Claim straight to a celebration.
constexpr const char* c_Controller = R"({ "m_Layers": [ { "m_DefaultState": "Idle",
    "m_States": [ { "m_Name": "Idle", "m_Clip": { "asset": "Animations/Still" } },
                  { "m_Name": "Walk", "m_Clip": { "asset": "Animations/Still" } },
                  { "m_Name": "Talk", "m_Clip": { "asset": "Animations/Still" } },
                  { "m_Name": "Claim", "m_Clip": { "asset": "Animations/Still" } },
                  { "m_Name": "Celebration_1", "m_Clip": { "asset": "Animations/Still" } },
                  { "m_Name": "Celebration_2", "m_Clip": { "asset": "Animations/Still" } } ],
    "m_Transitions": [ { "m_To": "Idle", "m_Trigger": "Idle" }, { "m_To": "Walk", "m_Trigger": "Walk" },
                       { "m_To": "Talk", "m_Trigger": "Talk" }, { "m_To": "Claim", "m_Trigger": "Claim" },
                       { "m_To": "Celebration_1", "m_Trigger": "Celebration_1" },
                       { "m_To": "Celebration_2", "m_Trigger": "Celebration_2" } ] } ] })";
// References are paths from the template's root, with "." for the root itself. The numbers the
// tests count on are the speed of 2 units a second and the speaking rate of 0.1 s a picture. Each
// effect list has one entry, so an emotion has a single emoji to choose.
constexpr const char* c_Customer = R"({ "name": "Customer",
    "components": [
        { "type": "Character", "m_Animator": { "ref": "." }, "m_EyeBrowsRenderer": { "ref": "Body/Brows" },
          "m_EmotionContainer": { "ref": "Body/Emotions" }, "m_Mouth": { "ref": "Body/Mouth" },
          "m_RecipeSpot": { "ref": "Spot" }, "m_Speed": 2,
          "m_HappyEffects": [ { "template": "Templates/Pop" } ], "m_AngryEffects": [ { "template": "Templates/Pop" } ],
          "m_SurpriseEffects": [ { "template": "Templates/Pop" } ], "m_SadEffects": [ { "template": "Templates/Pop" } ] },
        { "type": "Animator", "m_Controller": { "asset": "Animations/Controller" } } ],
    "children": [ { "name": "Spot", "transform": { "position": [0, 1, 1] } },
        { "name": "Body", "children": [
            { "name": "Brows", "components": [ { "type": "SkinnedMeshRenderer", "m_SharedMesh": { "asset": "Meshes/Brows" } } ] },
            { "name": "Emotions", "transform": { "position": [0, 3, 0] } },
            { "name": "Mouth", "components": [ { "type": "SkinnedMeshRenderer", "m_SharedMesh": { "asset": "Meshes/Brows" } },
                { "type": "Mouth", "m_Renderer": { "ref": "Body/Mouth" }, "m_SpeakRate": 0.1,
                  "m_IdleTexture": { "asset": "Textures/Idle" }, "m_HappyTexture": { "asset": "Textures/Happy" },
                  "m_SurprisedTexture": { "asset": "Textures/Surprised" }, "m_AngryTexture": { "asset": "Textures/Angry" },
                  "m_SadTexture": { "asset": "Textures/Sad" },
                  "m_SpeakFrames": [ { "asset": "Textures/Speak0" }, { "asset": "Textures/Speak1" }, { "asset": "Textures/Speak2" } ] } ] } ] } ] })";

class CharacterTest : public WidgetFixture {
protected:
    // The assets are written before LoadScene, whose customers are built from them; the pointers
    // are looked up last, when the objects exist.
    void SetUp() override {
        WidgetFixture::SetUp();
        // Seeded before the scene loads, so the random picks, the idle start points among them,
        // repeat from run to run.
        engine::Random::InitState(11);
        assets.Write("Meshes/Brows.json", c_Brows);
        assets.Write("Animations/Still.json", c_Clip);
        assets.Write("Animations/Controller.json", c_Controller);
        assets.Write("Templates/Pop.json", R"({ "name": "Pop" })");
        assets.Write("Templates/Customer.json", c_Customer);
        for (const char* name :
             {"Idle", "Happy", "Surprised", "Angry", "Sad", "Speak0", "Speak1", "Speak2"}) {
            // All eight pictures are the same single pixel. Just their paths tell them apart,
            // which is why Shown goes by the path.
            const engine::Texture pixel({}, 1, 1, {1, 2, 3, 255});
            assets.Write(std::string("Textures/") + name + ".png", engine::Png::Encode(pixel));
        }
        // The counter stands 5 units from the origin (3, 0, 4) and is turned 90 degrees about the
        // vertical, away from the walking direction, so a final turn can be told from none. The
        // camera is high above the customer to show up any tilt. Other exists to compare idle
        // start points.
        LoadScene(R"([
            { "name": "Customer", "template": "Templates/Customer" },
            { "name": "Other", "template": "Templates/Customer", "transform": { "position": [9, 0, 0] } },
            { "name": "Counter", "transform": { "position": [3, 0, 4], "rotation": [0, 90, 0] } },
            { "name": "Main Camera", "transform": { "position": [5, 10, 5] },
              "components": [ { "type": "Camera" }, { "type": "MainCamera" } ] } ])");
        character = Find("Customer")->GetComponent<Character>();
        brows = character->GetEyeBrowsRenderer();
        mouth = character->GetMouth();
    }

    // Name of the mouth's picture: "Happy" for Textures/Happy.png.
    [[nodiscard]] std::string Shown() const {
        const auto texture = mouth->GetShownTexture();
        // A mouth without a picture gives an empty name, which matches none of the expected ones.
        if (!texture) {
            return "";
        }
        const std::string& path = texture->GetPath();
        // The 5 taken off is the slash and the four characters of ".png". For "Textures/Happy.png"
        // the slash is at 8 and the size is 18, leaving 18 - 8 - 5 = 5 letters. A path without a
        // slash also works, as npos wraps round to start 0 and length size - 4.
        return path.substr(path.rfind('/') + 1, path.size() - path.rfind('/') - 5);
    }

    // Runs until _Seconds of game time have passed since the test's start.
    static void RunUntil(double _Seconds) {
        // The tolerance keeps rounding in the summed frame times from costing one frame more. A
        // time already passed runs no frames.
        while (engine::Time::GetTimeAsDouble() + engine::Time::c_Tolerance < _Seconds) {
            RunFrames(1);
        }
    }

    // These three point into the loaded scene, which owns the objects; SetUp fills them for each
    // test.
    Character* character = nullptr;
    engine::SkinnedMeshRenderer* brows = nullptr;
    Mouth* mouth = nullptr;
};

TEST_F(CharacterTest, GoToPosArrivesExactlyAndCallsBackOnceWithOrWithoutTheFinalTurn) {
    struct Case {
        const char* name;
        bool lookAtDest;
        glm::vec3 start;
        double arrival;  // seconds of walking at 2 units per second
        double callback; // when the call back comes
    };
    // The 5 units from the origin take 2.5 s at speed 2, and the final turn adds 0.25 s. Starting
    // on the spot leaves the turn alone, so its call back is due at 0.25 s.
    const Case cases[] = {
        {"walk only", false, {0, 0, 0}, 2.5, 2.5},
        {"walk and turn", true, {0, 0, 0}, 2.5, 2.75},
        {"already there", true, {3, 0, 4}, 0.0, 0.25},
    };
    engine::Transform* spot = Find("Counter")->GetTransform();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Transform* transform = character->GetTransform();
        // The cases share one customer, so each puts it back at its start, facing +z, before
        // walking.
        transform->SetPosition(c.start);
        transform->SetRotation(glm::quat(1, 0, 0, 0));
        int calls = 0;
        Character* called = nullptr;
        // Game time runs on from case to case, so arrival and call back are measured from here.
        const double start = engine::Time::GetTimeAsDouble();
        double calledAt = -1.0;
        // The lambda writes to locals of this pass, so the call back must come before the pass
        // ends. The run below goes half a second beyond the due time, which also brings out a
        // second call.
        character->GoToPos(spot, c.lookAtDest, [&](Character* _Character) {
            ++calls;
            called = _Character;
            calledAt = engine::Time::GetTimeAsDouble() - start;
        });
        // The trigger set by GoToPos needs a frame before the animator reports the new state.
        RunFrames(1);
        if (c.arrival > 0.0) {
            EXPECT_EQ(character->GetAnimator()->GetCurrentStateName(), "Walk");
        }
        // When the customer is already there this time has passed, so no frame runs and the checks
        // on either side are skipped.
        RunUntil(start + c.arrival - 0.05);
        if (c.arrival > 0.0) {
            EXPECT_GT(glm::length(transform->GetPosition() - spot->GetPosition()), 0.0f) << "not there early";
        }
        RunUntil(start + c.callback + 0.5);
        EXPECT_EQ(transform->GetPosition(), spot->GetPosition()) << "exactly at the spot";
        EXPECT_EQ(character->GetAnimator()->GetCurrentStateName(), "Idle");
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(called, character);
        // The call back comes on a step of the game and not at the exact moment, hence a margin of
        // two and a half fixed steps.
        EXPECT_NEAR(calledAt, c.callback, 2.5 * engine::Time::c_DefaultFixedStep);
        // Without the final turn the customer keeps its walking direction. That case starts at the
        // origin, so the counter's position serves as the direction; the bound is looser there, 1
        // against 0.01 for the turn that ends on the counter's rotation.
        const glm::quat facing =
            c.lookAtDest ? spot->GetRotation() : engine::Rotation::LookRotation(glm::vec3(3, 0, 4));
        EXPECT_LT(engine::Rotation::Angle(transform->GetRotation(), facing), c.lookAtDest ? 0.01f : 1.0f);
    }
}

TEST_F(CharacterTest, TwoEmotionsRunSideBySideAndTheMouthIsIdleWhenTheLastEnds) {
    character->PlayHappy(false);
    RunUntil(0.5);
    EXPECT_FLOAT_EQ(brows->GetBlendShapeWeight(Character::c_HappyShape), 100.0f);
    EXPECT_EQ(Shown(), "Happy");

    // Angry starts half a second after happy and so ends about half a second later, near 2.3 s.
    // The check at 2.0 falls between the two ends and the one at 2.5 after both.
    character->PlayAngry(false);
    RunUntil(0.55);
    const float rising = brows->GetBlendShapeWeight(Character::c_AngryShape);
    EXPECT_GT(rising, 0.0f);
    EXPECT_LT(rising, 100.0f) << "0.15 s to raise the brows";
    EXPECT_FLOAT_EQ(brows->GetBlendShapeWeight(Character::c_HappyShape), 100.0f)
        << "the first one carries on";
    // The brows hold both shapes at once, but the mouth has one picture and shows the emotion
    // started last.
    EXPECT_EQ(Shown(), "Angry");

    RunUntil(2.0); // happy is over (about 1.8 s), angry not yet
    EXPECT_FLOAT_EQ(brows->GetBlendShapeWeight(Character::c_HappyShape), 0.0f);
    EXPECT_FLOAT_EQ(brows->GetBlendShapeWeight(Character::c_AngryShape), 100.0f);

    RunUntil(2.5);
    EXPECT_FLOAT_EQ(brows->GetBlendShapeWeight(Character::c_AngryShape), 0.0f);
    EXPECT_EQ(Shown(), "Idle");
    // The shapes of the emotions not played must stay untouched.
    EXPECT_FLOAT_EQ(brows->GetBlendShapeWeight(Character::c_SadShape), 0.0f);
    EXPECT_FLOAT_EQ(brows->GetBlendShapeWeight(Character::c_SurpriseShape), 0.0f);
}

TEST_F(CharacterTest, EachEmotionHasItsShapeMouthAndEmojiAboveTheHead) {
    using Play = void (*)(Character&);
    struct Case {
        Play play;
        int shape;
        const char* mouth;
    };
    // Lambdas without captures convert to the plain function pointer Play. The argument true asks
    // for the emoji.
    const Case cases[] = {
        {[](Character& _C) { _C.PlayHappy(true); }, Character::c_HappyShape, "Happy"},
        {[](Character& _C) { _C.PlayAngry(true); }, Character::c_AngryShape, "Angry"},
        {[](Character& _C) { _C.PlaySurprise(true); }, Character::c_SurpriseShape, "Surprised"},
        {[](Character& _C) { _C.PlaySad(true); }, Character::c_SadShape, "Sad"}};
    engine::Transform* emotions = character->GetTransform()->Find("Body/Emotions");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mouth);
        // Emojis of earlier cases stay under the container, so the new one is found at the old
        // child count.
        const int before = emotions->GetChildCount();
        c.play(*character);
        // Half a second is well past the 0.15 s the brows take to rise and well before the emotion
        // ends.
        RunFrames(30);
        EXPECT_FLOAT_EQ(brows->GetBlendShapeWeight(c.shape), 100.0f);
        EXPECT_EQ(Shown(), c.mouth);
        // An ASSERT, because GetChild(before) below has no child to return if none was added.
        ASSERT_EQ(emotions->GetChildCount(), before + 1);
        const engine::Transform* emoji = emotions->GetChild(before);
        EXPECT_LT(glm::length(emoji->GetPosition() - emotions->GetPosition()), 1e-5f)
            << "placed on the container";
        // With the 30 frames above this makes 2.5 s, longer than an emotion lasts, so the next
        // case starts from a resting face.
        RunFrames(120);
    }
    character->PlaySad(false);
    RunFrames(30);
    // The four are those left by the cases above, one each.
    EXPECT_EQ(emotions->GetChildCount(), 4) << "no emoji unless asked";
}

TEST_F(CharacterTest, SpeakingFramesLoopAtTheirRateAndStopWithTheSpeech) {
    std::vector<std::string> seen;
    // Notes a picture only when it differs from the last one noted, so seen lists the changes and
    // not the frames.
    auto record = [&] {
        if (seen.empty() || seen.back() != Shown()) {
            seen.push_back(Shown());
        }
    };
    character->PlaySpeak(0.45);
    // Checked before a frame runs, while the trigger is still waiting for the animator to use it.
    EXPECT_TRUE(character->GetAnimator()->IsTriggerSet("Talk"));
    // One second covers more than twice the speech, so pictures that kept changing after 0.45 s
    // would be noted too. Recording comes before the frame, so Speak0 must be up as soon as
    // PlaySpeak returns.
    for (int frame = 0; frame < 60; ++frame) {
        record();
        RunFrames(1);
    }
    // 0.1 s per frame for 0.45 s, wrapping after the third, then the last one stays.
    EXPECT_EQ(seen, (std::vector<std::string>{"Speak0", "Speak1", "Speak2", "Speak0", "Speak1"}));
    mouth->SetHappy();
    EXPECT_EQ(Shown(), "Happy");
}

TEST_F(CharacterTest, CustomersIdleFromRandomPointsAndTurnOnlyAboutTheVerticalToFaceTheCamera) {
    const float first = character->GetAnimator()->GetNormalizedTime();
    // Both customers come from one template and play the same clip, so without a random start
    // their times would be equal.
    const float second = Find("Other")->GetComponent<Character>()->GetAnimator()->GetNormalizedTime();
    EXPECT_EQ(character->GetAnimator()->GetCurrentStateName(), "Idle");
    EXPECT_NE(first, second);

    character->PlayFollowCam();
    RunFrames(1);
    const glm::vec3 forward = character->GetTransform()->GetForward();
    EXPECT_NEAR(forward.y, 0.0f, 1e-5f) << "no tilt toward the camera above";
    // The customer stands at the origin, so the camera's x and z are the direction to face, with
    // its height of 10 left out.
    EXPECT_NEAR(glm::dot(forward, glm::normalize(glm::vec3(5, 0, 5))), 1.0f, 1e-5f);

    character->StopFollowCam();
    // Turned back to +z by hand, then given a frame: a customer still following would turn to the
    // camera again.
    character->GetTransform()->SetRotation(glm::quat(1, 0, 0, 0));
    RunFrames(1);
    EXPECT_EQ(character->GetTransform()->GetForward(), glm::vec3(0, 0, 1));
}

TEST_F(CharacterTest, ClaimAndCelebrationsFireTheirTriggers) {
    character->PlayClaim();
    RunFrames(1);
    EXPECT_EQ(character->GetAnimator()->GetCurrentStateName(), "Claim");
    // A set, since the order of the picks does not matter, just that twenty of them reach both
    // celebrations.
    std::set<std::string> celebrations;
    for (int i = 0; i < 20; ++i) {
        character->PlayCelebration(false);
        RunFrames(1);
        celebrations.insert(std::string(character->GetAnimator()->GetCurrentStateName()));
    }
    EXPECT_EQ(celebrations, (std::set<std::string>{"Celebration_1", "Celebration_2"}));
    EXPECT_FLOAT_EQ(brows->GetBlendShapeWeight(Character::c_HappyShape), 0.0f) << "no face without emoji";
    character->PlayCelebration(true);
    // A third of a second lets the brows finish their 0.15 s rise; the celebration with emoji
    // wears the happy face.
    RunFrames(20);
    EXPECT_FLOAT_EQ(brows->GetBlendShapeWeight(Character::c_HappyShape), 100.0f);
}

} // namespace
} // namespace crepe::test
