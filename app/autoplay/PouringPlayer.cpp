/*
 * Pours the stencil shape by shape in index order, tapping points worked out once in Begin. Tick
 * is a state machine driven by what Look sees: a tap waits for the jug, a pour for its batter to
 * set, a trash tap for a set piece to vanish, and Act chooses the next move only when none of
 * these is pending. Act makes at most one tap per call. m_Target holds the shape and colour across
 * calls, so the decision is made once even though selecting the colour and tapping the pan happen
 * in separate steps.
 */
#include "app/autoplay/PouringPlayer.h"

#include "app/autoplay/Sight.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelData.h"
#include "game/pouring/PouringEmitter.h"
#include "game/pouring/PouringView.h"
#include "game/pouring/StencilModel.h"
#include "game/pouring/TutoView.h"
#include "game/surface/CookingContainer.h"
#include "game/surface/SpreadOutMesh.h"
#include "game/widgets/ColorButton.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace crepe::autoplay {

namespace {

// A stencil that moved less than this since the last frame has landed.
constexpr float c_RestingTolerance = 1e-4f;
// Grid of candidate points laid over each shape's box.
constexpr int c_GridSteps = 28;

// Projects the point on the line and clamps it to the segment. For A (0, 0) and B (4, 0), P (1, 3)
// gives t = 0.25 and a distance of 3, while P (5, 3) gives 1.25, clamped to 1, so the distance is
// taken to B.
float DistanceToSegment(const engine::Vector2& _P, const engine::Vector2& _A, const engine::Vector2& _B) {
    const engine::Vector2 ab = _B - _A;
    // This is the squared length, which is what the projection divides by. When both ends coincide
    // it is zero and t stays 0, which measures the distance to A.
    const float length = glm::dot(ab, ab);
    const float t = length > 0.0f ? std::clamp(glm::dot(_P - _A, ab) / length, 0.0f, 1.0f) : 0.0f;
    return glm::distance(_P, _A + ab * t);
}

// The modulo joins the last point to the first, closing the outline. An empty ring gives infinity,
// which leaves a caller's minimum unchanged.
float DistanceToRing(const engine::Vector2& _P, const std::vector<glm::vec2>& _Ring) {
    float best = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < _Ring.size(); ++i) {
        best = std::min(best, DistanceToSegment(_P, _Ring[i], _Ring[(i + 1) % _Ring.size()]));
    }
    return best;
}

// A point in a hole lies within the outline but takes no batter for this shape.
bool Fills(const LevelPouringData::PouringShape& _Shape, const engine::Vector2& _P) {
    return _Shape.IsInside(_P) && !_Shape.IsInsideAnyHole(_P);
}

// One frame's view of the pan, taken afresh by Look and never kept between frames.
struct Seen {
    bool jug = false;       // the jug is over the pan
    bool spreading = false; // batter is running
    int blobs = 0;          // batter pieces that have set
};

Seen Look() {
    Seen seen;
    if (const PouringEmitter* emitter = PouringEmitter::Instance()) {
        const engine::GameObject* model = emitter->GetModel();
        seen.jug = model != nullptr && model->IsActiveInHierarchy();
    }
    // A piece still playing counts as running batter and not as a blob, so blobs is steady only
    // once the batter has come to rest.
    for (const SpreadOutMesh* blob : engine::FindObjectsOfType<SpreadOutMesh>()) {
        if (blob->IsPlaying()) {
            seen.spreading = true;
        } else {
            ++seen.blobs;
        }
    }
    return seen;
}

// Empty when there is no pouring view. Null entries are dropped, so a position in the result need
// not match the view's list or the colour index.
std::vector<ColorButton*> ColorButtons() {
    std::vector<ColorButton*> buttons;
    if (const PouringView* view = PouringView::Instance()) {
        for (const auto& button : view->GetColorButtons()) {
            if (button) {
                buttons.push_back(button.Get());
            }
        }
    }
    return buttons;
}

} // namespace

// Lays a 29 by 29 grid over the shape's bounding box, keeps the points that pour into this shape
// and returns up to _Count of them, those farthest from an edge first. A shape too thin for the
// grid to hit gives an empty list, which TapShape handles.
std::vector<engine::Vector2> PouringPlayer::TapPoints(const LevelPouringData& _Data, int _Index, int _Count) {
    const auto& shapes = _Data.m_PouringShapes;
    const LevelPouringData::PouringShape& shape = shapes[static_cast<std::size_t>(_Index)];
    // Starting from opposite infinities makes the first outline point set both corners.
    engine::Vector2 min(std::numeric_limits<float>::infinity());
    engine::Vector2 max(-std::numeric_limits<float>::infinity());
    for (const glm::vec2& p : shape.m_Shape) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    std::vector<std::pair<float, engine::Vector2>> scored;
    for (int i = 0; i <= c_GridSteps; ++i) {
        for (int j = 0; j <= c_GridSteps; ++j) {
            const engine::Vector2 p =
                min + (max - min) * engine::Vector2(static_cast<float>(i) / c_GridSteps,
                                                    static_cast<float>(j) / c_GridSteps);
            if (!Fills(shape, p)) {
                continue;
            }
            // The tap must pour into this shape only: the first shape in list order that takes the
            // point is the one the pan gives it to.
            bool mine = true;
            for (std::size_t k = 0; k < shapes.size() && mine; ++k) {
                // Only shapes earlier in the list can take the point away: for shape 2, an overlap
                // with shape 0 rules it out, while one with shape 3 does not.
                if (static_cast<int>(k) != _Index && Fills(shapes[k], p) && static_cast<int>(k) < _Index) {
                    mine = false;
                }
            }
            if (!mine) {
                continue;
            }
            // The clearance counts hole edges as well as the outline, so in a ring-shaped area the
            // best points lie midway between the two.
            float clearance = DistanceToRing(p, shape.m_Shape);
            for (const auto& hole : shape.m_Holes) {
                clearance = std::min(clearance, DistanceToRing(p, hole.m_Shape));
            }
            scored.emplace_back(clearance, p);
        }
    }
    // The stable sort keeps grid order among equal clearances, so the same level gives the same
    // points in each run.
    std::stable_sort(scored.begin(), scored.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<engine::Vector2> points;
    for (std::size_t i = 0; i < scored.size() && static_cast<int>(points.size()) < _Count; ++i) {
        points.push_back(scored[i].second);
    }
    return points;
}

void PouringPlayer::Begin(PlayContext& _Context) {
    const GameManager* game = GameManager::Instance();
    const RuntimeLevel* level = game != nullptr ? game->GetLevel() : nullptr;
    if (level == nullptr || !level->m_LevelData) {
        _Context.WaitFor("a level to pour");
        return;
    }
    const LevelData::Variant& variant = level->GetVariant();
    // Tick and NextShape take a null m_Data to mean there is nothing to pour.
    m_Data = variant.m_PouringData.get();
    m_ColorCount = static_cast<int>(variant.m_Colors.size());
    m_IsTutorial = game->IsTutorial();
    if (m_Data != nullptr) {
        for (int i = 0; i < static_cast<int>(m_Data->m_PouringShapes.size()); ++i) {
            // A list is added for each shape, even an empty one, because TapShape looks them up by
            // shape index.
            m_TapPoints.push_back(TapPoints(*m_Data, i, c_Candidates));
        }
    }
    _Context.WaitFor("the stencil to land on the pan");
    Wait(_Context);
}

void PouringPlayer::End(PlayContext& /*_Context*/) {}

// Returns the lowest index not in m_Poured, or -1 when none is left. A shape taken out again after
// a trash tap is therefore poured before any later one.
int PouringPlayer::NextShape() const {
    if (m_Data == nullptr) {
        return -1;
    }
    for (int i = 0; i < static_cast<int>(m_Data->m_PouringShapes.size()); ++i) {
        if (!m_Poured.contains(i)) {
            return i;
        }
    }
    return -1;
}

void PouringPlayer::Tick(PlayContext& _Context) {
    // A tap takes time to press and release, so no state is judged until the finger is free.
    if (m_Data == nullptr || _Context.GetFinger().IsBusy()) {
        return;
    }
    const Seen seen = Look();
    const double now = _Context.Now();
    // A tap on the pan is waiting for its answer, and the jug appearing is the sign that it was
    // taken. The checks below follow the order of a pour, and each returns, so one stage at most
    // is handled per frame.
    if (m_TapTime >= 0.0) {
        if (seen.jug) {
            m_TapTime = -1.0;
            m_Pouring = true;
            _Context.Progress();
            _Context.WaitFor("the batter of shape " + std::to_string(m_Target ? m_Target->shape : -1) +
                             " to set");
        } else if (now - m_TapTime > c_TapAnswerTime) {
            // Refused: another point of the shape next time.
            m_TapTime = -1.0;
            // m_Target stays set, so the next try taps another point without deciding the colour
            // again.
            ++m_Candidate;
            Wait(_Context);
            _Context.WaitFor("the pan to take a pour in shape " +
                             std::to_string(m_Target ? m_Target->shape : -1));
        }
        return;
    }
    if (m_Pouring) {
        // The flag makes a pour count once, however many frames its batter runs.
        if (seen.spreading && !m_SawBatter) {
            m_SawBatter = true;
            ++_Context.Report().pours;
            _Context.Progress();
        }
        // Both must be gone: batter can still spread after the jug has left, and the jug can be up
        // before any batter shows.
        if (!seen.jug && !seen.spreading) {
            m_Pouring = false;
            // If the jug came and went without batter the shape is not marked as poured, so
            // NextShape offers it again and a new colour decision is made.
            if (m_SawBatter && m_Target) {
                m_Poured.insert(m_Target->shape);
                // Kept for ReviewLastPour, which judges it on the next move that gets that far.
                m_LastPour = m_Target;
            }
            m_Target.reset();
            m_SawBatter = false;
            // The next shape starts again from its best point.
            m_Candidate = 0;
            _Context.Progress();
            Wait(_Context);
        }
        return;
    }
    if (m_TrashPending) {
        // Any drop below the count taken before the tap proves that the trash worked.
        if (seen.blobs < m_BlobsBeforeTrash) {
            ++_Context.Report().trashes;
            m_TrashPending = false;
            _Context.Progress();
            Wait(_Context);
        } else if (now > m_NextActionTime + c_TapAnswerTime) {
            m_TrashPending = false; // the trash did not take: the pour stays
            if (m_LastPour) {
                m_Poured.insert(m_LastPour->shape);
            }
        }
        return;
    }
    if (now < m_NextActionTime || seen.jug || seen.spreading) {
        return;
    }
    // The pause is set only after an action. While Act returns false it is called again next
    // frame, which the check for a resting stencil depends on.
    if (Act(_Context)) {
        Wait(_Context);
    }
}

bool PouringPlayer::PressContinue(PlayContext& _Context) {
    const TutoView* tuto = TutoView::Instance();
    const engine::GameObject* button = tuto != nullptr ? tuto->GetContinueButton() : nullptr;
    const engine::Button* control = button != nullptr ? button->GetComponent<engine::Button>() : nullptr;
    if (!Sight::IsReady(control)) {
        return false;
    }
    _Context.Tap(Sight::CenterOf(*control));
    _Context.Progress();
    _Context.WaitFor("the stencil to land after the tutorial's continue");
    return true;
}

// Tries the possible moves in order and returns true as soon as one has used the finger. The
// continue button comes first because the stencil may land only after it is pressed.
bool PouringPlayer::Act(PlayContext& _Context) {
    if (PressContinue(_Context)) {
        return true;
    }
    // The stencil must have landed and the pouring screen be up.
    float height = 0.0f;
    bool stencil = false;
    for (const StencilModel* model : engine::FindObjectsOfType<StencilModel>()) {
        height = model->GetTransform()->GetPosition().y;
        stencil = true;
        break;
    }
    // Resting needs two looks: the first has no earlier height to compare with and so fails.
    // Without a stencil in the scene there is nothing to wait for.
    const bool resting =
        !stencil || (m_LastStencilHeight && std::abs(*m_LastStencilHeight - height) < c_RestingTolerance);
    // Stored before the early return below, so the next call has a height to compare with. Losing
    // the stencil clears it, and a new one must again be seen twice.
    m_LastStencilHeight = stencil ? std::optional<float>(height) : std::nullopt;
    const PouringView* view = PouringView::Instance();
    if (!resting || view == nullptr || !Sight::IsShown(*view->GetGameObject())) {
        _Context.WaitFor("the stencil to land and the pouring screen to show");
        return false;
    }
    // The review precedes the choice of a shape, because a trashed shape has to become the next
    // one.
    if (ReviewLastPour(_Context)) {
        return true;
    }
    const std::vector<ColorButton*> buttons = ColorButtons();
    // A target left from an earlier call means the colour was just tapped or the pan refused a
    // point, so it is kept.
    if (!m_Target) {
        const int shape = NextShape();
        if (shape < 0) {
            _Context.WaitFor("the stencil to lift off after the last pour");
            return false;
        }
        Decide(_Context, shape, buttons);
    }
    if (SelectColor(_Context, buttons)) {
        return true;
    }
    return TapShape(_Context);
}

// Fixes the shape and colour for the coming pour, and whether that colour is the right one, which
// ReviewLastPour reads later.
void PouringPlayer::Decide(PlayContext& _Context, int _Shape, const std::vector<ColorButton*>& _Buttons) {
    Target target;
    target.shape = _Shape;
    const int right = m_Data->m_PouringShapes[static_cast<std::size_t>(_Shape)].m_ColorIndex;
    target.color = right;
    // The tutorial points at the colour to take; the player follows it.
    const auto highlighted = std::find_if(_Buttons.begin(), _Buttons.end(), [](const ColorButton* _Button) {
        return _Button->IsTutoHighlighted();
    });
    // Following the highlight skips the draw, so a tutorial pour with a highlighted button is
    // never a deliberate mistake.
    if (m_IsTutorial && highlighted != _Buttons.end()) {
        target.color = (*highlighted)->GetColorIndex();
    } else if (!_Context.DecideRightly() && m_ColorCount > 1) {
        // A plausible mistake: one of the other colours on offer.
        const int other = _Context.GetRandom().Range(0, m_ColorCount - 1);
        // Steps over the right colour so that it cannot come out: with right = 1, a draw of 0
        // stays 0 and a draw of 1 becomes 2.
        target.color = other >= right ? other + 1 : other;
        ++_Context.Report().mistakes;
    }
    target.right = target.color == right;
    m_Target = target;
}

// Returns true only when it tapped a button. False lets Act go on to the pan, whether the colour
// is already selected, its button is not ready or no button has it.
bool PouringPlayer::SelectColor(PlayContext& _Context, const std::vector<ColorButton*>& _Buttons) {
    for (ColorButton* button : _Buttons) {
        if (button->GetColorIndex() != m_Target->color) {
            continue;
        }
        if (button->IsSelected()) {
            return false;
        }
        // A disabled button cannot be changed (the tutorial's tap step): pour with what is selected.
        if (!Sight::IsReady(button->GetButton())) {
            return false;
        }
        _Context.Tap(Sight::CenterOf(*button->GetButton()));
        _Context.WaitFor("colour " + std::to_string(m_Target->color) + " to be selected");
        return true;
    }
    return false;
}

// Taps the first candidate that shows on screen and is not under the interface, and starts the
// wait for the jug through m_TapTime. When none can be tapped it returns false, and Act tries
// again next frame.
bool PouringPlayer::TapShape(PlayContext& _Context) {
    const auto& points = m_TapPoints[static_cast<std::size_t>(m_Target->shape)];
    const CookingContainer* pan = CookingContainer::Instance();
    if (points.empty() || pan == nullptr) {
        _Context.WaitFor("a spot to tap in shape " + std::to_string(m_Target->shape));
        return false;
    }
    for (std::size_t attempt = 0; attempt < points.size(); ++attempt) {
        // Starts at the current candidate and wraps round: with 5 points and m_Candidate at 3 the
        // order is 3, 4, 0, 1, 2.
        const engine::Vector2& p = points[(static_cast<std::size_t>(m_Candidate) + attempt) % points.size()];
        // The shape's second coordinate becomes z, since the shapes lie flat in the pan's local
        // space at height 0.
        const engine::Vector3 world =
            pan->GetSpreadContainer()->TransformPoint(engine::Vector3(p.x, 0.0f, p.y));
        const std::optional<glm::vec2> screen = Sight::ScreenPointOf(world);
        if (!screen || Sight::IsCoveredByInterface(*screen)) {
            continue;
        }
        _Context.Tap(*screen);
        m_TapTime = _Context.Now();
        _Context.WaitFor("the jug to drop over shape " + std::to_string(m_Target->shape));
        return true;
    }
    _Context.WaitFor("shape " + std::to_string(m_Target->shape) + " to show on screen");
    return false;
}

// Decides whether the last pour had the wrong colour and should go in the trash. It returns true
// only when it tapped the trash button.
bool PouringPlayer::ReviewLastPour(PlayContext& _Context) {
    if (!m_LastPour) {
        return false;
    }
    const Target last = *m_LastPour;
    // Cleared before any check, so a pour is judged once, and a mistake that goes unnoticed now
    // stays on the pan.
    m_LastPour.reset();
    // A shape is trashed once at most; a second wrong colour is left, which keeps a low skill from
    // pouring and trashing without end.
    if (last.right || m_Retried.contains(last.shape)) {
        return false;
    }
    // Noticing the wrong colour is a decision like any other.
    if (!_Context.DecideRightly()) {
        return false;
    }
    const PouringView* view = PouringView::Instance();
    engine::Button* trash = view != nullptr ? view->GetTrashButton() : nullptr;
    if (!Sight::IsReady(trash)) {
        return false;
    }
    // Counted before the tap, because Tick recognises success by seeing fewer pieces than this.
    m_BlobsBeforeTrash = Look().blobs;
    _Context.Tap(Sight::CenterOf(*trash));
    m_TrashPending = true;
    // Makes the shape open again for NextShape, so it is poured anew with a fresh colour decision.
    m_Poured.erase(last.shape);
    m_Retried.insert(last.shape);
    _Context.WaitFor("the trash to take back shape " + std::to_string(last.shape));
    return true;
}

} // namespace crepe::autoplay
