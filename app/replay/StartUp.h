// What a recorded run started from, the first line of its recording: the seed and the start-up
// options that shape the game (scene, level, the scripted player's settings, the advertising
// stand-in's mode, the clock offset), whether it ran in a window, the local time and the network
// answer it started with, the screen size, the fixed step and every value the store held. The data
// folder is not part of it: a replay runs on a fresh temporary store filled with these values.
#pragma once

#include "app/CommandLine.h"
#include "app/replay/StoreSnapshot.h"
#include "engine/platform/Clock.h"

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace crepe::replay {

inline constexpr const char* c_FormatName = "crepe-replay";
inline constexpr int c_FormatVersion = 1;

struct StartUp {
    // From the command line.
    std::uint32_t seed = 0;
    std::string scene;
    std::string level;
    std::optional<int> autoplay;
    float autoplaySkill = 1.0f;
    bool autoplayShop = true;
    std::string autoplayPick = "random";
    std::string ads = "fill";
    double clockOffsetHours = 0.0; // as given; `clock` already includes it
    // From the platform when the run started.
    bool window = false;
    engine::DateTime clock;
    bool network = true;
    int screenWidth = 0;
    int screenHeight = 0;
    double step = 0.0; // the fixed step of frames without a recorded time of their own
    StoreSnapshot store;

    // The command-line part of _Options.
    [[nodiscard]] static StartUp FromOptions(const Options& _Options);
    // Puts the recorded command-line part into _Options, for the replay to start alike.
    void ApplyTo(Options& _Options) const;

    [[nodiscard]] nlohmann::ordered_json ToJson() const;
    // False with the problem, naming the field, in _Error.
    [[nodiscard]] static bool FromJson(const nlohmann::json& _Json, StartUp& _StartUp, std::string& _Error);
};

} // namespace crepe::replay
