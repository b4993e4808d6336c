// The upgrade list of the main menu: one button per upgrade, in the upgrades' order. When no upgrade
// is affordable the cheapest shows its price (disabled) and the others offer a rewarded video; when
// some are affordable, every one that is not offers a video.
#pragma once

#include "engine/assets/TemplateRef.h"
#include "engine/core/Ref.h"
#include "game/flow/IncrementalButton.h"
#include "game/flow/View.h"

#include <memory>
#include <vector>

namespace engine {
class RectTransform;
}

namespace crepe {

class IncrementalData;
class IncrementalManager;

class IncrementalView : public View<IncrementalView> {
public:
    static void Reflect(engine::FieldTable<IncrementalView>& _Table);

    // Creates the upgrade's button from the template inside the container.
    void RegisterIncremental(const std::shared_ptr<const IncrementalData>& _Data);
    void RefreshButtons();
    // A button was tapped: the upgrade at _Index goes to the upgrade manager.
    void OnButtonTap(int _Index);

    [[nodiscard]] const std::vector<engine::Ref<IncrementalButton>>& GetButtons() const { return m_Buttons; }

private:
    void LayOut();

    engine::Ref<engine::RectTransform> m_ButtonContainer;
    engine::TemplateRef<IncrementalButton> m_ButtonPrefab;
    float m_ButtonSpacing = 340.0f; // canvas units between button centres
    engine::Ref<IncrementalManager> m_IncrementalManager;
    std::vector<engine::Ref<IncrementalButton>> m_Buttons;
    std::vector<std::shared_ptr<const IncrementalData>> m_Incrementals;
};

} // namespace crepe
