// The cooking screen: a semicircular gauge whose coloured bands are the authored cooking steps, the
// needle that sweeps it, the flip button, a hint, the pop-up message of the chosen step and the
// first-play panel (the gauge enlarged, a cross turning into a check once the needle is upright).
#pragma once

#include "engine/assets/ReflectionFwd.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/View.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace crepe {

class CookingManager;

class CookingView : public View<CookingView> {
public:
    // One band of the gauge: needle angles from the previous step's threshold up to this one's.
    struct CookingStep {
        float m_AngleThreshold = 0.0f; // degrees, -90 (start) … +90 (end)
        std::string m_MessageText;
        engine::Color m_MessageColor = engine::Color::White;
        float m_Score = 0.0f; // the cooking rating, 0..1

        static void Reflect(engine::FieldTable<CookingStep>& _Table);
    };

    // The needle's two ends, in degrees.
    static constexpr float c_StartAngle = -90.0f;
    static constexpr float c_EndAngle = 90.0f;

    static void Reflect(engine::FieldTable<CookingView>& _Table);

    // Bound to the flip button: chooses the step under the needle and hands its score on.
    void OnFlipButton();
    // Needle at lerp(-90, 90, _Percent); it turns clockwise as the crepe cooks.
    void SetCookingPercent(float _Percent);
    // Pops the chosen step's message in, keeps it, pops it out, then calls _OnEnded.
    void DisplayMessage(std::function<void()> _OnEnded);
    // Tutorial: the gauge grows to its enlarged size.
    void ScaleUpGauge();
    void SetTutoIconChecked(bool _Check);
    void EnableTutoContainer(bool _Enable);
    void EnableFlipButton(bool _Enable);
    void EnableCookingText(bool _Enable);

    // The first step whose threshold lies above _Angle, else the last one; null with no steps.
    [[nodiscard]] const CookingStep* FindStep(float _Angle) const;
    [[nodiscard]] const std::vector<CookingStep>& GetCookingSteps() const { return m_CookingSteps; }
    [[nodiscard]] const CookingStep* GetSelectedStep() const { return m_SelectedStep; }
    [[nodiscard]] float GetCurrentAngle() const { return m_CurrentAngle; }
    [[nodiscard]] engine::Button* GetFlipButton() const { return m_Button.Get(); }
    [[nodiscard]] engine::Text* GetMessage() const { return m_Message.Get(); }
    [[nodiscard]] engine::RectTransform* GetGauge() const { return m_GaugeTr.Get(); }
    [[nodiscard]] engine::RectTransform* GetNeedle() const { return m_NeedleTr.Get(); }

protected:
    void Awake() override;

private:
    // One radial band per step, coloured like its message, so the gauge always shows the data.
    void BuildStepBands();
    engine::Routine ScaleUpGaugeSequence();
    engine::Routine MessageSequence(std::function<void()> _OnEnded);

    // Authored.
    engine::Ref<engine::Text> m_CookingText;
    engine::Ref<engine::GameObject> m_CookingTextGo;
    engine::Ref<engine::Text> m_Message;
    engine::Ref<engine::RectTransform> m_NeedleTr;
    std::vector<CookingStep> m_CookingSteps;
    engine::Ref<engine::Button> m_Button;
    engine::Ref<engine::RectTransform> m_GaugeTr;
    engine::Ref<engine::GameObject> m_TutoContainer;
    engine::Ref<engine::Image> m_TutoIcon;
    float m_GaugeScaleUpDuration = 0.5f;
    float m_GaugeScaleUpFactor = 1.3f;
    engine::AnimationCurve m_GaugeScaleUpCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    std::shared_ptr<engine::Sprite> m_TutoCrossSprite;
    std::shared_ptr<engine::Sprite> m_TutoCheckSprite;
    float m_MessagePopDuration = 0.25f;
    float m_MessageStayDuration = 1.0f;
    // Where the step bands go (a square whose centre is the needle's pivot) and their picture.
    engine::Ref<engine::RectTransform> m_StepsContainer;
    std::shared_ptr<engine::Sprite> m_StepSprite;

    engine::Ref<CookingManager> m_CookingManager;
    const CookingStep* m_SelectedStep = nullptr;
    float m_CurrentAngle = c_StartAngle;
    engine::Subscription m_ButtonClick;
};

} // namespace crepe
