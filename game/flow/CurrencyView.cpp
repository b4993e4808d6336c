#include "game/flow/CurrencyView.h"

#include "engine/assets/Reflection.h"

namespace crepe {

ENGINE_COMPONENT(CurrencyView);

void CurrencyView::SetCurrency(int _Currency) { m_ShownCurrency = _Currency; }

} // namespace crepe
