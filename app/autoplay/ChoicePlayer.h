// The choice of the crepe: reads the offers the customers make, picks one (--autoplay-pick, drawn
// from the run's generator when random, never one that needs a rewarded video it cannot watch),
// reaches its customer by swipes or the arrow buttons and presses the choose button. In the tutorial
// there is one customer and the button reads PLAY.
#pragma once

#include "app/autoplay/PhasePlayer.h"

#include <vector>

namespace crepe::autoplay {

class ChoicePlayer final : public PhasePlayer {
public:
    // Share of the screen's width a swipe covers, and the height (share of the screen's height, from
    // the bottom) where it runs: across the customer, clear of the buttons.
    static constexpr float c_SwipeWidth = 0.44f;
    static constexpr float c_SwipeHeight = 0.42f;

    void Begin(PlayContext& _Context) override;
    void Tick(PlayContext& _Context) override;

    // The position to choose among offers, one flag per position telling whether it needs a video:
    // the asked one, or when it needs a video the nearest that does not (the left one first); random
    // draws among those that do not. -1 when there is no offer.
    [[nodiscard]] static int PickOffer(OfferPick _Pick, const std::vector<bool>& _NeedsVideo,
                                       engine::RandomGenerator& _Random);

private:
    void Move(PlayContext& _Context, bool _ToTheRight);

    int m_Target = -1;
    bool m_Read = false;
    bool m_Chosen = false;
    double m_NextActionTime = 0.0;
};

} // namespace crepe::autoplay
