/*
 * Turns the values gathered during a level into one line of JSON. ToJsonLine uses ordered_json
 * throughout, so keys come out in the order they are assigned here. Most absent values are written
 * as null and empty lists as empty containers, while fast_pour and cleaning are left out when they
 * do not apply.
 */
#include "app/autoplay/LevelReport.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace crepe::autoplay {

namespace {
// Ratings and times keep a few decimals: enough to compare runs, short enough to read.
double Rounded(double _Value, double _Scale) {
    // With a scale of 1e4, 0.87654 becomes 8765.4, then 8765, then 0.8765.
    return std::round(_Value * _Scale) / _Scale;
}
} // namespace

// The tutorial folder wins when both flags are set.
std::string LevelReport::AssetNameOf(const std::string& _Name, bool _Tutorial, bool _VIP) {
    return _Tutorial ? "Tutorial/" + _Name : _VIP ? "VIPLevels/" + _Name : _Name;
}

std::string LevelReport::ToJsonLine() const {
    nlohmann::ordered_json line;
    line["asset"] = asset;
    line["level"] = level;
    line["play"] = play;
    line["tutorial"] = tutorial;
    // Created as an array explicitly, so a level without offers prints [] and not null.
    nlohmann::ordered_json choices = nlohmann::ordered_json::array();
    for (const OfferReport& offer : offers) {
        choices.push_back(
            {{"asset", offer.asset}, {"index", offer.index}, {"vip", offer.vip}, {"rv", offer.rv}});
    }
    line["offers"] = choices;
    // A default-built JSON value is null, which is what a level without a choice gets.
    line["chosen"] = chosen ? nlohmann::ordered_json(*chosen) : nlohmann::ordered_json();
    line["pours"] = pours;
    line["trashes"] = trashes;
    line["mistakes"] = mistakes;
    nlohmann::ordered_json steps = nlohmann::ordered_json::object();
    for (const auto& [step, rating] : ratings) {
        // A float widened to double shows its binary error, 0.9 as 0.89999998; the rounding
        // removes it.
        steps[step] = Rounded(rating, 1e4);
    }
    line["ratings"] = steps;
    line["double_flip"] = doubleFlip;
    line["folds"] = folds;
    line["final"] =
        finalRating ? nlohmann::ordered_json(Rounded(*finalRating, 1e4)) : nlohmann::ordered_json(nullptr);
    line["reaction"] = reaction ? nlohmann::ordered_json(*reaction) : nlohmann::ordered_json(nullptr);
    line["reward"] = reward;
    line["coins"] = coins;
    line["vip_level"] = vipLevel;
    line["vip_progress"] = Rounded(vipProgress, 1e4);
    line["frames"] = frames;
    line["seconds"] = Rounded(seconds, 1e3);
    line["skipped"] = skipped;
    nlohmann::ordered_json bought = nlohmann::ordered_json::object();
    for (const auto& [key, step] : upgrades) {
        bought[key] = step;
    }
    line["upgrades"] = bought;
    line["spent"] = spent;
    line["bonus"] = bonus;
    line["ads"] = {{"banner", ads.banners},
                   {"interstitial", ads.interstitials},
                   {"rewarded", ads.rewarded},
                   {"watched", ads.watched}};
    // The key is present only when true, so a reader must take its absence as false.
    if (fastPour) {
        line["fast_pour"] = true;
    }
    if (cleaning) {
        line["cleaning"] = *cleaning;
    }
    line["objects"] = objects;
    // Without an indent argument dump() adds no line breaks, and it escapes those inside strings,
    // so the report stays on one line. It throws if a string is not valid UTF-8.
    return line.dump();
}

} // namespace crepe::autoplay
