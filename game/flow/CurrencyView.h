// The coin counter: shown at the main menu and kept for the rest of the level.
#pragma once

#include "engine/ui/Text.h"
#include "game/flow/View.h"

namespace crepe {

class CurrencyView : public View<CurrencyView> {
public:
    static void Reflect(engine::FieldTable<CurrencyView>& _Table);

    // Shows _Currency in decimal.
    void SetCurrency(int _Currency);
    [[nodiscard]] int GetShownCurrency() const { return m_ShownCurrency; }

private:
    engine::Ref<engine::Text> m_Currency;
    int m_ShownCurrency = 0;
};

} // namespace crepe
