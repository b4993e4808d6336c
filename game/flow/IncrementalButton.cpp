/*
 * Shows the state of one upgrade and passes taps on, without knowing the upgrade's rules. Awake
 * hooks up the click, Init stores the index and fixed texts, and Refresh redraws whatever depends
 * on step and coins. A tap travels by index to the IncrementalView, which finds the upgrade. UI
 * references are tested before use, so a template may leave parts out.
 */
#include "game/flow/IncrementalButton.h"

#include "engine/assets/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/IncrementalData.h"
#include "game/flow/IncrementalView.h"

namespace crepe {

ENGINE_COMPONENT(IncrementalButton);

namespace {
void SetText(const engine::Ref<engine::Text>& _Text, std::string _Content) {
    if (engine::Text* text = _Text.Get()) {
        text->SetText(std::move(_Content));
    }
}
std::string TextOf(const engine::Ref<engine::Text>& _Text) {
    return _Text ? _Text->GetText() : std::string();
}
void SetShown(const engine::Ref<engine::GameObject>& _Object, bool _Shown) {
    if (engine::GameObject* object = _Object.Get()) {
        object->SetActive(_Shown);
    }
}
} // namespace

void IncrementalButton::Reflect(engine::FieldTable<IncrementalButton>& _Table) {
    _Table.Field("m_NameText", &IncrementalButton::m_NameText)
        .Field("m_PriceContainer", &IncrementalButton::m_PriceContainer)
        .Field("m_VideoContainer", &IncrementalButton::m_VideoContainer)
        .Field("m_PriceText", &IncrementalButton::m_PriceText)
        .Field("m_StepText", &IncrementalButton::m_StepText)
        .Field("m_Icon", &IncrementalButton::m_Icon)
        .Field("m_ValueText", &IncrementalButton::m_ValueText)
        .Field("m_Button", &IncrementalButton::m_Button);
}

void IncrementalButton::Awake() {
    if (engine::Button* button = m_Button.Get()) {
        // The callback captures this, so the subscription is held in a member of the same object.
        m_Click = button->OnClick().Subscribe([this] { OnButtonTap(); });
    }
}

void IncrementalButton::Init(int _Index, const IncrementalData& _Data) {
    // Until this is set the index is -1, which IncrementalView::OnButtonTap rejects.
    m_Index = _Index;
    SetText(m_NameText, _Data.m_NameText);
    if (engine::Image* icon = m_Icon.Get()) {
        icon->SetSprite(_Data.m_Icon);
    }
}

void IncrementalButton::Refresh(int _Step, int _Price, const std::string& _Value, bool _IsBuyable,
                                bool _IsRewarded, bool _IsMax) {
    engine::Button* button = m_Button.Get();
    // The maximum wins over the other two flags, whatever the caller passes for them.
    if (_IsMax) {
        SetText(m_StepText, "MAX");
        if (button != nullptr) {
            button->SetInteractable(false);
        }
        SetShown(m_PriceContainer, false);
        SetShown(m_VideoContainer, false);
    } else {
        SetText(m_StepText, "LVL " + std::to_string(_Step));
        // An upgrade that is neither buyable nor offered for a video still shows its price, so the
        // player sees what to save for.
        const bool showPrice = _IsBuyable || !_IsRewarded;
        if (button != nullptr) {
            // Not buyable and not rewarded gives a disabled price; not buyable but rewarded gives
            // an enabled video offer, since the tap is what starts the video.
            button->SetInteractable(showPrice ? _IsBuyable : true);
        }
        SetShown(m_PriceContainer, showPrice);
        SetShown(m_VideoContainer, !showPrice);
        if (showPrice) {
            SetText(m_PriceText, std::to_string(_Price));
        }
    }
    // Set on both paths, so a maxed upgrade still shows its value.
    SetText(m_ValueText, _Value);
}

void IncrementalButton::OnButtonTap() {
    if (IncrementalView* view = IncrementalView::Instance()) {
        view->OnButtonTap(m_Index);
    }
}

bool IncrementalButton::IsPriceShown() const {
    // Answers from the container that Refresh switched; no separate flag is kept that could drift
    // from the screen.
    return m_PriceContainer && m_PriceContainer->IsActiveSelf();
}

bool IncrementalButton::IsVideoShown() const {
    return m_VideoContainer && m_VideoContainer->IsActiveSelf();
}

std::string IncrementalButton::GetStepText() const {
    return TextOf(m_StepText);
}

std::string IncrementalButton::GetPriceText() const {
    return TextOf(m_PriceText);
}

std::string IncrementalButton::GetValueText() const {
    return TextOf(m_ValueText);
}

} // namespace crepe
