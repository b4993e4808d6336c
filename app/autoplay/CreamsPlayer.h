// The creams step: once the piping bag has come down it holds a finger on the screen and lets go when
// the bag starts to leave; a dollop simply grows while held. Along a line it watches the obstacles
// that sweep across the guide: it learns each one's sweep, and lets go while going on would bring the
// bag into one, holding again once the way is clear. With a skill below 1 it may overlook an obstacle
// and pipe straight on (a mistake, which usually costs the line); after a touch it minds them all.
#pragma once

#include "app/autoplay/PhasePlayer.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"

#include <optional>
#include <vector>

namespace crepe {
class CreamEmitter;
class Obstacle;
} // namespace crepe

namespace crepe::autoplay {

class CreamsPlayer final : public PhasePlayer {
public:
    // Horizontal distance between the bag and an obstacle below which the player counts on a touch.
    static constexpr float c_SafeDistance = 0.42f;
    // How far ahead the player looks before going on, in seconds.
    static constexpr float c_LookAhead = 0.9f;
    // An obstacle closer than this to the bag (or to the guide ahead of it) is looked at.
    static constexpr float c_WatchDistance = 1.2f;
    // A bag rising faster than this (units per second) is leaving: the block is done.
    static constexpr float c_LeavingSpeed = 1.5f;
    // Movement below this between two frames is none.
    static constexpr float c_RestTolerance = 1e-4f;

    // One obstacle as the player has watched it: the line it sweeps along and how fast.
    struct Sweep {
        engine::Vector3 origin{0.0f}; // where it was first seen
        engine::Vector3 last{0.0f};
        std::optional<engine::Vector3> axis; // unit direction of its motion, once it moved
        float sMin = 0.0f;                   // extent seen along the axis, from origin
        float sMax = 0.0f;
        float s = 0.0f;
        int direction = 0; // +1 or -1 along the axis, 0 before it moved
        int turns = 0;     // direction changes seen: from 2 on, both ends are known
        float speed = 0.0f;

        void Observe(const engine::Vector3& _Position, float _DeltaTime);
        // Where it will be _Time seconds from now, going back and forth between the ends seen.
        [[nodiscard]] engine::Vector3 Predict(float _Time) const;
        [[nodiscard]] bool KnowsBothEnds() const { return !axis || turns >= 2; }
    };

    void Begin(PlayContext& _Context) override;
    void Tick(PlayContext& _Context) override;
    void End(PlayContext& _Context) override;

    // Points along the polyline _Path from its point nearest _From, every _Step, _Count of them.
    [[nodiscard]] static std::vector<engine::Vector3> WalkAhead(const std::vector<engine::Vector3>& _Path,
                                                                const engine::Vector3& _From, float _Step,
                                                                int _Count);

private:
    struct Watched {
        engine::Ref<Obstacle> obstacle;
        Sweep sweep;
        bool judged = false;   // the player has decided whether to mind it
        bool overlook = false; // and decided wrongly: it pipes on regardless
    };

    void WatchObstacles(PlayContext& _Context, const engine::Vector3& _Bag,
                        const std::vector<engine::Vector3>& _Guide);
    // Whether piping on for the look-ahead keeps clear of every obstacle minded; and whether
    // standing still does.
    [[nodiscard]] bool IsClear(const std::vector<engine::Vector3>& _Ahead) const;
    [[nodiscard]] std::vector<engine::Vector3> GuideAhead(const engine::Vector3& _Bag) const;
    void Hold(PlayContext& _Context);
    void Release(PlayContext& _Context);

    engine::Ref<CreamEmitter> m_Bag;
    std::optional<engine::Vector3> m_LastBagPosition;
    int m_RestFrames = 0;
    bool m_Working = false; // the bag came down and the player is at work on its block
    bool m_Left = false;    // the bag is leaving: its block is done
    // The last bag went before its block was done (an obstacle was touched): the line is played again
    // and, having just paid for it, the player minds every obstacle this time.
    bool m_Warned = false;
    float m_BagSpeed = 0.0f; // seen along the guide while holding
    std::vector<Watched> m_Watched;
};

} // namespace crepe::autoplay
