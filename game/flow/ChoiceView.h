// The choice screen: the speech bubble of the customer looked at (order line, crepe name, picture,
// price with the upgrade bonus, toppings, VIP badge), the choose button or its rewarded-video variant,
// and the arrows to the neighbouring customers. The choice step fills it; its buttons call back there.
#pragma once

#include "engine/assets/TemplateRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/View.h"

#include <memory>
#include <string>
#include <vector>

namespace crepe {

class ToppingChoiceView;

class ChoiceView : public View<ChoiceView> {
public:
    static constexpr const char* c_PlayLabel = "PLAY";
    static constexpr const char* c_ChooseLabel = "CHOOSE";

    static void Reflect(engine::FieldTable<ChoiceView>& _Table);

    // Fills the bubble: the order line with every "%s" replaced by the crepe name, the name, the
    // picture, the price, "(+bonus)" when the bonus is above 0, the VIP badge, and the plain choose
    // button or (for an offer that needs a rewarded video) its video variant.
    void SetPhylactere(const std::string& _Sentence, const std::string& _CrepeName,
                       const std::shared_ptr<engine::Sprite>& _CrepeIcon, int _Cost, int _Bonus, bool _IsVIP,
                       bool _IsRV);
    void ClearToppings();
    void AddToppingView(const std::shared_ptr<engine::Sprite>& _Icon);
    // One customer (the tutorial): no order line, and the button reads "PLAY" instead of "CHOOSE".
    void SetOneClientMode(bool _On);
    void EnableArrows(bool _Left, bool _Right);
    // Fade the bubble in or out over m_PhylactereFadeDuration, stopping a fade under way.
    void ShowPhylactere();
    void HidePhylactere();

    // Bound to the buttons.
    void OnChoiceButton();
    void OnLeftArrowButton();
    void OnRightArrowButton();

    // "%s" replaced by _CrepeName everywhere in _Sentence.
    [[nodiscard]] static std::string FormatSentence(const std::string& _Sentence,
                                                    const std::string& _CrepeName);

    [[nodiscard]] bool IsRV() const { return m_IsRV; }
    [[nodiscard]] engine::Button* GetChoiceButton() const { return m_ChoiceButton.Get(); }
    [[nodiscard]] engine::Button* GetChoiceButtonRV() const;
    [[nodiscard]] engine::Button* GetLeftArrow() const;
    [[nodiscard]] engine::Button* GetRightArrow() const;
    [[nodiscard]] engine::CanvasGroup* GetPhylactereCanvas() const { return m_PhylactereCanvas.Get(); }
    [[nodiscard]] engine::GameObject* GetChoiceDesc() const { return m_ChoiceDesc.Get(); }
    [[nodiscard]] engine::Text* GetSentenceText() const { return m_ChoiceDescText.Get(); }
    [[nodiscard]] engine::Text* GetCrepeNameText() const { return m_CrepeName.Get(); }
    [[nodiscard]] engine::Text* GetCostText() const { return m_Cost.Get(); }
    [[nodiscard]] engine::Text* GetCostBonusText() const { return m_CostBonus.Get(); }
    [[nodiscard]] engine::Text* GetChoiceButtonText() const { return m_ChoiceButtonText.Get(); }
    [[nodiscard]] engine::Image* GetCrepeIcon() const { return m_CrepeIcon.Get(); }
    [[nodiscard]] engine::Image* GetVIPIcon() const { return m_VIPIcon.Get(); }
    [[nodiscard]] const std::vector<engine::Ref<ToppingChoiceView>>& GetToppingViews() const {
        return m_ToppingChoiceViews;
    }

protected:
    void Awake() override;

private:
    engine::Routine FadePhylactere(float _From, float _To);
    void StartPhylactereFade(float _From, float _To);
    void LayOutToppings();

    // Authored.
    engine::Ref<engine::GameObject> m_ChoiceDesc; // the order line's block, hidden with one customer
    engine::Ref<engine::Text> m_ChoiceDescText;
    engine::Ref<engine::Text> m_ChoiceButtonText;
    engine::Ref<engine::Button> m_ChoiceButton;
    engine::Ref<engine::GameObject> m_ChoiceButtonRV;
    engine::Ref<engine::GameObject> m_LeftArrowGo;
    engine::Ref<engine::GameObject> m_RightArrowGo;
    engine::Ref<engine::CanvasGroup> m_PhylactereCanvas;
    float m_PhylactereFadeDuration = 0.25f;
    engine::Ref<engine::Text> m_CrepeName;
    engine::Ref<engine::Image> m_CrepeIcon;
    engine::Ref<engine::Text> m_Cost;
    engine::Ref<engine::Text> m_CostBonus;
    engine::Ref<engine::Transform> m_ToppingsContainer;
    engine::TemplateRef<ToppingChoiceView> m_ToppingChoiceView;
    float m_ToppingSpacing = 110.0f; // canvas units between the centres of two topping icons
    engine::Ref<engine::Image> m_VIPIcon;

    std::vector<engine::Ref<ToppingChoiceView>> m_ToppingChoiceViews;
    bool m_IsRV = false;
    engine::RoutineHandle m_FadeRoutine;
    engine::Subscription m_ChoiceClick;
    engine::Subscription m_ChoiceRVClick;
    engine::Subscription m_LeftClick;
    engine::Subscription m_RightClick;
};

} // namespace crepe
