// The animation controller on a tiny rig: triggers and exit times move between states, clips are
// sampled into transforms and blend-shape weights, cross-fades blend, and bad clip or controller files
// are refused with the file and the field.
#include "engine/render/Animator.h"

#include "engine/assets/Assets.h"
#include "engine/assets/Blueprint.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Rotation.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempAssets.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// "Rise" loops for 2 s and lifts the body by 1 per second (x stays at the authored 3). "Raise" lasts
// 1 s: the body jumps to 10, the arm turns 90° about z and the face smiles to 100, linearly.
constexpr const char* c_Rise = R"({ "m_Length": 2, "m_Loop": true, "m_Channels": [
    { "m_Path": "Body", "m_Property": "Position", "m_Y": { "keys": [[0, 0, 1, 1], [2, 2, 1, 1]] } } ] })";
// The third and fourth numbers of a key are slopes. 90 per second on both ends fits the 90 gained
// in one second, so the curve is a straight line and the tests can expect 45 at half time.
constexpr const char* c_Raise = R"({ "m_Length": 1, "m_Channels": [
    { "m_Path": "Body", "m_Property": "Position", "m_Y": { "keys": [[0, 10], [1, 10]] } },
    { "m_Path": "Body/Arm", "m_Property": "Rotation", "m_Z": { "keys": [[0, 0, 90, 90], [1, 90, 90, 90]] } },
    { "m_Path": "Body/Face", "m_Property": "BlendShape", "m_BlendShape": "Smile",
      "m_Weight": { "keys": [[0, 0, 100, 100], [1, 100, 100, 100]] } } ] })";
// The first two transitions name no starting state and differ only in the fade: 0.5 s for the
// trigger "Raise", none for "Snap". The exit time is in clip lengths, so 1 means the end of the 1
// s clip. "Back" leaves Raise earlier.
constexpr const char* c_Controller = R"({ "m_Layers": [ { "m_Name": "Base", "m_DefaultState": "Rise",
    "m_States": [ { "m_Name": "Rise", "m_Clip": { "asset": "Animations/Rise" } },
                  { "m_Name": "Raise", "m_Clip": { "asset": "Animations/Raise" } } ],
    "m_Transitions": [ { "m_To": "Raise", "m_Trigger": "Raise", "m_Duration": 0.5 },
                       { "m_To": "Raise", "m_Trigger": "Snap" },
                       { "m_From": "Raise", "m_To": "Rise", "m_ExitTime": 1 },
                       { "m_From": "Raise", "m_To": "Rise", "m_Trigger": "Back" } ] } ] })";
// A single triangle whose only shape, "Smile", lifts the second vertex by 0.1. As the only shape
// it has index 0, which Smile() in the fixture reads.
constexpr const char* c_Face = R"({ "vertices": [0, 0, 0, 1, 0, 0, 0, 1, 0], "triangles": [0, 2, 1],
    "blendShapes": [ { "name": "Smile", "vertices": [0, 0, 0, 0, 0.1, 0, 0, 0, 0] } ] })";
// The object names must match the m_Path values of the clips, which start below the object holding
// the Animator. Body is authored at x = 3 so that a test can tell an untouched axis from one reset
// to zero.
constexpr const char* c_Scene = R"({ "objects": [ { "name": "Rig",
    "components": [ { "type": "Animator", "m_Controller": { "asset": "Animations/RigController" } } ],
    "children": [ { "name": "Body", "transform": { "position": [3, 0, 0] }, "children": [
        { "name": "Arm" },
        { "name": "Face", "components": [ { "type": "SkinnedMeshRenderer", "m_SharedMesh": { "asset": "Meshes/Face" } } ] } ] } ] } ] })";

// Writes the rig's files to temporary assets, loads them as a scene and keeps pointers to the
// parts that the clips move. The tests move time only through Advance, so each pose can be worked
// out by hand.
class AnimatorTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        m_Assets.Write("Animations/Rise.json", c_Rise);
        m_Assets.Write("Animations/Raise.json", c_Raise);
        m_Assets.Write("Animations/RigController.json", c_Controller);
        m_Assets.Write("Meshes/Face.json", c_Face);
        m_Assets.Write("Scenes/Rig.json", c_Scene);
        SceneManager::SetBuildList({"Rig"});
        SceneLoader::Install();
        // Every file the scene refers to has to be written before this. A failed load ends SetUp
        // here, before the lookups below use objects that do not exist.
        ASSERT_TRUE(SceneManager::LoadSceneNow("Rig"));
        m_Animator = FindObjectsOfType<Animator>().front();
        m_Body = m_Animator->GetTransform()->Find("Body");
        m_Arm = m_Animator->GetTransform()->Find("Body/Arm");
        m_Face = m_Animator->GetTransform()->Find("Body/Face")->GetComponent<SkinnedMeshRenderer>();
    }

    [[nodiscard]] float BodyY() const { return m_Body->GetLocalPosition().y; }
    [[nodiscard]] float ArmZ() const { return Rotation::EulerAngles(m_Arm->GetLocalRotation()).z; }
    [[nodiscard]] float Smile() const { return m_Face->GetBlendShapeWeight(0); }

    test::TempAssets m_Assets;
    Animator* m_Animator = nullptr;
    Transform* m_Body = nullptr;
    Transform* m_Arm = nullptr;
    SkinnedMeshRenderer* m_Face = nullptr;
};

TEST_F(AnimatorTest, ATriggerEntersItsStateWhoseClipDrivesTransformsAndBlendShapes) {
    EXPECT_EQ(m_Animator->GetCurrentStateName(), "Rise") << "the default state";
    m_Animator->Advance(0.5f);
    EXPECT_FLOAT_EQ(BodyY(), 0.5f);
    EXPECT_FLOAT_EQ(m_Body->GetLocalPosition().x, 3.0f) << "an axis without keys keeps its value";

    m_Animator->SetTrigger("Snap");
    // This step is spent before Raise starts, so the clip is entered at 0. The next 0.5 s
    // therefore gives 45° and a weight of 50; had the 0.25 s been counted, the arm would stand at
    // 67.5°.
    m_Animator->Advance(0.25f);
    EXPECT_EQ(m_Animator->GetCurrentStateName(), "Raise");
    EXPECT_FALSE(m_Animator->IsInTransition()) << "no cross-fade on this transition";
    EXPECT_FLOAT_EQ(BodyY(), 10.0f);
    m_Animator->Advance(0.5f);
    EXPECT_NEAR(ArmZ(), 45.0f, 1e-3f);
    EXPECT_NEAR(Smile(), 50.0f, 1e-3f);

    // Clip time reaches 1.0, exactly the exit time, and Rise is entered at 0, so the body is back
    // at y = 0. Rise has no channel for the arm or the face.
    m_Animator->Advance(0.5f);
    EXPECT_EQ(m_Animator->GetCurrentStateName(), "Rise") << "back once the exit time is reached";
    EXPECT_FLOAT_EQ(BodyY(), 0.0f);
    EXPECT_NEAR(ArmZ(), 0.0f, 1e-3f) << "what the clip leaves alone returns to its own value";
    EXPECT_FLOAT_EQ(Smile(), 0.0f);
}

TEST_F(AnimatorTest, ACrossFadeBlendsFromTheShownPoseAndAnInterruptionStartsFromWhereItWas) {
    m_Animator->Advance(1.0f);
    m_Animator->SetTrigger("Raise");
    // A step of no length still handles triggers, which shows the first moment of the fade with
    // Raise at weight 0.
    m_Animator->Advance(0.0f);
    EXPECT_TRUE(m_Animator->IsInTransition());
    EXPECT_FLOAT_EQ(BodyY(), 1.0f) << "the fade starts from the old state's pose";

    // Half of the 0.5 s fade has passed. The body is at (1.25 + 10) / 2 = 5.625. Raise alone would
    // turn the arm to 22.5° and set the smile to 25; Rise does not drive them, so they blend with
    // their own value of 0 and show half.
    m_Animator->Advance(0.25f);
    // Halfway: Rise (now at 1.25) and Raise (at 0.25) weigh the same.
    EXPECT_FLOAT_EQ(BodyY(), (1.25f + 10.0f) / 2.0f);
    EXPECT_NEAR(ArmZ(), 22.5f / 2.0f, 1e-3f);
    EXPECT_NEAR(Smile(), 25.0f / 2.0f, 1e-3f);

    // Rise is one of the two states being blended, yet it is entered anew. The fade starts from
    // the mixed pose at 5.625; starting from either state's own pose would make the body jump.
    m_Animator->CrossFade("Rise", 0.5f);
    m_Animator->Advance(0.0f);
    EXPECT_FLOAT_EQ(BodyY(), (1.25f + 10.0f) / 2.0f) << "the interrupted fade's pose is held as the start";
    // The new fade ends with this step. Rise has run 0.5 s since it was entered again, so the body
    // is at 0.5 and not at the 1.75 its earlier run would have reached.
    m_Animator->Advance(0.5f);
    EXPECT_FALSE(m_Animator->IsInTransition());
    EXPECT_FLOAT_EQ(BodyY(), 0.5f);
    EXPECT_NEAR(Smile(), 0.0f, 1e-4f);
}

TEST_F(AnimatorTest, PlayStartsAtANormalizedTimeLoopingClipsWrapAndOthersHoldTheirEnd) {
    // The start is a share of the clip's length: 0.25 of 2 s is 0.5 s, where the body is at 0.5.
    m_Animator->Play("Rise", 0, 0.25f);
    m_Animator->Advance(0.0f);
    EXPECT_FLOAT_EQ(BodyY(), 0.5f);
    EXPECT_FLOAT_EQ(m_Animator->GetNormalizedTime(), 0.25f);

    // 0.5 s + 1.75 s = 2.25 s, or 1.125 lengths of the 2 s clip. The pose is sampled at the
    // wrapped time of 0.25 s, while the normalized time keeps the whole loop.
    m_Animator->Advance(1.75f);
    EXPECT_FLOAT_EQ(m_Animator->GetNormalizedTime(), 1.125f) << "counts the loops";
    EXPECT_FLOAT_EQ(BodyY(), 0.25f);

    m_Animator->SetSpeed(0.5f);
    m_Animator->Play("Raise", 0, 0.5f);
    // Raise starts at 0.5 s and 0.4 s at half speed adds 0.2 s, so the arm is at 0.7 × 90 = 63°.
    m_Animator->Advance(0.4f);
    EXPECT_NEAR(ArmZ(), 63.0f, 1e-3f) << "half speed: 0.2 s of clip time";
    m_Animator->SetSpeed(1.0f);
    // The start already lies beyond the exit time, so a step that never crosses it must still
    // leave the state, even with no time passing.
    m_Animator->Play("Raise", 0, 3.0f);
    m_Animator->Advance(0.0f);
    EXPECT_EQ(m_Animator->GetCurrentStateName(), "Rise") << "past its exit time";
}

TEST_F(AnimatorTest, TriggersOfOneFrameActInTheOrderTheyWereSet) {
    m_Animator->SetTrigger("Snap");
    m_Animator->SetTrigger("Back");
    // Both triggers are used up in one step: "Snap" enters Raise, and only then does "Back" have a
    // state to leave. Handled the other way round, the animator would end in Raise.
    m_Animator->Advance(0.1f);
    EXPECT_EQ(m_Animator->GetCurrentStateName(), "Rise") << "into Raise, then back";

    m_Animator->SetTrigger("Back"); // nothing to go back from yet: dropped
    m_Animator->SetTrigger("Snap");
    m_Animator->Advance(0.1f);
    EXPECT_EQ(m_Animator->GetCurrentStateName(), "Raise");
    // A second step shows that the early "Back" was not kept: if it were still waiting, it would
    // now lead out of Raise.
    m_Animator->Advance(0.1f);
    EXPECT_EQ(m_Animator->GetCurrentStateName(), "Raise");
}

TEST_F(AnimatorTest, UnusedTriggersAreDroppedAndUnknownNamesAreReported) {
    LogCapture log;
    m_Animator->Play("Raise");
    m_Animator->SetTrigger("Raise"); // already there: nothing to do, and it must not linger
    // Raise runs to its exit time in this step. A trigger still waiting afterwards would start
    // Raise again from Rise in the next step, which the second check rules out.
    m_Animator->Advance(1.0f);
    EXPECT_EQ(m_Animator->GetCurrentStateName(), "Rise");
    EXPECT_FALSE(m_Animator->IsTriggerSet("Raise"));
    m_Animator->Advance(0.1f);
    EXPECT_EQ(m_Animator->GetCurrentStateName(), "Rise");

    // Unknown names are logged and otherwise ignored: nothing is thrown and the current state
    // stays.
    m_Animator->SetTrigger("Jump");
    EXPECT_TRUE(log.Contains("no transition uses the trigger 'Jump'"));
    m_Animator->Play("Fly");
    EXPECT_TRUE(log.Contains("no state 'Fly' in layer 0"));
    EXPECT_EQ(m_Animator->GetCurrentStateName(), "Rise");
}

TEST_F(AnimatorTest, AChannelWhosePathIsMissingIsReportedWithItsClipAndIgnored) {
    LogCapture log;
    auto clip = std::make_shared<AnimationClip>();
    clip->SetName("Lost");
    AnimationClip::Channel lost;
    // The bad channel comes first, so the message must say index 0 and the good channel after it
    // shows that binding carries on.
    lost.m_Path = "Body/Tail";
    lost.m_Y = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    clip->AddChannel(lost);
    AnimationClip::Channel body;
    body.m_Path = "Body";
    // The curve has the value 7 throughout, so any step shows it, whatever the time.
    body.m_Y = AnimationCurve::Constant(0.0f, 1.0f, 7.0f);
    clip->AddChannel(body);
    auto controller = std::make_shared<AnimatorController>();
    AnimatorController::Layer layer;
    layer.m_States.push_back({"Only", clip, 1.0f});
    controller->AddLayer(layer);

    // Paths are looked up when the controller is set, so the message is there before any step. The
    // pose changes only with the next Advance, hence the body still at 0.
    m_Animator->SetController(controller);
    EXPECT_TRUE(log.Contains("Lost.json: m_Channels[0]: no object 'Body/Tail'")) << log.Entries().size();
    EXPECT_FLOAT_EQ(BodyY(), 0.0f);
    m_Animator->Advance(0.1f);
    EXPECT_FLOAT_EQ(BodyY(), 7.0f) << "the other channels still play";
}

// Each case writes one faulty file and expects a LoadError that starts with the given text. The
// controller cases refer to the valid Rise clip where they need one, so the fault under test is
// the only one in play.
TEST_F(AnimatorTest, BadClipAndControllerFilesNameTheFileAndTheField) {
    struct Case {
        const char* file;
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {"Animations/Bad", R"({ "m_Length": 0 })", "Animations/Bad.json: m_Length: a clip must last longer"},
        {"Animations/Bad", R"({ "m_Channels": [ { "m_Path": "A", "m_Property": "Colour" } ] })",
         "Animations/Bad.json: m_Channels[0].m_Property: expected one of Position (0), Rotation (1), "
         "Scale (2), BlendShape (3)"},
        {"Animations/Bad", R"({ "m_Channels": [ { "m_Path": "A", "m_Property": "Scale" } ] })",
         "Animations/Bad.json: m_Channels[0]: the channel has no keys"},
        {"Animations/Bad",
         R"({ "m_Channels": [ { "m_Property": "BlendShape", "m_Weight": { "keys": [[0, 1]] } } ] })",
         "Animations/Bad.json: m_Channels[0]: a BlendShape channel needs the shape's name"},
        {"Animations/BadController", R"({ "m_Layers": [] })",
         "Animations/BadController.json: m_Layers: a controller needs"},
        {"Animations/BadController",
         R"({ "m_Layers": [ { "m_States": [ { "m_Name": "A", "m_Clip": { "asset": "Animations/Rise" } } ],
              "m_Transitions": [ { "m_From": "A", "m_To": "B", "m_Trigger": "Go" } ] } ] })",
         "Animations/BadController.json: m_Layers[0].m_Transitions[0].m_To: no state named 'B'"},
        {"Animations/BadController",
         R"({ "m_Layers": [ { "m_States": [ { "m_Name": "A", "m_Clip": { "asset": "Animations/Rise" } },
              { "m_Name": "A", "m_Clip": { "asset": "Animations/Rise" } } ] } ] })",
         "Animations/BadController.json: m_Layers[0].m_States[1]: a second state named 'A'"},
        {"Animations/BadController",
         R"({ "m_Layers": [ { "m_States": [ { "m_Name": "A", "m_Clip": { "asset": "Animations/Gone" } } ] } ] })",
         "Animations/BadController.json: m_Layers[0].m_States[0].m_Clip: asset 'Animations/Gone' not found"},
        {"Animations/BadController",
         R"({ "m_Layers": [ { "m_States": [ { "m_Name": "A", "m_Clip": { "asset": "Animations/Rise" } } ],
              "m_Transitions": [ { "m_From": "A", "m_To": "A" } ] } ] })",
         "Animations/BadController.json: m_Layers[0].m_Transitions[0]: a transition needs a trigger or an "
         "exit time"},
    };
    for (const Case& c : cases) {
        m_Assets.Write(std::string(c.file) + ".json", c.json);
        // The cases reuse two file names, so anything cached under them has to go before the new
        // text is read.
        Assets::ClearCache();
        try {
            // The ending of the file name chooses the asset type, so a new controller case must
            // keep a name ending in "Controller".
            if (std::string(c.file).ends_with("Controller")) {
                (void)Assets::Load<AnimatorController>(c.file);
            } else {
                (void)Assets::Load<AnimationClip>(c.file);
            }
            ADD_FAILURE() << "loaded " << c.json;
        } catch (const LoadError& e) {
            // Only the beginning is compared: the file, the field and the start of the reason are
            // fixed, and the rest of the message may vary.
            EXPECT_TRUE(std::string(e.what()).starts_with(c.message)) << e.what();
        }
    }
}

} // namespace
} // namespace engine
