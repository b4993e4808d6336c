// Timed sequences as C++20 coroutines. A behaviour starts one with StartRoutine(Foo()); it runs at
// once up to its first wait. Waits:
//   co_await NextFrame{};        resumes in the next frame, after Update
//   co_await WaitSeconds{s};     resumes in the first frame whose game time reaches start + s (at least
//                                one frame later, so a zero or negative wait is one frame)
//   co_await EndOfFrame{};       resumes after drawing, in this frame if it is not over yet
//   co_await handle; / co_await Child();   resumes when that routine finishes or is stopped
// Stopping: RoutineHandle::Stop(), Behaviour::StopAllRoutines(), destroying or deactivating the owner.
// A routine stopped while it is running (from inside itself) ends at its next wait.
// Coroutine lambdas must not capture: captures die with the lambda object; use member functions or
// pass values as parameters.
#pragma once

#include <coroutine>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Behaviour;

namespace internal {

enum class RoutineWait { Running, NextFrame, Seconds, EndOfFrame, Routine };

struct RoutineState {
    std::coroutine_handle<> handle;
    Behaviour* owner = nullptr;
    RoutineWait wait = RoutineWait::Running;
    double resumeAt = 0.0;
    std::int64_t waitFrame = 0;
    std::uint64_t waitSerial = 0;
    std::vector<std::weak_ptr<RoutineState>> waiters;
    bool running = false;
    bool stopped = false;
    bool finished = false;
};

} // namespace internal

struct NextFrame {};
struct WaitSeconds {
    float seconds = 0.0f;
};
struct EndOfFrame {};

class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<internal::RoutineState> _State) : m_State(std::move(_State)) {}

    // Stops the routine; stopping a finished or empty handle does nothing.
    void Stop();
    [[nodiscard]] bool IsRunning() const;
    [[nodiscard]] const std::weak_ptr<internal::RoutineState>& State() const { return m_State; }

private:
    std::weak_ptr<internal::RoutineState> m_State;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        internal::RoutineState* state = nullptr;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        auto await_transform(NextFrame);
        auto await_transform(WaitSeconds _Wait);
        auto await_transform(EndOfFrame);
        auto await_transform(RoutineHandle _Other);
        auto await_transform(Routine&& _Child);
    };

    Routine() = default;
    explicit Routine(Handle _Handle) : m_Handle(_Handle) {}
    Routine(Routine&& _Other) noexcept : m_Handle(_Other.m_Handle) { _Other.m_Handle = {}; }
    Routine& operator=(Routine&& _Other) noexcept {
        if (this != &_Other) {
            if (m_Handle) {
                m_Handle.destroy();
            }
            m_Handle = _Other.m_Handle;
            _Other.m_Handle = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (m_Handle) {
            m_Handle.destroy();
        }
    }

    // Hands the coroutine frame over to the scheduler.
    [[nodiscard]] Handle Release() {
        Handle h = m_Handle;
        m_Handle = {};
        return h;
    }

private:
    Handle m_Handle;
};

// Owns every running routine; the frame loop drives it. Routines resume in the order they started.
class RoutineScheduler {
public:
    static RoutineScheduler& Instance();

    RoutineHandle Start(Behaviour* _Owner, Routine _Routine);
    void Stop(const std::shared_ptr<internal::RoutineState>& _State);
    void StopAll(Behaviour* _Owner);
    void StopEverything();

    // Frame steps: routines waiting for the next frame or for seconds, then those waiting for the end.
    void ResumeTimed();
    void ResumeEndOfFrame();

    [[nodiscard]] std::size_t RunningCount() const;
    [[nodiscard]] std::size_t RunningCount(const Behaviour* _Owner) const;

    // Used by the awaiters.
    void BeginWait(internal::RoutineState& _State, internal::RoutineWait _Wait, double _Seconds);
    [[nodiscard]] std::shared_ptr<internal::RoutineState> Find(const internal::RoutineState* _State) const;

private:
    void Resume(const std::shared_ptr<internal::RoutineState>& _State);
    void Finish(const std::shared_ptr<internal::RoutineState>& _State);
    void Compact();

    std::vector<std::shared_ptr<internal::RoutineState>> m_Routines;
    std::uint64_t m_NextSerial = 0;
    int m_Depth = 0;
};

namespace internal {

struct SimpleAwaiter {
    RoutineWait wait = RoutineWait::NextFrame;
    double seconds = 0.0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> _Handle) const {
        RoutineScheduler::Instance().BeginWait(*_Handle.promise().state, wait, seconds);
    }
    void await_resume() const noexcept {}
};

struct RoutineAwaiter {
    std::weak_ptr<RoutineState> other;
    bool await_ready() const noexcept {
        auto state = other.lock();
        return !state || state->finished;
    }
    void await_suspend(std::coroutine_handle<Routine::promise_type> _Handle) const {
        RoutineState& self = *_Handle.promise().state;
        if (auto state = other.lock()) {
            state->waiters.push_back(RoutineScheduler::Instance().Find(&self));
        }
        RoutineScheduler::Instance().BeginWait(self, RoutineWait::Routine, 0.0);
    }
    void await_resume() const noexcept {}
};

struct ChildAwaiter {
    Routine child;
    Behaviour* owner = nullptr;
    std::weak_ptr<RoutineState> started;
    bool await_ready() {
        started = RoutineScheduler::Instance().Start(owner, std::move(child)).State();
        auto state = started.lock();
        return !state || state->finished;
    }
    void await_suspend(std::coroutine_handle<Routine::promise_type> _Handle) const {
        RoutineAwaiter{started}.await_suspend(_Handle);
    }
    void await_resume() const noexcept {}
};

} // namespace internal

inline auto Routine::promise_type::await_transform(NextFrame) {
    return internal::SimpleAwaiter{internal::RoutineWait::NextFrame, 0.0};
}
inline auto Routine::promise_type::await_transform(WaitSeconds _Wait) {
    return internal::SimpleAwaiter{internal::RoutineWait::Seconds, static_cast<double>(_Wait.seconds)};
}
inline auto Routine::promise_type::await_transform(EndOfFrame) {
    return internal::SimpleAwaiter{internal::RoutineWait::EndOfFrame, 0.0};
}
inline auto Routine::promise_type::await_transform(RoutineHandle _Other) {
    return internal::RoutineAwaiter{_Other.State()};
}
inline auto Routine::promise_type::await_transform(Routine&& _Child) {
    return internal::ChildAwaiter{std::move(_Child), state->owner, {}};
}

} // namespace engine
