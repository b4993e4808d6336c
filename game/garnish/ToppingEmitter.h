// The dispenser of the toppings step: it carries the current topping's model, releases its pieces from
// its source and shows where they would land with a projection on the surface below, tinted while an
// obstacle is under it (the player's aid for timing a drop).
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "game/flow/SingletonMB.h"

#include <memory>

namespace engine {
template <class T> class FieldTable;
class SpriteRenderer;
} // namespace engine

namespace crepe {

class GameManager;
class ServiceContainer;
class Topping;
class ToppingData;
class ToppingEmitter_Model;

class ToppingEmitter : public SingletonMB<ToppingEmitter> {
public:
    // How far down the projection looks for a surface.
    static constexpr float c_ProjectionDistance = 25.0f;

    static void Reflect(engine::FieldTable<ToppingEmitter>& _Table);

    // Takes _Data's dispenser model under the source.
    void Init(std::shared_ptr<const ToppingData> _Data);
    // Removes the model, if there is one.
    void Clear();
    // Shows the projection; Stop hides it.
    void Play();
    void Stop();
    // Starts (true) or stops the model's shake.
    void PlayAnimation(bool _Play);
    // Releases one piece of _Data at the source, under the plate's crepe holder, and lets it fall.
    Topping* PopTopping(const ToppingData& _Data);

    [[nodiscard]] bool IsPlaying() const { return m_IsPlaying; }
    [[nodiscard]] engine::Transform* GetSource() const;
    [[nodiscard]] ToppingEmitter_Model* GetModel() const { return m_EmitterModel.Get(); }
    [[nodiscard]] engine::SpriteRenderer* GetProjection() const { return m_Projection.Get(); }
    [[nodiscard]] const engine::Color& GetNormalColor() const { return m_NormalColor; }
    [[nodiscard]] const engine::Color& GetObstacleColor() const { return m_ObstacleColor; }

protected:
    void Awake() override;
    void Update() override;

private:
    void ShowProjection(bool _Shown);

    engine::Ref<engine::Transform> m_EmitterSource;
    engine::Ref<engine::SpriteRenderer> m_Projection;
    float m_ProjectionHeight = 0.01f;
    engine::Color m_NormalColor = engine::Color::White;
    engine::Color m_ObstacleColor = engine::Color::Red;
    float m_MoveRadius = 1.0f; // how far the dispenser may wander, shown to authors only

    bool m_IsPlaying = false;
    engine::Ref<ToppingEmitter_Model> m_EmitterModel;
    std::shared_ptr<const ToppingData> m_ToppingData;
    engine::Ref<GameManager> m_GameManager;
    engine::Ref<ServiceContainer> m_ServiceContainer;
    int m_ObstacleLayer = -1;
};

} // namespace crepe
