// The pouring jug: drops into place above the pan, carries the batter stream and rises away when a pour
// is over. In drag mode it follows a finger over the pan and probes the surface below it.
#pragma once

#include "engine/assets/ReflectionFwd.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/flow/SingletonMB.h"
#include "game/pouring/PouringDrop.h"
#include "game/surface/IPositionController.h"

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>

namespace crepe {

class GameManager;
class PouringManager;

class PouringEmitter : public SingletonMB<PouringEmitter>, public IPositionController {
public:
    // The marker sits this far above the probed surface so that it never fights with it.
    static constexpr float c_MarkerLift = 0.1f;

    static void Reflect(engine::FieldTable<PouringEmitter>& _Table);

    void Awake() override;
    void Update() override;

    // Stops the jug's own motions and breathing, clears the stream, hides the jug, leaves drag mode.
    void Clear();
    // The jug drops from twice its working height to it; _OnEnded once it is there.
    void Appear(std::function<void()> _OnEnded);
    engine::Routine AppearCoroutine(std::function<void()> _OnEnded);
    // The jug rises back and hides; _OnEnded once it is hidden.
    void Disappear(std::function<void()> _OnEnded);
    engine::Routine DisappearCoroutine(std::function<void()> _OnEnded);

    // Where the batter lands: the jug's position on the pan plane.
    [[nodiscard]] engine::Vector3 GetSpreadPosition() const;
    void PlayPouring(std::function<void()> _OnEnded);
    void StopPouring(std::function<void()> _OnEnded);
    void SetColor(const engine::Color& _Color);

    // Drag mode.
    void Play();
    void Stop();
    void SetLocked(bool _Locked) { m_IsLocked = _Locked; }
    [[nodiscard]] bool IsSpreadable() const { return m_IsSpreadable; }
    [[nodiscard]] bool IsPlaying() const { return m_IsPlaying; }
    [[nodiscard]] bool IsLocked() const { return m_IsLocked; }
    void OnStartMove(engine::Vector3 _Pos) override;
    void OnMove(engine::Vector3 _Offset) override;
    void OnEndMove(engine::Vector3 _Pos) override;

    [[nodiscard]] PouringDrop* GetPouringDrop() const { return m_PouringDrop.Get(); }
    [[nodiscard]] engine::GameObject* GetModel() const { return m_Model.Get(); }

    // Drag mode: the probe went from a blocked area to the pan (true) or back (false). The pouring
    // step listens here to allow or refuse pouring.
    engine::Event<bool> onSpreadableChanged;
    // Drag mode: a drag started while the jug was free to move (the tutorial hint can go).
    engine::Event<> onDragStarted;

private:
    engine::Routine MoveCoroutine(engine::Vector3 _From, engine::Vector3 _To, float _Duration,
                                  engine::AnimationCurve _Curve);
    engine::Routine IdleCoroutine();
    void ShowMarker(bool _Visible);
    void Probe();
    [[nodiscard]] engine::Vector3 GroundPoint() const;

    engine::Ref<engine::GameObject> m_Model;
    engine::Ref<PouringDrop> m_PouringDrop;
    std::shared_ptr<engine::Texture> m_NormalProjTexture;
    std::shared_ptr<engine::Texture> m_BlockedProjTexture;
    glm::vec2 m_IdleScaleRange{1.0f, 1.0f};
    float m_IdleDuration = 1.0f;
    engine::AnimationCurve m_IdleCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    float m_AppearDuration = 0.4f;
    engine::AnimationCurve m_AppearCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    float m_DisappearDuration = 0.4f;
    engine::AnimationCurve m_DisappearCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    float m_MoveRadius = 2.0f;
    float m_CastRadius = 0.1f;
    float m_Height = 1.5f;
    engine::Ref<engine::MeshRenderer> m_Proj;

    bool m_IsPlaying = false;
    bool m_IsSpreadable = false;
    bool m_IsLocked = false;
    engine::Ref<GameManager> m_GameManager;
    engine::Ref<PouringManager> m_PouringManager;
    int m_GroundLayer = 0;
    int m_PouringLockLayer = 0;
    std::uint32_t m_CollisionMask = 0;
};

} // namespace crepe
