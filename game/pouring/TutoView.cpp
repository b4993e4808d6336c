// TutoView: which text shows, the check box's state and the continue button.
#include "game/pouring/TutoView.h"

#include "engine/assets/Reflection.h"
#include "engine/ui/Button.h"
#include "game/pouring/TutoManager.h"

namespace crepe {

ENGINE_COMPONENT(TutoView);

void TutoView::Reflect(engine::FieldTable<TutoView>& _Table) {
    _Table.Include<ViewFields>();
    _Table.Field("m_ContinueButton", &TutoView::m_ContinueButton)
        .Field("m_DescText", &TutoView::m_DescText)
        .Field("m_CheckmarkDescText", &TutoView::m_CheckmarkDescText)
        .Field("m_CheckmarkImage", &TutoView::m_CheckmarkImage)
        .Field("m_CheckSprite", &TutoView::m_CheckSprite)
        .Field("m_CrossSprite", &TutoView::m_CrossSprite);
}

// Takes null, so callers can pass an unset reference straight from Get(); it switches the whole
// game object, not just the component.
void TutoView::SetActive(engine::Component* _Component, bool _Active) {
    if (_Component != nullptr) {
        _Component->GetGameObject()->SetActive(_Active);
    }
}

// Both texts and the check image start hidden and stay so until a setter shows them; the continue
// button keeps whatever active state it already has. The click handler captures this, and its
// subscription is held in m_ContinueClick.
void TutoView::Awake() {
    View::Awake();
    m_TutoManager.Reset(TutoManager::Instance());
    SetActive(m_DescText.Get(), false);
    SetActive(m_CheckmarkDescText.Get(), false);
    SetActive(m_CheckmarkImage.Get(), false);
    if (engine::GameObject* button = m_ContinueButton.Get()) {
        if (auto* control = button->GetComponent<engine::Button>()) {
            m_ContinueClick = control->OnClick().Subscribe([this] { OnContinueButton(); });
        }
    }
}

void TutoView::SetDescText(const std::string& _Text) {
    if (engine::Text* text = m_DescText.Get()) {
        text->SetText(_Text);
    }
    SetActive(m_DescText.Get(), true);
    SetActive(m_CheckmarkDescText.Get(), false);
    SetActive(m_CheckmarkImage.Get(), false);
}

// The check image is left as it is: after SetDescText it is still hidden, so the box appears only
// once SetCheckmarkState is called as well.
void TutoView::SetCheckDescText(const std::string& _Text) {
    SetActive(m_DescText.Get(), false);
    if (engine::Text* text = m_CheckmarkDescText.Get()) {
        text->SetText(_Text);
    }
    SetActive(m_CheckmarkDescText.Get(), true);
}

// The state is stored before the image is looked up, so IsChecked() answers correctly even with no
// image set.
void TutoView::SetCheckmarkState(bool _Checked) {
    m_IsChecked = _Checked;
    if (engine::Image* image = m_CheckmarkImage.Get()) {
        image->SetSprite(_Checked ? m_CheckSprite : m_CrossSprite);
    }
    SetActive(m_CheckmarkImage.Get(), true);
}

void TutoView::EnableContinueButton(bool _Enable) {
    if (engine::GameObject* button = m_ContinueButton.Get()) {
        button->SetActive(_Enable);
    }
}

// Forwards to the manager found in Awake; if there was none, the click does nothing.
void TutoView::OnContinueButton() {
    if (TutoManager* manager = m_TutoManager.Get()) {
        manager->OnContinueButton();
    }
}

} // namespace crepe
