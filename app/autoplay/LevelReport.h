// What the scripted player reports about one level: one JSON object on one line. Fields are only ever
// added, never renamed or removed (README, "The scripted player's report").
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace crepe::autoplay {

// One offer of the choice, by position.
struct OfferReport {
    std::string asset; // as --level takes it
    int index = -1;    // into the sorted regular catalogue; -1 for a VIP crepe or the tutorial's
    bool vip = false;
    bool rv = false; // choosing it needs a rewarded video
};

struct LevelReport {
    std::string asset; // the level's asset name, as --level takes it
    int level = 0;     // the saved level number while it was played (the offers were drawn for it)
    int play = 0;      // 1 for the first level of the run, 2 for the next...
    bool tutorial = false;
    std::vector<OfferReport> offers;      // empty for a level started directly
    std::optional<int> chosen;            // position of the offer chosen
    int pours = 0;                        // pours the player saw start
    int trashes = 0;                      // pours it undid with the trash button
    int mistakes = 0;                     // decisions it made wrong on purpose (skill below 1)
    std::map<std::string, float> ratings; // by step: "pouring", "cooking", "cream", "topping"
    bool doubleFlip = false;              // the crepe was cooked by the double flip
    int folds = 0;                        // flaps the player's swipes folded
    // Set once the plate reached the customer: the average of the ratings, and the customer's face
    // ("happy", "angry" or "sad").
    std::optional<float> finalRating;
    std::optional<std::string> reaction;
    int reward = 0;           // coins banked at the end of the level
    int coins = 0;            // coins saved after the level
    int vipLevel = 0;         // VIP crepes unlocked after the level
    float vipProgress = 0.0f; // the VIP crepe bar after the level, 0..1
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
    // Objects alive once the level's scene had loaded: the same from load to load unless one leaks.
    std::size_t objects = 0;

    [[nodiscard]] std::string ToJsonLine() const;
    // A level's name as --level takes it: the tutorial's and VIP crepes with their folder.
    [[nodiscard]] static std::string AssetNameOf(const std::string& _Name, bool _Tutorial, bool _VIP);
};

} // namespace crepe::autoplay
