// The toppings step: once the dispenser is over the crepe, on a line the player holds the finger down
// while the dispenser travels and lifts it while a moving obstacle would catch the falling pieces; on
// a drop it waits for the spot under the dispenser to be clear and taps. It sees the dispenser, the
// marked spots, the recipe strip and the obstacles, and learns each obstacle's back-and-forth from
// watching it, so it can tell where the obstacle will be when the pieces land. With a skill below 1 it
// sometimes ignores an obstacle (a line held through it, a drop tapped at once), but only on its
// first try at a block: once a block has started over it pays attention.
#pragma once

#include "app/autoplay/PhasePlayer.h"
#include "engine/math/Types.h"

#include <deque>
#include <glm/vec2.hpp>
#include <map>
#include <optional>
#include <utility>

namespace crepe::autoplay {

class ToppingsPlayer final : public PhasePlayer {
public:
    // Seconds a released piece may take to reach the crepe, and how far ahead the player looks.
    static constexpr double c_FallTime = 0.45;
    static constexpr double c_LookAhead = 0.35;
    // How long the player remembers an obstacle's motion.
    static constexpr double c_Memory = 6.0;

    void Begin(PlayContext& _Context) override;
    void Tick(PlayContext& _Context) override;
    void End(PlayContext& _Context) override;

private:
    // What the player has seen of one obstacle.
    struct Track {
        std::deque<std::pair<double, engine::Vector3>> history;
        engine::Vector3 moving{0.0f}; // its last clear velocity
        double lastTurn = -1.0;       // when it last turned round
        double halfPeriod = -1.0;     // seconds of one sweep, once two turns were seen
        bool seen = false;
    };

    void Look(PlayContext& _Context);
    void Watch(Track& _Track, const engine::Vector3& _Position, double _Now);
    // Where the obstacle will be _Ahead seconds from now, and how sure the player is of it: a motion
    // seen repeating is known; otherwise the player keeps a wide berth.
    [[nodiscard]] std::pair<engine::Vector3, float> Predict(const Track& _Track, double _Now,
                                                            double _Ahead) const;
    [[nodiscard]] bool IsDangerous(double _Now) const;
    [[nodiscard]] bool IsOverSpot() const;
    [[nodiscard]] glm::vec2 HoldPoint() const;
    void PlayLine(PlayContext& _Context, bool _Danger);
    void PlayDrop(PlayContext& _Context, bool _Danger);
    [[nodiscard]] bool MayBeCareless() const;

    std::map<int, Track> m_Obstacles; // by instance id
    engine::Vector3 m_Dispenser{0.0f};
    engine::Vector3 m_DispenserVelocity{0.0f}; // while it travels; kept while it waits
    bool m_HasLooked = false;
    bool m_DispenserReady = false;
    double m_ReadyTime = 0.0;
    bool m_OverSpot = false;
    int m_Block = -1;   // the recipe entry framed on the strip
    int m_Checked = 0;  // entries checked on the strip
    int m_Attempts = 0; // tries at the current block
    int m_Attempt = -1; // the guide line or spot of the current try
    bool m_InDanger = false;
    bool m_IgnoringDanger = false;
    bool m_DropDecided = false;
    bool m_DropRightly = true;
};

} // namespace crepe::autoplay
