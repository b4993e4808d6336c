// The pouring screen: a row of colour buttons, the trash button, the hold-to-pour button and the
// glitter button, each in its own container. It turns presses into calls on the pouring step and shows
// the step's state on the buttons.
#pragma once

#include "engine/assets/Blueprint.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/View.h"
#include "game/widgets/ColorButton.h"

#include <memory>
#include <vector>

namespace crepe {

class PouringManager;
class TutoHighlightView;

class PouringView : public View<PouringView> {
public:
    // How long the trash button shows its pressed face after a press.
    static constexpr float c_TrashPressDuration = 0.2f;

    static void Reflect(engine::FieldTable<PouringView>& _Table);

    // Called by the pouring step.
    void SetSpreadable(bool _Spreadable);
    void SetTrashable(bool _Trashable);
    void EnableColorButtons(bool _Enable);
    void EnableTrashContainer(bool _Enable);
    void EnableSpreadContainer(bool _Enable);
    void EnableGlitterButton(bool _Enable);
    // Makes one colour button; the buttons keep the order in which they were registered.
    void RegisterColor(int _Index, const engine::Color& _Color, bool _Selected, bool _IsTutoHighlighted);

    // Called by the tutorial.
    [[nodiscard]] int GetSelectedIndex() const { return m_SelectedIndex; }
    void StopTutoColorButtonHighlight();
    void PlayTutoSpreadHighlight();
    void StopTutoSpreadHighlight();

    // Bound to the controls.
    void OnSpreadDown();
    void OnSpreadUp();
    void OnTrash();
    void OnGlitterButton();
    // A colour button was pressed: its colour becomes the step's.
    void SelectColor(int _Index);

    [[nodiscard]] const std::vector<engine::Ref<ColorButton>>& GetColorButtons() const {
        return m_ColorButtons;
    }
    [[nodiscard]] bool IsSpreadable() const { return m_IsSpreadable; }
    [[nodiscard]] bool IsTrashable() const { return m_IsTrashable; }
    [[nodiscard]] engine::GameObject* GetTrashContainer() const { return m_TrashContainer.Get(); }
    [[nodiscard]] engine::GameObject* GetSpreadContainer() const { return m_SpreadContainer.Get(); }
    [[nodiscard]] engine::GameObject* GetGlitterContainer() const { return m_GlitterContainer.Get(); }
    [[nodiscard]] engine::Button* GetTrashButton() const { return m_TrashButton.Get(); }
    [[nodiscard]] engine::Button* GetGlitterButton() const { return m_GlitterButton.Get(); }
    [[nodiscard]] engine::Button* GetSpreadButton() const { return m_SpreadButton.Get(); }
    // The trash button shows its pressed face.
    [[nodiscard]] bool IsTrashPressed() const { return m_TrashPressRoutine.IsRunning(); }

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Routine ReleaseTrashFace();
    // Lays the colour buttons out in one row, centred in their container.
    void ArrangeColorButtons();
    void SetFace(engine::Image* _Image, engine::RectTransform* _Icon, bool _Pressed, float _UpOffset,
                 float _DownOffset);

    // Authored.
    std::shared_ptr<engine::Sprite> m_ButtonDownSprite;
    std::shared_ptr<engine::Sprite> m_ButtonUpSprite;
    engine::Ref<engine::GameObject> m_SpreadContainer;
    engine::Ref<engine::Button> m_SpreadButton;
    engine::Ref<engine::Image> m_SpreadButtonImage;
    engine::Ref<engine::RectTransform> m_SpreadButtonIconTr;
    float m_SpreadButtonIconUpOffset = 0.0f;
    float m_SpreadButtonIconDownOffset = -10.0f;
    engine::Color m_SpreadActiveColor = engine::Color::White;
    engine::Color m_SpreadInactiveColor{0.6f, 0.6f, 0.6f, 1.0f};
    engine::Ref<TutoHighlightView> m_TutoSpreadHighlight;
    engine::Ref<engine::GameObject> m_TrashContainer;
    engine::Ref<engine::Button> m_TrashButton;
    engine::Ref<engine::Image> m_TrashButtonImage;
    engine::Ref<engine::RectTransform> m_TrashButtonIconTr;
    float m_TrashButtonIconUpOffset = 0.0f;
    float m_TrashButtonIconDownOffset = -10.0f;
    engine::Color m_TrashButtonActiveColor = engine::Color::White;
    engine::Color m_TrashButtonInactiveColor{0.6f, 0.6f, 0.6f, 1.0f};
    engine::Ref<engine::GameObject> m_GlitterContainer;
    engine::Ref<engine::Button> m_GlitterButton;
    engine::TemplateRef<ColorButton> m_ColorButton;
    engine::Ref<engine::RectTransform> m_ColorContainer;
    float m_ColorSpacing = 220.0f; // between the centres of neighbouring colour buttons

    engine::Ref<PouringManager> m_PouringManager;
    std::vector<engine::Ref<ColorButton>> m_ColorButtons;
    int m_SelectedIndex = 0;
    bool m_IsSpreadable = false;
    bool m_IsTrashable = false;
    bool m_SpreadHeld = false; // the hold button was down last frame
    engine::RoutineHandle m_TrashPressRoutine;
    engine::Subscription m_TrashClick;
    engine::Subscription m_GlitterClick;
};

} // namespace crepe
