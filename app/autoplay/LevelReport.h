// What the scripted player reports about one level: one JSON object on one line. Fields are only ever
// added, never renamed or removed (README, "The scripted player's report").
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace crepe::autoplay {

struct LevelReport {
    std::string asset; // the level's asset name, as --level takes it
    int level = 0;     // the saved level number while it was played
    int play = 0;      // 1 for the first level of the run, 2 for the next...
    bool tutorial = false;
    int pours = 0;                        // pours the player saw start
    int trashes = 0;                      // pours it undid with the trash button
    int mistakes = 0;                     // decisions it made wrong on purpose (skill below 1)
    std::map<std::string, float> ratings; // by step: "pouring"...
    int reward = 0;                       // coins banked at the end of the level
    std::int64_t frames = 0;
    double seconds = 0.0;                 // game time from the level's start to its end
    std::vector<std::string> skipped;     // phases it had no player for; it pressed W there
    bool fastPour = false;                // the crepe was drawn by circling (only written when true)
    std::optional<std::int64_t> cleaning; // frames the pan cleaning took, when the pan was dirty

    [[nodiscard]] std::string ToJsonLine() const;
};

} // namespace crepe::autoplay
