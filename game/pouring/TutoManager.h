// The first-play tutorial of the pouring step: read the goal on the tablet and continue, pick the
// highlighted colour, tap the pulsing spot to pour, then carry on alone. It locks and unlocks parts of
// the pouring screen as it goes and records at the level's end that the tutorial is done.
#pragma once

#include "engine/assets/Blueprint.h"
#include "engine/assets/ReflectionFwd.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/flow/GamePhase.h"
#include "game/flow/SingletonMB.h"

#include <string>

namespace crepe {

class CookingContainer;
class FSMManager;
class PouringEmitter;
class PouringManager;
class PouringView;
class SaveManager;
class TabletDisplay;
class TutoHightlight;
class TutoView;
class UIManager;

class TutoManager : public SingletonMB<TutoManager> {
public:
    static void Reflect(engine::FieldTable<TutoManager>& _Table);

    void OnGamePhaseChanged(GamePhase _OldPhase, GamePhase _NewPhase);
    // The continue button of step 1: the stencil falls and the colour is to be picked.
    void OnContinueButton();
    // The pouring step finished a spread; the first one ends step 4.
    void OnSpreadDone();
    // The tutorial level has reached its end: saved as done.
    void FinishTuto();

    [[nodiscard]] bool IsTutorial() const { return m_IsTutorial; }
    [[nodiscard]] int GetStepIndex() const { return m_StepIndex; }
    [[nodiscard]] bool IsDone() const { return m_IsDone; }
    [[nodiscard]] TutoHightlight* GetTutoHighlightInstance() const { return m_TutoHighlightInstance.Get(); }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void LoadStep();
    void DestroyMarker();

    // Authored.
    std::string m_S1_Desc;
    std::string m_S3_Desc;
    std::string m_S4_TapPouring_Desc;
    std::string m_S5_Desc;
    engine::TemplateRef<TutoHightlight> m_TutoHighlight;

    bool m_IsTutorial = false;
    int m_StepIndex = 0;
    bool m_IsDone = false;
    float m_Time = 0.0f;
    engine::Ref<TutoHightlight> m_TutoHighlightInstance;

    engine::Ref<FSMManager> m_FSMManager;
    engine::Ref<UIManager> m_UIManager;
    engine::Ref<SaveManager> m_SaveManager;
    engine::Ref<TutoView> m_TutoView;
    engine::Ref<TabletDisplay> m_TabletDisplay;
    engine::Ref<CookingContainer> m_CookingContainer;
    engine::Ref<PouringEmitter> m_PouringEmitter;
    engine::Ref<PouringView> m_PouringView;
    engine::Ref<PouringManager> m_PouringManager;
    engine::Subscription m_PhaseSubscription;
};

} // namespace crepe
