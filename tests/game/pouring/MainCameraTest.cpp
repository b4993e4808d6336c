// The camera: phase views and their easing, target following, shake and the coin burst entry.
#include "game/pouring/MainCamera.h"

#include "engine/assets/Blueprint.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "game/flow/FSMManager.h"
#include "game/garnish/ScreenShaker.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempAssets.h"

#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace crepe::test {
namespace {

// One phase's expected camera state. Where rot is empty, the tests expect the orientation of an
// earlier phase to stay.
struct View {
    glm::vec3 pos;
    std::optional<glm::vec3> rot; // CHOICE and CHARACTER have no orientation
    float fov;
};

// Distinct views, so that a phase picking the wrong fields shows.
const View c_MainMenu{{0, 8, -8}, glm::vec3(40, 0, 0), 50};
// These numbers are repeated by hand in the scene JSON that SetUp writes, so a change here needs
// the same change there. The missing rotation matches the JSON, which has no m_ChoiceRot.
const View c_Choice{{1, 6, -9}, std::nullopt, 55};
const View c_Pouring{{0, 10, -2}, glm::vec3(80, 0, 0), 62};
const View c_Cooking{{0, 9, -4}, glm::vec3(70, 10, 0), 64};
const View c_Flip{{2, 7, -5}, glm::vec3(50, -20, 0), 66};
const View c_DoubleFlip{{-2, 7, -5}, glm::vec3(55, 20, 0), 68};
const View c_Preparation{{3, 9, -3}, glm::vec3(65, 30, 5), 70};
const View c_Character{{4, 4, -10}, std::nullopt, 45};

// Loads a small scene with the phase machine, a target and the camera, and leaves the camera
// settled in the main menu view. Tests can therefore use c_MainMenu as their known starting point.
class MainCameraTest : public engine::test::EngineFixture {
protected:
    engine::test::TempAssets assets;
    MainCamera* camera = nullptr;
    engine::Transform* target = nullptr;

    // A failed ASSERT here ends SetUp, and gtest then skips the test body, so the tests may use
    // camera and target without checking them for null.
    void SetUp() override {
        EngineFixture::SetUp();
        // The camera is authored at a position, rotation and field of view that none of the views
        // share. Being at the main menu view after SetUp therefore proves that the camera moved
        // there.
        assets.Write("Scenes/CameraTest.json", R"({"objects": [
            {"name": "FSMManager", "components": [{"type": "FSMManager"}]},
            {"name": "Target", "transform": {"position": [5, 0, 5]}},
            {"name": "Main Camera", "transform": {"position": [0, 10, -6], "rotation": [60, 0, 0]},
             "components": [
                {"type": "Camera", "m_FieldOfView": 90},
                {"type": "ScreenShaker"},
                {"type": "CurrencyBlaster"},
                {"type": "MainCamera",
                 "m_MainMenuPos": [0, 8, -8], "m_MainMenuRot": [40, 0, 0], "m_MainMenuFOV": 50,
                 "m_ChoicePos": [1, 6, -9], "m_ChoiceFOV": 55,
                 "m_PouringPos": [0, 10, -2], "m_PouringRot": [80, 0, 0], "m_PouringFOV": 62,
                 "m_CookingPos": [0, 9, -4], "m_CookingRot": [70, 10, 0], "m_CookingFOV": 64,
                 "m_FlipPos": [2, 7, -5], "m_FlipRot": [50, -20, 0], "m_FlipFOV": 66,
                 "m_DoubleFlipPos": [-2, 7, -5], "m_DoubleFlipRot": [55, 20, 0], "m_DoubleFlipFOV": 68,
                 "m_PreparationPos": [3, 9, -3], "m_PreparationRot": [65, 30, 5], "m_PreparationFOV": 70,
                 "m_CharacterPos": [4, 4, -10], "m_CharacterFOV": 45}]}]})");
        engine::SceneManager::SetBuildList({"CameraTest"});
        engine::SceneLoader::Install();
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("CameraTest"));
        camera = MainCamera::Instance();
        ASSERT_NE(camera, nullptr);
        target = FindTarget();
        ASSERT_NE(target, nullptr);
        engine::Engine::Frame(1.0); // FSMManager enters MAIN_MENU; the long frame snaps there
    }

    // Goes by object name because the other objects in the scene have transforms too. Returns null
    // if nothing matches, which SetUp turns into a failure.
    static engine::Transform* FindTarget() {
        for (engine::Transform* t : engine::FindObjectsOfType<engine::Transform>()) {
            if (t->GetGameObject()->GetName() == "Target") {
                return t;
            }
        }
        return nullptr;
    }

    // Usable only once the scene is loaded, since the manager is created from the JSON.
    static FSMManager& Fsm() { return *FSMManager::Instance(); }
    engine::Transform& Tr() const { return *camera->GetTransform(); }
    float VerticalFOVOnCamera() const { return camera->GetCamera()->GetFieldOfView(); }
    // Uses MainCamera's own conversion, so these tests show that the conversion is applied for the
    // current aspect, not that its formula is right. MainCameraFOV at the end checks the formula
    // against fixed numbers.
    float ExpectedVerticalFOV(float _Horizontal) const {
        return MainCamera::VerticalFOV(_Horizontal, camera->GetCamera()->GetAspect());
    }

    // A quaternion and its negation are the same rotation, hence the absolute value of the dot
    // product. For unit quaternions the dot is the cosine of half the angle, so the limit of 1e-5
    // accepts a difference of about half a degree.
    static void ExpectSameRotation(const glm::quat& _A, const glm::quat& _B) {
        EXPECT_GT(std::abs(glm::dot(_A, _B)), 1.0f - 1e-5f) << "angle " << engine::Rotation::Angle(_A, _B);
    }
    static void ExpectNear(const glm::vec3& _A, const glm::vec3& _B, float _Tolerance = 1e-4f) {
        EXPECT_NEAR(_A.x, _B.x, _Tolerance);
        EXPECT_NEAR(_A.y, _B.y, _Tolerance);
        EXPECT_NEAR(_A.z, _B.z, _Tolerance);
    }
};

// A frame covers 2.5 times its duration of the remaining way, so 0.4 s gives 0.4 * 2.5 = 1 and the
// camera lands on the view in one frame. FAST_POURING is expected to share the view of POURING.
TEST_F(MainCameraTest, EveryPhaseWithAViewSnapsToItInAFrameOfAtLeastPointFourSeconds) {
    struct Case {
        GamePhase phase;
        View view;
    };
    // CHOICE and CHARACTER follow phases with other orientations, so a wrongly taken rotation shows.
    const Case cases[] = {
        {GamePhase::POURING, c_Pouring},
        {GamePhase::CHOICE, c_Choice},
        {GamePhase::COOKING, c_Cooking},
        {GamePhase::FAST_POURING, c_Pouring},
        {GamePhase::FLIP, c_Flip},
        {GamePhase::CHARACTER, c_Character},
        {GamePhase::DOUBLE_FLIP, c_DoubleFlip},
        {GamePhase::PREPARATION, c_Preparation},
        {GamePhase::MAIN_MENU, c_MainMenu},
    };
    // Checks the view that SetUp's long frame should have reached, before a phase is changed by
    // hand.
    ExpectNear(Tr().GetPosition(), c_MainMenu.pos);
    // Carried from one case to the next and replaced only when a view has a rotation. CHOICE is
    // thus still checked against POURING's (80, 0, 0), and CHARACTER against FLIP's (50, -20, 0).
    // Reordering the cases changes what these two prove.
    glm::quat expectedRot = engine::Rotation::Euler(*c_MainMenu.rot);
    ExpectSameRotation(Tr().GetRotation(), expectedRot);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(GamePhaseName(c.phase)));
        Fsm().ChangePhase(c.phase);
        engine::Engine::Frame(0.4);
        if (c.view.rot) {
            expectedRot = engine::Rotation::Euler(*c.view.rot);
        }
        ExpectNear(Tr().GetPosition(), c.view.pos);
        ExpectSameRotation(Tr().GetRotation(), expectedRot);
        // The views are authored as horizontal angles while the Camera component takes a vertical
        // one, so both the eased value and the converted one are checked.
        EXPECT_NEAR(camera->GetHorizontalFOV(), c.view.fov, 1e-4f);
        EXPECT_NEAR(VerticalFOVOnCamera(), ExpectedVerticalFOV(c.view.fov), 1e-3f);
    }
}

TEST_F(MainCameraTest, AShortFrameCoversTwoAndAHalfTimesItsDurationOfTheWay) {
    Fsm().ChangePhase(GamePhase::COOKING);
    const glm::quat goal = engine::Rotation::Euler(*c_Cooking.rot);
    // Must be read before the frame runs, as the later bounds are fractions of the full turn.
    const float startAngle = engine::Rotation::Angle(Tr().GetRotation(), goal);

    engine::Engine::Frame(0.1); // a quarter of the way
    // From (0, 8, -8) toward (0, 9, -4), a quarter of the way is (0, 8.25, -7). The field of view
    // goes from 50 to 53.5 in the same frame.
    ExpectNear(Tr().GetPosition(), c_MainMenu.pos + 0.25f * (c_Cooking.pos - c_MainMenu.pos));
    EXPECT_NEAR(camera->GetHorizontalFOV(), 50.0f + 0.25f * (64.0f - 50.0f), 1e-4f);
    EXPECT_NEAR(VerticalFOVOnCamera(), ExpectedVerticalFOV(camera->GetHorizontalFOV()), 1e-3f);
    const float angle = engine::Rotation::Angle(Tr().GetRotation(), goal);
    // About three quarters of the turn should be left. The wide bounds avoid tying the test to one
    // way of interpolating rotations.
    EXPECT_GT(angle, 0.5f * startAngle);
    EXPECT_LT(angle, 0.9f * startAngle);

    // Each frame covers 2.5 / 60, or 1/24, of what is left, so the camera approaches the goal
    // without landing on it. After 300 frames about 3e-6 of the distance remains, well within the
    // tolerance of 1e-3.
    RunFrames(300); // five seconds of 1/60 s frames close in on the goal
    ExpectNear(Tr().GetPosition(), c_Cooking.pos, 1e-3f);
    ExpectSameRotation(Tr().GetRotation(), goal);
}

// Entering such a phase must neither stop the easing nor change the goal. Each round first settles
// in the main menu again, so that the fractions below have a known start.
TEST_F(MainCameraTest, PhasesWithoutAViewKeepEasingTowardTheLastGoal) {
    for (GamePhase phase : {GamePhase::CLEANING, GamePhase::FOLDING, GamePhase::CREAMS, GamePhase::TOPPINGS,
                            GamePhase::SERVICE, GamePhase::END}) {
        SCOPED_TRACE(std::string(GamePhaseName(phase)));
        Fsm().ChangePhase(GamePhase::MAIN_MENU);
        engine::Engine::Frame(1.0);
        Fsm().ChangePhase(GamePhase::FLIP);
        engine::Engine::Frame(0.1); // a quarter of the way toward the flip view
        Fsm().ChangePhase(phase);
        engine::Engine::Frame(0.1); // and a quarter of the rest
        // Two quarter steps leave 0.75 * 0.75 = 0.5625 of the way, so 0.4375 is covered. On x,
        // that is 0.875 of the 2 units to the flip view.
        ExpectNear(Tr().GetPosition(),
                   c_MainMenu.pos + (1.0f - 0.75f * 0.75f) * (c_Flip.pos - c_MainMenu.pos));
        // The goal is the authored view itself and not an eased value, so it can be compared
        // exactly.
        EXPECT_EQ(camera->GetGoalPosition(), c_Flip.pos);
        EXPECT_FLOAT_EQ(camera->GetGoalFOV(), c_Flip.fov);
        engine::Engine::Frame(0.4);
        ExpectNear(Tr().GetPosition(), c_Flip.pos);
        ExpectSameRotation(Tr().GetRotation(), engine::Rotation::Euler(*c_Flip.rot));
    }
}

TEST_F(MainCameraTest, ATargetOverridesTheOrientationUntilAPhaseWithOneIsEntered) {
    const glm::vec3 offset(0, 1, 0);
    Fsm().ChangePhase(GamePhase::CHOICE);
    camera->SetTarget(target, offset);
    engine::Engine::Frame(0.4);
    ExpectNear(Tr().GetPosition(), c_Choice.pos);
    // The point looked at is the target's position plus the offset, here (5, 1, 5). From (1, 6,
    // -9) that gives the direction (4, -5, 14) before normalising.
    ExpectNear(Tr().GetForward(), glm::normalize(target->GetPosition() + offset - c_Choice.pos));

    target->SetPosition({-3, 0, 2}); // it follows a moving target
    engine::Engine::Frame(0.4);
    ExpectNear(Tr().GetForward(), glm::normalize(glm::vec3(-3, 1, 2) - c_Choice.pos));

    Fsm().ChangePhase(GamePhase::COOKING); // a phase orientation is overridden while the target is set
    engine::Engine::Frame(0.4);
    ExpectNear(Tr().GetForward(), glm::normalize(glm::vec3(-3, 1, 2) - c_Cooking.pos));

    // Read while the target still steers the camera. This is the look that has to survive both the
    // reset and a phase without an orientation.
    const glm::quat lastLook = Tr().GetRotation();
    camera->ResetTarget();
    Fsm().ChangePhase(GamePhase::CHARACTER); // no orientation: the last look stays the goal
    engine::Engine::Frame(0.4);
    ExpectNear(Tr().GetPosition(), c_Character.pos);
    ExpectSameRotation(Tr().GetRotation(), lastLook);

    // With the target gone, a phase that has an orientation takes effect again.
    Fsm().ChangePhase(GamePhase::PREPARATION);
    engine::Engine::Frame(0.4);
    ExpectSameRotation(Tr().GetRotation(), engine::Rotation::Euler(*c_Preparation.rot));
}

// Covers the two ways in which a target gives no direction to look in: it coincides with the
// camera, or it no longer exists.
TEST_F(MainCameraTest, ATargetAtTheCameraItselfOrDestroyedKeepsTheLastLook) {
    Fsm().ChangePhase(GamePhase::CHOICE);
    target->SetPosition(c_Choice.pos);
    camera->SetTarget(target, glm::vec3(0.0f)); // once the camera is there, there is nothing to look along
    engine::Engine::Frame(0.4);
    ExpectNear(Tr().GetPosition(), c_Choice.pos);
    // Neither CHOICE nor the target supplies an orientation, so the menu's stays. It also shows
    // that the look is not taken from the place the camera just left: from there the direction
    // would be (1, -2, -1) and the camera would turn.
    ExpectSameRotation(Tr().GetRotation(), engine::Rotation::Euler(*c_MainMenu.rot));

    // The target still sits at the camera's position, so the offset alone gives the direction.
    camera->SetTarget(target, glm::vec3(0, -4, 2));
    engine::Engine::Frame(0.4);
    const glm::quat look = Tr().GetRotation();
    ExpectNear(Tr().GetForward(), glm::normalize(glm::vec3(0, -4, 2)));
    engine::Object::Destroy(target->GetGameObject());
    engine::Engine::Frame(0.4);
    EXPECT_EQ(camera->GetTarget(), nullptr);
    // Runs one more frame after the target reads as null, to show that the look also holds from
    // then on.
    engine::Engine::Frame(0.4);
    ExpectSameRotation(Tr().GetRotation(), look);
}

TEST_F(MainCameraTest, ShakeAndCoinBurstReachTheComponentsOnTheCamera) {
    // Has to exist before the burst starts, so that the message about the missing template is
    // captured.
    engine::LogCapture log;
    ScreenShaker* shaker = camera->GetGameObject()->GetComponent<ScreenShaker>();
    ASSERT_NE(shaker, nullptr);
    camera->Shake();
    EXPECT_TRUE(shaker->IsShaking());

    bool ended = false;
    // The callback writes to a local by reference, so the test has to run enough frames for the
    // burst to end before it returns.
    camera->PlayCurrencyBlast([&] { ended = true; });
    RunFrames(10);
    EXPECT_FALSE(ended) << "the burst takes its time";
    RunFrames(120);
    EXPECT_TRUE(log.Contains("CurrencyBlaster: no coin template, the burst shows no coins"));
    EXPECT_TRUE(ended) << "a burst without coins still ends and reports it";
}

// The places in a frame from which a shake may be restarted. Each runs at a different point
// relative to the shaker's own work.
enum class ShakeCaller { Update, LateUpdate, Routine };

// Also supplies the suffix of the parameterised test names, which gtest requires to be unique and
// made of letters, digits or underscores.
const char* CaseName(ShakeCaller _Caller) {
    switch (_Caller) {
    case ShakeCaller::Update:
        return "FromUpdate";
    case ShakeCaller::LateUpdate:
        return "FromLateUpdate";
    case ShakeCaller::Routine:
        return "FromARoutine";
    }
    return "Unknown";
}
// gtest finds this by argument-dependent lookup, so it must stay in the same namespace as the
// enum. Failure messages then show the name instead of raw bytes.
void PrintTo(ShakeCaller _Caller, std::ostream* _Out) {
    *_Out << CaseName(_Caller);
}

// Restarts the camera's shake once a frame, from where it is told, while restarts remain.
class ShakeRestarter : public engine::Behaviour {
public:
    MainCamera* camera = nullptr;
    // Start reads this to decide whether to launch the routine, so it has to be set right after
    // AddComponent, before a frame runs.
    ShakeCaller caller = ShakeCaller::Update;
    int restarts = 0;

    void Start() override {
        if (caller == ShakeCaller::Routine) {
            StartRoutine(Restarts());
        }
    }
    void Update() override {
        if (caller == ShakeCaller::Update) {
            Restart();
        }
    }
    void LateUpdate() override {
        if (caller == ShakeCaller::LateUpdate) {
            Restart();
        }
    }

private:
    // Shared by the three callers. The countdown limits the number of shakes, and at zero a call
    // does nothing.
    void Restart() {
        if (restarts > 0) {
            --restarts;
            camera->Shake();
        }
    }
    // Waits a frame after each restart, which gives the same rate as the Update and LateUpdate
    // callers, and ends by itself once the count is used up.
    engine::Routine Restarts() {
        while (restarts > 0) {
            Restart();
            co_await engine::NextFrame{};
        }
    }
};

class ShakeRestartTable : public MainCameraTest, public ::testing::WithParamInterface<ShakeCaller> {};

// A shake moves the camera only for drawing. If a restart took the displaced position for the
// resting place, the camera would be left off its spot, and repeated restarts would add up.
TEST_P(ShakeRestartTable, ARestartedShakeLeavesTheCameraAtItsOwnPlace) {
    ScreenShaker* shaker = camera->GetGameObject()->GetComponent<ScreenShaker>();
    ExpectNear(Tr().GetPosition(), c_MainMenu.pos); // snapped there, so the camera holds still
    auto* restarter = engine::GameObject::Create("Restarter")->AddComponent<ShakeRestarter>();
    restarter->camera = camera;
    restarter->caller = GetParam();
    // Six restarts take the first frames of the 40 below, and the rest give the last shake time to
    // run out.
    restarter->restarts = 6;

    std::vector<float> drawnOffsets;
    // Samples the camera during the draw stage, when the displacement is in place; the check in
    // the loop below sees it only after the frame.
    const int hook = engine::Engine::AddHook(engine::FrameStage::Draw, [&] {
        drawnOffsets.push_back(glm::length(Tr().GetPosition() - c_MainMenu.pos));
    });
    for (int frame = 0; frame < 40; ++frame) {
        RunFrames(1);
        SCOPED_TRACE(frame);
        ExpectNear(Tr().GetPosition(), c_MainMenu.pos); // between frames, whatever the restarts did
    }
    // The hook refers to locals of this test, so it must be gone before they are destroyed.
    engine::Engine::RemoveHook(hook);
    // Confirms that the chosen caller really made its restarts. Without this, a restarter that
    // never ran could go unnoticed.
    EXPECT_EQ(restarter->restarts, 0);
    EXPECT_FALSE(shaker->IsShaking());
    int shaken = 0;
    for (const float offset : drawnOffsets) {
        shaken += offset > 1e-3f ? 1 : 0;
    }
    // Guards against passing for the wrong reason: a shake that never moved the camera would meet
    // the position checks too.
    EXPECT_GE(shaken, 10) << "the frames are still drawn shaken";
}

INSTANTIATE_TEST_SUITE_P(Callers, ShakeRestartTable,
                         ::testing::Values(ShakeCaller::Update, ShakeCaller::LateUpdate,
                                           ShakeCaller::Routine),
                         [](const ::testing::TestParamInfo<ShakeCaller>& _Info) {
                             return CaseName(_Info.param);
                         });

// The conversion is 2 * atan(tan(h / 2) / aspect). For 60 degrees at 0.5, tan(30) is 0.577,
// divided by 0.5 it is 1.155, and twice its arctangent is 98.21. An aspect of 1 leaves the angle
// unchanged.
TEST(MainCameraFOV, HorizontalFieldOfViewBecomesTheVerticalOneForTheAspect) {
    EXPECT_NEAR(MainCamera::VerticalFOV(60.0f, 0.5f), 98.21f, 0.01f); // portrait
    EXPECT_NEAR(MainCamera::VerticalFOV(60.0f, 1.0f), 60.0f, 1e-4f);
    EXPECT_NEAR(MainCamera::VerticalFOV(90.0f, 16.0f / 9.0f), 58.72f, 0.01f); // landscape narrows it
    // Converting there and back must return the starting angle, which ties the two functions
    // together as inverses.
    EXPECT_NEAR(MainCamera::HorizontalFOV(MainCamera::VerticalFOV(47.0f, 0.5625f), 0.5625f), 47.0f, 1e-3f);
}

} // namespace
} // namespace crepe::test
