/*
 * Works through the main menu in a fixed order: the earnings popup, one upgrade, then the play
 * button. ClaimEarnings and Shop each return true to hold Tick back for the frame, so play is
 * considered only once both have let go. Both pause through Thought and its shared m_SeenTime,
 * while the play button has its own clock in m_ReadyTime. Tick does nothing while the finger is
 * busy, and nothing more once play has been tapped.
 */
#include "app/autoplay/MainMenuPlayer.h"

#include "app/autoplay/Sight.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/flow/IncrementalButton.h"
#include "game/flow/IncrementalView.h"
#include "game/flow/MainMenuView.h"
#include "game/flow/PopupView.h"

#include <charconv>
#include <limits>

namespace crepe::autoplay {

namespace {
// A bought step shows within a frame or two; after this the tap is taken as missed.
constexpr double c_PurchaseWait = 1.0;

// Accepts a whole number with an optional leading plus, which from_chars itself refuses: "+250"
// gives 250, while "", "+" and "12k" fail. _Out may already be changed when it fails, as "12k"
// stores 12, so use it only after true.
bool ParseInt(const std::string& _Text, int& _Out) {
    const char* begin = _Text.data();
    const char* end = begin + _Text.size();
    if (begin != end && *begin == '+') {
        ++begin;
    }
    auto [ptr, error] = std::from_chars(begin, end, _Out);
    return error == std::errc() && ptr == end && begin != end;
}
} // namespace

void MainMenuPlayer::Begin(PlayContext& _Context) {
    _Context.WaitFor("the main menu's play button");
}

// The first call starts the clock and later calls return false until the think time is over: seen
// at 10.0 with a pause of 0.6, it returns true from 10.6 on.
bool MainMenuPlayer::Thought(PlayContext& _Context) {
    if (m_SeenTime < 0.0) {
        m_SeenTime = _Context.Now();
        _Context.Progress();
    }
    if (_Context.Now() < m_SeenTime + _Context.ThinkTime()) {
        return false;
    }
    // Cleared as it fires, so the next thing to act on gets a full pause of its own.
    m_SeenTime = -1.0;
    return true;
}

bool MainMenuPlayer::ClaimEarnings(PlayContext& _Context) {
    const PopupView* popup = PopupView::Instance();
    if (popup == nullptr || !popup->IsShown()) {
        return false;
    }
    engine::Button* claim = nullptr;
    for (engine::Button* button : popup->GetGameObject()->GetComponentsInChildren<engine::Button>()) {
        if (Sight::IsReady(button)) {
            // There is no break, so the last ready button in the list is the one tapped.
            claim = button;
        }
    }
    _Context.WaitFor("the claim button of the coins earned while away");
    // A popup without a ready button still keeps the player busy, so nothing behind it gets
    // tapped.
    if (claim == nullptr || !Thought(_Context)) {
        return true;
    }
    int coins = 0;
    // A text that is not a plain number adds nothing to the bonus, but the button is tapped all
    // the same.
    if (ParseInt(popup->GetRewardText(), coins)) {
        _Context.Report().bonus += coins;
    }
    _Context.Tap(Sight::CenterOf(*claim));
    return true;
}

bool MainMenuPlayer::Shop(PlayContext& _Context) {
    if (!m_Shop || m_Shopped) {
        return false;
    }
    const IncrementalView* view = IncrementalView::Instance();
    if (view == nullptr || !view->IsVisible()) {
        return false; // no upgrades on this menu (the tutorial)
    }
    if (view->IsInTransition() || !Sight::IsShown(*view->GetGameObject())) {
        return true; // fading in: its buttons take no presses yet
    }
    const auto& buttons = view->GetButtons();
    // A tap is out: its price counts as spent only when the button's step text changes. Either a
    // change or a timeout ends the shopping, so at most one upgrade is bought by this player.
    if (m_TappedIndex >= 0) {
        const IncrementalButton* tapped = buttons[static_cast<std::size_t>(m_TappedIndex)].Get();
        if (tapped != nullptr && tapped->GetStepText() != m_TappedStep) {
            _Context.Report().spent += m_TappedPrice;
            _Context.Progress();
            m_Shopped = true;
        } else if (_Context.Now() > m_TapTime + c_PurchaseWait) {
            m_Shopped = true; // the tap did not buy anything; play on
        }
        // On the frame the shopping ends this is false, and Tick goes straight on to the play
        // button.
        return !m_Shopped;
    }
    int cheapest = -1;
    int cheapestPrice = std::numeric_limits<int>::max();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const IncrementalButton* button = buttons[i].Get();
        int price = 0;
        // The comparison is strict, so on a tie the earlier button wins: prices 120, 80 and 80
        // pick index 1.
        if (button != nullptr && Sight::IsReady(button->GetButton()) && button->IsPriceShown() &&
            ParseInt(button->GetPriceText(), price) && price < cheapestPrice) {
            cheapest = static_cast<int>(i);
            cheapestPrice = price;
        }
    }
    if (cheapest < 0) {
        m_Shopped = true; // nothing affordable
        return false;
    }
    _Context.WaitFor("an upgrade to be bought");
    if (!Thought(_Context)) {
        return true;
    }
    const IncrementalButton& button = *buttons[static_cast<std::size_t>(cheapest)];
    // Step and price are kept from before the tap, because the button may show the next step's
    // values once the purchase goes through.
    m_TappedIndex = cheapest;
    m_TappedStep = button.GetStepText();
    m_TappedPrice = cheapestPrice;
    m_TapTime = _Context.Now();
    _Context.Tap(Sight::CenterOf(*button.GetButton()));
    return true;
}

void MainMenuPlayer::Tick(PlayContext& _Context) {
    const MainMenuView* menu = MainMenuView::Instance();
    if (menu == nullptr || m_Pressed || _Context.GetFinger().IsBusy()) {
        return;
    }
    // The order matters: Shop is not even called while the popup holds the player.
    if (ClaimEarnings(_Context) || Shop(_Context)) {
        return;
    }
    engine::Button* play = nullptr;
    for (engine::Button* button : menu->GetGameObject()->GetComponentsInChildren<engine::Button>()) {
        if (Sight::IsReady(button)) {
            play = button;
            break;
        }
    }
    if (play == nullptr) {
        // If the button stops being ready the pause starts over, so play is tapped only after it
        // has been ready at each look for the whole think time.
        m_ReadyTime = -1.0;
        return;
    }
    if (m_ReadyTime < 0.0) {
        m_ReadyTime = _Context.Now();
        _Context.Progress();
    }
    if (_Context.Now() >= m_ReadyTime + _Context.ThinkTime()) {
        _Context.Tap(Sight::CenterOf(*play));
        m_Pressed = true;
        _Context.WaitFor("the choice of a crepe after the play button");
    }
}

} // namespace crepe::autoplay
