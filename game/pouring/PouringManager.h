// The pouring step: the stencil drops onto the pan, each tap inside a shape still empty drops the jug
// there and pours the selected colour, the batter spreads until the shape's walls stop it and is then
// replaced by the exact shape. Every pour is scored when it starts; when all shapes are poured the
// stencil lifts off and the rating goes to the game manager. The last pour can be trashed, and glitter
// batter can be bought for the level.
#pragma once

#include "engine/assets/Blueprint.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Types.h"
#include "game/flow/GamePhase.h"
#include "game/flow/LevelData.h"
#include "game/flow/SingletonMB.h"
#include "game/surface/SpreadOutMesh.h"

#include <functional>
#include <vector>

namespace crepe {

class CookingContainer;
class GameManager;
class MainCamera;
class PouringEmitter;
class PouringTutoView;
class PouringView;
class SaveManager;
class SoundManager;
class TabletDisplay;
class TutoManager;
struct RuntimeLevel;

class PouringManager : public SingletonMB<PouringManager> {
public:
    // The stencil rests this far below the pan's surface, so only its rim shows.
    static constexpr float c_StencilRestHeight = -0.1f;
    // Pause after the stencil has landed (or lifted off) before the step goes on.
    static constexpr float c_StencilPause = 0.5f;
    // The pouring sound is replayed this often, its pitch rising each time.
    static constexpr float c_PouringRollDelay = 0.15f;
    static constexpr float c_PouringRollStartPitch = 1.0f;
    static constexpr float c_PouringRollPitchStep = 0.02f;
    static constexpr const char* c_PouringSound = "Pouring";

    static void Reflect(engine::FieldTable<PouringManager>& _Table);

    // Phase handler: POURING starts the step, END in the tutorial finishes the tutorial, any other
    // phase ends a step still under way.
    void OnGamePhaseChanged(GamePhase _OldPhase, GamePhase _NewPhase);

    // The stencil falls; the first pour can start half a second after it has landed.
    void InitPouring();
    // Whether pours may start; mirrored on the pouring screen.
    void SetSpreadable(bool _Spreadable);
    // The colour (index into the variant's colours) of the next pour; the jug takes it at once.
    void SelectColor(int _ColorIndex);
    // Undoes the last pour: a spread under way or the last finished one.
    void OnTrash();
    // Asks for a rewarded video; glitter batter once it has been watched.
    void OnGlitterButton();
    void ActivateGlitterMode();
    [[nodiscard]] bool IsGlitterModeEnabled() const { return m_GlitterModeEnabled; }

    // Hold-to-pour controls of the pouring screen.
    void OnSpreadDown();
    void OnSpreadUp();
    void OnHoldPouringPlayed();
    void OnHoldPouringStopped();
    // A drag of the jug started: the pouring hint is no longer needed.
    void OnStartMove();

    // The step's sequence, called back by the parts it drives.
    void OnEmitterAppeared();
    void StartSpread();
    void OnPouringReady();
    void OnSpreadDone();
    void OnPouringStopped();
    void OnStepStart();
    void OnStepDone();
    void GoToCookingPhase();
    engine::Routine StartStencil(engine::TemplateRef<engine::GameObject> _StencilGo,
                                 std::function<void()> _OnEnded);
    engine::Routine EndStencil(std::function<void()> _OnEnded);

    // What the step is doing, for the screens, the tutorial and tests.
    [[nodiscard]] bool IsTutorial() const { return m_IsTutorial; }
    [[nodiscard]] bool IsStepRunning() const { return m_IsStepRunning; }
    [[nodiscard]] bool IsPouringStarted() const { return m_IsPouringStarted; }
    [[nodiscard]] bool IsPouringHold() const { return m_IsPouringHold; }
    [[nodiscard]] bool IsSpreadable() const { return m_IsSpreadable; }
    [[nodiscard]] bool CanTapPouring() const { return m_CanTapPouring; }
    [[nodiscard]] bool IsTutoEnabled() const { return m_IsTutoEnabled; }
    // The stencil is lifting off after the last pour: the step can no longer be changed.
    [[nodiscard]] bool IsEnding() const { return m_IsEnding; }
    [[nodiscard]] int GetColorIndex() const { return m_ColorIndex; }
    [[nodiscard]] const std::vector<int>& GetColorIndexes() const { return m_ColorIndexes; }
    [[nodiscard]] int GetPouringShapeIndex() const { return m_PouringShapeIndex; }
    [[nodiscard]] engine::GameObject* GetStencil() const { return m_StencilGo.Get(); }
    [[nodiscard]] SpreadOutMesh* GetCurrentSpreadOut() const { return m_CurrentSpreadOut.Get(); }
    // The finished pours of the level that still exist, in pour order.
    [[nodiscard]] std::vector<SpreadOutMesh*> GetSpreadOuts() const;
    [[nodiscard]] engine::Transform* GetLimitCenter() const { return m_LimitCenter.Get(); }
    [[nodiscard]] const RuntimeLevel* GetCurrentLevel() const { return m_CurrentLevel; }
    [[nodiscard]] int GetPlacedColliderCount() const { return static_cast<int>(m_PouringColliders.size()); }
    // The (x, z) of the spread container that a screen point designates on the pan's plane, if the ray
    // through it meets that plane.
    [[nodiscard]] bool ScreenToSpreadPosition(const engine::Vector2& _ScreenPoint,
                                              engine::Vector2& _Position) const;

    // Public: the game flow reads it at the end of the level to double the reward.
    bool m_GlitterModeEnabled = false;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void StartStep();
    void StopStep();
    void LoadLevel();
    void TryTapPouring();
    void PlaceColliders(int _ShapeIndex);
    void DestroyColliders();
    void HoldOn();
    void HoldOff();
    void PlayPouringSound();
    void StopPouringSound();
    void DestroySpread(SpreadOutMesh* _Spread);
    void CheckSpreadContainer() const;
    [[nodiscard]] engine::Color ColorAt(int _ColorIndex) const;
    [[nodiscard]] const LevelData::Variant* Variant() const;
    [[nodiscard]] LevelPouringData* PouringData() const;
    engine::Routine MoveStencil(engine::Vector3 _From, engine::Vector3 _To, float _Duration,
                                engine::AnimationCurve _Curve);

    // Authored.
    engine::TemplateRef<SpreadOutMesh> m_SpreadOutMesh;
    float m_StencilHeight = 2.0f;
    float m_StartStencilDuration = 0.6f;
    engine::AnimationCurve m_StartStencilCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float m_EndStencilDuration = 0.6f;
    engine::AnimationCurve m_EndStencilCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

    int m_ColorIndex = 0;
    std::vector<int> m_ColorIndexes;
    bool m_IsTutorial = false;
    int m_PouringShapeIndex = 0;
    bool m_IsPouringStarted = false;
    bool m_IsPouringHold = false;
    bool m_IsSpreadable = false;
    bool m_CanTapPouring = false;
    bool m_IsTutoEnabled = false;
    bool m_IsStepRunning = false;
    bool m_IsEnding = false;
    engine::Ref<engine::GameObject> m_StencilGo;
    std::vector<engine::Ref<SpreadOutMesh>> m_SpreadOuts;
    engine::Ref<SpreadOutMesh> m_CurrentSpreadOut;
    engine::Ref<engine::Transform> m_LimitCenter;
    const RuntimeLevel* m_CurrentLevel = nullptr;
    std::vector<engine::Ref<engine::GameObject>> m_PouringColliders;

    engine::Ref<GameManager> m_GameManager;
    engine::Ref<MainCamera> m_MainCamera;
    engine::Ref<PouringEmitter> m_PouringEmitter;
    engine::Ref<CookingContainer> m_CookingContainer;
    engine::Ref<SoundManager> m_SoundManager;
    engine::Ref<PouringView> m_PouringView;
    engine::Ref<PouringTutoView> m_PouringTutoView;
    engine::Ref<TabletDisplay> m_TabletDisplay;
    engine::Ref<TutoManager> m_TutoManager;
    engine::Ref<SaveManager> m_SaveManager;

    engine::Subscription m_PhaseSubscription;
    engine::Subscription m_SpreadableSubscription;
    engine::Subscription m_DragSubscription;
};

} // namespace crepe
