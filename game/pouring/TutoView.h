// The tutorial's instruction panel: a plain text or a text with a check box, and a continue button.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/View.h"

#include <memory>
#include <string>

namespace crepe {

class TutoManager;

class TutoView : public View<TutoView> {
public:
    static void Reflect(engine::FieldTable<TutoView>& _Table);

    // Shows the plain text with this content and hides the check-box text.
    void SetDescText(const std::string& _Text);
    // Hides the plain text and shows the check-box text with this content.
    void SetCheckDescText(const std::string& _Text);
    // Shows the check box ticked (true) or crossed (false).
    void SetCheckmarkState(bool _Checked);
    void EnableContinueButton(bool _Enable);
    // Bound to the continue button.
    void OnContinueButton();

    [[nodiscard]] engine::GameObject* GetContinueButton() const { return m_ContinueButton.Get(); }
    [[nodiscard]] engine::Text* GetDescText() const { return m_DescText.Get(); }
    [[nodiscard]] engine::Text* GetCheckmarkDescText() const { return m_CheckmarkDescText.Get(); }
    [[nodiscard]] engine::Image* GetCheckmarkImage() const { return m_CheckmarkImage.Get(); }
    [[nodiscard]] bool IsChecked() const { return m_IsChecked; }

protected:
    void Awake() override;

private:
    static void SetActive(engine::Component* _Component, bool _Active);

    // Authored.
    engine::Ref<engine::GameObject> m_ContinueButton;
    engine::Ref<engine::Text> m_DescText;
    engine::Ref<engine::Text> m_CheckmarkDescText;
    engine::Ref<engine::Image> m_CheckmarkImage;
    std::shared_ptr<engine::Sprite> m_CheckSprite;
    std::shared_ptr<engine::Sprite> m_CrossSprite;

    engine::Ref<TutoManager> m_TutoManager;
    bool m_IsChecked = false;
    engine::Subscription m_ContinueClick;
};

} // namespace crepe
