// Plays the part of every step of a level: answers each phase with the callback (and rating) that
// its step would send, until the level reaches END.
#pragma once

#include "game/flow/FSMManager.h"
#include "game/flow/GameManager.h"

#include <gtest/gtest.h>

namespace crepe::test {

struct StepRatings {
    float pouring = 1.0f;
    float cooking = 0.5f;
    float cream = 0.25f;
    float topping = 0.75f;
};

inline void PlayToEnd(GameManager& _Game, FSMManager& _Fsm, const StepRatings& _Ratings = {}) {
    for (int guard = 0; guard < 20 && _Fsm.CurrentPhase != GamePhase::END; ++guard) {
        switch (_Fsm.CurrentPhase) {
        case GamePhase::POURING:
            _Game.SetPouringRating(true, _Ratings.pouring);
            _Game.OnPouringEnded();
            break;
        case GamePhase::FAST_POURING:
            _Game.OnPouringEnded();
            break;
        case GamePhase::COOKING:
            _Game.SetCookingRating(_Ratings.cooking);
            _Fsm.ChangePhase(GamePhase::FLIP); // the cooking step asks for the flip itself
            break;
        case GamePhase::FLIP:
            _Game.OnFlipEnded();
            break;
        case GamePhase::DOUBLE_FLIP:
            _Game.SetCookingRating(_Ratings.cooking);
            _Game.OnFlipEnded(); // the double flip stands in for cooking and flip
            break;
        case GamePhase::PREPARATION:
            _Game.OnServiceEnded(); // the pan's landing callback
            break;
        case GamePhase::FOLDING:
            _Game.OnFoldingDone();
            break;
        case GamePhase::CREAMS:
            _Game.SetCreamRating(true, _Ratings.cream);
            _Game.OnCreamDone();
            break;
        case GamePhase::TOPPINGS:
            _Game.SetToppingRating(true, _Ratings.topping);
            _Game.OnToppingDone();
            break;
        case GamePhase::SERVICE:
            _Game.OnServiceDone();
            break;
        case GamePhase::CHARACTER:
            _Game.OnCharacterDone(); // the plate hand-over's callback
            break;
        default:
            FAIL() << "no step answers " << GamePhaseName(_Fsm.CurrentPhase);
        }
    }
}

} // namespace crepe::test
