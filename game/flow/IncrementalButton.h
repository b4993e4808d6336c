// One upgrade button of the main menu: name, icon, value, step ("LVL n" or "MAX") and either the price
// or the rewarded-video offer.
#pragma once

#include "engine/assets/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace crepe {

class IncrementalData;

class IncrementalButton : public engine::Behaviour {
public:
    static void Reflect(engine::FieldTable<IncrementalButton>& _Table);

    // Remembers its place in the view's lists and shows the upgrade's name and icon.
    void Init(int _Index, const IncrementalData& _Data);
    // Maxed: "MAX", disabled, neither price nor video. Otherwise "LVL step"; buyable or not offered
    // for a video: the price, enabled exactly when buyable; else the video offer, enabled.
    void Refresh(int _Step, int _Price, const std::string& _Value, bool _IsBuyable, bool _IsRewarded,
                 bool _IsMax);
    // Bound to its button: passes the tap to the view with this button's index.
    void OnButtonTap();

    [[nodiscard]] int GetIndex() const { return m_Index; }
    [[nodiscard]] engine::Button* GetButton() const { return m_Button.Get(); }
    [[nodiscard]] bool IsPriceShown() const;
    [[nodiscard]] bool IsVideoShown() const;
    [[nodiscard]] std::string GetStepText() const;
    [[nodiscard]] std::string GetPriceText() const;
    [[nodiscard]] std::string GetValueText() const;

protected:
    void Awake() override;

private:
    engine::Ref<engine::Text> m_NameText;
    engine::Ref<engine::GameObject> m_PriceContainer;
    engine::Ref<engine::GameObject> m_VideoContainer;
    engine::Ref<engine::Text> m_PriceText;
    engine::Ref<engine::Text> m_StepText;
    engine::Ref<engine::Image> m_Icon;
    engine::Ref<engine::Text> m_ValueText;
    engine::Ref<engine::Button> m_Button;
    int m_Index = -1;
    engine::Subscription m_Click;
};

} // namespace crepe
