// Spreading batter: starting a pour, the per-frame simulation of its outline (speed, preparation,
// overlaps and holes, moves, insertions, spikes) and the fixed blob of an authored shape.
#include "game/surface/SpreadOutMesh.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "game/surface/Geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>
#include <utility>

namespace crepe {

// Lists references and tuning values. The outline, the point pool and the state of the pour are
// not among them, since Play, PlayFromContours and Override build those afresh.
void SpreadOutMesh::Reflect(engine::FieldTable<SpreadOutMesh>& _Table) {
    _Table.Field("m_MeshFilter", &SpreadOutMesh::m_MeshFilter)
        .Field("m_MeshRenderer", &SpreadOutMesh::m_MeshRenderer)
        .Field("m_LiquidMaterial", &SpreadOutMesh::m_LiquidMaterial)
        .Field("m_LiquidGlitterMaterial", &SpreadOutMesh::m_LiquidGlitterMaterial)
        .Field("m_GlitterPopFX", &SpreadOutMesh::m_GlitterPopFX)
        .Field("m_SpreadOrigin", &SpreadOutMesh::m_SpreadOrigin)
        .Field("m_LimitCenter", &SpreadOutMesh::m_LimitCenter)
        .Field("m_LimitRadius", &SpreadOutMesh::m_LimitRadius)
        .Field("m_PointOffset", &SpreadOutMesh::m_PointOffset)
        .Field("m_InsertOffset", &SpreadOutMesh::m_InsertOffset)
        .Field("m_MeshHeight", &SpreadOutMesh::m_MeshHeight)
        .Field("m_MinRadius", &SpreadOutMesh::m_MinRadius)
        .Field("m_SpeedCurve", &SpreadOutMesh::m_SpeedCurve)
        .Field("m_SpeedRange", &SpreadOutMesh::m_SpeedRange)
        .Field("m_HoldSpeedRange", &SpreadOutMesh::m_HoldSpeedRange)
        .Field("m_SpeedDuration", &SpreadOutMesh::m_SpeedDuration)
        .Field("m_HoldSpeedDuration", &SpreadOutMesh::m_HoldSpeedDuration)
        .Field("m_BorderPrecision", &SpreadOutMesh::m_BorderPrecision)
        .Field("m_BorderExtents", &SpreadOutMesh::m_BorderExtents)
        .Field("m_BorderCurve", &SpreadOutMesh::m_BorderCurve)
        .Field("m_HeatMaxRadius", &SpreadOutMesh::m_HeatMaxRadius)
        .Field("m_HeatOffset", &SpreadOutMesh::m_HeatOffset);
}

ENGINE_COMPONENT(SpreadOutMesh);

namespace {

constexpr float c_TwoPi = 6.2831855f;
constexpr char c_PouringObstacle[] = "PouringObstacle";
// A ring of fewer points cannot be triangulated.
constexpr int c_MinContourPoints = 3;

engine::Vector3 Flat(const engine::Vector3& _Vector) {
    return {_Vector.x, 0.0f, _Vector.z};
}
// World z becomes the 2D y, so a planar point turned back into 3D must put its y into z, as the
// GetGrabPoint callers do.
engine::Vector2 XZ(const engine::Vector3& _Vector) {
    return {_Vector.x, _Vector.z};
}

// Zero for a zero vector instead of NaN.
engine::Vector3 SafeNormalize(const engine::Vector3& _Vector) {
    const float length = glm::length(_Vector);
    return length > 1e-12f ? _Vector / length : engine::Vector3(0.0f);
}
engine::Vector2 SafeNormalize(const engine::Vector2& _Vector) {
    const float length = glm::length(_Vector);
    return length > 1e-12f ? _Vector / length : engine::Vector2(0.0f);
}

// In these two states a point has arrived and stays put; MovePoints clears its offset on entering
// them, and PreparePoints plans nothing more for it.
bool IsFinal(SpreadOutMesh::PointState _State) {
    return _State == SpreadOutMesh::PointState::ON_SIDE || _State == SpreadOutMesh::PointState::ON_OBSTACLE;
}

// Float positions must resolve a thousandth of the insertion distance wherever the batter may run, or
// moves and midpoints round away and the spread never ends.
constexpr float c_MinResolution = 1e-3f;

// Infinity for a position that is not finite.
float LargestCoordinate(const engine::Vector3& _Position) {
    float largest = 0.0f;
    for (int i = 0; i < 3; ++i) {
        // The finite test has to come before std::max, which would return the old value when
        // compared with NaN and so hide it. For example (3, -7, 2) gives 7, while a NaN in one
        // component gives infinity, which CanSpreadAt turns down.
        largest = std::isfinite(_Position[i]) ? std::max(largest, std::abs(_Position[i]))
                                              : std::numeric_limits<float>::infinity();
        if (std::isinf(largest)) {
            break;
        }
    }
    return largest;
}

} // namespace

// A filter or renderer already assigned takes precedence over the object's own component.
void SpreadOutMesh::Awake() {
    if (!m_MeshFilter) {
        m_MeshFilter = GetComponent<engine::MeshFilter>();
    }
    if (!m_MeshRenderer) {
        m_MeshRenderer = GetComponent<engine::MeshRenderer>();
    }
}

engine::Material* SpreadOutMesh::GetMaterial() {
    return m_MeshRenderer ? m_MeshRenderer->GetMaterial().get() : nullptr;
}

engine::Vector3 SpreadOutMesh::GetLimitCenterPosition() const {
    // Without a centre the limit circle stands around the pan, at the world origin.
    return m_LimitCenter ? m_LimitCenter->GetPosition() : engine::Vector3(0.0f);
}

// The pool owns the points, while contours and links hold plain pointers. Each point is its own
// allocation, so pointers survive growth of the pool. A point taken off a contour stays in the
// pool until ClearPoints, which is why a link to a removed neighbour can still be read.
SpreadOutMesh::ShapePoint* SpreadOutMesh::NewPoint() {
    m_PointPool.push_back(std::make_unique<ShapePoint>());
    return m_PointPool.back().get();
}

// The contours must be emptied together with the pool, because their pointers dangle once the pool
// lets go of the points.
void SpreadOutMesh::ClearPoints() {
    m_Points.clear();
    m_Holes.clear();
    m_PointPool.clear();
    m_MeshedOutline.clear();
}

// Has to run before the first raycast of a pour, since those casts filter by this mask; Play and
// PlayFromContours therefore call it first. Override starts no simulation and does not call it.
void SpreadOutMesh::LookUpLayers() {
    m_PouringObstacleLayer = engine::Layers::NameToLayer(c_PouringObstacle);
    m_PouringObstacleMask = engine::Layers::GetMask({c_PouringObstacle});
}

// Tests the straight stretch from _Origin to _Origin + _Offset. A zero offset has no direction to
// cast along and counts as clear.
bool SpreadOutMesh::HitsObstacle(const engine::Vector3& _Origin, const engine::Vector3& _Offset) const {
    const float length = glm::length(_Offset);
    return length > 0.0f &&
           engine::Physics::Raycast(_Origin, _Offset, length, m_PouringObstacleMask).has_value();
}

// Lays a ring of m_MinRadius around the spread origin and marks its points as running, except
// those already at an obstacle or beyond the limit circle. From there Update carries the
// simulation until no point runs, then reports through _OnEnded.
void SpreadOutMesh::Play(int _ColorIndex, const engine::Color& _Color, bool _IsGlitter,
                         const engine::Color& _GlitterColor, std::function<void()> _OnEnded) {
    LookUpLayers();

    m_ColorIndex = _ColorIndex;
    m_Color = engine::Color(_Color.r, _Color.g, _Color.b, 1.0f);
    m_GlitterColor = engine::Color(_GlitterColor.r, _GlitterColor.g, _GlitterColor.b, 1.0f);
    m_IsGlitter = _IsGlitter;
    SetupColors();
    InitCooking();

    if (!CanSpreadAt(m_SpreadOrigin)) {
        // Nothing runs: the pour ends on the next frame instead of never.
        ClearPoints();
        // With no points left, PreparePoints finds nothing running on the next Update, so
        // EndSpread delivers this callback by the normal path and not from inside Play.
        m_OnEnded = std::move(_OnEnded);
        m_IsPlaying = true;
        return;
    }
    // Circumference divided by spacing, rounded down: a radius of 0.5 and an offset of 0.1 give
    // floor(31.4) = 31 points. An offset that is not positive gives 0, which the minimum below
    // replaces.
    int count =
        m_PointOffset > 0.0f ? static_cast<int>(std::floor(m_MinRadius * c_TwoPi / m_PointOffset)) : 0;
    if (count < c_MinContourPoints) {
        // A ring of one or two points has no inside to spread from.
        engine::Log::Warning("SpreadOutMesh on '", GetGameObject()->GetName(), "': m_MinRadius ", m_MinRadius,
                             " and m_PointOffset ", m_PointOffset, " make ", count, " ring points; using ",
                             c_MinContourPoints);
        count = c_MinContourPoints;
    }
    ClearPoints();
    m_IsMeshFailing = false;

    const engine::Vector3 centre = GetLimitCenterPosition();
    const float step = c_TwoPi / static_cast<float>(count);
    float angle = 0.0f;
    ShapePoint* previous = nullptr;
    // The angle grows from +x toward +z, which IsPolygonClockwise reports as not clockwise, the
    // winding Override also gives its outer contour. Inside the loop the links are set between
    // consecutive points only.
    for (int k = 0; k < count; ++k, angle += step) {
        ShapePoint* point = NewPoint();
        point->m_PointState = PointState::RUNNING;
        point->m_PreviousPoint = previous;
        if (previous != nullptr) {
            previous->m_NextPoint = point;
        }
        const engine::Vector3 offset(std::cos(angle) * m_MinRadius, 0.0f, std::sin(angle) * m_MinRadius);
        point->m_Position = m_SpreadOrigin + offset;
        point->m_Direction = SafeNormalize(offset);
        // Cast from the origin and not from the rim point, so an obstacle standing between the two
        // is found. The ray reaches c_RayMargin past the rim, and a hit there pulls the point onto
        // the surface, facing into the obstacle.
        if (const auto hit = engine::Physics::Raycast(
                m_SpreadOrigin, offset, glm::length(offset) + c_RayMargin, m_PouringObstacleMask)) {
            point->m_PointState = PointState::ON_OBSTACLE;
            point->m_Position = hit->point;
            point->m_MoveOffset = engine::Vector3(0.0f);
            point->m_Direction = SafeNormalize(Flat(-hit->normal));
        }
        // Runs after the obstacle test and on the position that test may have changed, so a point
        // that is both at an obstacle and outside the circle ends up ON_SIDE, on the circle.
        if (glm::distance(point->m_Position, centre) > m_LimitRadius) {
            point->m_PointState = PointState::ON_SIDE;
            point->m_Position = centre + SafeNormalize(point->m_Position - centre) * m_LimitRadius;
            point->m_MoveOffset = engine::Vector3(0.0f);
            point->m_Direction = SafeNormalize(Flat(point->m_Position - centre));
        }
        m_Points.push_back(point);
        previous = point;
    }
    // Closes the ring: until here the first point has no previous and the last no next neighbour,
    // and PreparePoints follows both links without a null check. The minimum count guarantees that
    // front and back exist.
    m_Points.front()->m_PreviousPoint = m_Points.back();
    m_Points.back()->m_NextPoint = m_Points.front();

    m_OnEnded = std::move(_OnEnded);
    m_IsPlaying = true;
    // Starts the clock from which ComputeSpeed measures both the speed curve and the hold blend.
    m_HoldTime = engine::Time::GetTime();
}

// Decides before any point is made whether float positions are fine enough over the whole area the
// batter may reach. The reach is the larger of the origin's biggest coordinate and the limit
// centre's biggest coordinate plus the radius.
bool SpreadOutMesh::CanSpreadAt(const engine::Vector3& _Origin) const {
    const engine::Vector3 centre = GetLimitCenterPosition();
    const float reach = std::max(LargestCoordinate(_Origin), LargestCoordinate(centre) + m_LimitRadius);
    // The spacing of floats near reach is about reach · 2^-23.
    const float spacing = reach * std::numeric_limits<float>::epsilon();
    const float step = std::max(m_InsertOffset, m_PointOffset);
    // With a step of 0.1 the spacing of floats may be at most 0.0001, which allows a reach of
    // roughly 839 units. If neither offset is positive there is no step to compare with, and a
    // finite reach is enough.
    if (std::isfinite(reach) && (!(step > 0.0f) || spacing <= c_MinResolution * step)) {
        return true;
    }
    engine::Log::Warning("SpreadOutMesh on '", GetGameObject()->GetName(), "': cannot spread from (",
                         _Origin.x, ", ", _Origin.y, ", ", _Origin.z, ") within ", m_LimitRadius, " of (",
                         centre.x, ", ", centre.y, ", ", centre.z,
                         "): not finite, or too far from the world origin for float positions; the pour ends "
                         "at once");
    return false;
}

// Restarts the clock on press and on release alike, so after either one the speed curve begins
// again and the blend sets out from the other mode's speed.
void SpreadOutMesh::SetHold(bool _IsHold) {
    m_IsHold = _IsHold;
    m_HoldTime = engine::Time::GetTime();
}

// Evaluates the normal and the held speed at the same curve value, then blends toward the mode now
// active. With ranges (1, 2) and (3, 5) and a curve value of 0.5 the speeds are 1.5 and 4; halfway
// through the blend either mode gives 2.75. A new pour without hold also starts at the held speed
// and eases to the normal one, provided m_HoldSpeedDuration is positive.
void SpreadOutMesh::ComputeSpeed() {
    using engine::Mathf::Lerp;
    const float elapsed = engine::Time::GetTime() - m_HoldTime;
    // Durations are authored positive; a zero one means "at once" rather than a division by zero.
    const float t = m_SpeedDuration > 0.0f ? engine::Mathf::Clamp01(elapsed / m_SpeedDuration) : 1.0f;
    const float c = m_SpeedCurve.Evaluate(t);
    const float normal = Lerp(m_SpeedRange.x, m_SpeedRange.y, c);
    const float held = Lerp(m_HoldSpeedRange.x, m_HoldSpeedRange.y, c);
    const float b = m_HoldSpeedDuration > 0.0f ? engine::Mathf::Clamp01(elapsed / m_HoldSpeedDuration) : 1.0f;
    m_Speed = m_IsHold ? Lerp(normal, held, b) : Lerp(held, normal, b);
}

// One simulation step. Preparing plans offsets without moving anything, the overlap checks judge
// the outline those plans would give, and moving then carries them out and removes the points
// marked as vanished. Inserting points and removing spikes work on the new positions, so they come
// afterwards, and the mesh follows last, once degenerate contours are gone.
void SpreadOutMesh::Update() {
    if (!m_IsPlaying) {
        return;
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::S)) {
        m_IsPlaying = false; // debug freeze: this frame still runs, no end is reported
    }
    ComputeSpeed();

    bool hasRunning = PreparePoints(m_Points);
    for (Contour& hole : m_Holes) {
        // The call stands before the || on purpose: the other way round, a running outer contour
        // would short-circuit it and leave the holes without a plan for this frame.
        hasRunning = PreparePoints(hole) || hasRunning;
    }
    // Points that reach their obstacle or the limit circle in this frame were still running when
    // prepared, so the end is noticed on the following frame, after their last move.
    if (!hasRunning) {
        EndSpread();
        return;
    }
    RunOverlapChecks();
    MovePoints(m_Points);
    // Holes cut a moment ago are in this list already. Their points were planned as part of the
    // outer contour and carry out those moves here.
    for (Contour& hole : m_Holes) {
        MovePoints(hole);
    }
    PopulatePoints(m_Points);
    for (Contour& hole : m_Holes) {
        PopulatePoints(hole);
    }
    RemoveSpikes(m_Points);
    for (Contour& hole : m_Holes) {
        RemoveSpikes(hole);
    }
    // Moving and spike removal can shrink a contour below a triangle. A hole that small is simply
    // dropped, but without an outer contour there is nothing left to spread.
    if (!DropDegenerateContours()) {
        EndSpread();
        return;
    }
    // A frame in which no point moved, came or went would build the very same mesh again.
    if (!IsOutlineAsMeshed()) {
        RefreshMesh();
    }
}

bool SpreadOutMesh::DropDegenerateContours() {
    std::erase_if(m_Holes, [](const Contour& _Hole) { return _Hole.size() < c_MinContourPoints; });
    return m_Points.size() >= c_MinContourPoints;
}

void SpreadOutMesh::EndSpread() {
    engine::Log::Info("Spread out done");
    // Cleared before the callback runs, so that a spread started from inside the callback keeps
    // its own m_IsPlaying. For the same reason no member is touched after onEnded.
    m_IsPlaying = false;
    CreateCollider();
    // Moved out first: the callback may destroy this blob or start another spread.
    auto onEnded = std::move(m_OnEnded);
    // A moved-from std::function has an unspecified content, so it is emptied explicitly.
    m_OnEnded = nullptr;
    if (onEnded) {
        onEnded();
    }
}

// Plans this frame's move for the running points of one contour and returns whether there were
// any. Positions stay as they are, so each normal is taken from the same, unmoved outline. Points
// that will meet an obstacle or the limit circle get a shortened or adjusted offset and a
// RUNNING_TO state, which MovePoints turns into the final one.
bool SpreadOutMesh::PreparePoints(Contour& _Points) {
    bool hasRunning = false;
    const float delta = engine::Time::GetDeltaTime();
    const engine::Vector3 centre = GetLimitCenterPosition();
    for (ShapePoint* point : _Points) {
        if (point->m_PointState != PointState::RUNNING) {
            continue;
        }
        hasRunning = true;
        // The normal is perpendicular to the line between the two neighbours. With up along +y,
        // neighbours two units apart along +z give (-2, 0, 0).
        engine::Vector3 d =
            glm::cross(point->m_NextPoint->m_Position - point->m_PreviousPoint->m_Position, engine::c_Up);
        // The cross product's sign depends on the winding. Comparing it with the previous
        // direction keeps the point on its course, so the same code drives the outer contour
        // outward and a hole's points into the hole.
        if (glm::dot(point->m_Direction, d) < 0.0f) {
            d = -d;
        }
        // Coincident neighbours give no normal: keep going the way the point went.
        if (const engine::Vector3 direction = SafeNormalize(Flat(d)); direction != engine::Vector3(0.0f)) {
            point->m_Direction = direction;
        }
        point->m_MoveOffset = point->m_Direction * m_Speed * delta;

        const float length = glm::length(point->m_MoveOffset);
        const auto hit = length > 0.0f ? engine::Physics::Raycast(point->m_Position, point->m_MoveOffset,
                                                                  length + c_RayMargin, m_PouringObstacleMask)
                                       : std::nullopt;
        // The offset now ends exactly on the surface, which may lie up to c_RayMargin beyond the
        // planned step. The obstacle takes precedence here: the limit circle is not tested for
        // this move.
        if (hit) {
            point->m_PointState = PointState::RUNNING_TO_OBSTACLE;
            point->m_MoveOffset = hit->point - point->m_Position;
            point->m_Direction = SafeNormalize(Flat(-hit->normal));
            continue;
        }
        const engine::Vector3 r = point->m_Position + point->m_MoveOffset - centre;
        // The target is pulled back onto the circle along its radius. With the centre at 0, a
        // radius of 2, a point at x = 1.95 and a step of 0.1, the target 2.05 becomes 2 and the
        // offset 0.05.
        if (glm::length(r) > m_LimitRadius) {
            point->m_PointState = PointState::RUNNING_TO_SIDE;
            point->m_MoveOffset = centre + SafeNormalize(r) * m_LimitRadius - point->m_Position;
            point->m_Direction = SafeNormalize(Flat(point->m_Position - centre));
        }
    }
    return hasRunning;
}

void SpreadOutMesh::RunOverlapChecks() {
    // Each cut takes at least three points off the outer contour, so this ends.
    while (OverlapChecks()) {
    }
    for (Contour& hole : m_Holes) {
        OverlapChecksInHole(hole);
    }
}

// Looks for points whose planned move would carry them into batter that is already there, meaning
// two parts of the outline meet. Returns true as soon as a hole has been cut: the cut shortens
// m_Points, so the predicted positions and the grid no longer match its indices, and the caller
// starts again.
bool SpreadOutMesh::OverlapChecks() {
    std::vector<engine::Vector2>& predicted = m_Predicted;
    predicted.clear();
    for (const ShapePoint* point : m_Points) {
        predicted.push_back(XZ(point->m_Position + point->m_MoveOffset));
    }
    m_OutlineGrid.Build(predicted);
    for (std::size_t i = 0; i < m_Points.size(); ++i) {
        ShapePoint* point = m_Points[i];
        if (!point->IsMoving()) {
            continue;
        }
        const engine::Vector2 p = predicted[i];
        // A vertex lies on its own outline, where an inside test is ambiguous. Drawing it back a
        // little against its move leaves p just outside its own corner, so p tests as inside when
        // another part of the outline covers it.
        predicted[i] = p - SafeNormalize(XZ(point->m_MoveOffset)) * c_OverlapNudge;
        // The grid was built before the pull-back; it tests the moved vertex's two edges as they are now.
        if (m_OutlineGrid.IsInside(predicted, p, i)) {
            ShapePoint* grab =
                GetGrabPoint(engine::Vector3(predicted[i].x, 0.0f, predicted[i].y), static_cast<int>(i));
            if (SearchHole(point, grab, m_Points)) {
                return true;
            }
            // The parts touch without enclosing a hole that can be cut. Both points are marked
            // here and taken out by MovePoints, so the indices stay valid for the rest of this
            // loop. The grab point cannot be null, since m_Points holds at least the current
            // point.
            point->m_PointState = PointState::VANISHED;
            grab->m_PointState = PointState::VANISHED;
        }
        // The following points must be tested against the full predicted outline, not against one
        // with this vertex drawn back.
        predicted[i] = p;
    }
    return false;
}

// The mirror image of OverlapChecks: a hole's points move inward, so a healthy move ends inside
// the hole. The position is pushed slightly further along the move, and if it then lies outside,
// the point has run across the opposite edge.
void SpreadOutMesh::OverlapChecksInHole(Contour& _Hole) {
    std::vector<engine::Vector2>& predicted = m_Predicted;
    predicted.clear();
    for (const ShapePoint* point : _Hole) {
        predicted.push_back(XZ(point->m_Position + point->m_MoveOffset));
    }
    m_OutlineGrid.Build(predicted);
    for (std::size_t i = 0; i < _Hole.size(); ++i) {
        ShapePoint* point = _Hole[i];
        if (!point->IsMoving()) {
            continue;
        }
        const engine::Vector2 beyond = predicted[i] + SafeNormalize(XZ(point->m_MoveOffset)) * c_OverlapNudge;
        if (m_OutlineGrid.IsInside(predicted, beyond)) {
            continue;
        }
        // The hole folds over itself here.
        ShapePoint* grab =
            GetGrabPoint(engine::Vector3(predicted[i].x, 0.0f, predicted[i].y), static_cast<int>(i));
        point->m_PointState = PointState::VANISHED;
        if (grab != nullptr) {
            grab->m_PointState = PointState::VANISHED;
        }
    }
}

// Finds the outer point nearest to _Point by current position, not by planned position. Points
// resting on an obstacle and the one at _CurrentIndex are passed over. If that leaves none, the
// first point is returned, which may be the caller's own; SearchHole turns that case down.
SpreadOutMesh::ShapePoint* SpreadOutMesh::GetGrabPoint(const engine::Vector3& _Point,
                                                       int _CurrentIndex) const {
    if (m_Points.empty()) {
        return nullptr;
    }
    std::size_t best = 0;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < m_Points.size(); ++i) {
        if (static_cast<int>(i) == _CurrentIndex || m_Points[i]->m_PointState == PointState::ON_OBSTACLE) {
            continue;
        }
        const float distance = glm::distance(m_Points[i]->m_Position, _Point);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return m_Points[best];
}

// Appends to both lists without clearing them, so they must be empty at the start of each attempt.
// The result tells whether the chain touches an obstacle, without which SearchHole cuts no hole.
bool SpreadOutMesh::CollectHole(ShapePoint* _From, ShapePoint* _To, const Contour& _Chain,
                                Contour& _HolePoints, Contour& _VanishedPoints) {
    _VanishedPoints.push_back(_From);
    bool hasObstacle = false;
    for (ShapePoint* point : _Chain) {
        _HolePoints.push_back(point);
        hasObstacle = hasObstacle || point->m_PointState == PointState::ON_OBSTACLE;
    }
    _VanishedPoints.push_back(_To);
    return hasObstacle;
}

// Splits the ring at two touching points into the chains running forward and backward between
// them. A chain becomes a hole if it has a point on an obstacle and lies entirely within the
// polygon of the other chain, as happens when batter has flowed round an obstacle and met behind
// it. Forward is tried first; if neither fits, the ring is left unchanged.
bool SpreadOutMesh::SearchHole(ShapePoint* _From, ShapePoint* _To, Contour& _FromList) {
    if (_From == nullptr || _To == nullptr || _From == _To) {
        return false;
    }
    // Walks stop after a full lap, so a grab point outside this ring cannot loop forever.
    const std::size_t limit = _FromList.size();
    Contour forward;
    for (ShapePoint* point = _From->m_NextPoint; point != _To && point != nullptr && forward.size() <= limit;
         point = point->m_NextPoint) {
        forward.push_back(point);
    }
    Contour backward;
    for (ShapePoint* point = _From->m_PreviousPoint;
         point != _To && point != nullptr && backward.size() <= limit; point = point->m_PreviousPoint) {
        backward.push_back(point);
    }
    // Neither chain includes _From or _To, so a cut needs a ring of at least eight points. In a
    // ring of ten with _From at 2 and _To at 6, forward collects 3, 4, 5 and backward 1, 0, 9, 8,
    // 7. A chain longer than the ring means that _To was not met.
    if (forward.size() < 3 || backward.size() < 3 || forward.size() > limit || backward.size() > limit) {
        return false;
    }
    const auto allInside = [](const Contour& _Chain, const Contour& _Around) {
        std::vector<engine::Vector2> polygon;
        polygon.reserve(_Around.size());
        for (const ShapePoint* point : _Around) {
            polygon.push_back(XZ(point->m_Position));
        }
        return std::all_of(_Chain.begin(), _Chain.end(), [&](const ShapePoint* _Point) {
            return Geometry::IsPointInPolygon(XZ(_Point->m_Position), polygon);
        });
    };

    Contour hole;
    Contour vanished;
    bool isForward = true;
    if (!(CollectHole(_From, _To, forward, hole, vanished) && allInside(forward, backward))) {
        hole.clear();
        vanished.clear();
        isForward = false;
        if (!(CollectHole(_From, _To, backward, hole, vanished) && allInside(backward, forward))) {
            return false;
        }
    }
    // The outer ring skips the chain.
    ShapePoint* before = isForward ? _From : _To;
    ShapePoint* after = isForward ? _To : _From;
    // In the ring of ten, cutting the forward chain links 2 to 6, while cutting the backward one
    // links 6 to 2 and leaves 2 to 6 as the outer ring.
    before->m_NextPoint = after;
    after->m_PreviousPoint = before;
    if (!isForward) {
        // The backward chain was collected against the ring's direction: put it in ring order so that
        // its list and its links agree.
        std::reverse(hole.begin(), hole.end());
    }
    // Holes are kept clockwise, as in Override. ReverseContour also swaps the links, so list and
    // links continue to agree.
    if (!IsPolygonClockwise(hole)) {
        ReverseContour(hole);
    }
    // The end points of the new hole still link to _From and _To. Both remain readable in the pool
    // after MovePoints has taken them off the outer contour.
    for (ShapePoint* point : vanished) {
        point->m_PointState = PointState::VANISHED;
        point->m_MoveOffset = engine::Vector3(0.0f); // frozen where they are, as the hole's outer neighbours
    }
    const std::unordered_set<const ShapePoint*> inHole(hole.begin(), hole.end());
    // Removed by membership and not as an index range, because a chain may wrap past the end of
    // the list, like 1, 0, 9, 8, 7 above.
    std::erase_if(_FromList, [&](const ShapePoint* _Point) { return inHole.contains(_Point); });
    m_Holes.push_back(std::move(hole));
    return true;
}

// Joins the two neighbours and closes the gap in the list. The following point then sits at
// _Index, so a loop that removes must not advance.
void SpreadOutMesh::RemovePoint(Contour& _Points, std::size_t _Index) {
    ShapePoint* point = _Points[_Index];
    if (point->m_NextPoint != nullptr) {
        point->m_NextPoint->m_PreviousPoint = point->m_PreviousPoint;
    }
    if (point->m_PreviousPoint != nullptr) {
        point->m_PreviousPoint->m_NextPoint = point->m_NextPoint;
    }
    _Points.erase(_Points.begin() + static_cast<std::ptrdiff_t>(_Index));
}

// Carries out the planned moves, drops vanished points and puts arriving points into their final
// state. The vanished test comes first because such points may have been frozen and would
// otherwise be passed over as not moving.
void SpreadOutMesh::MovePoints(Contour& _Points) {
    std::size_t i = 0;
    while (i < _Points.size()) {
        ShapePoint* point = _Points[i];
        if (point->m_PointState == PointState::VANISHED) {
            RemovePoint(_Points, i);
            continue;
        }
        if (!point->IsMoving()) {
            ++i;
            continue;
        }
        const ShapePoint* previous = point->m_PreviousPoint;
        const ShapePoint* next = point->m_NextPoint;
        const engine::Vector2 p = XZ(point->m_Position);
        // Paths are tested at twice their length, so a collision is noticed one step ahead. A
        // point at (0, 0) moving (0.1, 0.1) and a neighbour at (0.3, 0) moving (-0.1, 0.1) cross
        // at (0.15, 0.15), which the single steps would not reach. The point is then removed
        // before the outline can fold there.
        const engine::Vector2 pEnd = p + 2.0f * XZ(point->m_MoveOffset);
        const engine::Vector2 a = XZ(previous->m_Position);
        const engine::Vector2 aEnd = a + 2.0f * XZ(previous->m_MoveOffset);
        const engine::Vector2 b = XZ(next->m_Position);
        const engine::Vector2 bEnd = b + 2.0f * XZ(next->m_MoveOffset);
        if (Geometry::SegmentIntersects(p, pEnd, a, aEnd, false) ||
            Geometry::SegmentIntersects(p, pEnd, b, bEnd, false)) {
            RemovePoint(_Points, i);
            continue;
        }
        point->m_Position += point->m_MoveOffset;
        if (point->m_PointState == PointState::RUNNING_TO_OBSTACLE) {
            point->m_PointState = PointState::ON_OBSTACLE;
        } else if (point->m_PointState == PointState::RUNNING_TO_SIDE) {
            point->m_PointState = PointState::ON_SIDE;
        }
        if (IsFinal(point->m_PointState)) {
            // A stopped point plans no more moves: its neighbours' path tests and the predicted
            // outline must see it standing still.
            point->m_MoveOffset = engine::Vector3(0.0f);
        }
        ++i;
    }
}

// Halves gaps longer than m_InsertOffset. After an insertion the index stays on the same point, so
// its shortened gap is examined again: a gap of 1 with an offset of 0.3 receives points at 0.5,
// 0.25 and 0.75, ending in four gaps of 0.25.
void SpreadOutMesh::PopulatePoints(Contour& _Points) {
    if (!(m_InsertOffset > 0.0f)) {
        // Gaps would halve forever.
        if (!m_HasWarnedInsertOffset) {
            m_HasWarnedInsertOffset = true;
            engine::Log::Warning("SpreadOutMesh on '", GetGameObject()->GetName(), "': m_InsertOffset is ",
                                 m_InsertOffset, ", it must be positive; no points are inserted");
        }
        return;
    }
    std::size_t i = 0;
    while (i < _Points.size() && _Points.size() >= 2) {
        const bool isLast = i + 1 == _Points.size();
        ShapePoint* a = _Points[i];
        ShapePoint* b = _Points[isLast ? 0 : i + 1];
        // Between two points that no longer run the outline is settled, however wide the gap.
        // Inserted points are running, so refining continues next to them.
        if (a->m_PointState != PointState::RUNNING && b->m_PointState != PointState::RUNNING) {
            ++i;
            continue;
        }
        const engine::Vector3 gap = b->m_Position - a->m_Position;
        // The negated comparison also rejects a NaN length. The gap is cast from both ends, and
        // one that an obstacle blocks is not split, which keeps new running points out of the
        // obstacle.
        if (!(glm::length(gap) > m_InsertOffset) || HitsObstacle(a->m_Position, gap) ||
            HitsObstacle(b->m_Position, -gap)) {
            ++i;
            continue;
        }
        const engine::Vector3 position = (a->m_Position + b->m_Position) * 0.5f;
        // A true midpoint is half the gap from either end. If it rounds onto one end, its distance
        // to the other is the whole gap, so the limit of 0.75 separates the two cases with room
        // for ordinary rounding.
        if (glm::distance(position, a->m_Position) > 0.75f * glm::length(gap) ||
            glm::distance(position, b->m_Position) > 0.75f * glm::length(gap)) {
            // The midpoint rounded onto an end (far from the origin): inserting again would never end.
            if (!m_HasWarnedPrecision) {
                m_HasWarnedPrecision = true;
                engine::Log::Warning("SpreadOutMesh on '", GetGameObject()->GetName(),
                                     "': float positions near (", a->m_Position.x, ", ", a->m_Position.z,
                                     ") are too coarse to halve a gap of ", glm::length(gap),
                                     "; no point is inserted there");
            }
            ++i;
            continue;
        }
        ShapePoint* middle = NewPoint();
        middle->m_PointState = PointState::RUNNING;
        middle->m_Position = position;
        middle->m_Direction = SafeNormalize(a->m_Direction + b->m_Direction);
        middle->m_MoveOffset = engine::Vector3(0.0f);
        middle->m_PreviousPoint = a;
        middle->m_NextPoint = b;
        a->m_NextPoint = middle;
        b->m_PreviousPoint = middle;
        // The point between the last and the first goes to the front, which is the same place in
        // the cycle: p0, p1, p2 becomes m, p0, p1, p2. The index then has to go from 2 to 3 to
        // remain on p2.
        _Points.insert(_Points.begin() + static_cast<std::ptrdiff_t>(isLast ? 0 : i + 1), middle);
        if (isLast) {
            ++i; // a moved one place up; look at its gap to the new first point again
        }
    }
}

// Measures the corner between the directions to the two neighbours: a straight outline gives the
// widest angle, one that folds back on itself an angle near zero. After a removal the same index
// is tested again, now against the new neighbour.
void SpreadOutMesh::RemoveSpikes(Contour& _Points) {
    std::size_t i = 0;
    // Below three points every corner reads as a spike; such contours are dropped whole instead.
    while (i < _Points.size() && _Points.size() >= c_MinContourPoints) {
        const ShapePoint* point = _Points[i];
        const float angle = engine::Mathf::Angle(point->m_PreviousPoint->m_Position - point->m_Position,
                                                 point->m_NextPoint->m_Position - point->m_Position);
        if (angle < c_SpikeAngle) {
            engine::Log::Warning("Remove spike on ", i);
            RemovePoint(_Points, i);
            continue;
        }
        ++i;
    }
}

// Sums the signed area under the edges, seen with x to the right and z upward. The triangle (0,
// 0), (1, 0), (0, 1) gives 0 - 1 + 0 = -1, so it is counter-clockwise. An empty contour or one
// without area also returns false.
bool SpreadOutMesh::IsPolygonClockwise(const Contour& _Points) {
    float sum = 0.0f;
    const std::size_t count = _Points.size();
    for (std::size_t k = 0; k < count; ++k) {
        const engine::Vector3& current = _Points[k]->m_Position;
        const engine::Vector3& next = _Points[(k + 1) % count]->m_Position;
        sum += (next.x - current.x) * (next.z + current.z);
    }
    return sum > 0.0f;
}

// Reversing the list alone would leave the links running the old way, so previous and next are
// exchanged in each point too.
void SpreadOutMesh::ReverseContour(Contour& _Points) {
    std::reverse(_Points.begin(), _Points.end());
    for (ShapePoint* point : _Points) {
        std::swap(point->m_PreviousPoint, point->m_NextPoint);
    }
}

// Starts the simulation from given rings, the first as outer contour and the others as holes, all
// points in _State. The rings keep their winding, and colours and cooking are left as they are. If
// _State is not RUNNING, or there are no rings, the next Update ends the spread.
void SpreadOutMesh::PlayFromContours(const std::vector<std::vector<engine::Vector3>>& _Rings,
                                     PointState _State, std::function<void()> _OnEnded) {
    LookUpLayers();
    ClearPoints();
    m_IsMeshFailing = false;
    for (std::size_t r = 0; r < _Rings.size(); ++r) {
        Contour contour;
        engine::Vector3 centroid(0.0f);
        for (const engine::Vector3& position : _Rings[r]) {
            // An empty ring never enters this loop, so the division cannot be by zero.
            centroid += position / static_cast<float>(_Rings[r].size());
        }
        for (const engine::Vector3& position : _Rings[r]) {
            ShapePoint* point = NewPoint();
            point->m_PointState = _State;
            point->m_Position = position;
            // Batter runs outward from the outer ring and into a hole.
            point->m_Direction = SafeNormalize(Flat(r == 0 ? position - centroid : centroid - position));
            contour.push_back(point);
        }
        for (std::size_t k = 0; k < contour.size(); ++k) {
            // Adding the size before subtracting one keeps the unsigned index from wrapping below
            // zero at k = 0.
            contour[k]->m_PreviousPoint = contour[(k + contour.size() - 1) % contour.size()];
            contour[k]->m_NextPoint = contour[(k + 1) % contour.size()];
        }
        if (r == 0) {
            m_Points = std::move(contour);
        } else {
            m_Holes.push_back(std::move(contour));
        }
    }
    m_OnEnded = std::move(_OnEnded);
    m_IsPlaying = true;
    m_HoldTime = engine::Time::GetTime();
}

// Builds a finished blob with no simulation: its points rest as ON_SIDE at height zero, and mesh
// and collider are made at once.
void SpreadOutMesh::Override(const LevelPouringData::PouringShape& _PouringShape, const engine::Color& _Color,
                             bool _IsGlitter, const engine::Color& _GlitterColor) {
    ClearPoints();
    m_IsMeshFailing = false;
    const auto build = [this](const std::vector<glm::vec2>& _Shape, bool _IsHole) {
        Contour contour;
        for (const glm::vec2& vertex : _Shape) {
            ShapePoint* point = NewPoint();
            point->m_PointState = PointState::ON_SIDE;
            point->m_Position = engine::Vector3(vertex.x, 0.0f, vertex.y);
            contour.push_back(point);
        }
        // Outward normals need the winding the mesh will use: counter-clockwise outside, clockwise
        // holes. Otherwise a shape authored the other way round would bulge its rim inward.
        if (!contour.empty() && IsPolygonClockwise(contour) != _IsHole) {
            // The links are not set yet, so reversing the list is enough and ReverseContour is not
            // needed.
            std::reverse(contour.begin(), contour.end());
        }
        const std::size_t count = contour.size();
        for (std::size_t j = 0; j < count; ++j) {
            ShapePoint* previous = contour[(j + count - 1) % count];
            ShapePoint* next = contour[(j + 1) % count];
            contour[j]->m_PreviousPoint = previous;
            contour[j]->m_NextPoint = next;
            // With up along +y this points out of the batter for either winding. At (1, 0) on a
            // counter-clockwise ring, previous minus next along -z gives +x. The length is the
            // distance between the neighbours, not 1.
            contour[j]->m_Direction = glm::cross(previous->m_Position - next->m_Position, engine::c_Up);
        }
        return contour;
    };
    m_Points = build(_PouringShape.m_Shape, false);
    for (const LevelPouringData::PouringHole& hole : _PouringShape.m_Holes) {
        m_Holes.push_back(build(hole.m_Shape, true));
    }
    m_Color = engine::Color(_Color.r, _Color.g, _Color.b, 1.0f);
    m_GlitterColor = engine::Color(_GlitterColor.r, _GlitterColor.g, _GlitterColor.b, 1.0f);
    m_IsGlitter = _IsGlitter;
    SetupColors();
    InitCooking();
    RefreshMesh();
    CreateCollider();
    // Also stops a spread that was still running, so Update leaves the fixed shape alone.
    m_IsPlaying = false;
}

} // namespace crepe
