// ChoiceView: the bubble's content, its fade, the one-customer mode and the buttons.
#include "game/flow/ChoiceView.h"

#include "engine/assets/Reflection.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/AdManager.h"
#include "game/flow/ChoiceManager.h"
#include "game/flow/ToppingChoiceView.h"
#include "game/garnish/SoundManager.h"

namespace crepe {

// The table lists the authored fields only. m_IsRV, the topping list, the fade handle and the
// click subscriptions are runtime state, filled by the methods below.
void ChoiceView::Reflect(engine::FieldTable<ChoiceView>& _Table) {
    _Table.Include<ViewFields>()
        .Field("m_ChoiceDesc", &ChoiceView::m_ChoiceDesc)
        .Field("m_ChoiceDescText", &ChoiceView::m_ChoiceDescText)
        .Field("m_ChoiceButtonText", &ChoiceView::m_ChoiceButtonText)
        .Field("m_ChoiceButton", &ChoiceView::m_ChoiceButton)
        .Field("m_ChoiceButtonRV", &ChoiceView::m_ChoiceButtonRV)
        .Field("m_LeftArrowGo", &ChoiceView::m_LeftArrowGo)
        .Field("m_RightArrowGo", &ChoiceView::m_RightArrowGo)
        .Field("m_PhylactereCanvas", &ChoiceView::m_PhylactereCanvas)
        .Field("m_PhylactereFadeDuration", &ChoiceView::m_PhylactereFadeDuration)
        .Field("m_CrepeName", &ChoiceView::m_CrepeName)
        .Field("m_CrepeIcon", &ChoiceView::m_CrepeIcon)
        .Field("m_Cost", &ChoiceView::m_Cost)
        .Field("m_CostBonus", &ChoiceView::m_CostBonus)
        .Field("m_ToppingsContainer", &ChoiceView::m_ToppingsContainer)
        .Field("m_ToppingChoiceView", &ChoiceView::m_ToppingChoiceView)
        .Field("m_ToppingSpacing", &ChoiceView::m_ToppingSpacing)
        .Field("m_VIPIcon", &ChoiceView::m_VIPIcon);
}

ENGINE_COMPONENT(ChoiceView);

namespace {
// Null stands for both an empty reference and an object without a Button, so callers need one
// test.
engine::Button* ButtonOf(const engine::Ref<engine::GameObject>& _Object) {
    return _Object ? _Object->GetComponent<engine::Button>() : nullptr;
}

// Switches the component's whole GameObject, not just the component, so anything parented under it
// disappears with it.
template <class T> void SetShown(const engine::Ref<T>& _Component, bool _Shown) {
    if (_Component) {
        _Component->GetGameObject()->SetActive(_Shown);
    }
}

void SetShown(const engine::Ref<engine::GameObject>& _Object, bool _Shown) {
    if (_Object) {
        _Object->SetActive(_Shown);
    }
}
} // namespace

// Every button is optional: one left unassigned is simply not wired. Both choose buttons lead to
// OnChoiceButton, which tells them apart by m_IsRV and not by which was pressed. The video variant
// starts hidden to agree with m_IsRV, which starts false.
void ChoiceView::Awake() {
    View::Awake();
    if (engine::Button* choose = m_ChoiceButton.Get()) {
        m_ChoiceClick = choose->OnClick().Subscribe([this] { OnChoiceButton(); });
    }
    if (engine::Button* chooseRV = ButtonOf(m_ChoiceButtonRV)) {
        m_ChoiceRVClick = chooseRV->OnClick().Subscribe([this] { OnChoiceButton(); });
    }
    if (engine::Button* left = ButtonOf(m_LeftArrowGo)) {
        m_LeftClick = left->OnClick().Subscribe([this] { OnLeftArrowButton(); });
    }
    if (engine::Button* right = ButtonOf(m_RightArrowGo)) {
        m_RightClick = right->OnClick().Subscribe([this] { OnRightArrowButton(); });
    }
    SetShown(m_ChoiceButtonRV, false);
}

engine::Button* ChoiceView::GetChoiceButtonRV() const {
    return ButtonOf(m_ChoiceButtonRV);
}

engine::Button* ChoiceView::GetLeftArrow() const {
    return ButtonOf(m_LeftArrowGo);
}

engine::Button* ChoiceView::GetRightArrow() const {
    return ButtonOf(m_RightArrowGo);
}

std::string ChoiceView::FormatSentence(const std::string& _Sentence, const std::string& _CrepeName) {
    static constexpr std::string_view c_Placeholder = "%s";
    std::string line;
    std::size_t from = 0;
    for (std::size_t at = _Sentence.find(c_Placeholder); at != std::string::npos;
         at = _Sentence.find(c_Placeholder, from)) {
        line.append(_Sentence, from, at - from).append(_CrepeName);
        from = at + c_Placeholder.size();
    }
    return line.append(_Sentence, from, std::string::npos);
}

// Each widget is filled only if assigned. The topping row is left alone: the caller renews it with
// ClearToppings and then one AddToppingView per icon.
void ChoiceView::SetPhylactere(const std::string& _Sentence, const std::string& _CrepeName,
                               const std::shared_ptr<engine::Sprite>& _CrepeIcon, int _Cost, int _Bonus,
                               bool _IsVIP, bool _IsRV) {
    if (engine::Text* sentence = m_ChoiceDescText.Get()) {
        sentence->SetText(FormatSentence(_Sentence, _CrepeName));
    }
    if (engine::Text* name = m_CrepeName.Get()) {
        name->SetText(_CrepeName);
    }
    if (engine::Image* icon = m_CrepeIcon.Get()) {
        icon->SetSprite(_CrepeIcon);
    }
    if (engine::Text* cost = m_Cost.Get()) {
        cost->SetText(std::to_string(_Cost));
    }
    if (engine::Text* bonus = m_CostBonus.Get()) {
        bonus->SetText("(+" + std::to_string(_Bonus) + ")");
    }
    // The text was written even for a bonus of 0; hiding the label is what keeps "(+0)" off the
    // screen.
    SetShown(m_CostBonus, _Bonus > 0);
    SetShown(m_VIPIcon, _IsVIP);
    SetShown(m_ChoiceButton, !_IsRV);
    SetShown(m_ChoiceButtonRV, _IsRV);
    // Has to change together with the two buttons above, because OnChoiceButton reads it to decide
    // whether a video comes first.
    m_IsRV = _IsRV;
}

void ChoiceView::ClearToppings() {
    for (const auto& view : m_ToppingChoiceViews) {
        if (view) {
            engine::Object::Destroy(view->GetGameObject());
            // Destroying waits for the end of the frame; hidden now, so a refill in the same frame
            // does not show both rows.
            view->GetGameObject()->SetActive(false);
        }
    }
    // Empties the list at once, so the next AddToppingView centres its row on the new icons alone
    // and does not count those waiting to be destroyed.
    m_ToppingChoiceViews.clear();
}

void ChoiceView::AddToppingView(const std::shared_ptr<engine::Sprite>& _Icon) {
    if (!m_ToppingChoiceView.IsValid()) {
        engine::Log::Error("ChoiceView: no topping icon template (m_ToppingChoiceView)");
        return;
    }
    ToppingChoiceView* view = engine::Instantiate(m_ToppingChoiceView, m_ToppingsContainer.Get());
    if (view == nullptr) {
        return;
    }
    view->Init(_Icon);
    // Listed before the layout, which takes its count from this list. Each added icon shifts the
    // centre, so the whole row is placed again.
    m_ToppingChoiceViews.emplace_back(view);
    LayOutToppings();
}

void ChoiceView::LayOutToppings() {
    // A row centred in the container.
    const float count = static_cast<float>(m_ToppingChoiceViews.size());
    for (std::size_t i = 0; i < m_ToppingChoiceViews.size(); ++i) {
        if (auto* rect = m_ToppingChoiceViews[i]->GetComponent<engine::RectTransform>()) {
            // Offsets are measured from the middle of the row. With a spacing of 110, three icons
            // land at -110, 0 and 110, two at -55 and 55, and a single one at 0. The authored y is
            // kept.
            const float x = (static_cast<float>(i) - (count - 1.0f) * 0.5f) * m_ToppingSpacing;
            rect->SetAnchoredPosition({x, rect->GetAnchoredPosition().y});
        }
    }
}

// Both states are written in full, so passing false brings back the order line and the "CHOOSE"
// label.
void ChoiceView::SetOneClientMode(bool _On) {
    SetShown(m_ChoiceDesc, !_On);
    if (engine::Text* label = m_ChoiceButtonText.Get()) {
        label->SetText(_On ? c_PlayLabel : c_ChooseLabel);
    }
}

void ChoiceView::EnableArrows(bool _Left, bool _Right) {
    SetShown(m_LeftArrowGo, _Left);
    SetShown(m_RightArrowGo, _Right);
}

void ChoiceView::ShowPhylactere() {
    StartPhylactereFade(0.0f, 1.0f);
}

void ChoiceView::HidePhylactere() {
    StartPhylactereFade(1.0f, 0.0f);
}

// The running fade is stopped first; otherwise two routines would write the same alpha every
// frame, and the one ending last would decide whether the bubble takes presses. Fades start from
// _From, whatever alpha the stopped one had reached.
void ChoiceView::StartPhylactereFade(float _From, float _To) {
    m_FadeRoutine.Stop();
    m_FadeRoutine = StartRoutine(FadePhylactere(_From, _To));
}

engine::Routine ChoiceView::FadePhylactere(float _From, float _To) {
    engine::CanvasGroup* bubble = m_PhylactereCanvas.Get();
    if (bubble == nullptr) {
        co_return;
    }
    // A bubble on its way out takes no presses: its button belongs to the customer being left.
    if (_To <= 0.0f) {
        bubble->SetInteractable(false);
    }
    float t = 0.0f;
    while (t < 1.0f) {
        // Progress follows elapsed time, not frames: at 0.25 s, a frame of 0.05 s adds 0.2. A
        // duration of 0 or less finishes in one step and avoids dividing by zero.
        t += m_PhylactereFadeDuration > 0.0f ? engine::Time::GetDeltaTime() / m_PhylactereFadeDuration : 1.0f;
        bubble->SetAlpha(engine::Mathf::Lerp(_From, _To, t));
        co_await engine::NextFrame{};
    }
    // The last step can carry t past 1, so the end value is set exactly. A bubble fading in
    // becomes interactable only here, once fully visible.
    bubble->SetAlpha(_To);
    bubble->SetInteractable(_To > 0.0f);
}

// A plain offer goes to the manager at once. A video offer reaches it only from the ad callback,
// and only if the video was watched; otherwise the choice is not made.
void ChoiceView::OnChoiceButton() {
    SoundManager::PlayOneShotIfPresent("SimplePlop");
    ChoiceManager* manager = ChoiceManager::Instance();
    if (manager == nullptr) {
        return;
    }
    if (!m_IsRV) {
        manager->OnChoiceButton();
        return;
    }
    AdManager* ads = AdManager::Instance();
    if (ads == nullptr) {
        return;
    }
    // The video may end after this scene is gone: the callback holds a reference that reads empty then.
    ads->ShowRV([manager = engine::Ref<ChoiceManager>(manager)](bool _Watched) {
        if (_Watched && manager) {
            manager->OnChoiceButton();
        }
    });
}

// The view keeps no index of the current customer; both arrows just forward to the manager and do
// nothing when there is none.
void ChoiceView::OnLeftArrowButton() {
    if (ChoiceManager* manager = ChoiceManager::Instance()) {
        manager->OnLeftArrow();
    }
}

void ChoiceView::OnRightArrowButton() {
    if (ChoiceManager* manager = ChoiceManager::Instance()) {
        manager->OnRightArrow();
    }
}

} // namespace crepe
