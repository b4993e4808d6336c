#include "app/autoplay/ToppingsPlayer.h"

#include "app/autoplay/Sight.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Screen.h"
#include "game/garnish/Obstacle.h"
#include "game/garnish/PathLine.h"
#include "game/garnish/ToppingEmitter.h"
#include "game/garnish/ToppingRecipeView.h"
#include "game/garnish/ToppingSpot.h"
#include "game/garnish/ToppingsView.h"

#include <glm/geometric.hpp>

namespace crepe::autoplay {

namespace {
// How close across (world units) a falling piece may pass an obstacle's centre: a light piece is a
// point, a solid one (a drop) as wide as a berry.
constexpr float c_LineClearance = 0.3f;
constexpr float c_DropClearance = 0.42f;
// The berth kept from an obstacle whose motion is not learnt yet.
constexpr float c_UnknownBerth = 0.6f;
constexpr double c_PredictionStep = 0.05;
// Faster than this it was placed, not moved.
constexpr float c_JumpSpeed = 6.0f;
constexpr float c_StillSpeed = 0.02f;

float Across(const engine::Vector3& _A, const engine::Vector3& _B) {
    return glm::length(glm::vec2(_A.x - _B.x, _A.z - _B.z));
}
} // namespace

void ToppingsPlayer::Begin(PlayContext& _Context) {
    _Context.WaitFor("the topping dispenser to come over the crepe");
}

void ToppingsPlayer::End(PlayContext& _Context) {
    if (_Context.GetFinger().IsHolding()) {
        _Context.GetFinger().Release(_Context.Now());
    }
}

void ToppingsPlayer::Watch(Track& _Track, const engine::Vector3& _Position, double _Now) {
    if (!_Track.history.empty()) {
        const auto& [time, last] = _Track.history.back();
        const float dt = static_cast<float>(_Now - time);
        const engine::Vector3 velocity = dt > 0.0f ? (_Position - last) / dt : engine::Vector3(0.0f);
        if (glm::length(velocity) > c_JumpSpeed) {
            _Track = Track{}; // put somewhere new: start watching again
        } else if (glm::length(velocity) > c_StillSpeed) {
            if (glm::length(_Track.moving) > c_StillSpeed && glm::dot(velocity, _Track.moving) < 0.0f) {
                if (_Track.lastTurn >= 0.0) {
                    _Track.halfPeriod = _Now - _Track.lastTurn;
                }
                _Track.lastTurn = _Now;
            }
            _Track.moving = velocity;
        }
    }
    _Track.history.emplace_back(_Now, _Position);
    while (!_Track.history.empty() && _Track.history.front().first < _Now - c_Memory) {
        _Track.history.pop_front();
    }
    _Track.seen = true;
}

std::pair<engine::Vector3, float> ToppingsPlayer::Predict(const Track& _Track, double _Now,
                                                          double _Ahead) const {
    const engine::Vector3 current = _Track.history.back().second;
    if (_Track.halfPeriod > 0.0) {
        // It goes there and back: in one full period it will be where it was one period ago.
        const double then = _Now + _Ahead - 2.0 * _Track.halfPeriod;
        for (std::size_t i = 1; i < _Track.history.size(); ++i) {
            const auto& [t1, p1] = _Track.history[i];
            if (t1 >= then) {
                const auto& [t0, p0] = _Track.history[i - 1];
                const float k = t1 > t0 ? static_cast<float>((then - t0) / (t1 - t0)) : 1.0f;
                return {p0 + (p1 - p0) * glm::clamp(k, 0.0f, 1.0f), 0.0f};
            }
        }
    }
    const bool still = glm::length(_Track.moving) <= c_StillSpeed &&
                       _Track.history.back().first - _Track.history.front().first > 1.0;
    return {current, still ? 0.0f : c_UnknownBerth};
}

void ToppingsPlayer::Look(PlayContext& _Context) {
    const double now = _Context.Now();
    std::map<int, Track> tracks;
    for (const Obstacle* obstacle : engine::FindObjectsOfType<Obstacle>()) {
        if (obstacle->IsStopped() || !obstacle->GetGameObject()->IsActiveInHierarchy()) {
            continue;
        }
        const int id = obstacle->GetInstanceID();
        Track track = m_Obstacles.contains(id) ? m_Obstacles[id] : Track{};
        Watch(track, obstacle->GetTransform()->GetPosition(), now);
        tracks[id] = std::move(track);
    }
    m_Obstacles = std::move(tracks);

    // The recipe strip says which block is played and how many are done.
    int block = -1;
    int checked = 0;
    if (const ToppingsView* view = ToppingsView::Instance()) {
        const auto& entries = view->GetEntries();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (const ToppingRecipeView* entry = entries[i].Get()) {
                block = entry->IsSelected() ? static_cast<int>(i) : block;
                checked += entry->IsValidated() ? 1 : 0;
            }
        }
    }
    if (block != m_Block || checked != m_Checked) {
        m_Block = block;
        m_Checked = checked;
        m_Attempts = 0;
        _Context.Progress();
    }
    // A fresh guide line or a new marked spot: a new try at the block (the first, or after a miss).
    int attempt = -1;
    for (const PathLine* line : engine::FindObjectsOfType<PathLine>()) {
        attempt = line->IsPlaying() ? line->GetInstanceID() : attempt;
    }
    for (const ToppingSpot* spot : engine::FindObjectsOfType<ToppingSpot>()) {
        attempt = spot->IsMarkerShown() ? spot->GetInstanceID() : attempt;
    }
    if (attempt != m_Attempt && attempt >= 0) {
        m_Attempt = attempt;
        ++m_Attempts;
        m_DropDecided = false;
        m_InDanger = false;
        m_IgnoringDanger = false;
    }

    const ToppingEmitter* emitter = ToppingEmitter::Instance();
    const bool ready = emitter != nullptr && emitter->IsPlaying();
    if (emitter != nullptr) {
        const engine::Vector3 position = emitter->GetTransform()->GetPosition();
        const double dt = engine::Time::GetDeltaTime();
        const engine::Vector3 moved = m_HasLooked && dt > 0.0
                                          ? (position - m_Dispenser) / static_cast<float>(dt)
                                          : engine::Vector3(0.0f);
        // While it waits the player expects it to go on the way it last went.
        if (glm::length(moved) > c_StillSpeed && glm::length(moved) < c_JumpSpeed) {
            m_DispenserVelocity = moved;
        }
        m_Dispenser = position;
        m_HasLooked = true;
    }
    if (ready != m_DispenserReady) {
        m_DispenserReady = ready;
        m_ReadyTime = now;
        if (ready) {
            m_OverSpot = IsOverSpot();
            m_DropDecided = false;
            m_InDanger = false;
            m_IgnoringDanger = false;
            m_DispenserVelocity = engine::Vector3(0.0f);
            _Context.WaitFor(m_OverSpot ? "a clear moment to drop the topping"
                                        : "the topping line to be done");
        } else {
            _Context.WaitFor("the topping dispenser to come over the crepe");
        }
    }
}

bool ToppingsPlayer::IsOverSpot() const {
    for (const ToppingSpot* spot : engine::FindObjectsOfType<ToppingSpot>()) {
        if (spot->IsMarkerShown() && Across(spot->GetPosition(), m_Dispenser) < 0.1f) {
            return true;
        }
    }
    return false;
}

bool ToppingsPlayer::IsDangerous(double _Now) const {
    const float clearance = m_OverSpot ? c_DropClearance : c_LineClearance;
    // A drop lands once, c_FallTime after the tap. On a line, pieces released from now to the look-ahead
    // land c_FallTime later, and those released in the last c_FallTime are still falling.
    const double first = m_OverSpot ? c_FallTime - 0.15 : 0.0;
    const double last = m_OverSpot ? c_FallTime + 0.1 : c_FallTime + c_LookAhead;
    for (const auto& [id, track] : m_Obstacles) {
        for (double s = first; s <= last + 1e-9; s += c_PredictionStep) {
            const auto [where, berth] = Predict(track, _Now, s);
            const double released = m_OverSpot ? 0.0 : s - c_FallTime;
            const engine::Vector3 landing = m_Dispenser + m_DispenserVelocity * static_cast<float>(released);
            if (Across(where, landing) < clearance + berth) {
                return true;
            }
        }
    }
    return false;
}

glm::vec2 ToppingsPlayer::HoldPoint() const {
    // Anywhere in the scene will do; the dispenser, where the player looks, unless the interface covers it.
    if (const auto point = Sight::ScreenPointOf(m_Dispenser)) {
        if (!Sight::IsCoveredByInterface(*point)) {
            return *point;
        }
    }
    return engine::Screen::GetSize() * 0.5f;
}

bool ToppingsPlayer::MayBeCareless() const {
    return m_Attempts <= 1;
}

void ToppingsPlayer::Tick(PlayContext& _Context) {
    Look(_Context);
    Finger& finger = _Context.GetFinger();
    if (!m_DispenserReady) {
        if (finger.IsHolding()) {
            finger.Release(_Context.Now());
        }
        return;
    }
    const bool danger = IsDangerous(_Context.Now());
    if (m_OverSpot) {
        PlayDrop(_Context, danger);
    } else {
        PlayLine(_Context, danger);
    }
}

void ToppingsPlayer::PlayLine(PlayContext& _Context, bool _Danger) {
    Finger& finger = _Context.GetFinger();
    if (_Danger && !m_InDanger) {
        // An obstacle coming: a careless player keeps holding through it.
        m_InDanger = true;
        m_IgnoringDanger = MayBeCareless() && !_Context.DecideRightly();
        if (m_IgnoringDanger) {
            ++_Context.Report().mistakes;
        }
    } else if (!_Danger) {
        m_InDanger = false;
        m_IgnoringDanger = false;
    }
    const bool hold = !_Danger || m_IgnoringDanger;
    if (hold && !finger.IsHolding() && _Context.Now() >= m_ReadyTime + _Context.ThinkTime()) {
        finger.Press(HoldPoint(), _Context.Now());
        _Context.WaitFor("the topping line to be done");
    } else if (!hold && finger.IsHolding()) {
        finger.Release(_Context.Now());
        _Context.WaitFor("an obstacle to clear the topping line");
    }
}

void ToppingsPlayer::PlayDrop(PlayContext& _Context, bool _Danger) {
    Finger& finger = _Context.GetFinger();
    if (finger.IsBusy() || _Context.Now() < m_ReadyTime + _Context.ThinkTime()) {
        return;
    }
    if (!m_DropDecided) {
        m_DropDecided = true;
        m_DropRightly = !MayBeCareless() || _Context.DecideRightly();
        if (!m_DropRightly) {
            ++_Context.Report().mistakes; // drops at once, whatever is coming
        }
    }
    if (_Danger && m_DropRightly) {
        return;
    }
    _Context.Tap(HoldPoint());
    _Context.WaitFor("the dropped topping to land");
}

} // namespace crepe::autoplay
