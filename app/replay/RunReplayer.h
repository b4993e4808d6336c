// Replays a recording (crepe --replay FILE): the run starts as recorded (the executable applies the
// recorded start-up options), the store starts with the recorded values, the clock reads the recorded
// start plus game time, every frame gets its recorded game time, and the recorded input events are
// fed back at their frames as the only input that counts (engine::InputPlayback); the screen size and
// network answer change at the recorded frames. After every frame the game's state is compared with
// the recorded one, each report line of the scripted player with the recorded line, and at the end the
// exit code and every saved value. The first difference stops the replay and is named with its frame.
#pragma once

#include "app/replay/HeldNetwork.h"
#include "app/replay/Recording.h"
#include "engine/input/InputPlayback.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace crepe::replay {

class RunReplayer final : public engine::InputFeed {
public:
    struct Verdict {
        int exitCode = 0; // 0: the replay matches the recording (as far as it ran); 4: it diverged
        std::string message;
    };
    static constexpr int c_DivergedExitCode = 4;

    // _Name stands for the recording in messages.
    RunReplayer(Recording _Recording, std::string _Name);
    ~RunReplayer() override;
    RunReplayer(const RunReplayer&) = delete;
    RunReplayer& operator=(const RunReplayer&) = delete;

    [[nodiscard]] const StartUp& GetStartUp() const { return m_Recording.startUp; }

    // Installs the recorded clock and network answer, fills the installed (fresh) store with the
    // recorded values and sets the recorded screen size.
    void Install();
    // Starts feeding the recorded input and, pumped with the input feeds, the screen and network
    // changes (call where the recorded run made its recorder: after the window opened).
    void Attach();

    // The frames to run: up to the end line, or to the last recorded frame without one.
    [[nodiscard]] std::int64_t GetFrameCount() const;
    // The game time of frame _Frame.
    [[nodiscard]] double GetFrameTime(std::int64_t _Frame) const;

    void Pump() override;
    // After each frame, and once after loading (frame 0): compares the game's state; a difference
    // stops the run (Application::Quit).
    void EndFrame();
    // A line the scripted player writes.
    void CheckReport(const std::string& _Line);

    [[nodiscard]] bool HasDiverged() const { return m_Divergence.has_value(); }
    // The verdict once the frames have run: _Ran frames, the run's exit code, and whether the run was
    // cut short on purpose (--frames, a closed window), which leaves the end unchecked.
    [[nodiscard]] Verdict Finish(std::int64_t _Ran, int _ExitCode, bool _CutShort);

private:
    void Diverge(std::int64_t _Frame, const std::string& _What);

    Recording m_Recording;
    std::string m_Name;
    HeldNetwork* m_Network = nullptr; // installed in the services
    std::unique_ptr<engine::InputPlayback> m_Playback;
    bool m_Attached = false;
    std::size_t m_State = 0;  // the recorded state in force
    std::size_t m_Report = 0; // the next recorded report line
    std::optional<std::string> m_Divergence;
};

} // namespace crepe::replay
