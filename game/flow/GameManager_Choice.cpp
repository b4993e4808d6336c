// GameManager: the three offers of the choice step and the crepe lists kept between levels.
#include "engine/core/Random.h"
#include "game/flow/GameManager.h"
#include "game/flow/SaveManager.h"

#include <algorithm>

namespace crepe {

// Takes over all cream and topping blocks of the variant but draws a single folding at random, so
// the same level data can fold differently on another call. m_IsVIPLevel is left for the caller to
// set.
std::shared_ptr<RuntimeLevel>
GameManager::CreateRuntimeLevel(const std::shared_ptr<const LevelData>& _LevelData, int _VariantIndex,
                                bool _IsRV) const {
    auto level = std::make_shared<RuntimeLevel>();
    level->m_LevelData = _LevelData;
    level->m_VariantIndex = _VariantIndex;
    level->m_IsRV = _IsRV;
    const LevelData::Variant& variant = level->GetVariant();
    level->m_DotLineColor = variant.m_DotLineColor;
    level->m_HasFolding = !variant.m_Foldings.empty();
    if (level->m_HasFolding) {
        const int pick = engine::Random::Range(0, static_cast<int>(variant.m_Foldings.size()));
        level->m_Folding = variant.m_Foldings[static_cast<std::size_t>(pick)];
    }
    level->m_HasCream = !variant.m_CreamBlocks.empty();
    if (level->m_HasCream) {
        level->m_Creams = variant.m_CreamBlocks;
    }
    level->m_HasTopping = !variant.m_ToppingBlocks.empty();
    if (level->m_HasTopping) {
        level->m_Toppings = variant.m_ToppingBlocks;
    }
    return level;
}

// More than a getter: a call outside the tutorial moves the saved start index and can use up
// eligible crepes. Code that only needs the current offers reads GetChoiceLevels.
std::vector<std::shared_ptr<RuntimeLevel>> GameManager::GetChoices() {
    m_ChoiceLevels.clear();
    if (m_IsTutorial) {
        if (m_TutoLevel) {
            m_ChoiceLevels.push_back(CreateRuntimeLevel(m_TutoLevel, 0, false));
        } else {
            engine::Log::Error("GameManager has no tutorial level");
        }
        return m_ChoiceLevels;
    }
    const int n = static_cast<int>(m_Levels.size());
    if (n == 0) {
        engine::Log::Error("The level catalogue is empty");
        return m_ChoiceLevels;
    }
    SaveManager& save = *m_SaveManager;
    const int level = m_CurrentLevelIndex;
    const int old = save.GetOldStartIndex();
    // Advances by the number of new crepes a level offers when eligible ones fill the other slots:
    // levels 1 to 7 start at 0, 3, 6, 8, 9, 11 and 12, so from level 3 on by 2 after an odd level
    // and by 1 after an even one.
    int start = level <= 3 ? 3 * (level - 1) : 2 * level + 1 - (level - 1) / 2;
    start = ((start % n) + n) % n;
    // With 10 levels, level 5 starts at 9 and level 6 at 11 % 10 = 1, a wrap. Asking again for the
    // same level gives an equal start and clears nothing.
    if (start < old) {
        // The window wrapped: the catalogue was run through once more.
        save.ClearElligibleList();
        if (auto back = save.GetBackList()) {
            save.AddToElligibleList(*back);
            save.ClearBackList();
        }
    }
    save.SetOldStartIndex(start);

    const std::vector<int> eligible = save.GetElligibleList().value_or(std::vector<int>{});
    auto at = [&](int _Offset) { return (start + _Offset) % n; };
    if (level <= 2) {
        m_ChoiceIndexes = {start, at(1), at(2)};
    } else if (level % 2 == 1) {
        if (!eligible.empty()) {
            m_ChoiceIndexes = {start, at(1), eligible[0]};
            save.RemoveFromElligibleList(1);
        } else {
            m_ChoiceIndexes = {start, at(1), at(2)};
        }
    } else {
        // Even levels put the new crepe in the middle and eligible ones around it. At level 4 of a
        // catalogue of 20, start is 8: eligible 2 and 5 give 2, 8, 5, while 2 alone gives 2, 8,
        // 10.
        const int used = std::min<int>(2, static_cast<int>(eligible.size()));
        m_ChoiceIndexes = {used >= 1 ? eligible[0] : at(1), start, used >= 2 ? eligible[1] : at(2)};
        if (used > 0) {
            save.RemoveFromElligibleList(used);
        }
    }
    for (int& index : m_ChoiceIndexes) {
        // A stored index beyond a shrunken catalogue wraps instead of reading past its end; the wrapped
        // index is the one kept, so a crepe passed over goes back into the lists as it was offered.
        index = ((index % n) + n) % n;
        m_ChoiceLevels.push_back(CreateRuntimeLevel(m_Levels[static_cast<std::size_t>(index)], 0, false));
    }

    m_VIPReplacedChoiceIndex = -1;
    const int vipCount = static_cast<int>(m_VIPLevels.size());
    const int unlocked = save.GetVIPCrepeLevel(vipCount);
    std::shared_ptr<RuntimeLevel> vip;
    if (vipCount == 0) {
        return m_ChoiceLevels;
    }
    if (save.IsVIPCrepeUnlocked()) {
        // No draw here: with 3 unlocked, the VIP crepe at index 2 is offered for certain.
        vip = CreateRuntimeLevel(
            m_VIPLevels[static_cast<std::size_t>(std::clamp(unlocked - 1, 0, vipCount - 1))], 0, false);
    } else if (unlocked <= 0) {
        return m_ChoiceLevels;
    } else {
        // A stored 0.02 is raised to 0.05 and wins on a draw below 0.5, a stored 0.07 below 0.7.
        // Each lost draw adds m_VIPPopChanceByLevel, and an offer resets the value.
        const float chance = std::clamp(save.GetVIPCrepePopPercent(), 0.05f, 1.0f);
        if (!(engine::Random::Value() < 10.0f * chance)) {
            save.AddVIPCrepePopPercent(m_VIPPopChanceByLevel);
            return m_ChoiceLevels;
        }
        const std::string last = save.GetLastPlayedVIPCrepe();
        std::vector<std::shared_ptr<const LevelData>> candidates;
        for (int i = 0; i < std::min(unlocked, vipCount); ++i) {
            if (m_VIPLevels[static_cast<std::size_t>(i)]->GetName() != last) {
                candidates.push_back(m_VIPLevels[static_cast<std::size_t>(i)]);
            }
        }
        if (candidates.empty()) {
            // Only the crepe offered last time is unlocked: no VIP offer rather than the same one again.
            return m_ChoiceLevels;
        }
        vip = CreateRuntimeLevel(candidates[static_cast<std::size_t>(
                                     engine::Random::Range(0, static_cast<int>(candidates.size())))],
                                 0, true);
    }
    vip->m_IsVIPLevel = true;
    save.SetLastPlayedVIPCrepe(vip->m_LevelData->GetName());
    // The regular crepe in the middle slot gives way; its index is kept so UpdateChoiceLists can
    // put it on the back list.
    m_VIPReplacedChoiceIndex = m_ChoiceIndexes[1];
    m_ChoiceLevels[1] = vip;
    save.ResetVIPCrepePopPercent();
    return m_ChoiceLevels;
}

// The old back list becomes eligible before this level's passed-over crepes are added, so those
// sit out until a later call instead of becoming eligible at once.
void GameManager::UpdateChoiceLists() {
    SaveManager& save = *m_SaveManager;
    if (auto back = save.GetBackList()) {
        save.AddToElligibleList(*back);
        save.ClearBackList();
    }
    for (std::size_t i = 0; i < m_ChoiceLevels.size() && i < m_ChoiceIndexes.size(); ++i) {
        // Compared as pointers, since in a small catalogue two offers can share one index. The VIP
        // offer is skipped because the crepe it replaced is added below.
        if (m_ChoiceLevels[i] != m_CurrentLevel && !m_ChoiceLevels[i]->m_IsVIPLevel) {
            save.AddToBackList(m_ChoiceIndexes[i]);
        }
    }
    if (m_VIPReplacedChoiceIndex != -1) {
        save.AddToBackList(m_VIPReplacedChoiceIndex);
    }
}

} // namespace crepe
