// The choice of the crepe: reads the offers the customers make, picks one (--autoplay-pick, drawn
// from the run's generator when random) among those it can take: an offer that needs a rewarded video
// only while a video is ready to be watched. It reaches that customer by swipes or the arrow buttons
// and presses the choose button (watching the video, when the offer needs one). A video that does not
// come is given up on, and the offer with it. In the tutorial there is one customer and the button
// reads PLAY.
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
    // A press on a video offer that brings no video within this time was refused.
    static constexpr double c_VideoAnswerTime = 2.0;

    void Begin(PlayContext& _Context) override;
    void Tick(PlayContext& _Context) override;

    // The position to choose among offers, one flag per position telling whether it cannot be taken
    // (it needs a video that cannot be watched): the asked one, or when it cannot be taken the nearest
    // that can (the left one first); random draws among those that can. -1 when there is no offer.
    [[nodiscard]] static int PickOffer(OfferPick _Pick, const std::vector<bool>& _Unavailable,
                                       engine::RandomGenerator& _Random);

private:
    void ReadOffers(PlayContext& _Context);
    void Move(PlayContext& _Context, bool _ToTheRight);

    std::vector<bool> m_Unavailable;
    int m_Target = -1;
    bool m_Read = false;
    bool m_Pressed = false;
    bool m_PressedVideo = false;
    double m_PressTime = 0.0;
    double m_NextActionTime = 0.0;
};

} // namespace crepe::autoplay
