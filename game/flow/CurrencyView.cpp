/*
 * Remembers the last amount set and writes it to the label, so GetShownCurrency answers even when
 * no label is assigned.
 */
#include "game/flow/CurrencyView.h"

#include "engine/assets/Reflection.h"

namespace crepe {

void CurrencyView::Reflect(engine::FieldTable<CurrencyView>& _Table) {
    _Table.Include<ViewFields>().Field("m_Currency", &CurrencyView::m_Currency);
}

ENGINE_COMPONENT(CurrencyView);

void CurrencyView::SetCurrency(int _Currency) {
    m_ShownCurrency = _Currency;
    if (m_Currency) {
        m_Currency->SetText(std::to_string(_Currency));
    }
}

} // namespace crepe
