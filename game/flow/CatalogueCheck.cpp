// The catalogue's pictures and names, registered with the full content check.
#include "game/flow/CatalogueCheck.h"

#include "engine/assets/Content.h"
#include "engine/assets/ProblemList.h"
#include "game/flow/LevelData.h"

#include <set>

namespace crepe {

// Notes every problem it finds instead of stopping at the first, so one run lists all that a
// record lacks. Field names carry their indexes, as in
// "m_Variants[1].m_ToppingBlocks[0].m_ToppingData", to lead straight to the entry.
void CatalogueCheck::CheckLevel(const LevelData& _Level, const std::string& _File,
                                engine::ProblemList& _Problems) {
    const auto report = [&](const std::string& _Field, const std::string& _Problem) {
        _Problems.Add(_File + ": " + _Field + ": " + _Problem);
    };
    if (_Level.m_CrepeName.empty()) {
        report("m_CrepeName", "the order bubble shows the crepe's name, but none is given");
    }
    for (std::size_t v = 0; v < _Level.m_Variants.size(); ++v) {
        const LevelData::Variant& variant = _Level.m_Variants[v];
        const std::string field = "m_Variants[" + std::to_string(v) + "]";
        if (!variant.m_ChoiceIcon) {
            report(field + ".m_ChoiceIcon",
                   "the order bubble shows the finished crepe: its picture is needed");
        }
        if (!variant.m_PouringIcon) {
            report(field + ".m_PouringIcon", "the tablet shows the crepe to make: its picture is needed");
        }
        // A topping used by several blocks is named once.
        std::set<const ToppingData*> named;
        for (std::size_t t = 0; t < variant.m_ToppingBlocks.size(); ++t) {
            const ToppingData* topping = variant.m_ToppingBlocks[t].m_ToppingData.get();
            // The insert comes last, so only toppings without an icon enter the set: if blocks 0
            // and 2 share one, block 0 is reported and block 2 is not. The set is made anew for
            // each variant, so the next variant reports the topping again. A block without topping
            // data is passed over.
            if (topping != nullptr && !topping->m_ToppingIcon && named.insert(topping).second) {
                report(field + ".m_ToppingBlocks[" + std::to_string(t) + "].m_ToppingData",
                       "the topping " + topping->GetName() + " has no m_ToppingIcon for the order bubble");
            }
        }
    }
}

void CatalogueCheck::Run(engine::ProblemList& _Problems) {
    LevelData::CheckEveryRecord(_Problems, &CheckLevel);
}

namespace {
// Initialising this constant runs the lambda, which registers the check during static
// initialisation; the value itself is not read.
const bool s_CheckRegistered = [] {
    engine::Content::RegisterCheck("Catalogue", &CatalogueCheck::Run);
    return true;
}();
} // namespace

} // namespace crepe
