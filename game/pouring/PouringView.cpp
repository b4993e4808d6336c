// PouringView: the buttons' states and faces, the colour buttons and the bindings to the pouring step.
#include "game/pouring/PouringView.h"

#include "engine/assets/Reflection.h"
#include "game/pouring/PouringManager.h"
#include "game/pouring/TutoHighlightView.h"

namespace crepe {

// Turns presses on the pouring screen into calls on PouringManager and shows the state of the step
// on the buttons. Trash and glitter arrive as click subscriptions made in Awake, while the hold
// button is polled in Update and reported only when its state changes. In the other direction, the
// Set and Enable methods change tints, faces and containers. RegisterColor fills m_ColorButtons,
// the list that layout, enabling, highlighting and selection all walk.
ENGINE_COMPONENT(PouringView);

void PouringView::Reflect(engine::FieldTable<PouringView>& _Table) {
    _Table.Include<ViewFields>();
    _Table.Field("m_ButtonDownSprite", &PouringView::m_ButtonDownSprite)
        .Field("m_ButtonUpSprite", &PouringView::m_ButtonUpSprite)
        .Field("m_SpreadContainer", &PouringView::m_SpreadContainer)
        .Field("m_SpreadButton", &PouringView::m_SpreadButton)
        .Field("m_SpreadButtonImage", &PouringView::m_SpreadButtonImage)
        .Field("m_SpreadButtonIconTr", &PouringView::m_SpreadButtonIconTr)
        .Field("m_SpreadButtonIconUpOffset", &PouringView::m_SpreadButtonIconUpOffset)
        .Field("m_SpreadButtonIconDownOffset", &PouringView::m_SpreadButtonIconDownOffset)
        .Field("m_SpreadActiveColor", &PouringView::m_SpreadActiveColor)
        .Field("m_SpreadInactiveColor", &PouringView::m_SpreadInactiveColor)
        .Field("m_TutoSpreadHighlight", &PouringView::m_TutoSpreadHighlight)
        .Field("m_TrashContainer", &PouringView::m_TrashContainer)
        .Field("m_TrashButton", &PouringView::m_TrashButton)
        .Field("m_TrashButtonImage", &PouringView::m_TrashButtonImage)
        .Field("m_TrashButtonIconTr", &PouringView::m_TrashButtonIconTr)
        .Field("m_TrashButtonIconUpOffset", &PouringView::m_TrashButtonIconUpOffset)
        .Field("m_TrashButtonIconDownOffset", &PouringView::m_TrashButtonIconDownOffset)
        .Field("m_TrashButtonActiveColor", &PouringView::m_TrashButtonActiveColor)
        .Field("m_TrashButtonInactiveColor", &PouringView::m_TrashButtonInactiveColor)
        .Field("m_GlitterContainer", &PouringView::m_GlitterContainer)
        .Field("m_GlitterButton", &PouringView::m_GlitterButton)
        .Field("m_ColorButton", &PouringView::m_ColorButton)
        .Field("m_ColorContainer", &PouringView::m_ColorContainer)
        .Field("m_ColorSpacing", &PouringView::m_ColorSpacing);
}

void PouringView::Awake() {
    View::Awake();
    // Looked up once. While this reference is empty the handlers still change the button faces,
    // but no call reaches a pouring step.
    m_PouringManager.Reset(PouringManager::Instance());
    if (m_TrashButton) {
        m_TrashClick = m_TrashButton->OnClick().Subscribe([this] { OnTrash(); });
    }
    if (m_GlitterButton) {
        m_GlitterClick = m_GlitterButton->OnClick().Subscribe([this] { OnGlitterButton(); });
    }
}

void PouringView::Update() {
    View::Update();
    // The hold button reacts to its press and its release, not to a click.
    const bool held = m_SpreadButton && m_SpreadButton->IsInteractable() && m_SpreadButton->IsPressed();
    // Comparing with the stored state gives one call for each change, however many frames the
    // button stays down.
    if (held != m_SpreadHeld) {
        m_SpreadHeld = held;
        if (held) {
            OnSpreadDown();
        } else {
            OnSpreadUp();
        }
    }
}

// Image and icon are handled separately, so either may be null. Without a sprite for the wanted
// state the image keeps its present one. The icon's x is set to 0 and only its y follows the
// state: with the default offsets it moves from 0 to -10 on a press.
void PouringView::SetFace(engine::Image* _Image, engine::RectTransform* _Icon, bool _Pressed, float _UpOffset,
                          float _DownOffset) {
    if (_Image != nullptr) {
        const std::shared_ptr<engine::Sprite>& face = _Pressed ? m_ButtonDownSprite : m_ButtonUpSprite;
        if (face) {
            _Image->SetSprite(face);
        }
    }
    if (_Icon != nullptr) {
        _Icon->SetAnchoredPosition({0.0f, _Pressed ? _DownOffset : _UpOffset});
    }
}

// Sets the tint and the flag that OnSpreadDown and OnSpreadUp test. Unlike SetTrashable, it leaves
// the button's interactable state alone.
void PouringView::SetSpreadable(bool _Spreadable) {
    m_IsSpreadable = _Spreadable;
    if (engine::Image* image = m_SpreadButtonImage.Get()) {
        image->SetColor(_Spreadable ? m_SpreadActiveColor : m_SpreadInactiveColor);
    }
    // OnSpreadUp returns early once the flag is off, so a button held at this moment would keep
    // its pressed face if it were not raised here.
    if (!_Spreadable) {
        SetFace(m_SpreadButtonImage.Get(), m_SpreadButtonIconTr.Get(), false, m_SpreadButtonIconUpOffset,
                m_SpreadButtonIconDownOffset);
    }
}

void PouringView::SetTrashable(bool _Trashable) {
    m_IsTrashable = _Trashable;
    if (engine::Button* button = m_TrashButton.Get()) {
        button->SetInteractable(_Trashable);
    }
    if (engine::Image* image = m_TrashButtonImage.Get()) {
        image->SetColor(_Trashable ? m_TrashButtonActiveColor : m_TrashButtonInactiveColor);
    }
    // The face goes up at once, even while ReleaseTrashFace is still waiting; that routine then
    // only sets the same face again.
    if (!_Trashable) {
        SetFace(m_TrashButtonImage.Get(), m_TrashButtonIconTr.Get(), false, m_TrashButtonIconUpOffset,
                m_TrashButtonIconDownOffset);
    }
}

void PouringView::EnableColorButtons(bool _Enable) {
    for (const auto& button : m_ColorButtons) {
        if (button) {
            button->EnableButton(_Enable);
        }
    }
}

void PouringView::EnableTrashContainer(bool _Enable) {
    if (m_TrashContainer) {
        m_TrashContainer->SetActive(_Enable);
    }
}

void PouringView::EnableSpreadContainer(bool _Enable) {
    if (m_SpreadContainer) {
        m_SpreadContainer->SetActive(_Enable);
    }
}

// Switches the whole container, so whatever sits in it appears and disappears together with the
// button.
void PouringView::EnableGlitterButton(bool _Enable) {
    if (m_GlitterContainer) {
        m_GlitterContainer->SetActive(_Enable);
    }
}

void PouringView::RegisterColor(int _Index, const engine::Color& _Color, bool _Selected,
                                bool _IsTutoHighlighted) {
    // Without a container the buttons hang directly under this view.
    engine::Transform* parent = m_ColorContainer ? m_ColorContainer->GetTransform() : GetTransform();
    ColorButton* button = m_ColorButton.IsValid() ? engine::Instantiate(m_ColorButton, parent) : nullptr;
    // Leaving here keeps m_ColorButtons and m_SelectedIndex as they were, so a failed button takes
    // no place in the row.
    if (button == nullptr) {
        engine::Log::Error("PouringView: no colour button template; colour ", _Index, " has no button");
        return;
    }
    button->Init(_Index, _Color, _Selected);
    button->EnableTutoHighlight(_IsTutoHighlighted);
    if (_Selected) {
        m_SelectedIndex = _Index;
    }
    m_ColorButtons.emplace_back(button);
    // The middle of the row moves with each added button, so the earlier ones must be placed again
    // too.
    ArrangeColorButtons();
}

void PouringView::ArrangeColorButtons() {
    // RegisterColor calls this after adding a button, so the size is at least 1 and the unsigned
    // subtraction cannot wrap. With the default spacing of 220, three buttons have their middle at
    // 1 and stand at -220, 0 and 220; two have it at 0.5 and stand at -110 and 110.
    const float middle = 0.5f * static_cast<float>(m_ColorButtons.size() - 1);
    for (std::size_t i = 0; i < m_ColorButtons.size(); ++i) {
        ColorButton* button = m_ColorButtons[i].Get();
        auto* rect = button != nullptr ? button->GetComponent<engine::RectTransform>() : nullptr;
        // A button that is gone or has no RectTransform is skipped, but its index still counts, so
        // its place in the row stays free.
        if (rect != nullptr) {
            rect->SetAnchoredPosition({(static_cast<float>(i) - middle) * m_ColorSpacing, 0.0f});
        }
    }
}

void PouringView::StopTutoColorButtonHighlight() {
    for (const auto& button : m_ColorButtons) {
        if (button) {
            button->EnableTutoHighlight(false);
        }
    }
}

void PouringView::PlayTutoSpreadHighlight() {
    if (TutoHighlightView* highlight = m_TutoSpreadHighlight.Get()) {
        highlight->Play();
    }
}

void PouringView::StopTutoSpreadHighlight() {
    if (TutoHighlightView* highlight = m_TutoSpreadHighlight.Get()) {
        highlight->Stop();
    }
}

void PouringView::OnSpreadDown() {
    if (!m_IsSpreadable) {
        return;
    }
    SetFace(m_SpreadButtonImage.Get(), m_SpreadButtonIconTr.Get(), true, m_SpreadButtonIconUpOffset,
            m_SpreadButtonIconDownOffset);
    if (PouringManager* manager = m_PouringManager.Get()) {
        manager->OnSpreadDown();
    }
}

void PouringView::OnSpreadUp() {
    if (!m_IsSpreadable) {
        return;
    }
    SetFace(m_SpreadButtonImage.Get(), m_SpreadButtonIconTr.Get(), false, m_SpreadButtonIconUpOffset,
            m_SpreadButtonIconDownOffset);
    if (PouringManager* manager = m_PouringManager.Get()) {
        manager->OnSpreadUp();
    }
}

void PouringView::OnTrash() {
    if (PouringManager* manager = m_PouringManager.Get()) {
        manager->OnTrash();
    }
    // Set after the manager's call, so the pressed face replaces any face that was set during that
    // call.
    SetFace(m_TrashButtonImage.Get(), m_TrashButtonIconTr.Get(), true, m_TrashButtonIconUpOffset,
            m_TrashButtonIconDownOffset);
    // Ends the wait left from an earlier press. Otherwise a second press 0.1 s after the first
    // would lose its pressed face after 0.1 s instead of the full 0.2 s. It stops all routines of
    // this view, so one added later would be cut off here as well.
    StopAllRoutines();
    m_TrashPressRoutine = StartRoutine(ReleaseTrashFace());
}

engine::Routine PouringView::ReleaseTrashFace() {
    co_await engine::WaitSeconds{c_TrashPressDuration};
    SetFace(m_TrashButtonImage.Get(), m_TrashButtonIconTr.Get(), false, m_TrashButtonIconUpOffset,
            m_TrashButtonIconDownOffset);
}

void PouringView::OnGlitterButton() {
    if (PouringManager* manager = m_PouringManager.Get()) {
        manager->OnGlitterButton();
    }
}

// The index is the colour's own, as given to RegisterColor, not a position in m_ColorButtons.
// Unselect reaches the button of the chosen colour too, so a selected mark on it has to be set
// after this call.
void PouringView::SelectColor(int _Index) {
    m_SelectedIndex = _Index;
    for (const auto& button : m_ColorButtons) {
        if (button) {
            button->Unselect();
        }
    }
    if (PouringManager* manager = m_PouringManager.Get()) {
        manager->SelectColor(_Index);
    }
}

} // namespace crepe
