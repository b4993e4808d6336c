/*
 * Steers the sponge along a list of waypoints by moving the finger, and refills that list with
 * short scrubs once it runs out. Tick waits for the sponge to be shown for the thinking time,
 * builds the sweep, then on each frame advances m_Next and hands the current waypoint to Steer.
 * When the sweep is used up, NearestDirt supplies the next spot from the paint surface's pixels.
 * Waypoints are kept in the sponge's parent space and turned into screen points only in Steer. The
 * work ends when the sponge is no longer shown, not when the path is finished.
 */
#include "app/autoplay/CleaningPlayer.h"

#include "app/autoplay/Sight.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Screen.h"
#include "game/surface/Cleaner.h"
#include "game/surface/CookingContainer.h"
#include "game/surface/PaintSurface_Plane.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace crepe::autoplay {

namespace {

// Points of the lap round the edge.
constexpr int c_LapPoints = 24;
// Half the length of the back-and-forth scrub over a spot of dirt left after the sweep.
constexpr float c_ScrubReach = 0.2f;

Cleaner* TheSponge() {
    const CookingContainer* pan = CookingContainer::Instance();
    return pan != nullptr ? pan->GetCleaner() : nullptr;
}

const PaintSurface* TheDirt() {
    const CookingContainer* pan = CookingContainer::Instance();
    return pan != nullptr ? pan->GetPaintSurface() : nullptr;
}

// Without a parent, local and world space are the same, so the point passes through unchanged.
engine::Vector3 ToWorld(const Cleaner& _Cleaner, const engine::Vector3& _Local) {
    const engine::Transform* parent = _Cleaner.GetTransform()->GetParent();
    return parent != nullptr ? parent->TransformPoint(_Local) : _Local;
}

// A sponge without a model is judged by its own object alone.
bool IsSpongeShown(const Cleaner& _Cleaner) {
    const engine::Transform* model = _Cleaner.GetModel();
    return _Cleaner.IsPlaying() && _Cleaner.GetGameObject()->IsActiveInHierarchy() &&
           (model == nullptr || model->GetGameObject()->IsActiveInHierarchy());
}

} // namespace

std::vector<engine::Vector3> CleaningPlayer::SweepPath(const engine::Vector3& _Start, float _Radius) {
    std::vector<engine::Vector3> path;
    const float reach = std::max(0.0f, _Radius - c_ReachMargin);
    // The rounding down keeps the outer rows within reach. For a radius of 1.0, reach is 0.95, 1.9
    // / 0.45 rounds down to 4, and the 5 rows lie at z = -0.9, -0.45, 0, 0.45 and 0.9 from the
    // start.
    const int rows = std::max(1, static_cast<int>(std::floor(2.0f * reach / c_RowSpacing)) + 1);
    const float first = -0.5f * c_RowSpacing * static_cast<float>(rows - 1);
    for (int row = 0; row < rows; ++row) {
        const float z = first + c_RowSpacing * static_cast<float>(row);
        // Half the chord of the circle at this row: with reach 0.95 and z = -0.9 it is sqrt(0.9025
        // - 0.81), about 0.30, so the outer rows are short. The clamp guards the root against a
        // slightly negative value from rounding.
        const float half = std::sqrt(std::max(0.0f, reach * reach - z * z));
        const float side = row % 2 == 0 ? -1.0f : 1.0f;
        path.push_back(_Start + engine::Vector3(side * half, 0.0f, z));
        path.push_back(_Start + engine::Vector3(-side * half, 0.0f, z));
    }
    // The lap starts where the last row ended, on the far side.
    const float startAngle = std::atan2(path.back().x - _Start.x, path.back().z - _Start.z);
    // The loop includes both ends, so its last point falls on the first one again and closes the
    // lap. The angle is measured from z towards x, matching the swapped sine and cosine below.
    for (int i = 0; i <= c_LapPoints; ++i) {
        const float angle =
            startAngle + 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / c_LapPoints;
        path.push_back(_Start + engine::Vector3(std::sin(angle), 0.0f, std::cos(angle)) * reach);
    }
    return path;
}

void CleaningPlayer::Begin(PlayContext& _Context) {
    m_StartFrame = engine::Time::GetFrameCount();
    m_Speed = _Context.IsPaced() ? c_PacedSpeed : c_QuickSpeed;
    _Context.WaitFor("the sponge to show on the dirty pan");
}

void CleaningPlayer::End(PlayContext& _Context) {
    if (_Context.GetFinger().IsHolding()) {
        _Context.GetFinger().Release(_Context.Now());
    }
    _Context.Report().cleaning = engine::Time::GetFrameCount() - m_StartFrame;
}

// Scans the whole pixel grid, so it is costly; Tick calls it only when no waypoint is left. A
// pixel counts as dirt unless it carries the cleaner's colour or the surface's banned one. A
// surface that is not a plane, or has no size, yields nothing.
std::optional<engine::Vector3> CleaningPlayer::NearestDirt(const Cleaner& _Cleaner,
                                                           const PaintSurface& _Surface) const {
    const auto* plane = dynamic_cast<const PaintSurface_Plane*>(&_Surface);
    if (plane == nullptr || plane->GetPlaneSize() <= 0.0f) {
        return std::nullopt;
    }
    const engine::Transform* parent = _Cleaner.GetTransform()->GetParent();
    const engine::Vector3 sponge = _Cleaner.GetTransform()->GetPosition();
    const engine::Vector3 centre = _Surface.GetTransform()->GetPosition();
    const float s = plane->GetPlaneSize();
    const float pixel = s / static_cast<float>(PaintSurface::c_Size);
    float best = std::numeric_limits<float>::infinity();
    std::optional<engine::Vector3> found;
    for (int x = 0; x < PaintSurface::c_Size; ++x) {
        for (int y = 0; y < PaintSurface::c_Size; ++y) {
            const int hash = _Surface.GetHash(x, y);
            if (hash == _Cleaner.GetColorHash() || hash == _Surface.GetBannedHash()) {
                continue;
            }
            // Both pixel axes run against the world's x and z.
            const engine::Vector3 world =
                centre + engine::Vector3(0.5f * s - (static_cast<float>(x) + 0.5f) * pixel, 0.0f,
                                         0.5f * s - (static_cast<float>(y) + 0.5f) * pixel);
            // Height is left out, so a difference in level between the sponge and the surface does
            // not affect which spot is nearest.
            const float distance = glm::distance(engine::Vector3(world.x, 0.0f, world.z),
                                                 engine::Vector3(sponge.x, 0.0f, sponge.z));
            if (distance < best) {
                best = distance;
                found = parent != nullptr ? parent->InverseTransformPoint(world) : world;
            }
        }
    }
    if (found) {
        // Setting the height to the start's first makes d purely horizontal, so the reach test
        // below measures distance across the pan.
        found->y = _Cleaner.GetStartPosition().y;
        // Never ask the sponge beyond its reach: it would wait there for ever.
        engine::Vector3 d = *found - _Cleaner.GetStartPosition();
        const float reach = _Cleaner.GetMoveRadius() - c_ReachMargin;
        if (glm::length(d) > reach) {
            *found = _Cleaner.GetStartPosition() + glm::normalize(d) * reach;
        }
    }
    return found;
}

// Moves the finger by the screen offset between where the sponge is heading and the goal, so the
// finger need not stay on top of the sponge. A press or a release takes the whole tick, and
// dragging goes on at the next one. If a point has no screen position, the finger stays where it
// is for this frame.
void CleaningPlayer::Steer(PlayContext& _Context, const Cleaner& _Cleaner, const engine::Vector3& _Goal) {
    Finger& finger = _Context.GetFinger();
    const double now = _Context.Now();
    const glm::vec2 size = engine::Screen::GetSize();
    const auto sponge = Sight::ScreenPointOf(_Cleaner.GetTransform()->GetPosition());
    if (!finger.IsHolding()) {
        if (sponge) {
            finger.Press(*sponge, now); // on the sponge, as a hand would
        }
        return;
    }
    const glm::vec2 at = finger.GetPoint();
    const float edge = c_EdgeOfWidth * size.x;
    if (at.x < edge || at.y < edge || at.x > size.x - edge || at.y > size.y - edge) {
        finger.Release(now); // out of room: put the finger back on the sponge
        return;
    }
    const engine::Vector3 heading = ToWorld(_Cleaner, _Cleaner.GetTargetPosition());
    const auto from = Sight::ScreenPointOf(heading);
    const auto to = Sight::ScreenPointOf(ToWorld(_Cleaner, _Goal));
    const auto unit = Sight::ScreenPointOf(heading + engine::Vector3(1.0f, 0.0f, 0.0f));
    if (!from || !to || !unit) {
        return;
    }
    const glm::vec2 error = *to - *from;
    const float length = glm::length(error);
    // The projected length of one world unit along x turns the speed into pixels. At 3.5 units per
    // second, a frame of 0.02 s and 100 pixels per unit, the step is at most 7 pixels; an error of
    // 70 pixels is then closed by a tenth, and a small error is closed without overshooting.
    const float maxStep = m_Speed * engine::Time::GetDeltaTime() * glm::length(*unit - *from);
    if (length <= 1e-3f) {
        return;
    }
    finger.MoveTo(at + error * std::min(1.0f, maxStep / length), now);
}

void CleaningPlayer::Tick(PlayContext& _Context) {
    Cleaner* cleaner = TheSponge();
    const PaintSurface* dirt = TheDirt();
    const double now = _Context.Now();
    // Forgetting m_ReadySince makes the thinking time count from an unbroken showing. The path is
    // kept, so a sponge that comes back after the start resumes at the same waypoint.
    if (cleaner == nullptr || dirt == nullptr || !IsSpongeShown(*cleaner)) {
        if (_Context.GetFinger().IsHolding()) {
            _Context.GetFinger().Release(now); // the pan sparkles: the work is done
        }
        m_ReadySince = -1.0;
        return;
    }
    if (!m_Started) {
        if (m_ReadySince < 0.0) {
            m_ReadySince = now;
            _Context.Progress();
        }
        if (now < m_ReadySince + _Context.ThinkTime()) {
            return;
        }
        m_Started = true;
        m_Path = SweepPath(cleaner->GetStartPosition(), cleaner->GetMoveRadius());
        m_Next = 0;
        _Context.WaitFor("the sweep to wipe the pan clean");
    }
    // The stored percentage moves only when progress is reported, so slow wiping adds up across
    // frames until it passes the threshold.
    if (cleaner->GetPercent() > m_LastPercent + 0.002f) {
        m_LastPercent = cleaner->GetPercent();
        _Context.Progress();
    }
    // Both points are in the sponge's parent space. At most one waypoint is passed per tick.
    if (m_Next < m_Path.size() &&
        glm::distance(cleaner->GetTargetPosition(), m_Path[m_Next]) < c_ArriveDistance) {
        ++m_Next;
    }
    if (m_Next >= m_Path.size()) {
        // The sweep is done and the pan still is not clean: scrub the nearest dirt the player sees.
        const std::optional<engine::Vector3> spot = NearestDirt(*cleaner, *dirt);
        if (!spot) {
            return;
        }
        // Back and forth over it, across and along the pan in turn.
        const bool across = m_Scrubs++ % 2 == 0;
        const engine::Vector3 reach =
            across ? engine::Vector3(c_ScrubReach, 0.0f, 0.0f) : engine::Vector3(0.0f, 0.0f, c_ScrubReach);
        // One stroke out, one back and a return to the spot itself; after these three points Tick
        // looks for dirt again from the sponge's new position.
        m_Path = {*spot + reach, *spot - reach, *spot};
        m_Next = 0;
        _Context.WaitFor("the last spots of dirt to come off");
    }
    Steer(_Context, *cleaner, m_Path[m_Next]);
}

} // namespace crepe::autoplay
