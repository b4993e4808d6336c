/*
 * Runs routines from their first step to the destruction of their coroutine frame. Start takes
 * over the frame and runs it to its first wait, which the awaiters record through BeginWait.
 * ResumeTimed and ResumeEndOfFrame then collect the routines that are due and pass them to Resume,
 * which hands a completed or stopped one to Finish, and Finish resumes whatever waited on it.
 * These calls can nest, so m_Depth counts the active Resume calls and Compact runs only when it is
 * back at zero.
 */
#include "engine/core/Routine.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <exception>

namespace engine {

using internal::RoutineState;
using internal::RoutineWait;

// Rethrows the exception in flight to get at its message. The coroutine then goes on to its final
// suspend, so Resume finds it done and finishes it, and its waiters continue as after a normal
// end.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("A routine stopped on an exception: ", e.what());
    } catch (...) {
        Log::Error("A routine stopped on an unknown exception");
    }
    if (state) {
        state->stopped = true;
    }
}

void RoutineHandle::Stop() {
    if (auto state = m_State.lock()) {
        RoutineScheduler::Instance().Stop(state);
    }
}

bool RoutineHandle::IsRunning() const {
    auto state = m_State.lock();
    return state && !state->finished && !state->stopped;
}

RoutineScheduler& RoutineScheduler::Instance() {
    static RoutineScheduler s_Instance;
    return s_Instance;
}

RoutineHandle RoutineScheduler::Start(Behaviour* _Owner, Routine _Routine) {
    Routine::Handle handle = _Routine.Release();
    if (!handle) {
        return RoutineHandle();
    }
    auto state = std::make_shared<RoutineState>();
    state->handle = handle;
    state->owner = _Owner;
    // Both links must exist before the first Resume: awaiters reach the state through the promise,
    // and RoutineAwaiter looks it up in m_Routines with Find.
    handle.promise().state = state.get();
    m_Routines.push_back(state);
    Resume(state);
    return RoutineHandle(state);
}

// The frame number keeps ResumeTimed from resuming the routine in the frame where the wait began.
// The new serial tells this wait apart from earlier ones of the same routine. A wait of 0.5 begun
// at time 2.0 gives resumeAt 2.5.
void RoutineScheduler::BeginWait(RoutineState& _State, RoutineWait _Wait, double _Seconds) {
    _State.wait = _Wait;
    _State.waitFrame = Time::GetFrameCount();
    _State.resumeAt = Time::GetTimeAsDouble() + _Seconds;
    _State.waitSerial = ++m_NextSerial;
}

std::shared_ptr<RoutineState> RoutineScheduler::Find(const RoutineState* _State) const {
    for (const auto& state : m_Routines) {
        if (state.get() == _State) {
            return state;
        }
    }
    return nullptr;
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& _State) {
    if (_State->finished || _State->stopped) {
        return;
    }
    _State->wait = RoutineWait::Running;
    _State->running = true;
    ++m_Depth;
    _State->handle.resume();
    --m_Depth;
    _State->running = false;
    // A stop requested while the routine ran only set the flag, so it takes effect here, once the
    // frame is suspended and may be destroyed.
    if (_State->handle.done() || _State->stopped) {
        Finish(_State);
    }
    if (m_Depth == 0) {
        Compact();
    }
}

void RoutineScheduler::Finish(const std::shared_ptr<RoutineState>& _State) {
    if (_State->finished) {
        return;
    }
    // Set before the frame is destroyed and the waiters run, so a nested Finish or Resume of this
    // routine returns at once.
    _State->finished = true;
    _State->stopped = true;
    if (_State->handle) {
        _State->handle.destroy();
        _State->handle = {};
    }
    // Whoever waits on this routine goes on at once, in the order they started waiting.
    const auto waiters = std::move(_State->waiters);
    for (const auto& weak : waiters) {
        if (auto waiter = weak.lock()) {
            if (waiter->wait == RoutineWait::Routine) {
                Resume(waiter);
            }
        }
    }
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& _State) {
    if (_State->finished) {
        return;
    }
    _State->stopped = true;
    // A running routine cannot lose its frame under its own feet: Resume finishes it at its next wait.
    if (!_State->running) {
        Finish(_State);
        if (m_Depth == 0) {
            Compact();
        }
    }
}

void RoutineScheduler::StopAll(Behaviour* _Owner) {
    // Iterates over a copy, because Stop can resume waiters that start routines, and can compact
    // the list.
    const auto routines = m_Routines;
    for (const auto& state : routines) {
        if (state->owner == _Owner) {
            Stop(state);
        }
    }
}

void RoutineScheduler::StopEverything() {
    const auto routines = m_Routines;
    for (const auto& state : routines) {
        Stop(state);
    }
    m_Routines.clear();
}

void RoutineScheduler::ResumeTimed() {
    const std::int64_t frame = Time::GetFrameCount();
    const double now = Time::GetTimeAsDouble();
    std::vector<std::pair<std::shared_ptr<RoutineState>, std::uint64_t>> ready;
    for (const auto& state : m_Routines) {
        // A wait begun in frame 10 is first considered in frame 11, however short it is.
        if (state->finished || state->stopped || state->waitFrame >= frame) {
            continue;
        }
        const bool due = state->wait == RoutineWait::NextFrame ||
                         (state->wait == RoutineWait::Seconds && now + Time::c_Tolerance >= state->resumeAt);
        if (due) {
            // Resuming can grow or compact m_Routines, so the due routines are gathered first,
            // each with the serial of the wait that made it due.
            ready.emplace_back(state, state->waitSerial);
        }
    }
    for (const auto& [state, serial] : ready) {
        // Skip routines that were stopped or moved on by an earlier one in this pass.
        if (state->waitSerial == serial && state->wait != RoutineWait::Running) {
            Resume(state);
        }
    }
}

void RoutineScheduler::ResumeEndOfFrame() {
    std::vector<std::pair<std::shared_ptr<RoutineState>, std::uint64_t>> ready;
    for (const auto& state : m_Routines) {
        // There is no frame check here, so a wait begun earlier in the same frame ends now. One
        // begun during this pass gets a new serial and stays until the next call.
        if (!state->finished && !state->stopped && state->wait == RoutineWait::EndOfFrame) {
            ready.emplace_back(state, state->waitSerial);
        }
    }
    for (const auto& [state, serial] : ready) {
        if (state->waitSerial == serial && state->wait == RoutineWait::EndOfFrame) {
            Resume(state);
        }
    }
}

std::size_t RoutineScheduler::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(m_Routines.begin(), m_Routines.end(), [](const auto& s) { return !s->finished; }));
}

std::size_t RoutineScheduler::RunningCount(const Behaviour* _Owner) const {
    return static_cast<std::size_t>(std::count_if(m_Routines.begin(), m_Routines.end(), [&](const auto& s) {
        return !s->finished && s->owner == _Owner;
    }));
}

void RoutineScheduler::Compact() {
    std::erase_if(m_Routines, [](const auto& s) { return s->finished; });
}

} // namespace engine
