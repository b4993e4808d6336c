/*
 * Turns an upgrade's tuning fields and its saved step into a value, a label and a price. Progress
 * lives in the save store and not in the object, which is why StepUp can be const and the data can
 * be shared as const. GetStep supplies the step that callers hand to the other methods, so they
 * can also ask about a step that is not the saved one.
 */
#include "game/flow/IncrementalData.h"

#include "engine/assets/Reflection.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Services.h"
#include "game/flow/SaveManager.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace crepe {

namespace {
// The store is the truth for steps and coins; the scene's SaveManager only adds the forced level,
// which upgrades do not use, so a missing SaveManager reads the store the same way.
int StoredStep(const std::string& _Key, int _MaxStep) {
    if (SaveManager* save = SaveManager::Instance()) {
        return save->GetIncrementalStep(_Key, _MaxStep);
    }
    // A negative maximum means no limit of its own, leaving only the general cap; otherwise the
    // smaller of the two applies.
    const int max = _MaxStep < 0 ? SaveManager::c_MaxIncrementalStep
                                 : std::min(_MaxStep, SaveManager::c_MaxIncrementalStep);
    return std::clamp(engine::Services::Store().GetInt(_Key, 0), 0, max);
}
} // namespace

int IncrementalData::GetStep() const {
    return StoredStep(m_Key, m_MaxStep);
}

void IncrementalData::StepUp() const {
    if (SaveManager* save = SaveManager::Instance()) {
        save->NextIncrementalStep(m_Key);
    } else {
        // Passing -1 leaves the upgrade's own maximum out of this read; GetStep applies it when
        // the step is read back.
        engine::Services::Store().SetInt(m_Key, StoredStep(m_Key, -1) + 1);
    }
}

int IncrementalData::GetValue(int _Step) const {
    // With base 10 and offset 5, step 3 is worth 25.
    return engine::Mathf::SaturatingAdd(m_BaseValue, engine::Mathf::SaturatingMultiply(_Step, m_ValueOffset));
}

std::string IncrementalData::GetFormatedValue(int _Step) const {
    const std::string value = std::to_string(GetValue(_Step));
    std::string text;
    // A format of "+@%" and a value of 25 give "+25%"; a format without "@" is returned unchanged.
    for (char c : m_ValueFormat) {
        if (c == '@') {
            text += value;
        } else {
            text += c;
        }
    }
    return text;
}

int IncrementalData::GetPrice(int _Step) const {
    // Step 0 costs the base price. With base 100 and factor 1.5, step 2 costs 225 and step 3 costs
    // 337.5, rounded up to 338.
    const float growth = std::pow(m_Factor, static_cast<float>(_Step));
    // An upgrade without a maximum step soon prices beyond the int range: it stops at the largest int.
    return engine::Mathf::CeilToInt(growth * static_cast<float>(m_BasePrice));
}

bool IncrementalData::IsBuyable(int _Step) const {
    if (IsMax(_Step)) {
        return false;
    }
    // Coins are read from the store directly, so this also works without a SaveManager in the
    // scene.
    const int coins = engine::Services::Store().GetInt(SaveManager::c_CurrencyKey, 0);
    return coins >= GetPrice(_Step);
}

void IncrementalData::Reflect(engine::FieldTable<IncrementalData>& _Table) {
    _Table.Field("m_Order", &IncrementalData::m_Order)
        .Field("m_Key", &IncrementalData::m_Key)
        .Required()
        .Field("m_NameText", &IncrementalData::m_NameText)
        .Field("m_Icon", &IncrementalData::m_Icon)
        .Field("m_BasePrice", &IncrementalData::m_BasePrice)
        .AtLeast(0)
        .Field("m_BaseValue", &IncrementalData::m_BaseValue)
        .Field("m_ValueOffset", &IncrementalData::m_ValueOffset)
        .Field("m_ValueFormat", &IncrementalData::m_ValueFormat)
        .Field("m_MaxStep", &IncrementalData::m_MaxStep)
        .AtLeast(-1)
        .Field("m_Factor", &IncrementalData::m_Factor);
}

void IncrementalData::Validate(engine::ReadContext& _Context) const {
    // Written as a negated comparison so that NaN is refused too; a plain test for 0 or less would
    // let it through.
    if (!(m_Factor > 0.0f)) {
        engine::ReadScope scope(_Context, "m_Factor");
        _Context.Fail("the price growth must be above 0, found " + std::to_string(m_Factor));
    }
}

} // namespace crepe
