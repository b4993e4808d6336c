// Options of the crepe executable.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace crepe {

struct Options {
    bool headless = false;
    bool help = false;
    bool checkContent = false; // check every asset, list every problem and exit: nothing is played
    std::optional<std::int64_t> frames;
    std::optional<std::uint32_t> seed;
    std::string dataDir;
    std::string scene;
    std::string screenshot; // PNG file of the last frame; empty: none
    // Size in pixels of the headless screen (and so of its screenshots); unset: 1080x1920.
    std::optional<int> screenWidth;
    std::optional<int> screenHeight;
    std::string level;             // asset name of a level to start directly; empty: through the menu
    std::optional<int> autoplay;   // levels the scripted player plays; unset: a person plays
    float autoplaySkill = 1.0f;    // chance that each of the scripted player's decisions is right
    bool autoplayShop = true;      // the scripted player buys upgrades on the main menu
    std::string ads = "fill";      // how the desktop advertising stand-in answers loads: fill, nofill, fail
    double clockOffsetHours = 0.0; // the game's clock runs this many hours ahead of the machine's
    bool networkOff = false;       // the desktop reports no network, to show the no-network screen
    // Taps of a headless run: pixels from the screen's top-left corner, at seconds of game time.
    struct Tap {
        int x = 0;
        int y = 0;
        double seconds = 0.0;
    };
    std::vector<Tap> taps;
    // Which offer the scripted player chooses: left, middle, right or random.
    std::string autoplayPick = "random";
    std::string record; // recording of the run to write; empty: none
    std::string replay; // recording to replay; empty: none
};

// Fills _Options from the arguments; false with a message naming the bad argument.
[[nodiscard]] bool ParseCommandLine(const std::vector<std::string>& _Args, Options& _Options,
                                    std::string& _Error);

[[nodiscard]] std::string UsageText();

} // namespace crepe
