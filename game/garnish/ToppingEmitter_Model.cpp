// ToppingEmitter_Model: the shaker's bob, its pulses and its sound.
#include "game/garnish/ToppingEmitter_Model.h"

#include "engine/assets/Reflection.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/flow/GameManager.h"
#include "game/garnish/SoundManager.h"

namespace crepe {

ENGINE_COMPONENT(ToppingEmitter_Model);

namespace {
// Slightly below 1, so that progress which rounding leaves just short of the end still counts as
// finished.
constexpr float c_Done = 1.0f - static_cast<float>(engine::Time::c_Tolerance);
constexpr char c_ShakerSound[] = "Shaker";
// Bowls pour without a shake: their sound restarts a little before the clip ends so a long hold
// sounds continuous.
constexpr char c_SprinkleSound[] = "Sprinkle";
constexpr float c_SprinkleRepeat = 0.5f;
} // namespace

void ToppingEmitter_Model::Reflect(engine::FieldTable<ToppingEmitter_Model>& _Table) {
    _Table.Field("m_ModelTr", &ToppingEmitter_Model::m_ModelTr)
        .Field("m_IsShaking", &ToppingEmitter_Model::m_IsShaking)
        .Field("m_ShakingDuration", &ToppingEmitter_Model::m_ShakingDuration)
        .Field("m_ShakingAmplitude", &ToppingEmitter_Model::m_ShakingAmplitude)
        .Field("m_ShakingCurve", &ToppingEmitter_Model::m_ShakingCurve);
}

void ToppingEmitter_Model::Awake() {
    if (!m_ModelTr) {
        m_ModelTr.Reset(GetTransform());
    }
    // The rest position is read once, before any shake. Each bob is an offset from it and not from
    // the current position, so shakes cannot add up to a drift.
    m_ModelLocalPos = m_ModelTr->GetLocalPosition();
    m_GameManager.Reset(GameManager::Instance());
    m_SoundManager.Reset(SoundManager::Instance());
}

void ToppingEmitter_Model::OnDestroy() {
    // The sound repeats in SoundManager's routine, not in this object, so it would carry on after
    // the model is gone. m_IsShaking names the kind of model, so a shaker stops the loop here even
    // when it is idle.
    if (m_IsShaking || m_IsSprinkling) {
        if (SoundManager* sound = m_SoundManager.Get()) {
            sound->StopLoop();
        }
    }
}

// m_IsShaking is an authored choice between shaker and bowl that neither Play nor Stop changes;
// IsPlaying tells whether a shake is running.
void ToppingEmitter_Model::Play() {
    if (!m_IsShaking) {
        // m_IsSprinkling makes repeated calls harmless: a second PlayLoop would start another
        // re-trigger routine beside the first.
        if (SoundManager* sound = m_SoundManager.Get(); sound != nullptr && !m_IsSprinkling) {
            sound->PlayLoop(c_SprinkleSound, c_SprinkleRepeat);
            m_IsSprinkling = true;
        }
        return;
    }
    if (SoundManager* sound = m_SoundManager.Get()) {
        // Re-triggered at the length of one shake, so sound and movement keep the same pace.
        sound->PlayLoop(c_ShakerSound, m_ShakingDuration);
    }
    m_Shake.Stop();
    m_Shake = StartRoutine(Shake());
}

void ToppingEmitter_Model::Stop() {
    if (!m_IsShaking) {
        if (SoundManager* sound = m_SoundManager.Get(); sound != nullptr && m_IsSprinkling) {
            sound->StopLoop();
        }
        m_IsSprinkling = false;
        return;
    }
    if (SoundManager* sound = m_SoundManager.Get()) {
        sound->StopLoop();
    }
    m_Shake.Stop();
    // The routine can be stopped in mid-bob, which would leave the model raised.
    if (engine::Transform* model = m_ModelTr.Get()) {
        model->SetLocalPosition(m_ModelLocalPos);
    }
}

engine::Routine ToppingEmitter_Model::Shake() {
    float t = 0.0f;
    while (true) {
        engine::Transform* model = m_ModelTr.Get();
        if (t >= c_Done) {
            // The frame after a shake ends starts the next one from rest.
            if (model != nullptr) {
                model->SetLocalPosition(m_ModelLocalPos);
            }
            if (GameManager* game = m_GameManager.Get()) {
                // One pulse for each finished shake.
                game->DoHaptic(engine::HapticKind::LightImpact);
            }
            t = 0.0f;
        } else {
            t = engine::Time::Advance(t, m_ShakingDuration);
            if (model != nullptr) {
                // The curve's value scales the height: with amplitude 0.1 and a curve value of 0.5
                // the model stands 0.05 above rest. The curve has to return to 0 at its end for
                // the bob to come down smoothly; otherwise the reset above snaps it back.
                model->SetLocalPosition(
                    m_ModelLocalPos +
                    engine::c_Up * engine::Mathf::Lerp(0.0f, m_ShakingAmplitude, m_ShakingCurve.Evaluate(t)));
            }
        }
        co_await engine::NextFrame{};
    }
}

} // namespace crepe
