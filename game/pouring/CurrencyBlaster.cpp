/*
 * Plays a burst of coins as one routine: spawn, fly out, pause, fly to the screen corner, destroy,
 * then report back. Blast starts it, and m_Coins carries the coins' start and end values, the
 * second flight overwriting those of the first. Positions are local to the blaster, so the coins
 * follow it when it moves. The list serves one burst at a time, so a new Blast belongs after
 * IsBlasting has turned false.
 */
#include "game/pouring/CurrencyBlaster.h"

#include "engine/assets/Reflection.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "game/garnish/SoundManager.h"

#include <cmath>
#include <string>

namespace crepe {

ENGINE_COMPONENT(CurrencyBlaster);

namespace {
// Share of the original size a coin keeps when it reaches the corner.
constexpr float c_CornerScale = 0.01f;
} // namespace

void CurrencyBlaster::Reflect(engine::FieldTable<CurrencyBlaster>& _Table) {
    _Table.Field("m_BlastRadiusRange", &CurrencyBlaster::m_BlastRadiusRange)
        .Field("m_CurrencyPrefab", &CurrencyBlaster::m_CurrencyPrefab)
        .Field("m_MovementDuration", &CurrencyBlaster::m_MovementDuration)
        .Field("m_MovementCurve", &CurrencyBlaster::m_MovementCurve)
        .Field("m_FlipCountRange", &CurrencyBlaster::m_FlipCountRange)
        .Field("m_PauseDuration", &CurrencyBlaster::m_PauseDuration)
        .Field("m_CornerMovementDuration", &CurrencyBlaster::m_CornerMovementDuration)
        .Field("m_CornerMovementCurve", &CurrencyBlaster::m_CornerMovementCurve)
        .Field("m_MainCamera", &CurrencyBlaster::m_MainCamera);
}

// The float tests are negated conditions, so NaN fails them as well. The two flight durations must
// be above 0 because PlayBlast divides by them.
void CurrencyBlaster::Validate(engine::ReadContext& _Context) const {
    const auto fail = [&_Context](const char* _Field, const std::string& _Message) {
        engine::ReadScope scope(_Context, _Field);
        _Context.Fail(_Message);
    };
    if (!(m_MovementDuration > 0.0f)) {
        fail("m_MovementDuration", "the burst needs a duration above 0 seconds");
    }
    if (!(m_CornerMovementDuration > 0.0f)) {
        fail("m_CornerMovementDuration", "the flight to the corner needs a duration above 0 seconds");
    }
    if (!(m_PauseDuration >= 0.0f)) {
        fail("m_PauseDuration", "the pause cannot be negative");
    }
    if (!(m_BlastRadiusRange.x >= 0.0f && m_BlastRadiusRange.x <= m_BlastRadiusRange.y)) {
        fail("m_BlastRadiusRange", "expected a minimum of at least 0 and a maximum not below it");
    }
    if (m_FlipCountRange[0] > m_FlipCountRange[1]) {
        fail("m_FlipCountRange", "the first number of turns cannot be above the second");
    }
}

void CurrencyBlaster::Awake() {
    // A camera set in the data wins; only without one is the blaster's parent chain searched.
    if (!m_MainCamera) {
        m_MainCamera.Reset(GetGameObject()->GetComponentInParent<engine::Camera>());
    }
}

void CurrencyBlaster::Blast(int _Amount, std::function<void()> _OnEnd) {
    StartRoutine(PlayBlast(_Amount, std::move(_OnEnd)));
}

// Viewport (1, 1) is the top-right corner, taken at the z distance between blaster and camera:
// with z at 5 and -10 the depth is 15. Without a camera the result is the blaster's own origin, so
// the coins shrink back to where they started.
glm::vec3 CurrencyBlaster::CornerTarget() const {
    engine::Camera* camera = m_MainCamera.Get();
    engine::Transform* transform = GetTransform();
    if (camera == nullptr) {
        return transform->InverseTransformPoint(transform->GetPosition());
    }
    const float depth = std::abs(transform->GetPosition().z - camera->GetTransform()->GetPosition().z);
    const glm::vec3 corner = camera->ViewportToWorldPoint({1.0f, 1.0f, depth});
    // In the blaster's own space, so a blaster turned with the camera still sends coins to the corner.
    return transform->InverseTransformPoint(corner);
}

engine::Routine CurrencyBlaster::PlayBlast(int _Amount, std::function<void()> _OnEnd) {
    m_IsBlasting = true;
    m_Coins.clear();
    engine::Transform* parent = GetTransform();
    if (!m_CurrencyPrefab.IsValid() && _Amount > 0) {
        engine::Log::Warning("CurrencyBlaster: no coin template, the burst shows no coins");
        // With no coins the routine still runs its full time, plays the sound and calls _OnEnd, so
        // a waiting caller goes on.
        _Amount = 0;
    }
    for (int i = 0; i < _Amount; ++i) {
        engine::GameObject* coin = engine::Instantiate(m_CurrencyPrefab, parent);
        if (coin == nullptr) {
            break;
        }
        RuntimeCurrency currency;
        currency.m_Instance.Reset(coin);
        currency.m_LocalFromPos = glm::vec3(0.0f);
        // Turning a fixed vector by a random rotation can point anywhere around the blaster, and
        // the distance is drawn separately: 1 to 2 units with the default range.
        const glm::vec3 direction = engine::Random::RotationUniform() * engine::c_Forward;
        currency.m_LocalToPos = direction * engine::Random::Range(m_BlastRadiusRange.x, m_BlastRadiusRange.y);
        currency.m_FromAngle = 0.0f;
        // Whole turns, so the spin aims at the facing it started from: the default range {1, 3}
        // gives 1 or 2 turns, 360 or 720 degrees.
        currency.m_ToAngle =
            static_cast<float>(engine::Random::Range(m_FlipCountRange[0], m_FlipCountRange[1])) * 360.0f;
        currency.m_LocalFromScale = coin->GetTransform()->GetLocalScale();
        coin->GetTransform()->SetLocalPosition(currency.m_LocalFromPos);
        m_Coins.push_back(currency);
    }

    float t = 0.0f;
    while (true) {
        // t advances before the first placement, and the loop leaves at 1 without applying it:
        // with 0.5 seconds and frames of 0.125 the coins are placed at 0.25, 0.5 and 0.75.
        t += engine::Time::GetDeltaTime() / m_MovementDuration;
        if (t >= 1.0f) {
            break;
        }
        const float eased = m_MovementCurve.Evaluate(t);
        for (const RuntimeCurrency& coin : m_Coins) {
            if (engine::GameObject* object = coin.m_Instance.Get()) {
                object->GetTransform()->SetLocalPosition(
                    engine::Mathf::LerpUnclamped(coin.m_LocalFromPos, coin.m_LocalToPos, eased));
                const float angle = engine::Mathf::LerpUnclamped(coin.m_FromAngle, coin.m_ToAngle, eased);
                object->GetTransform()->SetLocalRotation(engine::Rotation::AngleAxis(angle, engine::c_Up));
            }
        }
        co_await engine::NextFrame{};
    }

    co_await engine::WaitSeconds{m_PauseDuration};

    // Worked out once, after the pause, so the flight aims at the corner as it lies now.
    const glm::vec3 corner = CornerTarget();
    for (RuntimeCurrency& coin : m_Coins) {
        if (engine::GameObject* object = coin.m_Instance.Get()) {
            // Starts from where the coin is, not from m_LocalToPos: the first flight stops short
            // of its end value, and using that would make the coin jump.
            coin.m_LocalFromPos = object->GetTransform()->GetLocalPosition();
            coin.m_LocalFromScale = object->GetTransform()->GetLocalScale();
            coin.m_LocalToPos = corner;
            coin.m_LocalToScale = coin.m_LocalFromScale * c_CornerScale;
        }
    }
    t = 0.0f;
    while (true) {
        t += engine::Time::GetDeltaTime() / m_CornerMovementDuration;
        if (t >= 1.0f) {
            break;
        }
        const float eased = m_CornerMovementCurve.Evaluate(t);
        for (const RuntimeCurrency& coin : m_Coins) {
            if (engine::GameObject* object = coin.m_Instance.Get()) {
                object->GetTransform()->SetLocalPosition(
                    engine::Mathf::LerpUnclamped(coin.m_LocalFromPos, coin.m_LocalToPos, eased));
                // The scale uses t, not the eased value, so coins shrink evenly whatever the
                // curve: from 1 it is 0.505 halfway.
                object->GetTransform()->SetLocalScale(
                    engine::Mathf::LerpUnclamped(coin.m_LocalFromScale, coin.m_LocalToScale, t));
            }
        }
        co_await engine::NextFrame{};
    }

    for (const RuntimeCurrency& coin : m_Coins) {
        if (engine::GameObject* object = coin.m_Instance.Get()) {
            engine::Object::Destroy(object);
        }
    }
    m_Coins.clear();
    SoundManager::PlayOneShotIfPresent("Cash"); // the coins are in the counter
    // Cleared before the callback, with m_Coins already empty, so _OnEnd may start the next burst
    // at once.
    m_IsBlasting = false;
    if (_OnEnd) {
        _OnEnd();
    }
}

} // namespace crepe
