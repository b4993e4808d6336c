// Touch input: the events a press raises (interface, one-frame taps, disabled input), the adapters'
// positions and offsets, and the fixed-width camera.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/surface/FixedWidthCamera.h"
#include "game/surface/InputManager.h"
#include "game/surface/PositionController.h"
#include "game/surface/SwipeController.h"
#include "game/surface/TapController.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace crepe {
namespace {

using engine::Vector3;

// Writes every call it receives into one shared log, so order across listeners shows.
class Recorder : public engine::Behaviour,
                 public IPositionController,
                 public ISwipeController,
                 public ITapController {
public:
    // Two interfaces share these three method names and differ in the argument alone: Vector3
    // here, float in the swipe versions below. The distinct log names "start" and "swipeStart"
    // show which interface was called.
    void OnStartMove(Vector3 _Pos) override { Add("start", _Pos); }
    void OnMove(Vector3 _Offset) override { Add("move", _Offset); }
    void OnEndMove(Vector3 _Pos) override { Add("end", _Pos); }
    // The single swipe coordinate goes into x with y and z at 0, so both kinds of call fit one log
    // and Last() can return either.
    void OnStartMove(float _Pos) override { Add("swipeStart", Vector3(_Pos, 0, 0)); }
    void OnMove(float _Offset) override { Add("swipeMove", Vector3(_Offset, 0, 0)); }
    void OnEndMove(float _Pos) override { Add("swipeEnd", Vector3(_Pos, 0, 0)); }
    void OnTap(Vector3 _Pos) override { Add("tap", _Pos); }

    // Joins the logged names with commas in call order, such as "start,move". An empty log gives
    // "", which the tests compare against to show that nothing was raised.
    [[nodiscard]] std::string Names() const {
        std::string names;
        for (const auto& [name, value] : m_Calls) {
            names += (names.empty() ? "" : ",") + name;
        }
        return names;
    }
    // Searches from the newest call backwards, so repeated names give the latest value. A missing
    // name records a non-fatal failure and returns zero, which lets the rest of the test still
    // run.
    [[nodiscard]] Vector3 Last(const std::string& _Name) const {
        for (auto it = m_Calls.rbegin(); it != m_Calls.rend(); ++it) {
            if (it->first == _Name) {
                return it->second;
            }
        }
        ADD_FAILURE() << "no call " << _Name;
        return Vector3(0.0f);
    }
    void Clear() { m_Calls.clear(); }

private:
    // The static count rises together with the log because it can be read without touching a
    // recorder, which matters once the recorder itself has been destroyed.
    void Add(const std::string& _Name, Vector3 _Value) {
        m_Calls.emplace_back(_Name, _Value);
        ++s_CallCount;
    }
    std::vector<std::pair<std::string, Vector3>> m_Calls;

public:
    // Calls on every recorder, also on one that has been destroyed.
    static inline int s_CallCount = 0;
};

// The screen size that the expected values are worked from: a drag across 1080 pixels has to
// measure 1 in SCREEN_PERCENT.
constexpr float c_Width = 1080.0f;
constexpr float c_Height = 1920.0f;

// Sets up a scene with a camera and an InputManager. A test adds adapters with MakeAdapter, queues
// pointer events, runs a frame so that they are handled, and then reads the recorder's log.
class TouchInputTest : public engine::test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
        // With the camera at z = -10 and adapters at z = 5 by default, the depth between them is 5
        // - (-10) = 15, the number TapPositionsByType relies on. Both share x = 1 and y = 2, so an
        // adapter sits on the camera's axis.
        cameraObject->GetTransform()->SetPosition({1.0f, 2.0f, -10.0f});
        camera = cameraObject->AddComponent<engine::Camera>();
        manager = engine::GameObject::Create("InputManager")->AddComponent<InputManager>();
    }

    // A listener and then its adapter, so that the adapter finds it when it wakes.
    template <class T> T* MakeAdapter(PositionType _Type, Vector3 _Position = {1.0f, 2.0f, 5.0f}) {
        engine::GameObject* object = engine::GameObject::Create("Adapter");
        object->GetTransform()->SetPosition(_Position);
        // Each call overwrites this pointer, so after several adapters it refers to the last
        // listener made.
        recorder = object->AddComponent<Recorder>();
        T* adapter = object->AddComponent<T>();
        adapter->SetPositionType(_Type);
        return adapter;
    }

    // These three put an event in a queue and nothing reacts until RunFrames. Several calls before
    // one RunFrames therefore fall into the same frame, which is how a one-frame tap is made.
    static void Down(glm::vec2 _At) { engine::Input::QueuePointerDown(_At); }
    static void Move(glm::vec2 _At) { engine::Input::QueuePointerMove(_At); }
    static void Up(glm::vec2 _At) { engine::Input::QueuePointerUp(_At); }

    engine::Camera* camera = nullptr;
    InputManager* manager = nullptr;
    Recorder* recorder = nullptr;
};

TEST_F(TouchInputTest, EachFrameOfAPressRaisesItsEvents) {
    struct Step {
        const char* what;
        void (*queue)();
        const char* expected; // calls on the recorder during that frame
    };
    (void)MakeAdapter<PositionController>(PositionType::SCREEN);
    // The rows form one continuous sequence on a single adapter: "held" needs the press of the row
    // before it, and "release" ends that same press. Reordering them changes the expected calls.
    const Step steps[] = {
        {"press raises down and held at once",
         [] {
             Down({100, 100});
         },
         "start,move"},
        {"held",
         [] {
             Move({110, 100});
         },
         "move"},
        {"release",
         [] {
             Up({110, 100});
         },
         "end"},
        {"nothing while up", [] {}, ""},
        {"press and release in one frame",
         [] {
             // Both events arrive in one frame, so the press must still raise its start and its
             // end, but no move, since it is never held at the end of a frame.
             Down({50, 50});
             Up({50, 50});
         },
         "start,end"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Emptying the log first leaves just the calls of this step's frame to compare.
        recorder->Clear();
        step.queue();
        RunFrames(1);
        EXPECT_EQ(recorder->Names(), step.expected);
    }
}

TEST_F(TouchInputTest, APressOverTheInterfaceReachesNoAdapterUntilTheNextPress) {
    (void)MakeAdapter<TapController>(PositionType::SCREEN);
    (void)MakeImage("Button", MakeCanvas(), {0, 0, 400, 400});
    // This point lies on the 400 pixel image, so the interface takes the press when it begins.
    Down({100, 100});
    RunFrames(1);
    Move({600, 600}); // leaving the interface does not hand the press to the game
    RunFrames(1);
    Up({600, 600});
    RunFrames(1);
    EXPECT_EQ(recorder->Names(), "");
    EXPECT_FALSE(manager->IsTouching());

    // A new press that begins off the image is judged afresh. The tap is expected in the frame of
    // the press, before any release.
    Down({600, 600});
    RunFrames(1);
    EXPECT_EQ(recorder->Names(), "tap");
}

TEST_F(TouchInputTest, DisabledInputRaisesNothingAndKeepsTheLastPosition) {
    (void)MakeAdapter<PositionController>(PositionType::SCREEN);
    // Moving without pressing updates the touch position but raises no event, so the log is still
    // empty when it is checked further down.
    Move({300, 400});
    RunFrames(1);
    EXPECT_EQ(manager->GetTouchPosition(), Vector3(300, 400, 0));

    manager->EnableInputs(false);
    Down({700, 800});
    RunFrames(1);
    Up({700, 800});
    RunFrames(1);
    EXPECT_EQ(recorder->Names(), "");
    EXPECT_EQ(manager->GetTouchPosition(), Vector3(300, 400, 0));

    // No frame runs between enabling and reading, so the position must follow the pointer at once:
    // it goes from the held (300, 400) to (700, 800), where the pointer went while input was off.
    manager->EnableInputs(true);
    EXPECT_EQ(manager->GetTouchPosition(), Vector3(700, 800, 0));
}

TEST_F(TouchInputTest, ScreenPercentDragsMeasureBothAxesInScreenWidths) {
    (void)MakeAdapter<PositionController>(PositionType::SCREEN_PERCENT);
    Down({0, 0});
    RunFrames(1);
    Move({c_Width, 0});
    RunFrames(1);
    const Vector3 across = recorder->Last("move");
    EXPECT_NEAR(across.x, 1.0f, 1e-5f);
    EXPECT_NEAR(across.y, 0.0f, 1e-5f);
    // Offsets are measured from the previous frame, not from the press. The pointer is already at
    // x = 1080, so x gives 0, while y gives 1920 / 1080 = 1.78 because both axes are divided by
    // the width.
    Move({c_Width, c_Height});
    RunFrames(1);
    const Vector3 up = recorder->Last("move");
    EXPECT_NEAR(up.x, 0.0f, 1e-5f);
    EXPECT_NEAR(up.y, c_Height / c_Width, 1e-5f);
}

TEST_F(TouchInputTest, SensitivityScalesOffsetsButNotEnds) {
    SwipeController* swipe = MakeAdapter<SwipeController>(PositionType::SCREEN);
    swipe->SetSensitivity(2.0f);
    Down({100, 0});
    RunFrames(1);
    // The 60 pixels since the last frame, times the sensitivity of 2, give 120. The release frame
    // raises no move for its further 40 pixels, and the end reports the plain position 200.
    Move({160, 0});
    RunFrames(1);
    Up({200, 0});
    RunFrames(1);
    EXPECT_EQ(recorder->Names(), "swipeStart,swipeMove,swipeMove,swipeEnd");
    EXPECT_FLOAT_EQ(recorder->Last("swipeMove").x, 120.0f);
    EXPECT_FLOAT_EQ(recorder->Last("swipeEnd").x, 200.0f);
}

TEST_F(TouchInputTest, TapPositionsByType) {
    struct Case {
        PositionType type;
        Vector3 expected;
    };
    // As a percentage this is 540 / 1080 = 0.5 and 480 / 1920 = 0.25: a tap position divides each
    // axis by its own size, unlike the drag offsets, which use the width for both.
    const glm::vec2 at{540.0f, 480.0f};
    // The adapter sits 15 units ahead of the camera, so the centre of the screen maps onto it.
    const Case cases[] = {
        {PositionType::SCREEN, {540, 480, 0}},
        {PositionType::SCREEN_PERCENT, {0.5f, 0.25f, 0}},
        {PositionType::WORLD, camera->ScreenToWorldPoint({at.x, at.y, 15.0f})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        TapController* tap = MakeAdapter<TapController>(c.type);
        EXPECT_NEAR(tap->GetDepth(), 15.0f, 1e-4f);
        Down(at);
        RunFrames(1);
        Up(at);
        RunFrames(1);
        const Vector3 got = recorder->Last("tap");
        EXPECT_NEAR(got.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(got.y, c.expected.y, 1e-3f);
        EXPECT_NEAR(got.z, c.expected.z, 1e-3f);
        // The old adapter has to be gone before the next case presses, and the extra frame lets
        // the removal take effect.
        engine::Object::Destroy(tap->GetGameObject());
        RunFrames(1);
    }
    // The centre ray runs straight ahead from the camera, so x stays 1 and z becomes -10 + 15 = 5.
    const Vector3 centre = camera->ScreenToWorldPoint({c_Width / 2, c_Height / 2, 15.0f});
    EXPECT_NEAR(centre.x, 1.0f, 1e-3f);
    EXPECT_NEAR(centre.z, 5.0f, 1e-3f);
}

TEST_F(TouchInputTest, AdaptersWhoseListenerIsGoneCallNothing) {
    std::vector<engine::GameObject*> adapters = {
        MakeAdapter<PositionController>(PositionType::SCREEN)->GetGameObject(),
        MakeAdapter<SwipeController>(PositionType::SCREEN)->GetGameObject(),
        MakeAdapter<TapController>(PositionType::SCREEN)->GetGameObject()};
    for (engine::GameObject* adapter : adapters) {
        // Just the listener goes. The adapter stays on its object and keeps receiving the press,
        // so it has to notice that its target no longer exists.
        engine::Object::Destroy(adapter->GetComponent<Recorder>());
    }
    RunFrames(1);
    const int before = Recorder::s_CallCount;
    Down({100, 100});
    RunFrames(1);
    Move({200, 100});
    RunFrames(1);
    Up({200, 100});
    RunFrames(1);
    EXPECT_EQ(Recorder::s_CallCount, before);
    for (engine::GameObject* adapter : adapters) {
        EXPECT_EQ(adapter->GetComponent<Recorder>(), nullptr);
    }
}

TEST_F(TouchInputTest, FixedWidthCameraKeepsTheHorizontalFieldOfView) {
    camera->SetAspect(0.5f);
    auto* fixed = camera->GetGameObject()->AddComponent<FixedWidthCamera>();
    // Keeping 60 degrees across at aspect 0.5 needs a vertical angle of 2 * atan(tan(30°) / 0.5) =
    // 98.21 degrees. It is in force as soon as the component is added, with no frame run.
    EXPECT_NEAR(camera->GetFieldOfView(), 98.21f, 0.01f);
    camera->SetAspect(2.0f);
    // The new aspect is applied through Refresh. At aspect 2 the vertical angle shrinks to about
    // 32.2 degrees, below the horizontal 60.
    fixed->Refresh();
    EXPECT_NEAR(camera->GetFieldOfView(), FixedWidthCamera::VerticalFOV(60.0f, 2.0f), 1e-4f);
    EXPECT_LT(camera->GetFieldOfView(), 60.0f);

    // The capture must exist before the component is added, since the message is logged while it
    // is being added to an object without a camera.
    engine::LogCapture log;
    (void)engine::GameObject::Create("NoCamera")->AddComponent<FixedWidthCamera>();
    EXPECT_TRUE(log.Contains("This script must be place on the camera"));
}

} // namespace
} // namespace crepe
