// GameManager: coins earned while away, and the reminder notification.
#include "engine/math/Mathf.h"
#include "engine/platform/Services.h"
#include "game/flow/CurrencyView.h"
#include "game/flow/GameManager.h"
#include "game/flow/IncrementalManager.h"
#include "game/flow/NotificationsManager.h"
#include "game/flow/PopupView.h"
#include "game/flow/SaveManager.h"
#include "game/pouring/MainCamera.h"

#include <algorithm>
#include <cmath>

namespace crepe {

namespace {
constexpr float c_MaxOfflineHours = 12.0f;
constexpr const char* c_OfflineEarningsKey = "OfflineEarnings";
} // namespace

// Pays for whole hours since the saved time, at the rate of the offline upgrade. At 20 coins an
// hour, 3.9 hours pay 60 and 30 hours pay 240, the twelve-hour cap.
void GameManager::InitOfflineEarnings() {
    const engine::DateTime now = engine::Services::Clock().Now();
    const engine::DateTime last = m_SaveManager->GetLastDateTime();
    const float hours = static_cast<float>(engine::TotalSecondsBetween(last, now) / 3600.0);
    // The clamp comes before the cast, so a very long absence still fits an int, and a clock set
    // back gives 0 hours instead of a negative amount.
    const int wholeHours = static_cast<int>(std::clamp(std::floor(hours), 0.0f, c_MaxOfflineHours));
    const int perHour =
        m_IncrementalManager ? m_IncrementalManager->GetIncrementalValue(c_OfflineEarningsKey) : 0;
    const int amount = engine::Mathf::SaturatingMultiply(wholeHours, perHour);
    if (amount >= 1) {
        EarnCurrency(amount);
        if (m_PopupView) {
            m_PopupView->Show();
            m_PopupView->SetRewardPopup("While you were away, you earned", amount,
                                        [this] { OnEarningsPopupClosed(); });
        }
    }
    RefreshNotification();
    // Moved to now even when nothing was paid, so the same hours are not paid twice; a started
    // hour is not carried over.
    m_SaveManager->SetLastDateTime(now);
}

// The coins were credited before the popup opened; closing it only starts the blast, whose end
// updates the counter from the saved total.
void GameManager::OnEarningsPopupClosed() {
    if (m_MainCamera) {
        m_MainCamera->PlayCurrencyBlast([this] { OnCurrencyBlastEnded(); });
    }
}

void GameManager::OnCurrencyBlastEnded() {
    if (m_CurrencyView) {
        m_CurrencyView->SetCurrency(m_SaveManager->GetCurrency());
    }
}

void GameManager::RefreshNotification() {
    NotificationsManager* notifications = m_NotificationsManager.Get();
    if (notifications == nullptr) {
        return;
    }
    const int perHour =
        m_IncrementalManager ? m_IncrementalManager->GetIncrementalValue(c_OfflineEarningsKey) : 0;
    // Earlier notifications are cancelled first, so each refresh replaces the reminder instead of
    // adding another.
    notifications->CancelNotifications();
    // Announces the most an absence can earn: 240 coins at 20 an hour.
    const int amount = engine::Mathf::SaturatingMultiply(perHour, static_cast<int>(c_MaxOfflineHours));
    const std::string text = amount >= 1
                                 ? std::to_string(amount) + " coins are waiting for you, claim them NOW!"
                                 : "Customers are waiting for you, don't make them wait!";
    notifications->SendNotification("ZIMBOLA", "", text, 12, 0);
}

void GameManager::OnRefreshIncremental(const std::string& _Key, int, bool) {
    // The step in the event is not needed, as RefreshNotification reads the current value itself.
    if (_Key == c_OfflineEarningsKey) {
        RefreshNotification();
    }
}

} // namespace crepe
