// Shows and hides the screens that belong to each phase: on every phase change the old phase's
// screens are hidden, then the new phase's are shown.
#pragma once

#include "engine/assets/ReflectionFwd.h"
#include "engine/core/Event.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GamePhase.h"
#include "game/flow/SingletonMB.h"

namespace crepe {

class UIManager : public SingletonMB<UIManager> {
public:
    static void Reflect(engine::FieldTable<UIManager>& _Table);

    void OnGamePhaseChanged(GamePhase _OldPhase, GamePhase _NewPhase);
    [[nodiscard]] engine::RectTransform* GetRectTransform() const { return m_RectTransform.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void HideScreensOf(GamePhase _Phase);
    void ShowScreensOf(GamePhase _Phase);

    engine::Ref<engine::RectTransform> m_RectTransform;
    bool m_IsTutorial = false;
    engine::Subscription m_PhaseSubscription;
};

} // namespace crepe
