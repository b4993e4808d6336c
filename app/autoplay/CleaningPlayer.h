// The pan cleaning step: puts the finger on the sponge and drags it in rows across the pan, then once
// round its edge, then over whatever dirt it still sees, until the pan sparkles. The sponge follows the
// finger's movement, so the player steers by where the sponge is heading.
#pragma once

#include "app/autoplay/PhasePlayer.h"
#include "engine/math/Types.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace crepe {
class Cleaner;
class PaintSurface;
} // namespace crepe

namespace crepe::autoplay {

class CleaningPlayer final : public PhasePlayer {
public:
    // Wiping speed in pan units per second: brisk headless, calmer in a window.
    static constexpr float c_QuickSpeed = 3.5f;
    static constexpr float c_PacedSpeed = 2.4f;
    // Distance between two rows of the sweep; the sponge is wider than that, so rows overlap.
    static constexpr float c_RowSpacing = 0.45f;
    // The sweep stays this far inside the sponge's reach.
    static constexpr float c_ReachMargin = 0.05f;
    // A waypoint is reached when the sponge heads to within this distance of it.
    static constexpr float c_ArriveDistance = 0.06f;
    // The finger is lifted and put back on the sponge when it comes this close to the screen's edge.
    static constexpr float c_EdgeOfWidth = 0.04f;

    void Begin(PlayContext& _Context) override;
    void Tick(PlayContext& _Context) override;
    void End(PlayContext& _Context) override;

    // The sweep, in the sponge's parent space: rows from the near side to the far side, alternating
    // direction, within _Radius of _Start, then a lap just inside that radius.
    [[nodiscard]] static std::vector<engine::Vector3> SweepPath(const engine::Vector3& _Start, float _Radius);

private:
    // The nearest spot still dirty, in the sponge's parent space; none once all looks clean.
    [[nodiscard]] std::optional<engine::Vector3> NearestDirt(const Cleaner& _Cleaner,
                                                             const PaintSurface& _Surface) const;
    void Steer(PlayContext& _Context, const Cleaner& _Cleaner, const engine::Vector3& _Goal);

    std::int64_t m_StartFrame = 0;
    double m_ReadySince = -1.0;
    bool m_Started = false;
    std::vector<engine::Vector3> m_Path;
    std::size_t m_Next = 0;
    float m_Speed = c_QuickSpeed;
    float m_LastPercent = 0.0f;
    int m_Scrubs = 0;
};

} // namespace crepe::autoplay
