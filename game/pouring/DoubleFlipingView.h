// The double flip's screen: the needle, the target zone (what two nested radial masks leave of a
// coloured arc), the hint, the pop-up message after each tap and the first-play panel.
#pragma once

#include "engine/assets/ReflectionFwd.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/View.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace crepe {

class DoubleFlipingView : public View<DoubleFlipingView> {
public:
    static void Reflect(engine::FieldTable<DoubleFlipingView>& _Table);

    // Needle at gauge position _Percent (0 the left end, 1 the right end).
    void RefreshNeedle(float _Percent);
    // The zone spans gauge positions _Goal - _Extent to _Goal + _Extent.
    void RefreshGoal(float _Goal, float _Extent);
    // A random good or bad message in a random colour of its list; pops in, stays, pops out.
    void DisplayMessage(bool _Success, std::function<void()> _OnEnded);
    void EnableCookingText(bool _Enable);
    void EnableTutoContainer(bool _Enable);
    void EnableTutoIcon(bool _Enable);
    // Shows the icon, with the check or the cross.
    void SetTutoIconChecked(bool _Check);

    // What the player sees: the needle's gauge position and the zone's ends, read back from the screen.
    [[nodiscard]] float GetNeedlePercent() const;
    [[nodiscard]] float GetZoneStart() const;
    [[nodiscard]] float GetZoneEnd() const;
    [[nodiscard]] engine::Text* GetMessage() const { return m_Message.Get(); }
    [[nodiscard]] engine::RectTransform* GetNeedle() const { return m_NeedleTr.Get(); }
    [[nodiscard]] engine::Image* GetCounterClockwiseMask() const { return m_CounterClockwiseMask.Get(); }
    [[nodiscard]] engine::Image* GetClockwiseMask() const { return m_ClockwiseMask.Get(); }

protected:
    void Awake() override;

private:
    engine::Routine MessageSequence(std::function<void()> _OnEnded);

    // Authored.
    engine::Ref<engine::RectTransform> m_NeedleTr;
    engine::Ref<engine::Image> m_CounterClockwiseMask;
    engine::Ref<engine::Image> m_ClockwiseMask;
    engine::Ref<engine::Text> m_Message;
    std::vector<std::string> m_GoodMessages;
    std::vector<engine::Color> m_GoodMessageColors;
    std::vector<std::string> m_BadMessages;
    std::vector<engine::Color> m_BadMessageColors;
    float m_MessagePopDuration = 0.25f;
    float m_MessageStayDuration = 0.8f;
    engine::Ref<engine::GameObject> m_CookingText;
    engine::Ref<engine::GameObject> m_TutoContainer;
    engine::Ref<engine::Image> m_TutoIcon;
    std::shared_ptr<engine::Sprite> m_TutoCrossSprite;
    std::shared_ptr<engine::Sprite> m_TutoCheckSprite;

    float m_NeedlePercent = 0.0f;
    engine::RoutineHandle m_MessageRoutine;
};

} // namespace crepe
