// The contents of a recording (crepe --record FILE), read back for a replay. A recording is a text
// file of JSON objects, one per line, each with a "type"; the first line is the run's start
// (StartUp), then, in frame order:
//   {"type":"frame","frame":N,"dt":D}            frame N's game time, when it is not the fixed step
//   {"type":"pointer_down","frame":N,"x":X,"y":Y} an input event applied in frame N (also
//                                                 pointer_move, pointer_up, key_down, key_up)
//   {"type":"screen","frame":N,"width":W,"height":H}  the screen size from frame N on
//   {"type":"network","frame":N,"reachable":B}   the network answer from frame N on
//   {"type":"state","frame":N,...}               the game's state after frame N (StateDigest), written
//                                                 whenever it changes; frame 0 is after loading
//   {"type":"report","frame":N,"line":"..."}      a line the scripted player wrote in frame N
//   {"type":"end","frame":N,"exit":C,"store":{}}  the run ended after frame N with exit code C and
//                                                 these saved values
// A recording that stops before its end line (the run crashed) still replays up to its last frame.
#pragma once

#include "app/replay/StartUp.h"
#include "app/replay/StateDigest.h"
#include "app/replay/StoreSnapshot.h"
#include "engine/input/InputEvent.h"

#include <cstdint>
#include <filesystem>
#include <istream>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace crepe::replay {

struct Recording {
    struct Report {
        std::int64_t frame = 0;
        std::string line;
    };
    struct End {
        std::int64_t frame = 0;
        int exitCode = 0;
        StoreSnapshot store;
    };
    struct ScreenSize {
        int width = 0;
        int height = 0;
    };

    StartUp startUp;
    std::map<std::int64_t, double> frameTimes;
    std::vector<engine::FrameInputEvent> inputs;
    std::map<std::int64_t, ScreenSize> screens;
    std::map<std::int64_t, bool> networks;
    std::vector<std::pair<std::int64_t, StateDigest>> states;
    std::vector<Report> reports;
    std::optional<End> end;
    // The highest frame any line names.
    std::int64_t lastFrame = 0;

    // False with "FILE:LINE: field: problem" in _Error.
    [[nodiscard]] static bool Read(const std::filesystem::path& _Path, Recording& _Recording,
                                   std::string& _Error);
    // The same from a stream; _Name stands for the file in messages.
    [[nodiscard]] static bool Parse(std::istream& _Input, const std::string& _Name, Recording& _Recording,
                                    std::string& _Error);
};

} // namespace crepe::replay
