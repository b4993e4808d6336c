/*
 * Pipes cream by holding the finger down while the way ahead is clear and lifting it when an
 * obstacle would meet the bag. Each tick finds the current bag, collects the guide line in front
 * of it and updates what has been seen of the obstacles. Their movement is learnt by observation
 * as a sweep along a straight axis, then extrapolated and compared with the bag's own expected
 * positions. A bag goes from coming down, to working, to leaving, and a change of bag starts that
 * cycle again.
 */
#include "app/autoplay/CreamsPlayer.h"

#include "app/autoplay/Sight.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/LineRendererPlus.h"
#include "engine/ui/Screen.h"
#include "game/garnish/CreamEmitter.h"
#include "game/garnish/Obstacle.h"
#include "game/garnish/PathLine.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

namespace crepe::autoplay {

namespace {

// The guide starts at most a sampling step behind the bag: its point nearest the bag is among these.
constexpr std::size_t c_NearestSearchSegments = 4;
// A bag speed taken before the player has seen the bag move (a little faster than any line runs).
constexpr float c_GuessedBagSpeed = 2.0f;

// Distances between bag, guide and obstacles ignore height, since these need not lie at the same
// level.
float Horizontal(const engine::Vector3& _A, const engine::Vector3& _B) {
    return glm::length(engine::Vector2(_A.x - _B.x, _A.z - _B.z));
}

engine::Vector3 NearestOnSegment(const engine::Vector3& _P, const engine::Vector3& _A,
                                 const engine::Vector3& _B) {
    const engine::Vector3 ab = _B - _A;
    const float length = glm::dot(ab, ab);
    // A segment of zero length would divide by zero, so it answers with its first end.
    const float t = length > 0.0f ? std::clamp(glm::dot(_P - _A, ab) / length, 0.0f, 1.0f) : 0.0f;
    return _A + ab * t;
}

} // namespace

// Learns the sweep from one new position. The axis is fixed by the first real movement, and later
// positions are projected on it from the origin, so small moves skipped as rest are not lost from
// s.
void CreamsPlayer::Sweep::Observe(const engine::Vector3& _Position, float _DeltaTime) {
    const engine::Vector3 moved = _Position - last;
    last = _Position;
    if (glm::length(moved) <= c_RestTolerance || !(_DeltaTime > 0.0f)) {
        return;
    }
    if (!axis) {
        axis = glm::normalize(moved);
    }
    const float next = glm::dot(_Position - origin, *axis);
    const float step = next - s;
    s = next;
    sMin = std::min(sMin, s);
    sMax = std::max(sMax, s);
    const int now = step >= 0.0f ? 1 : -1;
    // Each reversal is counted as an end seen; Predict needs two of them before it trusts sMin and
    // sMax as the turning points.
    if (direction != 0 && now != direction) {
        ++turns;
    }
    direction = now;
    const float seen = std::abs(step) / _DeltaTime;
    // Smooths out uneven frames: a known speed of 2.0 and a new reading of 3.0 give 1.4 + 0.9 =
    // 2.3. The first reading is taken whole.
    speed = speed > 0.0f ? speed * 0.7f + seen * 0.3f : seen;
}

engine::Vector3 CreamsPlayer::Sweep::Predict(float _Time) const {
    if (!axis || direction == 0) {
        return last;
    }
    float at = s;
    float left = speed * _Time;
    int way = direction;
    if (turns < 2) {
        at += static_cast<float>(way) * left;
    } else {
        // Back and forth between the two ends seen.
        for (int bounce = 0; bounce < 16 && left > 0.0f; ++bounce) {
            const float room = way > 0 ? sMax - at : at - sMin;
            if (left <= room) {
                at += static_cast<float>(way) * left;
                break;
            }
            at = way > 0 ? sMax : sMin;
            left -= std::max(room, 0.0f);
            way = -way;
        }
    }
    return origin + *axis * at;
}

// Returns _Count + 1 points for a path that is not empty: the first is the bag's place on the
// guide, and point k lies k steps further on. IsClear relies on this to match point k with time k.
std::vector<engine::Vector3> CreamsPlayer::WalkAhead(const std::vector<engine::Vector3>& _Path,
                                                     const engine::Vector3& _From, float _Step, int _Count) {
    std::vector<engine::Vector3> points;
    if (_Path.empty()) {
        return points;
    }
    if (_Path.size() == 1) {
        points.assign(static_cast<std::size_t>(_Count) + 1, _Path.front());
        return points;
    }
    // The guide's point nearest the bag, among its first segments.
    std::size_t segment = 0;
    float best = std::numeric_limits<float>::infinity();
    engine::Vector3 start = _Path.front();
    // Searching only the first segments keeps a guide that loops back near the bag from making the
    // walk start on a later part.
    const std::size_t search = std::min(_Path.size() - 1, c_NearestSearchSegments);
    for (std::size_t i = 0; i < search; ++i) {
        const engine::Vector3 nearest = NearestOnSegment(_From, _Path[i], _Path[i + 1]);
        const float distance = glm::distance(nearest, _From);
        if (distance < best) {
            best = distance;
            segment = i;
            start = nearest;
        }
    }
    points.push_back(start);
    engine::Vector3 at = start;
    for (int k = 0; k < _Count; ++k) {
        float left = _Step;
        // A step may cross several segments: with corners at 0, 1 and 3 on a line and a step of
        // 0.75, the second step spends 0.25 to reach 1 and 0.5 beyond it, ending at 1.5. Repeated
        // corners leave no room and are passed over without a division. At the guide's end the
        // last point is repeated.
        while (left > 0.0f && segment + 1 < _Path.size()) {
            const engine::Vector3& to = _Path[segment + 1];
            const float room = glm::distance(at, to);
            if (left < room) {
                at += (to - at) * (left / room);
                left = 0.0f;
            } else {
                at = to;
                left -= room;
                ++segment;
            }
        }
        points.push_back(at);
    }
    return points;
}

void CreamsPlayer::Begin(PlayContext& _Context) {
    _Context.WaitFor("the piping bag to come down");
}

void CreamsPlayer::End(PlayContext& _Context) {
    Release(_Context);
}

void CreamsPlayer::Hold(PlayContext& _Context) {
    Finger& finger = _Context.GetFinger();
    // A finger already down stays where it is, so Tick can call this on every clear frame without
    // starting a new press.
    if (finger.IsHolding()) {
        return;
    }
    // Anywhere on the scene will do; low on the screen, where the finger hides nothing of the crepe.
    const glm::vec2 size = engine::Screen::GetSize();
    glm::vec2 point(size.x * 0.5f, size.y * 0.2f);
    if (Sight::IsCoveredByInterface(point)) {
        point = glm::vec2(size.x * 0.5f, size.y * 0.5f);
    }
    finger.Press(point, _Context.Now());
}

void CreamsPlayer::Release(PlayContext& _Context) {
    _Context.GetFinger().Release(_Context.Now());
}

// Returns the first guide, in world space, whose starting point is within watching distance of the
// bag. An empty result has a meaning for Tick: there is no line to follow, so it holds without
// checking obstacles.
std::vector<engine::Vector3> CreamsPlayer::GuideAhead(const engine::Vector3& _Bag) const {
    std::vector<engine::Vector3> guide;
    for (const PathLine* path : engine::FindObjectsOfType<PathLine>()) {
        const engine::LineRendererPlus* line = path->GetLineInstance();
        if (line == nullptr || path->GetGameObject()->IsDestroyRequested()) {
            continue;
        }
        const engine::Transform* space = line->GetTransform();
        for (const engine::Vector3& point : line->GetPositions()) {
            guide.push_back(space->TransformPoint(point));
        }
        if (!guide.empty() && Horizontal(guide.front(), _Bag) < c_WatchDistance) {
            return guide; // the guide the bag works on
        }
        guide.clear();
    }
    return guide;
}

void CreamsPlayer::WatchObstacles(PlayContext& _Context, const engine::Vector3& _Bag,
                                  const std::vector<engine::Vector3>& _Guide) {
    // Dropping entries whose obstacle is gone has to come first, because the judging loop below
    // follows each handle without a check.
    std::erase_if(m_Watched, [](const Watched& _Watched) { return !_Watched.obstacle; });
    const float delta = engine::Time::GetDeltaTime();
    for (Obstacle* obstacle : engine::FindObjectsOfType<Obstacle>()) {
        auto watched = std::find_if(m_Watched.begin(), m_Watched.end(),
                                    [obstacle](const Watched& _W) { return _W.obstacle.Get() == obstacle; });
        const engine::Vector3 position = obstacle->GetTransform()->GetPosition();
        if (watched == m_Watched.end()) {
            Watched seen;
            seen.obstacle.Reset(obstacle);
            // The first sighting only sets the reference point; movement is measured from the next
            // tick on.
            seen.sweep.origin = seen.sweep.last = position;
            m_Watched.push_back(seen);
            continue;
        }
        watched->sweep.Observe(position, delta);
    }
    for (Watched& watched : m_Watched) {
        if (watched.judged || watched.obstacle->IsStopped()) {
            continue;
        }
        // An obstacle is judged once, when it first comes near the bag or one of the first eight
        // guide points, so the decision does not change from frame to frame.
        bool near = Horizontal(watched.sweep.last, _Bag) < c_WatchDistance;
        for (std::size_t i = 0; i < _Guide.size() && !near && i < 8; ++i) {
            near = Horizontal(watched.sweep.last, _Guide[i]) < c_WatchDistance;
        }
        if (near) {
            watched.judged = true;
            // After a warning the player overlooks no newly judged obstacle, and no decision is
            // drawn at all because the test stops early.
            watched.overlook = !m_Warned && !_Context.DecideRightly();
            if (watched.overlook) {
                ++_Context.Report().mistakes;
            }
        }
    }
}

// Tells whether the bag can follow the given points without meeting an obstacle. Stopped and
// overlooked ones do not count, which is how a mistake leads the player to keep holding.
bool CreamsPlayer::IsClear(const std::vector<engine::Vector3>& _Ahead) const {
    const float frame = static_cast<float>(engine::Time::c_DefaultFixedStep);
    for (const Watched& watched : m_Watched) {
        if (!watched.obstacle || watched.obstacle->IsStopped() || watched.overlook) {
            continue;
        }
        const Sweep& sweep = watched.sweep;
        if (!sweep.KnowsBothEnds()) {
            // Where it turns is not known yet: near the way ahead it is watched a while first.
            for (const engine::Vector3& point : _Ahead) {
                if (Horizontal(point, sweep.last) < c_WatchDistance) {
                    return false;
                }
            }
            continue;
        }
        // Place and time are compared together: the bag's point after ten steps is tested against
        // where the obstacle should be after ten steps. An obstacle that crosses the line earlier
        // or later does not block it.
        for (std::size_t k = 0; k < _Ahead.size(); ++k) {
            if (Horizontal(_Ahead[k], sweep.Predict(static_cast<float>(k) * frame)) < c_SafeDistance) {
                return false;
            }
        }
    }
    return true;
}

void CreamsPlayer::Tick(PlayContext& _Context) {
    const std::vector<CreamEmitter*> bags = engine::FindObjectsOfType<CreamEmitter>();
    CreamEmitter* bag = nullptr;
    // A bag about to be destroyed is passed over, so its replacement is picked up even while both
    // still exist.
    for (CreamEmitter* candidate : bags) {
        if (!candidate->GetGameObject()->IsDestroyRequested()) {
            bag = candidate;
            break;
        }
    }
    if (bag != m_Bag.Get()) {
        // A new bag, or none: a block starts, or the line starts over after a touch.
        if (m_Working) {
            // Losing a bag that was working but had not left means the line was interrupted, so
            // the next attempt is more careful. If no bag exists for a while, m_Working is already
            // false when the new one appears, and the warning survives that second change.
            m_Warned = !m_Left;
        }
        Release(_Context);
        m_Bag.Reset(bag);
        m_LastBagPosition.reset();
        m_RestFrames = 0;
        m_Working = false;
        m_Left = false;
        _Context.Progress();
        _Context.WaitFor("the piping bag to come down");
    }
    if (bag == nullptr) {
        return;
    }
    const engine::Vector3 position = bag->GetTransform()->GetPosition();
    const float delta = engine::Time::GetDeltaTime();
    const engine::Vector3 moved = m_LastBagPosition ? position - *m_LastBagPosition : engine::Vector3(0.0f);
    const bool first = !m_LastBagPosition;
    m_LastBagPosition = position;
    const std::vector<engine::Vector3> guide = GuideAhead(position);
    // This runs before the returns below, so obstacles are already being studied while the bag
    // comes down or after it has left.
    WatchObstacles(_Context, position, guide);
    if (m_Left) {
        return;
    }
    if (!m_Working) {
        // The first sighting has no movement to judge and counts as zero. Work starts after two
        // still frames in a row, at the third sighting at the earliest.
        m_RestFrames = !first && glm::length(moved) < c_RestTolerance ? m_RestFrames + 1 : 0;
        if (m_RestFrames < 2) {
            return;
        }
        m_Working = true;
        _Context.Progress();
        _Context.WaitFor(guide.empty() ? "the dollop to grow" : "the cream line to be piped");
    }
    // Only upward speed is tested, and only once the bag has worked, so the way down cannot be
    // taken for leaving.
    if (delta > 0.0f && moved.y / delta > c_LeavingSpeed) {
        // The bag is leaving: the block is done.
        Release(_Context);
        m_Left = true;
        _Context.Progress();
        _Context.WaitFor("the next piping bag");
        return;
    }
    if (glm::length(moved) > c_RestTolerance) {
        _Context.Progress();
        // The speed is sampled only while the finger holds on a guide, so the pauses with the
        // finger lifted do not pull the estimate down.
        if (_Context.GetFinger().IsHolding() && delta > 0.0f && !guide.empty()) {
            m_BagSpeed = Horizontal(position, position - moved) / delta;
        }
    }
    if (guide.empty()) {
        Hold(_Context); // a dollop, or the line's last stretch
        return;
    }
    const float speed = m_BagSpeed > 0.0f ? m_BagSpeed : c_GuessedBagSpeed;
    const float frame = static_cast<float>(engine::Time::c_DefaultFixedStep);
    // Rounding up covers the whole look-ahead time: 0.5 s in steps of 0.125 s would give 4 steps
    // and so 5 points.
    const int count = static_cast<int>(std::ceil(c_LookAhead / frame));
    // The test is made afresh on each tick, so a lifted finger goes down again as soon as the
    // predicted way is clear.
    if (IsClear(WalkAhead(guide, position, speed * frame, count))) {
        Hold(_Context);
    } else {
        Release(_Context);
        _Context.WaitFor("an obstacle to clear the cream line");
    }
}

} // namespace crepe::autoplay
