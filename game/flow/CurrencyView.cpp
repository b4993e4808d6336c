#include "game/flow/CurrencyView.h"

namespace crepe {

ENGINE_COMPONENT(CurrencyView);

void CurrencyView::SetCurrency(int _Currency) {
    m_ShownCurrency = _Currency;
    if (m_Currency) {
        m_Currency->SetText(std::to_string(_Currency));
    }
}

} // namespace crepe
