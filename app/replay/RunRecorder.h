// Records a run (crepe --record FILE) into a recording (see Recording.h): the start line, each
// frame's game time when it is not the fixed step, every input event as the engine applies it
// (engine::InputRecorder: a window, the scripted player and anything else alike), the screen size and
// network answer when they change, the game's state whenever it changes, the scripted player's report
// lines, and the end with the saved values.
//
// So that a replay can read the same outside world, the run reads the local time through a clock that
// follows game time from the machine's reading at the start (engine::GameTimeClock), and the network
// answer is held for whole frames (HeldNetwork). The recorder is pumped with the input feeds, after the
// window's, and the replay applies the recorded screen and network changes at the same point.
#pragma once

#include "app/replay/HeldNetwork.h"
#include "app/replay/RecordingWriter.h"
#include "app/replay/StartUp.h"
#include "app/replay/StateDigest.h"
#include "engine/input/InputRecorder.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace crepe::replay {

class RunRecorder final : public engine::InputFeed {
public:
    // Installs the game-time clock starting at _StartUp.clock and the held network answer (first read
    // from _NetworkSource), fills _StartUp.store from the installed store, writes the start line and
    // starts hearing input. Null with the reason in _Error.
    [[nodiscard]] static std::unique_ptr<RunRecorder>
    Start(const std::filesystem::path& _Path, StartUp _StartUp,
          std::unique_ptr<engine::NetworkReachability> _NetworkSource, std::string& _Error);
    ~RunRecorder() override;
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;

    // Before each frame: its game time.
    void BeginFrame(double _DeltaTime);
    // At the start of each frame, with the input feeds: the screen size and network answer.
    void Pump() override;
    // After each frame, and once after loading (frame 0): the game's state when it changed.
    void EndFrame();
    void WriteReport(const std::string& _Line);
    // The end line with the saved values; the first write problem, or empty.
    [[nodiscard]] std::string Finish(int _ExitCode);

private:
    RunRecorder(std::unique_ptr<RecordingWriter> _Writer, StartUp _StartUp,
                std::unique_ptr<engine::NetworkReachability> _NetworkSource, HeldNetwork* _Network);

    std::unique_ptr<RecordingWriter> m_Writer;
    StartUp m_StartUp;
    std::unique_ptr<engine::NetworkReachability> m_NetworkSource;
    HeldNetwork* m_Network = nullptr; // installed in the services
    std::unique_ptr<engine::InputRecorder> m_Input;
    int m_ScreenWidth = 0;
    int m_ScreenHeight = 0;
    std::optional<StateDigest> m_LastState;
    bool m_Finished = false;
};

} // namespace crepe::replay
