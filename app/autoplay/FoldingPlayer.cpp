/*
 * Folds the crepe flap by flap by turning each visible guide arrow into a screen position and
 * direction, then dragging the finger across it. Tick knows nothing of the flaps themselves: it
 * compares the number of guides with earlier looks, so a drop means flaps folded and an unchanged
 * count since the last swipe means that swipe failed. It starts a swipe only while the finger is
 * free and the pause after the last one is over. The folds add up in m_Folds and reach the report
 * in End.
 */
#include "app/autoplay/FoldingPlayer.h"

#include "app/autoplay/Sight.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Rotation.h"
#include "engine/ui/Screen.h"
#include "game/garnish/FoldingDotLine.h"
#include "game/garnish/FoldingManager.h"

#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <optional>
#include <vector>

namespace crepe::autoplay {

namespace {
// How far along the arrow the player looks to tell its direction on screen, in scene units.
constexpr float c_ArrowLook = 0.5f;

struct Guide {
    glm::vec2 middle{0.0f};    // the arrow on screen
    glm::vec2 direction{0.0f}; // where it points, unit length
};

// The guides a player sees on the plate: each drawn line's arrow and the way it points on screen.
std::vector<Guide> VisibleGuides() {
    // Rebuilt from the scene on each call, so no guide outlives the line it was read from.
    std::vector<Guide> guides;
    for (const FoldingDotLine* line : engine::FindObjectsOfType<FoldingDotLine>()) {
        const engine::Transform* arrow = line->GetArrow();
        if (!line->IsDrawn() || arrow == nullptr || !arrow->GetGameObject()->IsActiveInHierarchy()) {
            continue;
        }
        const engine::Vector3 at = arrow->GetPosition();
        const engine::Vector3 ahead = at + arrow->GetRotation() * engine::c_Forward * c_ArrowLook;
        const std::optional<glm::vec2> from = Sight::ScreenPointOf(at);
        const std::optional<glm::vec2> to = Sight::ScreenPointOf(ahead);
        // Two points less than a pixel apart give no usable direction, and normalizing a zero
        // vector would give NaN.
        if (!from || !to || glm::distance(*from, *to) < 1.0f) {
            continue;
        }
        guides.push_back({*from, glm::normalize(*to - *from)});
    }
    return guides;
}

// Plain 2D rotation that keeps the length: (1, 0) turned by 75 degrees becomes about (0.26, 0.97).
glm::vec2 Turned(glm::vec2 _Direction, float _Degrees) {
    const float radians = glm::radians(_Degrees);
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {_Direction.x * c - _Direction.y * s, _Direction.x * s + _Direction.y * c};
}

// Keeps a point one pixel inside the edges: on a screen 1080 wide, x = -40 becomes 1 and x = 1100
// becomes 1079.
glm::vec2 OnScreen(glm::vec2 _Point) {
    const glm::vec2 screen = engine::Screen::GetSize();
    return glm::clamp(_Point, glm::vec2(1.0f), screen - glm::vec2(1.0f));
}
} // namespace

void FoldingPlayer::Begin(PlayContext& _Context) {
    _Context.WaitFor("the folding guide lines on the plate");
}

void FoldingPlayer::Tick(PlayContext& _Context) {
    if (FoldingManager::Instance() == nullptr) {
        // Tick runs each frame, so without this flag the key would be pressed and the step listed
        // again and again.
        if (!m_Skipped) {
            m_Skipped = true;
            _Context.SkipStep("FOLDING");
        }
        return;
    }
    const std::vector<Guide> guides = VisibleGuides();
    const int lines = static_cast<int>(guides.size());
    // Two guides can vanish between looks, so the difference is added: 5 seen before and 3 now
    // count as 2 folds.
    if (m_LinesSeen >= 0 && lines < m_LinesSeen) {
        m_Folds += m_LinesSeen - lines;
        _Context.Progress();
    }
    if (m_LinesSeen < 0 && lines > 0) {
        _Context.Progress();
    }
    // The count stays at -1 until a first guide shows; otherwise an empty plate at the start would
    // pass for one whose last flap is folding.
    if (lines > 0 || m_LinesSeen >= 0) {
        m_LinesSeen = lines;
    }
    if (lines == 0) {
        if (m_LinesSeen == 0) {
            _Context.WaitFor("the last flap to fold");
        }
        return;
    }
    if (_Context.GetFinger().IsBusy() || _Context.Now() < m_NextSwipeTime) {
        return;
    }
    const Guide& guide = guides.front();
    const glm::vec2 screen = engine::Screen::GetSize();
    glm::vec2 direction = guide.direction;
    float length = screen.y * c_SwipeShare;
    // After a swipe that folded nothing the player looks again and gets it right.
    const bool retry = lines == m_LinesAtSwipe;
    m_LinesAtSwipe = lines;
    // A retry skips the draw altogether, so it neither counts as a mistake nor takes a value from
    // the random stream.
    if (!retry && !_Context.DecideRightly()) {
        ++_Context.Report().mistakes;
        if (_Context.GetRandom().Range(0, 2) == 0) {
            length = screen.y * c_ShortSwipeShare;
        } else {
            direction = Turned(direction, _Context.GetRandom().Range(0, 2) == 0 ? c_OffAngle : -c_OffAngle);
        }
    }
    // Across the arrow, as a finger would push the flap over the line.
    const glm::vec2 from = OnScreen(guide.middle - direction * (length * 0.5f));
    // Measured from the clamped start, so a start pushed in from the edge shifts the swipe instead
    // of shortening it.
    const glm::vec2 to = OnScreen(from + direction * length);
    _Context.Drag(from, to, c_SwipeFrames);
    // The drag's own time at 60 frames a second comes first, then the pause: 10 / 60 + 0.1 is
    // about 0.27 s when not paced.
    m_NextSwipeTime = _Context.Now() + c_SwipeFrames / 60.0 + _Context.ThinkTime();
    _Context.WaitFor("a flap to fold after a swipe along its guide");
}

void FoldingPlayer::End(PlayContext& _Context) {
    _Context.Report().folds += m_Folds;
}

} // namespace crepe::autoplay
