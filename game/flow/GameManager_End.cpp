// GameManager: the end of a level — reward, rating history, VIP crepe progress, next level.
#include "engine/core/SceneManager.h"
#include "engine/math/Mathf.h"
#include "game/flow/AdManager.h"
#include "game/flow/EndView.h"
#include "game/flow/GameManager.h"
#include "game/flow/IncrementalManager.h"
#include "game/flow/LevelLaunch.h"
#include "game/flow/PopupView.h"
#include "game/flow/SaveManager.h"
#include "game/garnish/SoundManager.h"
#include "game/pouring/MainCamera.h"
#include "game/pouring/PouringManager.h"

#include <cmath>

namespace crepe {

namespace {
constexpr const char* c_VIPUnlockTitle = "New VIP crepe unlocked!";
} // namespace

// Settles a finished level in a fixed order: reward, saved coins and rating, VIP progress, then
// the next level number. The tutorial and directly started levels still earn all of the former and
// leave before the choice lists and the level number change.
void GameManager::PlayEndOfLevel() {
    if (m_AdManager) {
        m_AdManager->ShowFS();
    }
    const int tips = m_IncrementalManager ? m_IncrementalManager->GetIncrementalValue("Tips") : 0;
    const int enviro = m_IncrementalManager ? m_IncrementalManager->GetIncrementalValue("Enviro") : 0;
    const int cost =
        (m_CurrentLevel && m_CurrentLevel->m_LevelData) ? m_CurrentLevel->m_LevelData->m_Cost : 0;
    // Every step saturates: coins stop at the largest int rather than wrap to a debt.
    using engine::Mathf::SaturatingAdd;
    const int base = SaturatingAdd(cost, enviro);
    const float tipShare = static_cast<float>(tips) * 0.01f;
    // The tip is a percentage of cost plus enviro, rounded up. With cost 100, enviro 20 and tips
    // 12, base is 120, the share gives 14.4, the tip is 15 and the reward 135.
    const int tip = engine::Mathf::CeilToInt(tipShare * static_cast<float>(base));
    m_FinalReward = SaturatingAdd(base, tip);
    const bool glitter = m_PouringManager && m_PouringManager->m_GlitterModeEnabled;
    if (m_EndView) {
        // The view gets the reward before doubling, with the glitter flag beside it, so this call
        // has to stay ahead of the doubling below.
        m_EndView->SetRewards(tip, m_FinalReward, glitter);
    }
    if (glitter) {
        // m_FinalReward keeps the doubled amount, 270 for a reward of 135, because
        // OnMultiplyReward reads it again later.
        m_FinalReward = engine::Mathf::SaturatingMultiply(m_FinalReward, 2);
    }
    m_SaveManager->EarnCurrency(m_FinalReward);
    SoundManager::PlayOneShotIfPresent("Cash");
    m_SaveManager->AddRating(m_FinalRating);
    if (m_MainCamera) {
        m_MainCamera->ResetTarget();
    }
    StartVIPCrepeProgression();
    // Counted ahead of the tutorial return, so a directly started tutorial level counts as
    // finished too.
    if (LevelLaunch::IsActive()) {
        LevelLaunch::CountFinished();
    }
    if (m_IsTutorial) {
        return; // the pouring step marks the tutorial done; the level number stays
    }
    if (LevelLaunch::IsActive()) {
        // Started directly: the level was not chosen, so the lists of offers stay as they are.
        engine::Log::Info("Level '", LevelLaunch::GetName(), "' started directly: the choice lists stay");
        return;
    }
    UpdateChoiceLists();
    m_SaveManager->LevelUp();
}

std::shared_ptr<engine::Sprite> GameManager::VIPCrepeIcon(int _Index) const {
    // The range is tested before the element is read; an index past the last VIP level, or a level
    // without variants, gives a null icon.
    if (_Index < 0 || _Index >= static_cast<int>(m_VIPLevels.size()) ||
        m_VIPLevels[static_cast<std::size_t>(_Index)]->m_Variants.empty()) {
        return nullptr;
    }
    return m_VIPLevels[static_cast<std::size_t>(_Index)]->m_Variants[0].m_ChoiceIcon;
}

// Works out where the VIP bar ends up, saves that result, and starts the first animation. The
// remaining steps run through callbacks: OnVIPCrepeProgressionDone when a bar is filled,
// OnVIPCrepePopupClosed when an unlock popup closes.
void GameManager::StartVIPCrepeProgression() {
    const int count = static_cast<int>(m_VIPLevels.size());
    m_VIPCrepeIndex = m_SaveManager->GetVIPCrepeLevel(count);
    // Every VIP level is already unlocked: the flag left by the last unlock is cleared, and the
    // reward button is enabled here because no animation will do it.
    if (m_VIPCrepeIndex >= count) {
        if (m_SaveManager->IsVIPCrepeUnlocked()) {
            m_SaveManager->SetVIPCrepeUnlocked(false);
        }
        if (m_EndView) {
            m_EndView->EnableCrepeBar(false);
            m_EndView->EnableRewardButton();
        }
        return;
    }
    if (m_EndView) {
        m_EndView->EnableCrepeBar(true);
    }
    const float progression = m_SaveManager->GetVIPCrepeProgression();
    m_VIPCrepeProgression = progression;
    const float advanced = progression + c_VIPCrepeProgressionByLevel;
    // The whole part counts the crepes unlocked now and the fraction is what the bar keeps. If a
    // level added 0.5, a stored 0.75 would become 1.25: one unlock and a rest of 0.25.
    const int wholes = static_cast<int>(std::floor(advanced));
    const float rest = advanced - std::floor(advanced);
    m_VIPCrepeTargetProgression = rest;
    m_VIPCrepeTargetIndex = m_VIPCrepeIndex + wholes;

    const auto icon = VIPCrepeIcon(m_VIPCrepeIndex);
    if (wholes > 0) {
        if (m_EndView) {
            m_EndView->SetCrepeLevel(progression, 1.0f, icon, [this] { OnVIPCrepeProgressionDone(); });
        }
        // After a full bar the next one starts empty; OnVIPCrepePopupClosed takes its starting
        // point from here.
        m_VIPCrepeProgression = 0.0f;
    } else if (m_EndView) {
        m_EndView->SetCrepeLevel(progression, rest, icon, [this] { OnVIPCrepeProgressionDone(); });
    }
    // Saved before any animation runs, so leaving the screen early loses nothing.
    m_SaveManager->SetVIPCrepeUnlocked(m_VIPCrepeIndex < m_VIPCrepeTargetIndex);
    m_SaveManager->SetVIPCrepeLevel(m_VIPCrepeTargetIndex);
    m_SaveManager->SetVIPCrepeProgression(rest);
}

// Runs when a bar animation ends. While the shown index is behind the target, the bar was filled
// to the top, so the crepe at that index is announced and the index moves on; once they are equal,
// the sequence is over and the reward button appears.
void GameManager::OnVIPCrepeProgressionDone() {
    if (m_VIPCrepeIndex == m_VIPCrepeTargetIndex) {
        if (m_EndView) {
            m_EndView->EnableRewardButton();
        }
        return;
    }
    if (m_PopupView) {
        m_PopupView->Show();
        m_PopupView->SetUnlockPopup(c_VIPUnlockTitle, VIPCrepeIcon(m_VIPCrepeIndex),
                                    [this] { OnVIPCrepePopupClosed(); });
    }
    // Advanced only after the popup took its icon from the old index; OnVIPCrepePopupClosed then
    // works with the next crepe.
    ++m_VIPCrepeIndex;
}

void GameManager::OnVIPCrepePopupClosed() {
    const int count = static_cast<int>(m_VIPLevels.size());
    if (m_EndView == nullptr) {
        return;
    }
    // The crepe just announced was the last one, so there is no next bar to fill.
    if (m_VIPCrepeIndex >= count) {
        m_EndView->EnableCrepeBar(false);
        m_EndView->EnableRewardButton();
        return;
    }
    const auto icon = VIPCrepeIcon(m_VIPCrepeIndex);
    // More unlocks are pending: fill another whole bar, which leads back to the popup. Otherwise
    // the bar runs once to the remaining fraction, or stands still if it is already there.
    if (m_VIPCrepeIndex != m_VIPCrepeTargetIndex) {
        m_EndView->SetCrepeLevel(m_VIPCrepeProgression, 1.0f, icon, [this] { OnVIPCrepeProgressionDone(); });
        m_VIPCrepeProgression = 0.0f;
    } else if (m_VIPCrepeProgression != m_VIPCrepeTargetProgression) {
        m_EndView->SetCrepeLevel(m_VIPCrepeProgression, m_VIPCrepeTargetProgression, icon,
                                 [this] { OnVIPCrepeProgressionDone(); });
    } else {
        m_EndView->SetCrepeLevel(m_VIPCrepeProgression, icon);
        m_EndView->EnableRewardButton();
    }
}

void GameManager::OnMultiplyReward() {
    // This comes on top of the reward PlayEndOfLevel has already credited: with m_FinalReward at
    // 100, 300 more coins are earned before the scene loads again.
    m_SaveManager->EarnCurrency(engine::Mathf::SaturatingMultiply(m_FinalReward, 3));
    engine::SceneManager::LoadScene("Game");
}

} // namespace crepe
