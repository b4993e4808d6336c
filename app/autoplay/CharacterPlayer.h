// The plate's trip to the customer: watches the customer's face and notes how they took the crepe
// (the level's report gets the final rating and the reaction).
#pragma once

#include "app/autoplay/PhasePlayer.h"
#include "engine/core/Event.h"
#include "game/garnish/Character.h"

#include <string>

namespace crepe::autoplay {

class CharacterPlayer final : public PhasePlayer {
public:
    void Begin(PlayContext& _Context) override;
    void Tick(PlayContext& _Context) override {}
    void End(PlayContext& _Context) override;

    // The report's word for a face: "happy", "angry" or "sad" (a surprised face counts for none).
    [[nodiscard]] static const char* ReactionWord(Character::Emotion _Emotion);

private:
    engine::Subscription m_Watch;
    std::string m_Reaction;
    PlayContext* m_Context = nullptr;
};

} // namespace crepe::autoplay
