/*
 * Observes a running game and writes down what a replay needs to repeat it. Start swaps in a
 * game-time clock and a held network answer, writes the start line and registers the recorder as
 * an input feed. In each frame BeginFrame notes an unusual frame time, Pump notes screen and
 * network changes, and EndFrame notes a changed state and flushes. Finish closes the recording
 * with the exit code and the saved values.
 */
#include "app/replay/RunRecorder.h"

#include "engine/core/Time.h"
#include "engine/platform/GameTimeClock.h"
#include "engine/platform/Services.h"
#include "engine/ui/Screen.h"

#include <bit>

namespace crepe::replay {

std::unique_ptr<RunRecorder> RunRecorder::Start(const std::filesystem::path& _Path, StartUp _StartUp,
                                                std::unique_ptr<engine::NetworkReachability> _NetworkSource,
                                                std::string& _Error) {
    // Read before the file is opened, so a store that cannot list its values leaves an existing
    // recording at that path untouched.
    std::optional<StoreSnapshot> store = StoreSnapshot::Read(engine::Services::Store());
    if (!store) {
        _Error = "cannot record: the store cannot list its saved values";
        return nullptr;
    }
    std::unique_ptr<RecordingWriter> writer = RecordingWriter::Open(_Path, _Error);
    if (!writer) {
        return nullptr;
    }
    _StartUp.store = std::move(*store);
    _StartUp.network = _NetworkSource->IsReachable();
    engine::Services::Install(std::make_unique<engine::GameTimeClock>(_StartUp.clock));
    auto network = std::make_unique<HeldNetwork>(_StartUp.network);
    // The services take ownership of the held answer. The recorder keeps this plain pointer to
    // change it later, so that service must stay installed as long as the recorder pumps.
    HeldNetwork* held = network.get();
    engine::Services::Install(std::move(network));
    writer->WriteStart(_StartUp);
    if (!writer->GetError().empty()) {
        _Error = writer->GetError();
        return nullptr;
    }
    return std::unique_ptr<RunRecorder>(
        new RunRecorder(std::move(writer), std::move(_StartUp), std::move(_NetworkSource), held));
}

// The screen size is taken from m_StartUp because the _StartUp parameter has already been moved
// from. This depends on m_StartUp being declared before the two size members.
RunRecorder::RunRecorder(std::unique_ptr<RecordingWriter> _Writer, StartUp _StartUp,
                         std::unique_ptr<engine::NetworkReachability> _NetworkSource, HeldNetwork* _Network)
    : m_Writer(std::move(_Writer)), m_StartUp(std::move(_StartUp)),
      m_NetworkSource(std::move(_NetworkSource)), m_Network(_Network), m_ScreenWidth(m_StartUp.screenWidth),
      m_ScreenHeight(m_StartUp.screenHeight) {
    m_Input = std::make_unique<engine::InputRecorder>(
        [this](const engine::FrameInputEvent& _Event) { m_Writer->WriteInput(_Event); });
    engine::Input::AddFeed(this);
}

RunRecorder::~RunRecorder() {
    engine::Input::RemoveFeed(this);
}

void RunRecorder::BeginFrame(double _DeltaTime) {
    // Compares the exact bits, so even the smallest deviation from the step is written and the
    // replay gets the identical value. The frame counter has not advanced yet: at a count of 9 the
    // time belongs to frame 10.
    if (std::bit_cast<std::uint64_t>(_DeltaTime) != std::bit_cast<std::uint64_t>(m_StartUp.step)) {
        m_Writer->WriteFrameTime(engine::Time::GetFrameCount() + 1, _DeltaTime);
    }
}

void RunRecorder::Pump() {
    const std::int64_t frame = engine::Time::GetFrameCount();
    if (engine::Screen::GetWidth() != m_ScreenWidth || engine::Screen::GetHeight() != m_ScreenHeight) {
        m_ScreenWidth = engine::Screen::GetWidth();
        m_ScreenHeight = engine::Screen::GetHeight();
        m_Writer->WriteScreen(frame, m_ScreenWidth, m_ScreenHeight);
    }
    // The held answer doubles as the last recorded one, so a line is written only when the real
    // answer differs from it.
    if (const bool reachable = m_NetworkSource->IsReachable(); reachable != m_Network->IsReachable()) {
        m_Network->Set(reachable);
        m_Writer->WriteNetwork(frame, reachable);
    }
}

void RunRecorder::EndFrame() {
    StateDigest state = StateDigest::Read();
    // Uses the same comparison as RunReplayer::EndFrame, so a state left out here is one the
    // replay would accept as equal. The first call finds no last state and always writes.
    if (!m_LastState || !StateDigest::FirstDifference(*m_LastState, state).empty()) {
        m_Writer->WriteState(engine::Time::GetFrameCount(), state);
        m_LastState = std::move(state);
    }
    m_Writer->Flush();
}

void RunRecorder::WriteReport(const std::string& _Line) {
    m_Writer->WriteReport(engine::Time::GetFrameCount(), _Line);
}

std::string RunRecorder::Finish(int _ExitCode) {
    if (!m_Finished) {
        m_Finished = true;
        // Input recording ends before the end line is written, because Parse refuses a line after
        // it. m_Finished prevents a second end line for the same reason.
        m_Input.reset();
        const std::optional<StoreSnapshot> store = StoreSnapshot::Read(engine::Services::Store());
        // A store that cannot be listed is recorded as an empty snapshot, and RunReplayer::Finish
        // falls back in the same way.
        m_Writer->WriteEnd(engine::Time::GetFrameCount(), _ExitCode, store.value_or(StoreSnapshot{}));
    }
    return m_Writer->GetError();
}

} // namespace crepe::replay
