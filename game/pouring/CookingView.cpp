// The cooking screen: needle, step bands, flip button, message pop and the tutorial's gauge.
#include "game/pouring/CookingView.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "game/pouring/CookingManager.h"
#include "game/pouring/MessagePop.h"

#include <algorithm>

namespace crepe {

ENGINE_COMPONENT(CookingView);

void CookingView::CookingStep::Reflect(engine::FieldTable<CookingStep>& _Table) {
    _Table.Field("m_AngleThreshold", &CookingStep::m_AngleThreshold)
        .Field("m_MessageText", &CookingStep::m_MessageText)
        .Field("m_MessageColor", &CookingStep::m_MessageColor)
        .Field("m_Score", &CookingStep::m_Score);
}

// NonEmpty qualifies the field named just before it, m_CookingSteps: without a step there is no
// score to hand on when the button is pressed.
void CookingView::Reflect(engine::FieldTable<CookingView>& _Table) {
    _Table.Include<ViewFields>()
        .Field("m_CookingText", &CookingView::m_CookingText)
        .Field("m_CookingTextGo", &CookingView::m_CookingTextGo)
        .Field("m_Message", &CookingView::m_Message)
        .Field("m_NeedleTr", &CookingView::m_NeedleTr)
        .Field("m_CookingSteps", &CookingView::m_CookingSteps)
        .NonEmpty()
        .Field("m_Button", &CookingView::m_Button)
        .Field("m_GaugeTr", &CookingView::m_GaugeTr)
        .Field("m_TutoContainer", &CookingView::m_TutoContainer)
        .Field("m_TutoIcon", &CookingView::m_TutoIcon)
        .Field("m_GaugeScaleUpDuration", &CookingView::m_GaugeScaleUpDuration)
        .Field("m_GaugeScaleUpFactor", &CookingView::m_GaugeScaleUpFactor)
        .Field("m_GaugeScaleUpCurve", &CookingView::m_GaugeScaleUpCurve)
        .Field("m_TutoCrossSprite", &CookingView::m_TutoCrossSprite)
        .Field("m_TutoCheckSprite", &CookingView::m_TutoCheckSprite)
        .Field("m_MessagePopDuration", &CookingView::m_MessagePopDuration)
        .Field("m_MessageStayDuration", &CookingView::m_MessageStayDuration)
        .Field("m_StepsContainer", &CookingView::m_StepsContainer)
        .Field("m_StepSprite", &CookingView::m_StepSprite);
}

// Puts the screen in its idle state: message, hint, panel and button off, needle at the left end.
// CookingManager then switches on what the step needs.
void CookingView::Awake() {
    View::Awake();
    m_CookingManager.Reset(CookingManager::Instance());
    if (engine::Text* message = m_Message.Get()) {
        message->SetEnabled(false);
    }
    EnableFlipButton(false);
    EnableCookingText(false);
    EnableTutoContainer(false);
    if (m_Button) {
        m_ButtonClick = m_Button->OnClick().Subscribe([this] { OnFlipButton(); });
    }
    BuildStepBands();
    SetCookingPercent(0.0f);
}

// Turns the thresholds into fill amounts, with one stretched Image per step. For thresholds -30,
// 30 and 90 the fills are 60/360, 120/360 and 180/360, so half a circle is the most a band takes.
void CookingView::BuildStepBands() {
    engine::RectTransform* container = m_StepsContainer.Get();
    if (container == nullptr) {
        return;
    }
    // Each band is a radial fill from the gauge's left end up to its step's threshold. Drawn from the
    // last step to the first, every band covers the tail of the one before it, which leaves each step
    // its own stretch of the arc.
    float previous = c_StartAngle;
    std::vector<std::pair<float, engine::Color>> bands;
    for (std::size_t i = 0; i < m_CookingSteps.size(); ++i) {
        const CookingStep& step = m_CookingSteps[i];
        const bool last = i + 1 == m_CookingSteps.size();
        // Clamping to the previous end keeps the ends in rising order. A middle step whose
        // threshold lies below an earlier one gets a band that is fully covered, which matches
        // FindStep, where the earlier step is found first. The last band runs to +90 whatever its
        // threshold, as FindStep falls back to the last step.
        const float upTo = last ? c_EndAngle : std::clamp(step.m_AngleThreshold, previous, c_EndAngle);
        bands.emplace_back(upTo, step.m_MessageColor);
        previous = upTo;
    }
    for (auto band = bands.rbegin(); band != bands.rend(); ++band) {
        engine::GameObject* object = engine::GameObject::Create("Step", container->GetTransform());
        object->SetLayer(container->GetGameObject()->GetLayer());
        auto* rect = object->AddComponent<engine::RectTransform>();
        rect->SetAnchorMin({0.0f, 0.0f});
        rect->SetAnchorMax({1.0f, 1.0f});
        rect->SetSizeDelta({0.0f, 0.0f});
        auto* image = object->AddComponent<engine::Image>();
        image->SetSprite(m_StepSprite);
        image->SetColor(band->second);
        image->SetRaycastTarget(false);
        image->SetFillMethod(engine::ImageFillMethod::Radial);
        image->SetFillOrigin(3); // the left end of the gauge
        image->SetFillClockwise(true);
        image->SetFillAmount((band->first - c_StartAngle) / 360.0f);
    }
}

// The comparison is strict, so with thresholds -30, 30 and 90 an angle of exactly 30 gives the
// third step. At 90 no threshold is above the angle and the fallback applies. The pointer refers
// into m_CookingSteps and is valid only while that vector is unchanged.
const CookingView::CookingStep* CookingView::FindStep(float _Angle) const {
    for (const CookingStep& step : m_CookingSteps) {
        if (_Angle < step.m_AngleThreshold) {
            return &step;
        }
    }
    return m_CookingSteps.empty() ? nullptr : &m_CookingSteps.back();
}

void CookingView::OnFlipButton() {
    if (engine::GameObject* hint = m_CookingTextGo.Get()) {
        hint->SetActive(false);
    }
    // Chosen before the manager is called, because its OnFlipButton calls back into
    // DisplayMessage, whose sequence reads m_SelectedStep for text and colour.
    m_SelectedStep = FindStep(m_CurrentAngle);
    if (m_SelectedStep == nullptr) {
        engine::Log::Error("CookingView: the gauge has no cooking steps");
        return;
    }
    // Awake may have found no manager yet, so an empty reference leads to a second lookup.
    if (CookingManager* manager = m_CookingManager ? m_CookingManager.Get() : CookingManager::Instance()) {
        manager->OnFlipButton(m_SelectedStep->m_Score);
    }
}

// FindStep later judges the angle stored here, so needle and score agree. The rotation has the
// opposite sign: 0.25 gives an angle of -45 and a z rotation of +45.
void CookingView::SetCookingPercent(float _Percent) {
    m_CurrentAngle = engine::Mathf::Lerp(c_StartAngle, c_EndAngle, _Percent);
    if (engine::RectTransform* needle = m_NeedleTr.Get()) {
        needle->GetTransform()->SetLocalRotation(engine::Rotation::Euler(0.0f, 0.0f, -m_CurrentAngle));
    }
}

void CookingView::DisplayMessage(std::function<void()> _OnEnded) {
    StartRoutine(MessageSequence(std::move(_OnEnded)));
}

// The callback is taken by value, so the routine owns it across the wait. Calling it does not
// depend on the text or the chosen step, since CookingManager relies on it to ask for FLIP.
engine::Routine CookingView::MessageSequence(std::function<void()> _OnEnded) {
    if (engine::Text* message = m_Message.Get(); message != nullptr && m_SelectedStep != nullptr) {
        message->SetText(m_SelectedStep->m_MessageText);
        const engine::Color c = m_SelectedStep->m_MessageColor;
        // Starts fully transparent, so that enabling the text does not flash it before the pop
        // begins.
        message->SetColor(engine::Color(c.r, c.g, c.b, 0.0f));
        message->SetEnabled(true);
    }
    co_await MessagePop::Play(m_Message, m_MessagePopDuration, m_MessageStayDuration);
    if (_OnEnded) {
        _OnEnded();
    }
}

void CookingView::ScaleUpGauge() {
    StartRoutine(ScaleUpGaugeSequence());
}

engine::Routine CookingView::ScaleUpGaugeSequence() {
    engine::RectTransform* gauge = m_GaugeTr.Get();
    if (gauge == nullptr) {
        co_return;
    }
    for (float t = 0.0f; t < 1.0f;) {
        // With 0.5 seconds, a frame of 0.05 adds 0.1; on the default linear curve and factor 1.3
        // that is a scale of 1.03.
        t = m_GaugeScaleUpDuration > 0.0f ? t + engine::Time::GetDeltaTime() / m_GaugeScaleUpDuration : 1.0f;
        const float scale = engine::Mathf::Lerp(1.0f, m_GaugeScaleUpFactor, m_GaugeScaleUpCurve.Evaluate(t));
        gauge->GetTransform()->SetLocalScale(engine::Vector3(scale));
        co_await engine::NextFrame{};
    }
    // The last t may pass 1 and the curve need not end at 1, so the final size is set outright.
    gauge->GetTransform()->SetLocalScale(engine::Vector3(m_GaugeScaleUpFactor));
}

void CookingView::SetTutoIconChecked(bool _Check) {
    if (engine::Image* icon = m_TutoIcon.Get()) {
        icon->SetSprite(_Check ? m_TutoCheckSprite : m_TutoCrossSprite);
    }
}

void CookingView::EnableTutoContainer(bool _Enable) {
    if (engine::GameObject* container = m_TutoContainer.Get()) {
        container->SetActive(_Enable);
    }
}

void CookingView::EnableFlipButton(bool _Enable) {
    if (engine::Button* button = m_Button.Get()) {
        button->SetInteractable(_Enable);
    }
}

void CookingView::EnableCookingText(bool _Enable) {
    if (engine::Text* hint = m_CookingText.Get()) {
        hint->SetEnabled(_Enable);
    }
}

} // namespace crepe
