/*
 * Keeps a row of upgrade buttons and decides what each one offers. The manager registers the
 * upgrades one at a time; buttons and upgrades are stored in two lists with matching positions,
 * and that position is the index a button sends back when tapped. RefreshButtons compares all
 * upgrades before drawing any, since what one button shows depends on whether another is
 * affordable.
 */
#include "game/flow/IncrementalView.h"

#include "engine/assets/Reflection.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/IncrementalData.h"
#include "game/flow/IncrementalManager.h"

namespace crepe {

void IncrementalView::Reflect(engine::FieldTable<IncrementalView>& _Table) {
    _Table.Include<ViewFields>()
        .Field("m_ButtonContainer", &IncrementalView::m_ButtonContainer)
        .Field("m_ButtonPrefab", &IncrementalView::m_ButtonPrefab)
        .Field("m_ButtonSpacing", &IncrementalView::m_ButtonSpacing);
}

ENGINE_COMPONENT(IncrementalView);

void IncrementalView::RegisterIncremental(const std::shared_ptr<const IncrementalData>& _Data) {
    // Without a container the buttons are placed under the view itself.
    engine::Transform* container = m_ButtonContainer ? m_ButtonContainer->GetTransform() : GetTransform();
    IncrementalButton* button = engine::Instantiate(m_ButtonPrefab, container);
    if (button == nullptr) {
        engine::Log::Error("IncrementalView: no upgrade button could be made for '", _Data->m_Key, "'");
        return;
    }
    // The size before the append is the new button's position. A failed creation returns before
    // either list grows, which keeps the two aligned.
    button->Init(static_cast<int>(m_Buttons.size()), *_Data);
    m_Buttons.emplace_back(button);
    m_Incrementals.push_back(_Data);
    LayOut();
}

void IncrementalView::LayOut() {
    // Centres the row around 0: at a spacing of 340, three buttons sit at -340, 0 and 340, two at
    // -170 and 170. It runs after an append, so the size is at least 1 and the subtraction cannot
    // wrap.
    const float middle = static_cast<float>(m_Buttons.size() - 1) * 0.5f;
    for (std::size_t i = 0; i < m_Buttons.size(); ++i) {
        IncrementalButton* button = m_Buttons[i].Get();
        engine::RectTransform* rect = button ? button->GetComponent<engine::RectTransform>() : nullptr;
        if (rect != nullptr) {
            rect->SetAnchoredPosition({(static_cast<float>(i) - middle) * m_ButtonSpacing, 0.0f});
        }
    }
}

void IncrementalView::RefreshButtons() {
    // The cheapest upgrade scanned before the first affordable one (all of them when none is).
    bool anyAffordable = false;
    std::size_t cheapest = 0;
    int cheapestPrice = 0;
    for (std::size_t i = 0; i < m_Incrementals.size(); ++i) {
        const IncrementalData& data = *m_Incrementals[i];
        const int step = data.GetStep();
        if (data.IsBuyable(step)) {
            anyAffordable = true;
            // One affordable upgrade settles the question; the cheapest index no longer matters to
            // the loop below.
            break;
        }
        const int price = data.GetPrice(step);
        // The first upgrade sets the starting price, and the strict comparison lets the earlier
        // one win a tie.
        if (i == 0 || price < cheapestPrice) {
            cheapest = i;
            cheapestPrice = price;
        }
    }
    for (std::size_t j = 0; j < m_Incrementals.size() && j < m_Buttons.size(); ++j) {
        const IncrementalData& data = *m_Incrementals[j];
        const int step = data.GetStep();
        const bool affordable = data.IsBuyable(step);
        // With prices 50, 30 and 80 and 20 coins, the second shows its disabled price and the
        // others a video. With 40 coins the second is buyable and the others still offer a video.
        const bool video = !affordable && (anyAffordable || j != cheapest);
        if (IncrementalButton* button = m_Buttons[j].Get()) {
            button->Refresh(step, data.GetPrice(step), data.GetFormatedValue(step), affordable, video,
                            data.IsMax(step));
        }
    }
}

void IncrementalView::OnButtonTap(int _Index) {
    if (_Index < 0 || static_cast<std::size_t>(_Index) >= m_Incrementals.size()) {
        return;
    }
    // Looked up on the first tap, so it does not matter which of the two components wakes first.
    if (!m_IncrementalManager) {
        m_IncrementalManager.Reset(IncrementalManager::Instance());
    }
    if (IncrementalManager* manager = m_IncrementalManager.Get()) {
        manager->OnButtonTap(m_Incrementals[static_cast<std::size_t>(_Index)]);
    }
}

} // namespace crepe
