// ToppingEmitter: the dispenser's model, its pieces and the projection below it.
#include "game/garnish/ToppingEmitter.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/SpriteRenderer.h"
#include "game/flow/GameManager.h"
#include "game/flow/ToppingData.h"
#include "game/garnish/ServiceContainer.h"
#include "game/garnish/Topping.h"
#include "game/garnish/ToppingEmitter_Model.h"

namespace crepe {

ENGINE_COMPONENT(ToppingEmitter);

void ToppingEmitter::Reflect(engine::FieldTable<ToppingEmitter>& _Table) {
    _Table.Field("m_EmitterSource", &ToppingEmitter::m_EmitterSource)
        .Field("m_Projection", &ToppingEmitter::m_Projection)
        .Field("m_ProjectionHeight", &ToppingEmitter::m_ProjectionHeight)
        .Field("m_NormalColor", &ToppingEmitter::m_NormalColor)
        .Field("m_ObstacleColor", &ToppingEmitter::m_ObstacleColor)
        .Field("m_MoveRadius", &ToppingEmitter::m_MoveRadius);
}

void ToppingEmitter::Awake() {
    m_GameManager.Reset(GameManager::Instance());
    m_ServiceContainer.Reset(ServiceContainer::Instance());
    m_ObstacleLayer = engine::Layers::NameToLayer("PathObstacle");
    // Hidden until Play, since nothing positions the projection while the dispenser is idle.
    ShowProjection(false);
}

// The model's parent, the release point and the start of the projection ray all come from here, so
// the three stay aligned even when no source was authored and the dispenser's own transform stands
// in.
engine::Transform* ToppingEmitter::GetSource() const {
    engine::Transform* source = m_EmitterSource.Get();
    return source != nullptr ? source : GetTransform();
}

void ToppingEmitter::ShowProjection(bool _Shown) {
    if (engine::SpriteRenderer* projection = m_Projection.Get()) {
        projection->SetEnabled(_Shown);
    }
}

// Call Clear before a second Init: taking a new model only redirects m_EmitterModel and does not
// destroy the earlier one. With no data or no valid model the method returns early and leaves
// m_EmitterModel as it was.
void ToppingEmitter::Init(std::shared_ptr<const ToppingData> _Data) {
    m_ToppingData = std::move(_Data);
    if (!m_ToppingData || !m_ToppingData->m_ToppingEmitter.IsValid()) {
        return;
    }
    ToppingEmitter_Model* model = engine::Instantiate(m_ToppingData->m_ToppingEmitter, GetSource());
    if (model != nullptr) {
        // Overrides whatever local pose the model was authored with, so that it sits exactly at
        // the source.
        model->GetTransform()->SetLocalPosition(engine::Vector3(0.0f));
        model->GetTransform()->SetLocalRotation(engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    }
    m_EmitterModel.Reset(model);
}

void ToppingEmitter::Clear() {
    if (ToppingEmitter_Model* model = m_EmitterModel.Get()) {
        Destroy(model->GetGameObject());
    }
    // Emptied at once rather than when the destruction is carried out, so GetModel and
    // PlayAnimation no longer reach the old model.
    m_EmitterModel.Reset();
}

void ToppingEmitter::Play() {
    m_IsPlaying = true;
    if (engine::SpriteRenderer* projection = m_Projection.Get()) {
        // The last run may have ended over an obstacle and left its tint; Update sets the right
        // colour again at its next hit.
        projection->SetColor(m_NormalColor);
    }
    ShowProjection(true);
}

void ToppingEmitter::Stop() {
    m_IsPlaying = false;
    ShowProjection(false);
}

void ToppingEmitter::PlayAnimation(bool _Play) {
    if (ToppingEmitter_Model* model = m_EmitterModel.Get()) {
        if (_Play) {
            model->Play();
        } else {
            model->Stop();
        }
    }
}

// Returns null when the data has no valid piece or the piece could not be created, so callers must
// test the result.
Topping* ToppingEmitter::PopTopping(const ToppingData& _Data) {
    const ToppingEmitter_Model* model = m_EmitterModel.Get();
    // A shaking model gives its own pulse on each shake, so the release adds one only for a model
    // that does not shake or when there is no model.
    if (model == nullptr || !model->IsShaking()) {
        if (GameManager* game = m_GameManager.Get()) {
            game->DoHaptic(engine::HapticKind::LightImpact);
        }
    }
    if (!_Data.m_Topping.IsValid()) {
        engine::Log::Error("Topping '", _Data.GetName(), "' has no piece to release");
        return nullptr;
    }
    const engine::Vector3 position = GetSource()->GetPosition();
    Topping* piece =
        engine::Instantiate(_Data.m_Topping, position, engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    if (piece == nullptr) {
        return nullptr;
    }
    const ServiceContainer* plate = m_ServiceContainer.Get();
    // Without a plate or a holder the piece simply stays unparented and is still released.
    if (engine::Transform* holder = plate != nullptr ? plate->GetContainer() : nullptr) {
        piece->GetTransform()->SetParent(holder, true);
    }
    // Comes last so that the fall, and the c_LostDelay countdown that Play starts, begin once the
    // piece is in its place.
    piece->Play();
    return piece;
}

void ToppingEmitter::Update() {
    if (!m_IsPlaying) {
        return;
    }
    // Looks straight down from the release point, which is where a falling piece would go. A
    // surface at height 1 with m_ProjectionHeight 0.01 puts the sprite at 1.01, just clear of the
    // surface so the two do not overlap.
    const auto hit =
        engine::Physics::Raycast(GetSource()->GetPosition(), engine::c_Down, c_ProjectionDistance);
    if (!hit) {
        return; // the projection keeps its last place and colour
    }
    if (engine::SpriteRenderer* projection = m_Projection.Get()) {
        projection->GetTransform()->SetPosition(hit->point + engine::c_Up * m_ProjectionHeight);
        projection->SetColor(hit->GetLayer() == m_ObstacleLayer ? m_ObstacleColor : m_NormalColor);
    }
}

} // namespace crepe
