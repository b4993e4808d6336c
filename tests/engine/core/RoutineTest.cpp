// Timed sequences: waits in frames and seconds, zero and very long frames, nesting and stopping.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace engine::test {

namespace {

// Checks on which frame coroutine-based sequences resume. Host's routines append entries such as
// "tick@1" to a log; the tests start them through StartRoutine, move time on with RunFrames and
// compare the log, so a resume that comes early, late or twice shows up. Starting a routine runs
// it at once up to its first wait, so those entries carry the current frame number, 0 before any
// frame has run. The scheduler's running counts confirm that stopped routines are gone.
class Host : public Behaviour {
public:
    std::vector<std::string> log;
    RoutineHandle child;

    void Mark(const std::string& _What) {
        log.push_back(_What + "@" + std::to_string(Time::GetFrameCount()));
    }

    // _Name is taken by value because the coroutine uses it again after the wait, when a caller's
    // temporary string would be gone.
    Routine WaitThenMark(float _Seconds, std::string _Name) {
        Mark(_Name + ".begin");
        co_await WaitSeconds{_Seconds};
        Mark(_Name + ".end");
    }
    Routine TwoWaits(float _Seconds) {
        co_await WaitSeconds{_Seconds};
        Mark("first");
        co_await WaitSeconds{_Seconds};
        Mark("second");
    }
    Routine Parent() {
        Mark("parent.begin");
        co_await WaitThenMark(0.05f, "child");
        Mark("parent.end");
    }
    Routine WaitsOnHandle() {
        co_await child;
        Mark("released");
    }
    Routine StopsItself() {
        Mark("before");
        // Ends the host's waiting routines, while this one, being in mid-run, goes on to its next
        // co_await.
        StopAllRoutines();
        Mark("still running until the next wait");
        co_await NextFrame{};
        Mark("never");
    }
    Routine Immediate() {
        Mark("immediate");
        co_return;
    }
    Routine Forever() {
        while (true) {
            co_await NextFrame{};
            Mark("tick");
        }
    }
};

class RoutineTest : public EngineFixture {
protected:
    Host* host = nullptr;
    void SetUp() override {
        EngineFixture::SetUp();
        host = GameObject::Create("Host")->AddComponent<Host>();
    }
};

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWait) {
    host->StartRoutine(host->WaitThenMark(1.0f, "w"));
    EXPECT_EQ(host->log, (std::vector<std::string>{"w.begin@0"}));
}

TEST_F(RoutineTest, WaitSecondsEndsOnTheFrameThatReachesIt) {
    RunFrames(1); // now t = 1/60
    host->StartRoutine(host->WaitThenMark(1.0f, "w"));
    // Started on frame 1, the wait has lasted 59/60 s after these frames; frame 61 completes the
    // second.
    RunFrames(59);
    EXPECT_EQ(host->log.size(), 1u) << "t = 1.0 is not reached yet";
    RunFrames(1);
    EXPECT_EQ(host->log.back(), "w.end@61") << "60 steps of 1/60 s make the second, despite rounding";
}

struct WaitCase {
    const char* name;
    float seconds;
    double frameStep;
    std::vector<std::string> expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in WaitCase's namespace;
// without it a failure would print the case as raw bytes.
void PrintTo(const WaitCase& _Case, std::ostream* _Out) {
    *_Out << _Case.name;
}

class RoutineWaitTable : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineWaitTable, ResumesPredictably) {
    const WaitCase& c = GetParam();
    host->StartRoutine(host->TwoWaits(c.seconds));
    // Four frames are more than the two waits need, so extra marks would show. With steps of 5 s
    // both 0.1 s waits would fit in frame 1, yet the second ends on frame 2; with steps of 0 s the
    // time stays at 0 and nothing is logged.
    RunFrames(4, c.frameStep);
    EXPECT_EQ(host->log, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Frames, RoutineWaitTable,
                         ::testing::Values(
                             // A zero (or negative) wait still lasts one frame.
                             WaitCase{"ZeroWait", 0.0f, 1.0 / 60.0, {"first@1", "second@2"}},
                             WaitCase{"NegativeWait", -1.0f, 1.0 / 60.0, {"first@1", "second@2"}},
                             // A very long frame ends one wait at a time, never two in one frame.
                             WaitCase{"LongFrame", 0.1f, 5.0, {"first@1", "second@2"}},
                             // A zero-length frame does not move time on.
                             WaitCase{"ZeroLengthFrame", 0.1f, 0.0, {}}),
                         [](const ::testing::TestParamInfo<WaitCase>& _Info) {
                             return std::string(_Info.param.name);
                         });

TEST_F(RoutineTest, AwaitingAChildResumesWhenTheChildEnds) {
    host->StartRoutine(host->Parent());
    RunFrames(3);
    // 0.05 s is three steps of 1/60 s, and the parent resumes in the very frame its child ends.
    EXPECT_EQ(host->log,
              (std::vector<std::string>{"parent.begin@0", "child.begin@0", "child.end@3", "parent.end@3"}));
}

TEST_F(RoutineTest, ARoutineThatNeverWaitsFinishesAtOnce) {
    RoutineHandle handle = host->StartRoutine(host->Immediate());
    EXPECT_FALSE(handle.IsRunning());
    host->child = handle;
    // Awaiting a handle whose routine has ended does not suspend, hence released@0 with no frame
    // run.
    host->StartRoutine(host->WaitsOnHandle());
    EXPECT_EQ(host->log, (std::vector<std::string>{"immediate@0", "released@0"}));
}

TEST_F(RoutineTest, StoppingByHandleEndsItAndReleasesWhoeverWaits) {
    host->child = host->StartRoutine(host->Forever());
    host->StartRoutine(host->WaitsOnHandle());
    RunFrames(1);
    host->child.Stop();
    EXPECT_FALSE(host->child.IsRunning());
    RunFrames(2);
    // released@1 shows that the waiter resumes before the next frame is counted.
    EXPECT_EQ(host->log, (std::vector<std::string>{"tick@1", "released@1"}));
    host->child.Stop(); // twice is harmless
}

TEST_F(RoutineTest, StoppingFromInsideEndsAtTheNextWait) {
    host->StartRoutine(host->Forever());
    host->StartRoutine(host->StopsItself());
    RunFrames(2);
    EXPECT_EQ(host->log, (std::vector<std::string>{"before@0", "still running until the next wait@0"}));
    EXPECT_EQ(RoutineScheduler::Instance().RunningCount(host), 0u);
}

TEST_F(RoutineTest, DestroyingTheOwnerStopsItsRoutines) {
    host->StartRoutine(host->Forever());
    RunFrames(1);
    Object::Destroy(host->GetGameObject());
    RunFrames(3);
    // Counted over all owners, since host itself has been destroyed by now.
    EXPECT_EQ(RoutineScheduler::Instance().RunningCount(), 0u);
}

TEST_F(RoutineTest, EndOfFrameResumesInTheSameFrame) {
    struct EndHost : Behaviour {
        std::vector<std::int64_t> frames;
        Routine Run() {
            co_await EndOfFrame{};
            frames.push_back(Time::GetFrameCount());
            co_await EndOfFrame{};
            frames.push_back(Time::GetFrameCount());
        }
        void Update() override {
            // Started from inside frame 1, so the first wait ends with that same frame; the second
            // begins there and must last until the end of frame 2.
            if (Time::GetFrameCount() == 1) {
                StartRoutine(Run());
            }
        }
    };
    auto* endHost = GameObject::Create("End")->AddComponent<EndHost>();
    RunFrames(3);
    EXPECT_EQ(endHost->frames, (std::vector<std::int64_t>{1, 2}));
}

TEST_F(RoutineTest, AnInactiveObjectCannotStartARoutine) {
    host->GetGameObject()->SetActive(false);
    RoutineHandle handle = host->StartRoutine(host->Forever());
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(RoutineScheduler::Instance().RunningCount(), 0u);
}

} // namespace
} // namespace engine::test
