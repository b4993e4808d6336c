/*
 * Feeds a recorded run back into the engine and compares the outcome. Install puts the recorded
 * clock, network answer, saved values and screen size in place, and Attach registers the feed and
 * queues the input events. While frames run, Pump applies recorded changes, and EndFrame and
 * CheckReport compare the state and the report lines. They pass a mismatch to Diverge, which keeps
 * the first one and asks the application to quit. Finish turns all this into a verdict.
 */
#include "app/replay/RunReplayer.h"

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/platform/GameTimeClock.h"
#include "engine/platform/Services.h"
#include "engine/ui/Screen.h"

#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace crepe::replay {

RunReplayer::RunReplayer(Recording _Recording, std::string _Name)
    : m_Recording(std::move(_Recording)), m_Name(std::move(_Name)) {}

RunReplayer::~RunReplayer() {
    if (m_Attached) {
        engine::Input::RemoveFeed(this);
    }
}

void RunReplayer::Install() {
    const StartUp& startUp = m_Recording.startUp;
    engine::Services::Install(std::make_unique<engine::GameTimeClock>(startUp.clock));
    auto network = std::make_unique<HeldNetwork>(startUp.network);
    // Kept as a plain pointer for Pump, since the services own the object after the next line.
    m_Network = network.get();
    engine::Services::Install(std::move(network));
    // Writes into whichever store is installed at this moment, so the store for the replay has to
    // be in place before this call.
    startUp.store.WriteTo(engine::Services::Store());
    engine::Screen::SetSize(startUp.screenWidth, startUp.screenHeight);
}

void RunReplayer::Attach() {
    // A second call would register the feed again and build a new playback, so it does nothing.
    if (m_Attached) {
        return;
    }
    m_Attached = true;
    engine::Input::AddFeed(this);
    m_Playback = std::make_unique<engine::InputPlayback>();
    for (const engine::FrameInputEvent& event : m_Recording.inputs) {
        m_Playback->Add(event);
    }
}

std::int64_t RunReplayer::GetFrameCount() const {
    return m_Recording.end ? m_Recording.end->frame : m_Recording.lastFrame;
}

double RunReplayer::GetFrameTime(std::int64_t _Frame) const {
    const auto it = m_Recording.frameTimes.find(_Frame);
    // A frame without its own line ran at the fixed step, since RunRecorder::BeginFrame writes
    // only the times that differ from it.
    return it != m_Recording.frameTimes.end() ? it->second : m_Recording.startUp.step;
}

void RunReplayer::Pump() {
    const std::int64_t frame = engine::Time::GetFrameCount();
    // Looks for this exact frame and does not catch up on earlier ones, so Pump has to run in
    // every frame or a change is lost.
    if (const auto screen = m_Recording.screens.find(frame); screen != m_Recording.screens.end()) {
        engine::Screen::SetSize(screen->second.width, screen->second.height);
    }
    if (const auto network = m_Recording.networks.find(frame); network != m_Recording.networks.end()) {
        if (m_Network != nullptr) {
            m_Network->Set(network->second);
        }
    }
}

void RunReplayer::Diverge(std::int64_t _Frame, const std::string& _What) {
    // Only the first difference is kept, as later ones are often just its consequences.
    if (m_Divergence) {
        return;
    }
    std::array<char, 48> time{};
    std::snprintf(time.data(), time.size(), " (%.3f s of game time)", engine::Time::GetTimeAsDouble());
    m_Divergence =
        "replay " + m_Name + " diverges at frame " + std::to_string(_Frame) + time.data() + ": " + _What;
    engine::Application::Quit();
}

void RunReplayer::EndFrame() {
    const auto& states = m_Recording.states;
    if (states.empty() || m_Divergence) {
        return;
    }
    const std::int64_t frame = engine::Time::GetFrameCount();
    // Moves to the newest recorded state that is not later than this frame. With states at frames
    // 0, 3 and 7, frame 5 is compared with the state of frame 3, because a state holds until the
    // next one is recorded. m_State never moves back, so frames must come in rising order.
    while (m_State + 1 < states.size() && states[m_State + 1].first <= frame) {
        ++m_State;
    }
    if (states[m_State].first > frame) {
        return; // nothing recorded this early
    }
    const StateDigest replayed = StateDigest::Read();
    const StateDigest& recorded = states[m_State].second;
    if (const std::string difference = StateDigest::FirstDifference(recorded, replayed);
        !difference.empty()) {
        Diverge(frame, difference + "\n  recorded state: " + recorded.ToJson().dump() +
                           "\n  replayed state: " + replayed.ToJson().dump());
    }
}

void RunReplayer::CheckReport(const std::string& _Line) {
    const std::int64_t frame = engine::Time::GetFrameCount();
    const std::size_t index = m_Report++;
    const std::string which = "report line " + std::to_string(index + 1);
    if (index >= m_Recording.reports.size()) {
        Diverge(frame, which + " is not in the recording: " + _Line);
        return;
    }
    const Recording::Report& recorded = m_Recording.reports[index];
    if (recorded.line != _Line) {
        Diverge(frame, which + " differs\n  recorded: " + recorded.line + "\n  replayed: " + _Line);
    } else if (recorded.frame != frame) {
        Diverge(frame,
                which + " was written in frame " + std::to_string(recorded.frame) + " of the recording");
    }
}

// The checks run from the most to the least telling: a divergence already found, a run that ended
// early, a run cut short on purpose, a recording without an end, and then the report lines, exit
// code and saved values. A run cut short only after reaching the last recorded frame still gets
// the full check.
RunReplayer::Verdict RunReplayer::Finish(std::int64_t _Ran, int _ExitCode, bool _CutShort) {
    const std::int64_t total = GetFrameCount();
    // With 100 recorded frames, a run that stops by itself after 80 has diverged, while one cut
    // short at 80 gets exit code 0 and a message about the first 80.
    if (!m_Divergence && !_CutShort && _Ran < total) {
        Diverge(_Ran, "the run ended here, the recorded one after frame " + std::to_string(total));
    }
    if (m_Divergence) {
        return {c_DivergedExitCode, *m_Divergence};
    }
    if (_CutShort && _Ran < total) {
        return {0, "replay " + m_Name + ": no divergence in the first " + std::to_string(_Ran) + " of " +
                       std::to_string(total) + " recorded frames"};
    }
    // Without an end line there is no exit code or store to compare, so the result is the diverged
    // exit code even though the frames agreed.
    if (!m_Recording.end) {
        return {c_DivergedExitCode, "replay " + m_Name + ": the recording stops after frame " +
                                        std::to_string(total) +
                                        " without its end line (the recorded run did not finish); its frames "
                                        "replayed without divergence, the end is not known"};
    }
    const Recording::End& end = *m_Recording.end;
    // Surplus lines were caught in CheckReport as they were written. This finds the opposite case,
    // where recorded lines never came.
    if (m_Report < m_Recording.reports.size()) {
        Diverge(_Ran, "report line " + std::to_string(m_Report + 1) +
                          " was not written: " + m_Recording.reports[m_Report].line);
    } else if (_ExitCode != end.exitCode) {
        Diverge(_Ran, "exit code: recorded " + std::to_string(end.exitCode) + ", replayed " +
                          std::to_string(_ExitCode));
    } else {
        const StoreSnapshot store = StoreSnapshot::Read(engine::Services::Store()).value_or(StoreSnapshot{});
        if (const std::string difference = StoreSnapshot::FirstDifference(end.store, store);
            !difference.empty()) {
            Diverge(_Ran, "saved value " + difference);
        }
    }
    // One of the three end checks above may have just set this.
    if (m_Divergence) {
        return {c_DivergedExitCode, *m_Divergence};
    }
    return {0, "replay " + m_Name + " matches: " + std::to_string(_Ran) + " frames, " +
                   std::to_string(m_Recording.reports.size()) + " report line(s), " +
                   std::to_string(end.store.Size()) + " saved values"};
}

} // namespace crepe::replay
