// A compact view of the game's state after a frame, as the divergence report names it: the scene, the
// phase, the saved level and coins, and the current step's rating. A recorded run writes one whenever
// it changes, so a replay knows the recorded state of every frame and can name the first frame (and
// the field) where its own state differs. It reads the game like the scripted player's report does,
// from the managers' public state, and never changes it.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace crepe::replay {

struct StateDigest {
    std::string scene;
    std::optional<std::string> phase; // outside the game scene: none
    std::optional<int> level;         // saved level number, once the game scene is up
    std::optional<int> coins;
    // The rating the current step has earned so far: the pouring score over the shapes while pouring,
    // the cooking rating through cooking and the flips, the final rating with the customer and at the
    // end; none in the other steps.
    std::optional<float> rating;

    bool operator==(const StateDigest&) const = default;

    // The game as it stands now.
    [[nodiscard]] static StateDigest Read();

    [[nodiscard]] nlohmann::ordered_json ToJson() const;
    [[nodiscard]] static bool FromJson(const nlohmann::json& _Json, StateDigest& _Digest,
                                       std::string& _Error);

    // The first field that differs, as "coins: recorded 32, replayed 30"; empty when equal.
    [[nodiscard]] static std::string FirstDifference(const StateDigest& _Recorded,
                                                     const StateDigest& _Replayed);
};

} // namespace crepe::replay
