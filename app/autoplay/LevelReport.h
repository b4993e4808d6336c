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
    std::map<std::string, float> ratings; // by step: "pouring", "cooking"...
    bool doubleFlip = false;              // the crepe was cooked by the double flip
    // Set once the plate reached the customer: the average of the ratings, and the customer's face
    // ("happy", "angry" or "sad").
    std::optional<float> finalRating;
    std::optional<std::string> reaction;
    int reward = 0; // coins banked at the end of the level
    std::int64_t frames = 0;
    double seconds = 0.0;                // game time from the level's start to its end
    std::vector<std::string> skipped;    // phases it had no player for; it pressed W there
    std::map<std::string, int> upgrades; // bought step of every upgrade when the level ended
    int spent = 0;                       // coins spent on upgrades since the last line
    int bonus = 0;                       // coins from offline earnings and the multiplied reward, since then
    // Advertisements shown since the last line; watched: rewarded videos that earned their reward.
    struct Ads {
        int banners = 0;
        int interstitials = 0;
        int rewarded = 0;
        int watched = 0;
    } ads;
    bool fastPour = false;                // the crepe was drawn by circling (only written when true)
    std::optional<std::int64_t> cleaning; // frames the pan cleaning took, when the pan was dirty

    [[nodiscard]] std::string ToJsonLine() const;
};

} // namespace crepe::autoplay
