// Base of every screen: a canvas group that fades in and out (0.3 s by default) and type-wide
// show, hide and transition-finished events. While a fade runs the screen takes no input.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "game/flow/SingletonMB.h"
#include "game/flow/ViewFields.h"

namespace crepe {

// The authored fields (ViewFields) come first in every screen's Reflect.
template <class T> class View : public SingletonMB<T>, public ViewFields {
public:
    static inline engine::Event<> OnHide;
    static inline engine::Event<> OnShow;
    static inline engine::Event<> OnTransitionFinished;

    // Not visible, transparent, no input, lets touches through.
    virtual void Init() {
        m_Visible = false;
        m_InTransition = false;
        if (engine::CanvasGroup* group = GetGroup()) {
            group->SetAlpha(0.0f);
            group->SetInteractable(false);
            group->SetBlocksRaycasts(false);
        }
    }

    // Fades in (again from transparent when already visible), then raises OnShow.
    virtual void Show() {
        Transition(true);
        OnShow.Invoke();
    }

    // Fades out when visible; OnHide is raised in every case.
    virtual void Hide() {
        if (m_Visible) {
            Transition(false);
        }
        OnHide.Invoke();
    }

    void Transition(bool _Visible) {
        m_Visible = _Visible;
        m_StartTime = engine::Time::GetTime();
        m_Duration = _Visible ? m_FadeInDuration : m_FadeOutDuration;
        m_InTransition = true;
        if (engine::CanvasGroup* group = GetGroup()) {
            group->SetInteractable(false);
            group->SetBlocksRaycasts(false);
            if (_Visible) {
                group->SetAlpha(0.0f);
            }
        }
    }

    [[nodiscard]] bool IsVisible() const { return m_Visible; }
    [[nodiscard]] bool IsInTransition() const { return m_InTransition; }
    [[nodiscard]] engine::CanvasGroup* GetGroup() const { return m_Group.Get(); }

protected:
    void Awake() override {
        if (!m_Group) {
            m_Group.Reset(this->template GetComponent<engine::CanvasGroup>());
        }
        Init();
    }

    void Update() override { UpdateTransition(); }

    void UpdateTransition() {
        if (!m_InTransition) {
            return;
        }
        const float t = m_Duration > 0.0f ? (engine::Time::GetTime() - m_StartTime) / m_Duration : 1.0f;
        engine::CanvasGroup* group = GetGroup();
        if (t < 1.0f) {
            if (group != nullptr) {
                group->SetAlpha(m_Visible ? t : 1.0f - t);
            }
            return;
        }
        m_InTransition = false;
        if (group != nullptr) {
            group->SetAlpha(m_Visible ? 1.0f : 0.0f);
            group->SetInteractable(m_Visible);
            group->SetBlocksRaycasts(m_Visible);
        }
        OnTransitionFinished.Invoke();
    }

    bool m_Visible = false;
    float m_StartTime = 0.0f;
    float m_Duration = 0.0f;
    bool m_InTransition = false;
};

} // namespace crepe
