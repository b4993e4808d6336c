// The coin counter.
#pragma once

#include "game/flow/SingletonMB.h"

namespace crepe {

class CurrencyView : public SingletonMB<CurrencyView> {
public:
    void SetCurrency(int _Currency);
    [[nodiscard]] int GetShownCurrency() const { return m_ShownCurrency; }

private:
    int m_ShownCurrency = 0;
};

} // namespace crepe
