// One upgrade: its step only grows, its value is linear in the step, its price grows geometrically.
// The bought step is saved under the upgrade's key.
#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/ReflectionFwd.h"
#include "engine/render/Sprite.h"

#include <memory>
#include <string>

namespace crepe {

class IncrementalData : public engine::Asset {
public:
    static void Reflect(engine::FieldTable<IncrementalData>& _Table);
    // Refuses a price that shrinks to nothing or flips sign as the steps grow.
    void Validate(engine::ReadContext& _Context) const;

    // The saved step, read within 0..m_MaxStep.
    [[nodiscard]] int GetStep() const;
    void StepUp() const;
    // Saturates at the int range, as does the price.
    [[nodiscard]] int GetValue(int _Step) const;
    // m_ValueFormat with every "@" replaced by the value.
    [[nodiscard]] std::string GetFormatedValue(int _Step) const;
    [[nodiscard]] int GetPrice(int _Step) const;
    [[nodiscard]] bool IsMax(int _Step) const { return m_MaxStep != -1 && _Step >= m_MaxStep; }
    // Not maxed out and the saved coins cover the price.
    [[nodiscard]] bool IsBuyable(int _Step) const;

    int m_Order = 0;
    std::string m_Key;
    std::string m_NameText;
    std::shared_ptr<engine::Sprite> m_Icon;
    int m_BasePrice = 0;
    int m_BaseValue = 0;
    int m_ValueOffset = 0;
    std::string m_ValueFormat = "@";
    int m_MaxStep = -1; // -1: no limit
    float m_Factor = 1.0f;
};

} // namespace crepe
