// ServiceContainer: the crepe's arrival on the plate, the holder's glide, folding guide lines, the
// success effect and the flight to the customer.
#include "game/garnish/ServiceContainer.h"

#include "engine/assets/Assets.h"
#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "engine/render/ParticleSystem.h"
#include "game/flow/FoldingData.h"
#include "game/garnish/Character.h"
#include "game/garnish/FoldingDotLine.h"
#include "game/garnish/SlicePart.h"
#include "game/garnish/SoundManager.h"

#include <cmath>
#include <iomanip>
#include <limits>
#include <sstream>

namespace crepe {

ENGINE_COMPONENT(ServiceContainer);

void ServiceContainer::Reflect(engine::FieldTable<ServiceContainer>& _Table) {
    _Table.Field("m_ContainerTr", &ServiceContainer::m_ContainerTr)
        .Field("m_SuccessFX", &ServiceContainer::m_SuccessFX)
        .Field("m_Radius", &ServiceContainer::m_Radius)
        .Field("m_UpDistance", &ServiceContainer::m_UpDistance)
        .Field("m_UpDuration", &ServiceContainer::m_UpDuration)
        .Field("m_UpCurve", &ServiceContainer::m_UpCurve)
        .Field("m_FoldingDotLine", &ServiceContainer::m_FoldingDotLine)
        .Field("m_MovingCurve", &ServiceContainer::m_MovingCurve)
        .Field("m_SendingDuration", &ServiceContainer::m_SendingDuration)
        .Field("m_SendingHeight", &ServiceContainer::m_SendingHeight)
        .Field("m_SendingHeightCurve", &ServiceContainer::m_SendingHeightCurve)
        .Field("m_SendingWaitDuration", &ServiceContainer::m_SendingWaitDuration);
}

void ServiceContainer::Validate(engine::ReadContext& _Context) const {
    const std::string folder = "Foldings";
    // Loads each recipe in the folder and throws at the first cut that fails, so later ones are
    // not reported in the same run.
    for (const std::string& name : engine::Assets::ListFolder("Resources/" + folder)) {
        const auto folding = engine::Resources::Load<FoldingData>(folder + "/" + name);
        // The circle test runs on the same segment AddFoldingDotLine builds, position minus axis
        // to position plus axis. Two crossings are required: a cut that merely touches the circle
        // is refused as well.
        for (std::size_t i = 0; i < folding->m_Cuts.size(); ++i) {
            const FoldingData::FoldingCut& cut = folding->m_Cuts[i];
            engine::Vector3 i1;
            engine::Vector3 i2;
            // The same test as the guide line's, so what passes here draws.
            if (InterceptOnCircle(engine::Vector3(0.0f), m_Radius, cut.m_Position - cut.m_SliceAxis,
                                  cut.m_Position + cut.m_SliceAxis, i1, i2) == 2) {
                continue;
            }
            // InterceptOnCircle ignores height, so only the x and z parts of the axis decide
            // whether there is a line at all.
            const engine::Vector2 along(cut.m_SliceAxis.x, cut.m_SliceAxis.z);
            std::ostringstream message;
            message << std::fixed << std::setprecision(2);
            message << engine::Assets::DisplayName("Resources/" + folder + "/" + name) << ": m_Cuts[" << i
                    << "]: ";
            if (glm::length(along) > 0.0f) {
                // With a unit direction, the 2D cross product is the distance of the line from the
                // centre. A cut at x = 2, z = 0 running along z gives |2 × 1 - 0 × 0| = 2, outside
                // a radius of 1.4.
                const engine::Vector2 unit = glm::normalize(along);
                message << "the cut line passes "
                        << std::abs(cut.m_Position.x * unit.y - cut.m_Position.z * unit.x)
                        << " from the plate's centre and";
            } else {
                message << "the cut line has no horizontal direction and";
            }
            engine::ReadScope scope(_Context, "m_Radius");
            message << " does not cross the plate circle of radius " << m_Radius << " (" << _Context.Where()
                    << "), so it would get no guide line";
            throw engine::LoadError(message.str());
        }
    }
}

namespace {
// The w part comes first in this constructor, so this is no rotation.
const glm::quat c_Identity(1.0f, 0.0f, 0.0f, 0.0f);

// Progress of a timed motion after one more frame; a duration of zero or less ends it at once
// instead of dividing by zero.
float Advance(float _T, float _Duration) {
    // A frame of 0.1 s in a motion of 0.5 s adds 0.2. The result is not clamped, so the last step
    // of a motion may go a little past 1.
    return _Duration > 0.0f ? _T + engine::Time::GetDeltaTime() / _Duration : 1.0f;
}
} // namespace

// Appear and MoveContainer use the holder without checking it, so this has to run before either of
// them.
void ServiceContainer::Awake() {
    if (!m_ContainerTr) {
        engine::GameObject* holder = engine::GameObject::Create("Container", GetTransform());
        m_ContainerTr.Reset(holder->GetTransform());
    }
}

engine::Transform* ServiceContainer::GetPlate() const {
    return GetTransform();
}

void ServiceContainer::Appear(const std::vector<engine::GameObject*>& _CrepeMeshes,
                              std::function<void()> _OnEnded) {
    engine::Transform* holder = m_ContainerTr.Get();
    holder->SetLocalPosition(c_AppearPosition);
    holder->SetLocalRotation(engine::Rotation::Euler(c_AppearFlipDegrees, 0.0f, 0.0f));
    // Forgets the parts of an earlier crepe; their objects are not destroyed here.
    m_SliceParts.clear();
    for (engine::GameObject* object : _CrepeMeshes) {
        // Null entries are skipped, so positions in m_SliceParts need not match those in
        // _CrepeMeshes.
        if (object == nullptr) {
            continue;
        }
        engine::Transform* transform = object->GetTransform();
        // Read before the parent changes and written back afterwards, so the piece keeps its
        // offset under the new parent. Its own rotation is cleared, which leaves the holder's flip
        // as the only turn.
        const engine::Vector3 localPosition = transform->GetLocalPosition();
        transform->SetParent(holder, false);
        transform->SetLocalPosition(localPosition);
        transform->SetLocalRotation(c_Identity);
        m_SliceParts.emplace_back(SlicePart::AddTo(*object));
    }
    // The end point is read back from the holder, where c_AppearPosition was set above, before the
    // routine can move it. With the default distance the crepe comes down from height 2.0 to 0.5.
    StartRoutine(Arrive(engine::c_Up * m_UpDistance, holder->GetLocalPosition(), std::move(_OnEnded)));
}

// The end points are taken by value because a routine outlives the call that starts it; references
// to the caller's temporaries would dangle after the first wait.
engine::Routine ServiceContainer::Arrive(engine::Vector3 _From, engine::Vector3 _To,
                                         std::function<void()> _OnEnded) {
    float t = 0.0f;
    while (t < 1.0f) {
        t = Advance(t, m_UpDuration);
        // Looked up again each frame, as the holder may go while the routine waits. The timing
        // carries on without it, and _OnEnded still runs.
        if (engine::Transform* holder = m_ContainerTr.Get()) {
            holder->SetLocalPosition(engine::Mathf::Lerp(_From, _To, m_UpCurve.Evaluate(t)));
        }
        // The wait also follows the last step, so _OnEnded runs one frame after the holder got its
        // final position.
        co_await engine::NextFrame{};
    }
    if (_OnEnded) {
        _OnEnded();
    }
}

void ServiceContainer::MoveContainer(const engine::Vector3& _PosOffset, float _Duration,
                                     std::function<void()> _OnEnded) {
    // Start and target are both fixed at the call, from where the holder is at that moment.
    const engine::Vector3 from = m_ContainerTr->GetLocalPosition();
    StartRoutine(Move(from, from + _PosOffset, _Duration, std::move(_OnEnded)));
}

engine::Routine ServiceContainer::Move(engine::Vector3 _From, engine::Vector3 _To, float _Duration,
                                       std::function<void()> _OnEnded) {
    float t = 0.0f;
    while (t < 1.0f) {
        t = Advance(t, _Duration);
        if (engine::Transform* holder = m_ContainerTr.Get()) {
            holder->SetLocalPosition(engine::Mathf::Lerp(_From, _To, m_MovingCurve.Evaluate(t)));
        }
        co_await engine::NextFrame{};
    }
    // Lands exactly on the target, whatever m_MovingCurve gives for the last progress value, so
    // successive glides add up without drift.
    if (engine::Transform* holder = m_ContainerTr.Get()) {
        holder->SetLocalPosition(_To);
    }
    if (_OnEnded) {
        _OnEnded();
    }
}

// Puts point1 + t × (dx, dz) into the circle's equation, which gives A t² + B t + C = 0. For
// radius 1.4 round the origin and points z = -1 and z = 1 on x = 0, A = 4, B = -4, C = -0.96 and
// det = 31.36. Then t is 1.2 or -0.2, and the crossings lie at z = 1.4 and z = -1.4. As t is not
// held to 0..1, the segment stands for the whole line through it.
int ServiceContainer::InterceptOnCircle(const engine::Vector3& _Center, float radius,
                                        const engine::Vector3& point1, const engine::Vector3& point2,
                                        engine::Vector3& intersection1, engine::Vector3& intersection2) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Set before any return, so an output without a crossing is recognisable even to a caller that
    // ignores the count.
    intersection1 = {nan, 0.0f, nan};
    intersection2 = {nan, 0.0f, nan};
    const float dx = point2.x - point1.x;
    const float dz = point2.z - point1.z;
    const float A = dx * dx + dz * dz;
    // Also keeps the divisions by 2A below away from zero. The limit is on the squared length, so
    // it amounts to a segment of about 0.0003 units.
    if (static_cast<double>(A) <= c_MinSegmentSqrLength) {
        return 0;
    }
    const float B = 2.0f * (dx * (point1.x - _Center.x) + dz * (point1.z - _Center.z));
    const float C = (point1.x - _Center.x) * (point1.x - _Center.x) +
                    (point1.z - _Center.z) * (point1.z - _Center.z) - radius * radius;
    const float det = B * B - 4.0f * A * C;
    // The line misses the circle. With the points moved to x = 2 in the example above, C becomes
    // 3.04 and det is 16 - 48.64, below zero.
    if (det < 0.0f) {
        return 0;
    }
    if (det == 0.0f) {
        const float t = -B / (2.0f * A);
        intersection1 = {point1.x + t * dx, 0.0f, point1.z + t * dz};
        return 1;
    }
    // Anything else, NaN included, counts as two crossings.
    const double root = std::sqrt(static_cast<double>(det));
    // A is positive here, so the root that is added gives the larger t: intersection1 lies further
    // along the direction from point1 to point2 than intersection2. Callers that care about the
    // order of the ends depend on this.
    const auto t1 = static_cast<float>((-static_cast<double>(B) + root) / (2.0 * static_cast<double>(A)));
    const auto t2 = static_cast<float>((-static_cast<double>(B) - root) / (2.0 * static_cast<double>(A)));
    intersection1 = {point1.x + t1 * dx, 0.0f, point1.z + t1 * dz};
    intersection2 = {point1.x + t2 * dx, 0.0f, point1.z + t2 * dz};
    return 2;
}

FoldingDotLine* ServiceContainer::AddFoldingDotLine(const engine::Vector3& _Position,
                                                    const engine::Vector3& _Axis,
                                                    const engine::Color& _Color) {
    // Made under the plate rather than the crepe holder, so the crossings, measured from the
    // plate's centre, serve as local positions and MoveContainer does not carry the guide along.
    FoldingDotLine* line = engine::Instantiate(m_FoldingDotLine, GetTransform());
    if (line == nullptr) {
        engine::Log::Error("ServiceContainer: no folding guide line template on '",
                           GetGameObject()->GetName(), "'");
        return nullptr;
    }
    line->GetTransform()->SetLocalPosition(c_FoldingDotLinePosition);
    line->GetTransform()->SetLocalRotation(c_Identity);
    engine::Vector3 i1;
    engine::Vector3 i2;
    // The count is not needed: a line that misses the plate has NaN ends, which the guide refuses.
    (void)InterceptOnCircle(engine::Vector3(0.0f), m_Radius, _Position - _Axis, _Position + _Axis, i1, i2);
    line->Init(i1, i2);
    line->SetColor(_Color);
    return line;
}

void ServiceContainer::PlaySuccessFX() {
    // The effect plays with the effects below it (sparkles over the confetti, say).
    if (engine::ParticleSystem* effect = m_SuccessFX.Get()) {
        for (engine::ParticleSystem* part :
             effect->GetGameObject()->GetComponentsInChildren<engine::ParticleSystem>()) {
            part->Play();
        }
    }
}

// Both limits are exclusive: 0.6 is happy, exactly 0.5 is angry and exactly 0.25 is sad. NaN fails
// both comparisons and ends as sad.
ServiceContainer::Reaction ServiceContainer::ReactionFor(float _Rating) {
    if (_Rating > c_HappyRating) {
        return Reaction::HAPPY;
    }
    if (_Rating > c_AngryRating) {
        return Reaction::ANGRY;
    }
    return Reaction::SAD;
}

void ServiceContainer::React(Character& _Character, float _Rating) {
    switch (ReactionFor(_Rating)) {
    case Reaction::HAPPY:
        _Character.PlayHappy(true);
        break;
    case Reaction::ANGRY:
        _Character.PlayAngry(true);
        break;
    case Reaction::SAD:
        _Character.PlaySad(true);
        break;
    }
}

void ServiceContainer::SendToCharacter(Character* _Character, float _Rating, std::function<void()> _OnEnded) {
    // The raw pointer is wrapped in a Ref before the routine starts, so the routine can notice a
    // customer who goes while it waits. Null is accepted and handled there.
    StartRoutine(Send(engine::Ref<Character>(_Character), _Rating, std::move(_OnEnded)));
}

engine::Routine ServiceContainer::Send(engine::Ref<Character> _Character, float _Rating,
                                       std::function<void()> _OnEnded) {
    engine::Transform* plate = GetTransform();
    // This pointer is used only before the first wait; after the flight the spot is asked for
    // again through the customer.
    engine::Transform* spot = _Character ? _Character->GetRecipeSpot() : nullptr;
    if (spot == nullptr) {
        // Without anyone to serve, the level still has to end.
        engine::Log::Error("ServiceContainer: there is no customer to serve; the plate stays");
    } else {
        // Both ends of the flight are read once. If the spot moves meanwhile, the plate still
        // heads for the old place and is put right by the parenting at the end.
        const engine::Vector3 from = plate->GetPosition();
        const engine::Vector3 to = spot->GetPosition();
        const glm::quat fromRot = plate->GetRotation();
        const glm::quat toRot = spot->GetRotation();
        SoundManager::PlayOneShotIfPresent("Whoosh");
        float t = 0.0f;
        while (t < 1.0f) {
            t = Advance(t, m_SendingDuration);
            engine::Vector3 position = engine::Mathf::Lerp(from, to, t);
            // The height is added on top of the straight path: halfway from y = 0 to y = 1, with
            // the curve at 1 and a height of 1, the plate is at 1.5. The curve should come back to
            // 0 at the end, or the plate jumps when it is attached to the spot.
            position.y += engine::Mathf::Lerp(0.0f, m_SendingHeight, m_SendingHeightCurve.Evaluate(t));
            plate->SetPositionAndRotation(position, engine::Rotation::Slerp(fromRot, toRot, t));
            co_await engine::NextFrame{};
        }
        // The customer may have gone during the flight; the plate then stays where it got to.
        if (Character* character = _Character.Get()) {
            // The parent is set first because the local position and rotation that follow are
            // relative to it. From here on the plate moves with the spot.
            plate->SetParent(character->GetRecipeSpot(), false);
            plate->SetLocalPosition(engine::Vector3(0.0f));
            plate->SetLocalRotation(c_Identity);
            React(*character, _Rating);
            SoundManager::PlayOneShotIfPresent("Validation");
        }
    }
    // Shared by every outcome, so _OnEnded comes after the same pause when there was no customer
    // or the customer left.
    co_await engine::WaitSeconds{m_SendingWaitDuration};
    if (_OnEnded) {
        _OnEnded();
    }
}

} // namespace crepe
