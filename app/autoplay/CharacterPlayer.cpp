/*
 * Follows the customer's reaction at the end of a level for the scripted player's report. Begin
 * subscribes to emotion changes and keeps the latest one that has a word; End drops the
 * subscription and writes rating and reaction.
 */
#include "app/autoplay/CharacterPlayer.h"

#include "game/flow/GameManager.h"

namespace crepe::autoplay {

// SURPRISE gives an empty word, which Begin takes as no reaction.
const char* CharacterPlayer::ReactionWord(Character::Emotion _Emotion) {
    switch (_Emotion) {
    case Character::Emotion::HAPPY:
        return "happy";
    case Character::Emotion::ANGRY:
        return "angry";
    case Character::Emotion::SAD:
        return "sad";
    case Character::Emotion::SURPRISE:
        break;
    }
    return "";
}

// The context is kept by pointer and used by the callback, so it must outlive the subscription.
void CharacterPlayer::Begin(PlayContext& _Context) {
    m_Context = &_Context;
    _Context.WaitFor("the customer to take the plate");
    // What the customer's face shows when the plate arrives is the reaction.
    m_Watch = Character::onEmotion.Subscribe([this](Character& _Character, Character::Emotion _Emotion) {
        // Emotions of any character arrive here; only those of the level's own customer count.
        const GameManager* game = GameManager::Instance();
        const RuntimeLevel* level = game != nullptr ? game->GetLevel() : nullptr;
        const std::string word = ReactionWord(_Emotion);
        if (level == nullptr || level->m_Character.Get() != &_Character || word.empty()) {
            return;
        }
        m_Reaction = word;
        m_Context->Progress();
        m_Context->WaitFor("the level to end after the customer's reaction");
    });
}

void CharacterPlayer::End(PlayContext& _Context) {
    m_Watch.Reset();
    LevelReport& report = _Context.Report();
    if (const GameManager* game = GameManager::Instance()) {
        report.finalRating = game->GetFinalRating();
    }
    // Without a reaction the report keeps what it had.
    if (!m_Reaction.empty()) {
        report.reaction = m_Reaction;
    }
}

} // namespace crepe::autoplay
