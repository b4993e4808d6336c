/*
 * Runs the offer screen as a small state machine driven by Tick: read the offers once, move the
 * row one customer at a time until the shown one is the target, then press and wait until the
 * manager reports a choice. ReadOffers fills the availability flags and the target that later
 * ticks depend on, so it has to run before any move or press. PickOffer keeps no state and serves
 * both the first pick and a new pick after a video fails to come. m_NextActionTime spaces the
 * actions out, so that a move or a press waits for the row to settle.
 */
#include "app/autoplay/ChoicePlayer.h"

#include "app/autoplay/Sight.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Screen.h"
#include "game/flow/AdManager.h"
#include "game/flow/ChoiceManager.h"
#include "game/flow/ChoiceView.h"
#include "game/flow/GameManager.h"

#include <cstdlib>

namespace crepe::autoplay {

int ChoicePlayer::PickOffer(OfferPick _Pick, const std::vector<bool>& _Unavailable,
                            engine::RandomGenerator& _Random) {
    // An empty list gives -1, while a list with nothing free gives 0, so a caller that has offers
    // gets a valid position back.
    const int count = static_cast<int>(_Unavailable.size());
    std::vector<int> free;
    for (int i = 0; i < count; ++i) {
        if (!_Unavailable[static_cast<std::size_t>(i)]) {
            free.push_back(i);
        }
    }
    if (count == 0) {
        return -1;
    }
    if (free.empty()) {
        return 0; // none can be taken: the player will try the first one
    }
    if (_Pick == OfferPick::Random) {
        // The draw is an index into the free positions, not a position itself, and relies on Range
        // leaving out its upper bound.
        return free[static_cast<std::size_t>(_Random.Range(0, static_cast<int>(free.size())))];
    }
    // The asked position is capped to the last offer: with two offers the rightmost pick becomes
    // min(1, 2) = 1. If three offers have only 0 and 2 free and the middle is asked, both lie at
    // distance 1 and the strict comparison below keeps 0.
    const int asked = std::min(count - 1, _Pick == OfferPick::Left ? 0 : _Pick == OfferPick::Middle ? 1 : 2);
    int best = free.front();
    for (int position : free) {
        // Nearest to the asked position; on a tie the one further left, found first.
        if (std::abs(position - asked) < std::abs(best - asked)) {
            best = position;
        }
    }
    return best;
}

void ChoicePlayer::Begin(PlayContext& _Context) {
    _Context.WaitFor("the customers' offers");
}

// Tick has checked the manager and the game before calling this. The flags are appended in offer
// order, so their index is the offer's position; a second call would append them again and break
// that match.
void ChoicePlayer::ReadOffers(PlayContext& _Context) {
    const ChoiceManager* manager = ChoiceManager::Instance();
    const GameManager* game = GameManager::Instance();
    // What the customers order, by position, as the bubbles show it.
    LevelReport& report = _Context.Report();
    const AdManager* ads = AdManager::Instance();
    const bool videoReady = ads != nullptr && ads->GetRVStatus() == AdManager::AdStatus::READY;
    const bool tutorial = game->IsTutorial();
    const auto& offers = manager->GetChoices();
    for (std::size_t i = 0; i < offers.size(); ++i) {
        const RuntimeLevel& offer = *offers[i];
        OfferReport seen;
        seen.asset = LevelReport::AssetNameOf(offer.m_LevelData->GetName(), tutorial, offer.m_IsVIPLevel);
        seen.index = tutorial || offer.m_IsVIPLevel || i >= game->GetChoiceIndexes().size()
                         ? -1
                         : game->GetChoiceIndexes()[i];
        seen.vip = offer.m_IsVIPLevel;
        seen.rv = offer.m_IsRV;
        report.offers.push_back(seen);
        m_Unavailable.push_back(offer.m_IsRV && !videoReady);
    }
    m_Target = PickOffer(_Context.GetPick(), m_Unavailable, _Context.GetRandom());
    report.chosen = m_Target;
    m_Read = true;
}

void ChoicePlayer::Tick(PlayContext& _Context) {
    const ChoiceManager* manager = ChoiceManager::Instance();
    const ChoiceView* view = ChoiceView::Instance();
    const GameManager* game = GameManager::Instance();
    if (manager == nullptr || view == nullptr || game == nullptr || manager->HasChosen()) {
        return;
    }
    if (!m_Read) {
        if (manager->GetChoices().empty()) {
            return;
        }
        ReadOffers(_Context);
        _Context.Progress();
        _Context.WaitFor("the choice screen");
        m_NextActionTime = _Context.Now() + _Context.ReadTime();
        return;
    }
    // After a press without a video there is nothing left to do but wait for HasChosen. After a
    // refused video the flag must be set before the new pick, or the same offer could be drawn
    // again.
    if (m_Pressed) {
        // The video never came (a person would notice nothing happening): choose again without it.
        if (m_PressedVideo && _Context.Now() > m_PressTime + c_VideoAnswerTime) {
            m_Unavailable[static_cast<std::size_t>(m_Target)] = true;
            m_Target = PickOffer(_Context.GetPick(), m_Unavailable, _Context.GetRandom());
            _Context.Report().chosen = m_Target;
            m_Pressed = false;
        }
        return;
    }
    // Pushing the time forward on each busy tick makes the reading pause count from the moment the
    // finger and the row are both at rest.
    if (_Context.GetFinger().IsBusy() || manager->IsSwitching()) {
        m_NextActionTime = _Context.Now() + _Context.ReadTime();
        return;
    }
    if (_Context.Now() < m_NextActionTime) {
        return;
    }
    const int shown = manager->GetShownOffer();
    if (shown != m_Target) {
        Move(_Context, m_Target > shown);
        return;
    }
    engine::Button* choose = view->IsRV() ? view->GetChoiceButtonRV() : view->GetChoiceButton();
    if (!Sight::IsReady(choose)) {
        return;
    }
    _Context.Tap(Sight::CenterOf(*choose));
    m_Pressed = true;
    m_PressedVideo = view->IsRV();
    m_PressTime = _Context.Now();
    _Context.Progress();
    _Context.WaitFor(m_PressedVideo ? "the video of the chosen offer"
                                    : "the chosen customer's crepe to start");
}

void ChoicePlayer::Move(PlayContext& _Context, bool _ToTheRight) {
    const ChoiceView* view = ChoiceView::Instance();
    engine::Button* arrow = _ToTheRight ? view->GetRightArrow() : view->GetLeftArrow();
    // Half the moves by the arrow button, half by a swipe, as the run's generator draws them.
    const bool swipe = _Context.GetRandom().Value() < 0.5f || !Sight::IsReady(arrow);
    // On a screen 1000 wide, half is 1000 * 0.44 * 0.5 = 220, so bringing in the customer on the
    // right drags from x = 720 to x = 280. An arrow that is not ready also ends up here, so the
    // row can still be moved.
    if (swipe) {
        const glm::vec2 size = engine::Screen::GetSize();
        const float y = size.y * c_SwipeHeight;
        const float half = size.x * c_SwipeWidth * 0.5f;
        // The finger drags the row: to bring the customer on the right, it slides to the left.
        const float direction = _ToTheRight ? -1.0f : 1.0f;
        _Context.Swipe({size.x * 0.5f - direction * half, y}, {size.x * 0.5f + direction * half, y});
    } else {
        _Context.Tap(Sight::CenterOf(*arrow));
    }
    _Context.Progress();
    _Context.WaitFor(_ToTheRight ? "the customer on the right" : "the customer on the left");
    m_NextActionTime = _Context.Now() + _Context.ReadTime() + _Context.SwipeDuration();
}

} // namespace crepe::autoplay
